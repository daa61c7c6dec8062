// One of the nine plots of the farm. It is bought once with viruses, then holds zombies of one kind, which fill
// its stack with viruses cycle after cycle until the player collects them with a tap or a swipe. It also counts
// the milestones of its zombie count, keeps the war points of epic zombies and the cells still to extract, and
// changes its look with the game's modes.
//
// The plot is a node that draws nothing itself: its sprites and labels are children of the main screen, so that
// the nine plots and their zombies interleave in the farm's draw order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/big_number.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "model/economy/production.h"
#include "model/state/zombie_plot_record.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlotsFarm;
class SaveStore;
class Upgrade;
class Zombie;
class ZombiePlot;

// A spark that rises from a plot and is kept for the next burst when it has risen far enough.
class PlotParticle : public engine::Node {
public:
    void Setup(ZombiePlot* plot, float scale, engine::Color3B colour, float speed, float endHeight);
    void update(float dt) override;
    void Cleanup();

private:
    ZombiePlot* plot_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    float speed_ = 0.0f;
    float endHeight_ = 0.0f;
};

class ZombiePlot : public engine::Node {
public:
    // The set-up values of a plot: what it costs, what its zombies cost and make, and how long a cycle takes.
    struct Prices {
        engine::BigNumber purchasePrice;
        engine::BigNumber spawnPrice;
        engine::BigNumber virusesPerZombie;
        double cycleTime = 0.0;
    };

    ~ZombiePlot() override;
    bool init() override;

    // --- State, set-up and unlocking ---------------------------------------------------------------------------
    // `main` owns the plot and its nodes; the plot builds them on the first call only.
    void Setup(PlotsFarm* farm, int plotIndex, const Prices& prices, int priceGrowthPercent);
    // Back to an unbought plot with these prices; the kind, the spawn history and the cells stay.
    void SetupPlay(const Prices& prices);
    // A new game's plot.
    void Reset();
    void Lock();
    void Unlock();
    // Before the main screen is rebuilt for a cloud restore or a reset.
    void PrepareSetupFromCloud();
    // In the main screen's coordinates; with `alsoFigure` a hit on the zombie counts.
    bool IsPointInside(engine::Vec2 point, bool alsoFigure) const;
    bool IsWarPointsTouch(engine::Vec2 point) const;
    bool IsEmpty() const { return !figure_; }
    bool IsVirusStackEmpty() const { return saved_.VirusesOnStack.IsZero(); }
    bool IsWarPointsStackEmpty() const { return saved_.WarPointsOnStack == 0; }

    int GetPlotIndex() const { return plotIndex_; }
    ZombiePlotState GetState() const { return saved_.State; }
    bool IsActive() const { return saved_.State == ZombiePlotState::Active; }
    int GetZombieType() const { return saved_.ZombieType; }
    int GetZombieIndex() const { return saved_.ZombieIndex; }
    int GetNumberOfZombies() const { return saved_.NumberOfZombies; }
    int GetMilestonesReached() const { return saved_.MilestonesReached; }
    int GetTotalZombiesSpawned() const { return saved_.TotalZombiesSpawned; }
    int GetKilled() const { return saved_.Killed; }
    double GetHealth() const { return saved_.Health; }
    const engine::BigNumber& GetVirusesOnStack() const { return saved_.VirusesOnStack; }
    // What one zombie makes a cycle, before any multiplier.
    const engine::BigNumber& GetVirusesPerZombie() const { return virusesPerZombie_; }
    const engine::BigNumber& GetVirusCollectBonusOnStack() const { return saved_.VirusCollectBonusOnStack; }
    int GetVirusCollectBonusCounter() const { return saved_.VirusCollectBonusCounter; }
    const engine::BigNumber& GetOfflineViruses() const { return offlineViruses_; }
    const engine::BigNumber& GetVirusesWithTimeSkip() const { return virusesWithTimeSkip_; }
    int GetWarPointsOnStack() const { return saved_.WarPointsOnStack; }
    const engine::BigNumber& GetStartOverPrice() const { return saved_.StartOverPrice; }
    const engine::BigNumber& GetPurchasePrice() const { return purchasePrice_; }
    // The undiscounted price of the next zombie.
    const engine::BigNumber& GetUndiscountedSpawnPrice() const { return spawnPrice_; }
    double GetVirusProductionTimeLeft() const { return saved_.VirusProductionTimeLeft; }
    const std::string& GetZombiesSpawnHistory() const { return saved_.ZombiesSpawnHistory; }
    Zombie* GetZombieFigure() const { return figure_.get(); }
    engine::Vec2 GetPlotPosition() const;
    engine::Vec2 GetWarPointsIconPosition() const;
    bool IsDancing() const { return dancing_; }

    // --- Production ------------------------------------------------------------------------------------------
    // Production, war points and the plot's effects over `dt`; any step is consumed in whole cycles.
    void Update(double dt);
    double GetVirusProductionTime() const;
    engine::BigNumber GetVirusProductionMultiplier(bool withoutMilestones) const;
    void ApplyMultipliers(engine::BigNumber& amount, bool forCollectBonus) const;
    void GenerateViruses(std::uint64_t cycles);
    void GenerateWarPoints(std::uint64_t periods);
    void OnMilestoneReached();
    // After a bought speed-up: the running cycle keeps its share of time left.
    void OnVirusProductionSpeedChange();
    // Starts a cycle on a plot whose cycle has stopped.
    void Activate();
    bool IsActivated() const { return saved_.NumberOfZombies > 0 && saved_.VirusProductionTimeLeft > 0.0; }
    void OnTimeSkip(float seconds);
    engine::BigNumber GetVirusesPerSecPerZombie() const;
    engine::BigNumber GetVirusProductionPerSec() const;

    // --- Spawning and prices ---------------------------------------------------------------------------------
    engine::BigNumber GetSpawnPrice() const;
    void Spawn();
    void BeginSpawn(bool batch);
    void OnSpawnTouchEnded();
    void OnSpawnEnd();
    void OnSpawned(int count);
    void BeginSpawnSimulation();
    // The total of the chosen multi-buy, inside a simulation only (0 outside).
    engine::BigNumber GetSpawnPriceMultiSpawn();
    void EndSpawnSimulation();
    bool IsSpawnSimulationRunning() const { return spawnSimulation_; }
    void SpawnZombies(int count, bool revive);
    // Buys the plot, or starts a killed plot over, with its first zombie of that kind.
    void PurchaseAndSpawnZombie(int zombieType, int zombieIndex);
    void SpawnZombie(int zombieType, int zombieIndex);
    void CreateZombie();
    void OnBuyUpgrade(const Upgrade& upgrade);

    // --- Stacks and collecting -------------------------------------------------------------------------------
    void CollectViruses();
    void CollectWarPoints();
    void OnWarPointStackChanged(bool animateHide);
    void AddOfflineVirusesToStack();
    void ClearOfflineViruses() { offlineViruses_ = engine::BigNumber(); }
    void ClearVirusesWithTimeSkip();
    std::uint64_t GetUnextractedInfectiousCells() const;
    int GetUnextractedInfectiousCellsWithoutBonus() const;
    void ExtractCells();
    void OnCellsBonusChanged();
    void OnBrainCocktailServed();

    // --- Modes and raids -------------------------------------------------------------------------------------
    void OnGameModeChanged(int mode, int previousMode);
    void StartSacrifice();
    void Sacrifice();
    bool IsSacrificeDone() const { return saved_.NumberOfZombies == 0 || sacrificeStep_ >= kSacrificeCuts; }
    void StartFeed();
    void EndFeed();
    void Feed() {}
    void EnterFeedWithPet();
    void EndFeedWithPet();
    void StartBellyDance();
    void EndBellyDance();
    void OnCommandoAttackStart() { saved_.Health = 1.0; }
    void OnCommandoAttack(double damage);
    void KillZombies();
    void Revive();
    void SpawnRIP(bool atOnce);
    void ShowHealthBar();
    void HideHealthBar(bool atOnce);
    void UpdateHealthBar(float dt);

    // --- Saving and the display ------------------------------------------------------------------------------
    void SaveState(SaveStore& store);
    void LoadState(SaveStore& store);
    void OnLoadDone();
    void OnStackChanged();
    void UpdateProgressBar(double dt);
    PlotParticle* SpawnPlotParticle(int z, float scale, engine::Color3B colour, float speed, float endHeight);
    void OnPlotParticleDone(PlotParticle* particle);

    static constexpr int kSacrificeCuts = 5;
    // Seconds between two war-point harvests of an epic plot, and the most one call counts.
    static constexpr double kWarPointsPeriod = 3600.0;
    static constexpr double kMaxWarPointsStep = 86400.0;

    // The nodes, for tests and the HUD's pointers.
    engine::Sprite* GetPlotSprite() const { return plotSprite_; }
    engine::Label* GetPurchasePriceLabel() const { return purchasePriceLabel_; }
    engine::Label* GetStackLabel() const { return stackLabel_; }
    engine::Sprite* GetVirusIcon() const { return virusIcon_; }
    engine::Sprite* GetProgressFill() const { return progressFill_; }
    engine::Sprite* GetLevelUpBar() const { return levelUpBar_; }
    engine::Sprite* GetRIPSprite() const { return ripSprite_; }
    engine::Sprite* GetHealthFill() const { return healthFill_; }
    engine::Sprite* GetWarPointsIcon() const { return warPointsIcon_; }

private:
    // Part of the set-up.
    void CreateNodes();
    void ShowPurchasePriceLabel(const engine::BigNumber& price);
    // The plot's look in each mode of the farm.
    void ShowNormalMode();
    void ShowSpawnMode();
    void ShowExtractMode(bool withZombies);
    void ShowCocktailServedMode();
    void SetForSaleLook(bool forSale);
    void RemoveZombieFigure();
    void StartCycle();
    // The running cycle is rescaled to a new cycle time; false when the time did not change.
    bool RescaleRunningCycle();
    void GrowSpawnPriceForZombies(int zombies);
    void CheckMilestone();
    void PopStackLabel(float duration, bool elastic);
    void StartParticleBurst(int count, engine::Color3B colour);
    void EmitParticle(engine::Color3B colour);
    void UpdateTimers(double dt);
    void UpdateWarPoints(double dt);
    void UpdateExtractionLook(double dt);
    void ShowEffect(engine::Sprite*& sprite, engine::Color3B tint, const char* picture);
    void ThrowBlood(int drops, float firstAngle, float step, float speedFactor);
    void PayCollectBonus();
    void AddScoreBonusFromHistory(const std::string& token);
    engine::Sprite* AddSprite(const char* picture, engine::Vec2 anchor, engine::Vec2 position, int z);
    engine::Sprite* AddBar(engine::Color3B tint, float width, float height, engine::Vec2 anchor, engine::Vec2 position,
                           int z);
    engine::Label* AddLabel(const std::string& text, engine::Vec2 position, int z);
    economy::ProductionBonuses GetBonuses() const;
    int GetMode() const;

    PlotsFarm* farm_ = nullptr;
    int plotIndex_ = 0;
    ZombiePlotRecord saved_;

    engine::BigNumber offlineViruses_;
    engine::BigNumber virusesWithTimeSkip_;
    int virusCollectBonusThreshold_ = 0;  // 0: drawn at the next collect
    int sacrificeStep_ = 0;
    bool dancing_ = false;
    float heartTimer_ = 0.0f;
    float petFeedTimer_ = 0.0f;
    int particlesToEmit_ = 0;
    float particleTimer_ = 0.0f;
    engine::Color3B particleColour_{255, 255, 255};
    int healthBarState_ = 3;
    float healthBarTime_ = 0.0f;

    engine::BigNumber purchasePrice_;
    engine::BigNumber spawnPrice_;
    engine::BigNumber virusesPerZombie_;
    int priceGrowthPercent_ = 0;
    double baseProductionTime_ = 0.0;
    double virusProductionTime_ = 0.0;
    Prices setup_;

    // The price simulation behind the multi-buy buttons.
    bool spawnSimulation_ = false;
    engine::BigNumber simulatedViruses_;
    engine::BigNumber simulatedSpawnPrice_;
    bool spawnBatchPending_ = false;
    int milestonesInBatch_ = 0;
    double lastSpawnFlyOutTime_ = 0.0;

    // The sweep of a bar too quick to follow.
    bool barSweepFlipped_ = false;
    float barSweepPosition_ = 0.0f;
    float barSweepDirection_ = 1.0f;

    float warPointsPulseTimer_ = 0.0f;
    int warPointsCollectorsToSpawn_ = 0;
    float warPointsCollectorTimer_ = 0.0f;

    std::shared_ptr<Zombie> figure_;
    engine::Sprite* plotSprite_ = nullptr;
    engine::Sprite* virusIcon_ = nullptr;
    engine::Label* purchasePriceLabel_ = nullptr;
    engine::Sprite* progressBack_ = nullptr;
    engine::Sprite* progressFill_ = nullptr;
    engine::Label* stackLabel_ = nullptr;
    engine::Sprite* levelUpLabel_ = nullptr;
    engine::Sprite* levelUpBar_ = nullptr;
    engine::Sprite* extractLabel_ = nullptr;
    engine::Sprite* cellsIcon_ = nullptr;
    engine::Sprite* healthBack_ = nullptr;
    engine::Sprite* healthFill_ = nullptr;
    engine::Sprite* healthIcon_ = nullptr;
    engine::Sprite* warPointsIcon_ = nullptr;
    engine::Sprite* firstGlow_ = nullptr;
    engine::Sprite* secondGlow_ = nullptr;
    // Made on first use.
    engine::Sprite* ripSprite_ = nullptr;
    engine::Sprite* reviveLight_ = nullptr;
    engine::Sprite* cellsPulse_ = nullptr;
    engine::Sprite* extractionBeam_ = nullptr;
    engine::Sprite* cocktailPulse_ = nullptr;

    std::vector<std::shared_ptr<PlotParticle>> liveParticles_;
    std::vector<std::shared_ptr<PlotParticle>> freeParticles_;
};
