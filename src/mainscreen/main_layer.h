// The screen on which the game is played: the farm, its HUD and the whole game state.
//
// The state lies in plain structs by concern (state/*.h, gathered in GameState); the rules that need no node
// are free functions in economy/ and the records in catalogue/. The methods are grouped below by what the
// player would call them, each group in the source file named above it. Overrides of the engine and the
// frame's hooks are declared with the group that defines them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_screen.h"
#include "app/main_menu_page.h"
#include "app/menu_layer.h"
#include "dialogs/dialogs_farm.h"
#include "engine/big_number.h"
#include "engine/geometry.h"
#include "farm/effects_farm.h"
#include "farm/plots_farm.h"
#include "features/feeding/hams_farm.h"
#include "features/sacrifice/heads_farm.h"
#include "features/side_features_farm.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/hud/hud_layout.h"
#include "mainscreen/hud/hud_nodes.h"
#include "menu/main_menu_farm.h"
#include "minigames/mini_games_farm.h"
#include "model/economy/videos.h"
#include "model/farm_plots.h"
#include "model/game_model.h"
#include "model/state/game_state.h"
#include "online/mp_server.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BellyDancer;
class Cat;
class CellsExtractor;
class Commando;
class GameObject;
class HUDCollector;
class Ham;
class HamPiece;
class Pet;
class PopcornStand;
class PetItem;
class BabeItem;
class Purchasable;
class Upgrade;
class SaveStore;
struct SideFeatureParts;
class ZombiePlot;
enum class ZombiePlotState : int;
struct FarmPools;
struct VisitorHooks;

// The short-lived objects' pools of a new main screen (main_layer_pools.cpp).
std::shared_ptr<FarmPools> MakeFarmPools(EffectsFarm& effects, FarmScreen& screen);

// The farm's view of the model it is handed, and the model's listener.
class MainLayer : public MenuLayer,
                  public FarmScreen,
                  public SideFeaturesFarm,
                  public MiniGamesFarm,
                  public DialogsFarm,
                  public PlotsFarm,
                  public EffectsFarm,
                  public HamsFarm,
                  public HeadsFarm,
                  public FarmPlots,
                  public MainMenuFarm,
                  public GameModelListener {
public:
    // --- Creation, set-up and the screen's life (main_layer.cpp) ---------------------------------------------
    explicit MainLayer(std::shared_ptr<GameModel> model);
    ~MainLayer() override;
    static std::shared_ptr<MainLayer> create(std::shared_ptr<GameModel> model);
    // The farm screen in the running game's menu scene, for the program that wires the game and its tests; none
    // before the scene is built. Screens are handed the farm instead.
    static MainLayer* InMenuScene();
    bool init() override;
    // The nine plots and the visitors, with the new-game values; again before a reset and a cloud restore.
    void Setup() override;
    void OnShow() override;
    void PrepareForOnShow();
    void OnApplicationEnterForeground() override;
    void OnApplicationEnterBackground() override;
    void OnExternalTaskBegin(bool endsOnForeground) override;
    void OnExternalTaskEnd() override;
    void OnVisitFacebookFanpage() { state_.session.FanpageVisited = true; }
    void OnAppStoreClosed() override;
    void OnSocialShareDone(EShareResult result) override;
    // The screen has had its first frame.
    bool IsShownOnce() const { return shownOnce_; }
    // Where the content area starts inside the screen.
    float GetContentDeltaX() const override;
    float GetContentDeltaY() const override;

private:
    // The state of a new farm, before a saved game is read over it.
    void WriteNewGameValues();
    // The screen was shown or the app came back: the stamps that hold the autosave and the server off.
    void MarkScreenBack();
    void ReplayTimeAway();

public:
    // --- Saving and loading (main_layer_saving.cpp) ----------------------------------------------------------
    void SaveState(bool toCloud) override;
    void LoadState(bool fromCloud) override;
    // The save of the main loop, once a minute: the state as it stands, committed to disk. A sacrifice under way
    // goes on; only leaving the game finishes it first.
    void Autosave();
    // Starting over and restoring the cloud copy (main_layer_reset.cpp): both rebuild the farm in place.
    void ResetGame() override;
    void SetupFromCloud() override;
    // What the stored settings found: a farm restored or begun afresh in a message window once, when no other
    // dialog is up; a save that failed on the HUD's message line after each save.
    void TellSaveOutcome(bool afterSave);
    // The sacrifice's plots are being cut and its results have not begun (main_layer_sacrifice.cpp).
    bool IsCuttingForSacrifice() const;

    // --- Currencies and score: the farm's part (main_layer_economy.cpp); the rules are the model's -----------
    // Unlocks, affordable upgrades and the tutorial's goals follow the viruses.
    void OnVirusesChanged() override;
    void AddGold(int gold, bool logEvent) override;
    // With `animate` the HUD's gold icon pops.
    void OnGoldChanged(bool animate);
    void AddEpicCoins(int coins) override;
    void AddScore(int points, bool withSound) override;
    void ReportAchievements();
    // The model's figures and counts, for the farm's faces.
    engine::BigNumber GetVirusProductionPerTime(int seconds, bool allPlots) const override;
    void ExchangeVirusForZombox();
    int GetBragRewardCount(int reward) const override;
    void VideoAdWatchedNow(const std::string& placement) override;
    void OnRewardStatsBragNow() override;
    // Shop purchases (main_layer_purchases.cpp): the model pays and applies the item; the farm shows what flies
    // from its button at `point`. False when the balance is short.
    bool BuyPurchasable(Purchasable* item, engine::Vec2 point) override;
    // What the player sees and hears of an item bought, as the model tells it.
    void OnBuyPurchasable(Purchasable& item) override;
    void OnBuyUpgrade(Upgrade& upgrade) override;
    void OnBuyPetItem(PetItem& item) override;
    void OnBuyBabeItem(BabeItem& item) override;
    void OnVirusProductionSpeedChange() override;
    void ShowConfirmHeadUpgradePurchase(Purchasable* item, MainMenuTab page, engine::Vec2 point) override;
    void ConfirmHeadUpgradePurchase() override;

private:
    void ShowUpgradePickup(const Upgrade& upgrade, engine::Vec2 point);
    // The costly head upgrade that waits for the player's yes, and where its buy button stood.
    Purchasable* confirmItem_ = nullptr;
    MainMenuTab confirmPage_ = MAIN_MENU_TAB_KEEP;
    engine::Vec2 confirmPoint_;
    // Counted down after a time skip; then one plot's time-skip stack is paid every 0.1 s.
    float timeSkipCollectTimer_ = 0.0f;
    // Counted down between the flights of a level-up batch of stars.
    float starCollectTimer_ = 0.0f;

public:
    // --- The settings page's dialogs: the rating offer and the statistics (main_layer_settings.cpp) -----------
    // One pass through the rating dialogs ends: `later` keeps the offer open, otherwise this build is rated.
    void OnRateGameOfferDone(bool later) override;
    int GetLifetimeZombiesSpawned() const override;

private:
    // Before a reset or a cloud restore rebuilds the farm (main_layer_reset.cpp).
    void PrepareZombiePlotsForSetup();
    void HideTutorialOverlay(bool withProgress);
    // The plots' level-up and revive buttons take touches again.
    void EnableHUDMenus();
    // The HUD, the signs and the corners as the restored cloud copy has them (main_layer_reset.cpp).
    void ShowRestoredFarm();

public:
    // --- The per-frame update (main_layer_loop.cpp) ----------------------------------------------------------
    // A short list of named steps: plots, autosave, timers, payouts, visitors, modes, offers.
    void update(float dt) override;
    // Production on the nine plots over `seconds`, in plot order: each frame, and each step of the time away.
    void UpdateZombiePlots(double seconds);

private:
    void KeepServicesAlive(float dt);
    void UpdateAutosave();
    void UpdateServerSession();
    void UpdateHUDCounters();
    // Every counter of the HUD shows the state as it is now: after a load, a reset and a cloud restore.
    void RefreshHUDCounters();
    void UpdateHUDBadges(float dt);
    void OfferFeeding();
    // The hungry zombies' dialog after a return, unless a sacrifice under way has its results to show first.
    void OfferFeedingOnReturn();
    // The welcome back of a return that came while a paid game held the screen, once the screen is free.
    void OfferWaitingWelcomeBack();
    void ShowWelcomeBack(double away);
    void UpdateCollectorFlights(float dt);
    void UpdateTimeSkipCollection(float dt);
    // At once, without the flights: what a time skip left on the plots and has not yet flown to the counter.
    void PayTimeSkipStacks();
    // The stars and epic coins of the collectors in flight, credited now; they land with nothing.
    void PayCollectorsInFlight();
    void UpdateStarFlights(float dt);
    void UpdateMessageTimers(float dt);
    void UpdateSpawnMode();
    void UpdateSacrificeAndFeeding(float dt);
    void OfferCommandoDialogs();
    void UpdateVisitors(float dt);
    void UpdateServedCocktail(float dt);
    void OfferZombieLabAfterCocktail();
    void OfferWarSeasonEnd();
    void OfferHavingFunQuestion();
    void UpdateTimeSkipOffer();
    void OfferUpdateGameWarning();
    void OfferFeatureAnnouncement(float dt);
    void UpdateTutorial(float dt);
    void OfferCloudSync();
    void OfferDailyRewards();
    void UpdateVideoForZomboxTickets(double seconds);

    // Seconds in the current mode; the served cocktail and the sacrifice results wait on it.
    float modeElapsedTime_ = 0.0f;
    // What the HUD's counters show now.
    struct ShownCounters {
        engine::BigNumber viruses, heads, cells, gold;
    };
    ShownCounters shownCounters_;

public:
    // --- The time away (main_layer_offline.cpp) --------------------------------------------------------------
    void CalcDeltaState();
    // The viruses the plots made while the player was away, not yet reported; the welcome-back dialog's close
    // forgets them.
    engine::BigNumber GetOfflineVirusesSum() const;
    void ClearOfflineViruses();
    // The plots run for one step of the time away that the model replays.
    void OnTimeAwayStep(double seconds) override;
    bool IsDoubleOfflineVirusesAvailable() const override;
    void DoubleOfflineVirusesDone() override;
    void OnDoubleOfflineViruses() override;
    void ScheduleLocalPushNotifications();
    void CancelLocalPushNotifications();
    void SetNextFreeSpinAndWinTime(bool schedule, bool shortWait) override;
    void SetNextFreeEpicMemGameTime(bool schedule, bool shortWait) override;

    // --- Touches and the HUD's buttons (main_layer_input.cpp) ------------------------------------------------
    // Also onTouchMoved, onTouchEnded and MenuCallback overrides, defined there.
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // The touch that closed a dialog goes on to the farm; this makes the farm ignore it.
    void SetIgnoreNextTouch(bool on) override { state_.session.IgnoreNextTouch = on; }
    bool GetIgnoreNextTouch() const { return state_.session.IgnoreNextTouch; }
    void CollectVirusesBelowPoint(engine::Vec2 point);
    // The white streak that follows a swipe; none before the first.
    engine::Node* GetSwipeStreak() const { return swipeStreak_; }

private:
    // False when the touch opened a plot's picker.
    bool TouchBeganInNormalMode(engine::Vec2 point);
    // In spawn mode a tap on the amount panel picks x1, x10, x50 or Max.
    void ChooseSpawnAmountAt(engine::Vec2 point);
    void CollectFromPlot(int plot);
    void CreateSwipeEffect(engine::Vec2 point);
    // A tap on the corn stack throws a corn to the pet; on the empty pen it offers a pet; on the pet its dialog.
    bool OnPetAndCornTapped(engine::Vec2 point, GameMode mode);
    // Each plot entered by a sacrifice swipe takes one cut.
    void SacrificeZombieHeadsBelowPoint(engine::Vec2 point);
    // The plot under the point, its zombie figure included; -1 for none.
    int GetZombiePlotBelowPoint(engine::Vec2 point) const;

    engine::Node* swipeStreak_ = nullptr;
    int swipePlot_ = -1;
    bool touchMoved_ = false;

public:
    // --- The HUD (main_layer_hud.cpp) ------------------------------------------------------------------------
    // The farm's scene and HUD nodes, built once by init.
    const hud::HudNodes& HUD() const { return hud_; }
    const hud::FarmSceneNodes& FarmScene() const { return scene_; }
    hud::FarmSceneTimers& FarmSceneTimers() { return sceneTimers_; }
    // The screen's size, scale unit and tall-screen insets now.
    hud::Layout GetLayout() const;
    void UpdateHUDVirusesPerSec(bool animate);
    void UpdateHUDVirusesPerSecChangeState(bool stop);
    void UpdateHUDPlayerLevel(bool animate);
    void UpdateScoreLabel();
    void UpdateSpawnPriceInfo(int plot);
    void UpdateHUDSpawnMod();
    void SetEnabledLevelUpMenuItem(int plot, bool enabled);
    void ShowHUDElement(engine::Node* node, float position, bool vertical, bool instant);
    static void HideHUDElement(engine::Node* node);
    void ShowMessage(const std::string& title, const std::string& text, const std::string& status, float duration);
    void UpdateMessageStatus(const std::string& status);
    void HideMessage();
    // The "!" badges on the menu, multiplayer and extract buttons.
    void ShowHUDMenuWarn();
    void HideHUDMenuWarn();
    void ShowHUDMultiplayerWarn();
    void HideHUDMultiplayerWarn();
    void ShowHUDExtractWarn();
    void HideHUDExtractWarn();
    static void RunHUDWarnAnimActions(engine::Node* square, engine::Node* label);
    static void RunHUDWarnShowActions(engine::Node* square, engine::Node* label);
    void ShowHUDMultiplayer();
    void HideHUDMultiplayer();
    void ShowHUDNextCommandoAttack();
    void UpdateHUDNextCommandoAttackTimer();
    void ResetHUDScoreActions();
    void ShowMultiplayerRankMessage(bool withSound);
    void HideMultiplayerRankMessage();
    void MPOnGetMeRank(int rank);
    // Steps of the per-frame update: the badges come and go with their reasons, the rate's flash runs its 3 s,
    // the war-rank bubble its 10 s of visible multiplayer button.
    void UpdateHUDWarnBadges();
    void UpdateHUDVirusesPerSecFlash(float dt);
    void UpdateHUDWarRankMessage(float dt);
    // A message with a duration goes when it runs out; 0 keeps it up.
    void UpdateHUDMessageTimers(float dt);
    // When each HUD button may be offered.
    bool IsHUDMenuAllowed() const;
    bool IsHUDSpawnAllowed() const;
    bool IsHUDExtractAllowed() const;
    bool IsHUDLinksAllowed() const;
    bool IsHUDSacrificeAllowed() const;
    bool IsHUDMultiplayerAllowed() const;
    // What the HUD and the model ask of the plots.
    bool IsZombiePlotBought(int plot) const;
    // Locked for a plot that does not exist.
    ZombiePlotState GetZombiePlotState(int plot) const override;
    // What starting the killed plot over from scratch costs, as the plot keeps it.
    const engine::BigNumber& GetPlotStartOverPrice(int plot) const override;
    // Bought plots that raise zombies of that `ZombieType`, and whether one raises that very zombie.
    int GetZombieTypeSpawnedOnPlotCount(int type) const;
    bool IsZombieAlreadySpawned(int type, int index) const override;
    bool IsAllZombiePlotsUnlocked() const;
    int GetZombiePlotZombieCount(int plot) const override;
    engine::BigNumber GetZombiePlotProductionPerSec(int plot) const override;
    engine::BigNumber GetShownVirusesPerSec() const;

    // --- The HUD's viruses per second, worked out again only when what it reads changed (main_layer_rate.cpp) --
    // The figure as the HUD shows it: equal to GetShownVirusesPerSec() at every moment.
    const engine::BigNumber& GetCachedVirusesPerSec();

private:
    // Everything the figure reads: comparing these costs far less than the nine plots' production in big numbers.
    struct VirusesPerSecInputs {
        struct Plot {
            int zombies = 0;
            int milestones = 0;
            int zombieRank = 0;
            bool automated = false;
            double cycleTime = 0.0;
            engine::BigNumber virusesPerZombie;
            engine::BigNumber upgradesMultiplier;
            bool operator==(const Plot&) const = default;
        };
        std::array<Plot, kPlotCount> plots;
        engine::BigNumber allUpgradesMultiplier;
        engine::BigNumber headsBonusPercent;
        int babe0Rank = 0;
        int friendsBonusPercent = 0;
        bool popcorn = false;
        bool bellyDance = false;
        bool operator==(const VirusesPerSecInputs&) const = default;
    };
    void ReadVirusesPerSecInputs(VirusesPerSecInputs& inputs);
    VirusesPerSecInputs virusesPerSecInputs_;
    VirusesPerSecInputs virusesPerSecReading_;  // reused, so that a frame allocates nothing
    engine::BigNumber virusesPerSec_;
    bool virusesPerSecKnown_ = false;

private:
    void BuildFarm();
    // Fed, gold, heads, cells and viruses as the counters show them.
    void ShowStatsPanel(bool visible);
    void ShowStatsButtons(bool visible);

    hud::HudNodes hud_;
    hud::FarmSceneNodes scene_;
    hud::FarmSceneTimers sceneTimers_;
    engine::BigNumber shownVirusesPerSec_;
    int virusesPerSecFlashState_ = -1;  // 0 growing, 1 flashing, 2 settling, -1 idle
    float virusesPerSecFlashTime_ = 0.0f;
    bool hudMenuWarnShown_ = false;
    bool hudMultiplayerWarnShown_ = false;
    bool hudExtractWarnShown_ = false;
    float warRankMessageTime_ = 0.0f;
    bool warRankMessageSound_ = false;
    float messageDisplayTime_ = 0.0f;
    float messageStatusTime_ = 0.0f;

public:
    // --- Dialogs (main_layer_dialogs.cpp) --------------------------------------------------------------------
    void ShowOverlayMenu(int menuId, int returnMenuId, int returnTab) override;
    void OnOverlayMenuHide(int menuId) override;
    void ShowMessageBox(const std::string& title, const std::string& text, int returnMenuId, int returnTab) override;
    void ShowMainMenu(MainMenuTab page) override;
    void ShowNotEnoughGold(int returnMenuId, int returnTab) override;
    void ShowPleaseWait(int returnMenuId, int returnTab);
    // The HUD comes back for the mode the farm is in.
    void OnHideOverlayMenu();
    bool CanShowOverlayMenu() const;
    void ShowReviveMenuIfNeeded();
    bool IsOverlayVisible() const;
    // The dialog up holds a paid game under way, which a dialog coming by itself must not replace.
    bool IsPlayUnderWay() const;
    // The tutorial hand is drawn in `parent`: the main screen, or the main menu at the first purchase.
    void MoveTutorialHand(engine::Node* parent);
    // The HUD's tagged sprites and the plots' buttons.
    void MenuCallback(engine::Node* item) override;
    void MenuOnSelectedCallback(engine::Node* item);
    void MenuOnUnselectedCallback(engine::Node* item);

private:
    // What the farm does once a dialog has closed, by dialog.
    void AfterDialogClosed(int menuId);
    void AfterMainMenuClosed();
    void AfterWelcomeBackClosed();
    void AfterSacrificeResultsClosed();
    void ReturnFromNotEnoughGold();
    void AfterFirstSpin();
    void AfterZombiePartClaimed();
    void AfterHeadUpgradeConfirmed();
    void ReturnToSettings();
    void AfterCloudSyncClosed();
    void ReturnToProfile();
    void ReturnToOpener();
    // Does what a HUD button does; the sound of its tap, or null for a tag that is no HUD button.
    const char* OnHUDButton(int tag);
    void OfferRevival(int plot);

public:
    // --- Game modes (main_layer_modes.cpp) -------------------------------------------------------------------
    // Tells the plots and visitors, and brings up the HUD that goes with the mode.
    void SetGameMode(GameMode mode);

private:
    void ShowNormalModeHUD(GameMode previous);
    void ShowSpawnModeHUD();
    void ShowExtractModeHUD();
    void ShowSacrificeModeHUD();
    void ShowBellyDanceModeHUD();
    // What a sacrifice, a feeding, a dance and a served cocktail clear from the HUD: the revive button, the stats'
    // buttons, the pet and corn corner, the multiplayer group, the normal mode's buttons and the stand.
    void ClearHUDForFarmShow();
    // The menu, spawn, extract and sacrifice buttons, the raid notice and the multiplayer group, as the
    // tutorial and the plots allow.
    void ShowNormalModeButtons();
    // Everything a special mode clears away.
    void HideNormalModeButtons();
    void HidePetAndCornButtons();
    // Every mode but the normal one sends a placed stand away.
    void HidePopcornStand();
    // The spawn mode and the dance put the tutorial's hand, message and bar aside.
    void StepTutorialAside();
    bool DancerHasStackToCollect() const;

public:
    // --- The tutorial and hints (main_layer_tutorial.cpp) ----------------------------------------------------
    // Moves on to the next step (the model's rule), or shows the current step's hint again.
    void SetupTutorialStep(bool advance, bool resetTime);
    static bool HasTutorialStepProgressInfo(TutorialStep step) { return GameModel::HasTutorialStepProgressInfo(step); }
    void ShowTutorialProgress();
    void UpdateTutorialProgress();
    void HideTutorialProgress();
    void ShowTutorialMessage(const std::string& text);
    void HideTutorialMessage();
    void FadeOutTutorialMessage();
    bool CanHideTutorialMessage() const { return model_->CanHideTutorialMessage(); }
    void ShowTutorialHand(engine::Vec2 position, bool flipped) override;
    void HideTutorialHand();
    bool IsTutorialHandVisible() const;
    void ShowHand(engine::Vec2 position, int kind, bool flipped);
    void HideHand();
    // The hint hand makes way (for the tutorial's hand, or for a mode where its sign cannot be tapped): a sign's
    // hint is hidden and offered again later, the cat gift's is hidden.
    void HintHandGivesWay();
    bool IsHandVisible() const;
    bool CanShowHand() const;
    void ShowMessageBubble(engine::Vec2 position, const std::string& text);
    void HideMessageBubble();
    engine::Sprite* GetTutorialHand() const { return tutorialHand_; }
    engine::Sprite* GetTutorialMessage() const { return tutorialMessage_; }
    engine::Label* GetTutorialMessageLabel() const { return tutorialMessageLabel_; }
    engine::Label* GetTutorialProgressLabel() const { return tutorialProgress_.label; }

private:
    // Built hidden while the tutorial runs.
    void CreateTutorialNodes();
    // The current step as the player sees it: its hand, message and bar; `advanced` when the step is new.
    void ShowTutorialStep(bool advanced);
    // ShowTutorialStep's part for each step: where the hand points and what the step opens.
    bool StageTutorialStep(TutorialStep step, bool advance);
    void PointTutorialAtSpawnButton();
    void PointTutorialAtMenuButton(bool advance);
    bool PointTutorialAtVideoOffer(TutorialStep step);
    // The tutorial is over: nothing of it is shown again.
    void FinishTutorial();
    void CreateTutorialProgress();
    // The pulse of both hands: a little press, then a rest.
    static void RunHandPulse(engine::Sprite* hand, engine::Vec2 position, bool flipped);

    struct TutorialProgressNodes {
        engine::Sprite* background = nullptr;
        engine::Sprite* innerBackground = nullptr;
        engine::Sprite* fill = nullptr;
        engine::Label* label = nullptr;
        engine::Sprite* virusIcon = nullptr;
    };
    engine::Sprite* tutorialHand_ = nullptr;
    engine::Sprite* tutorialMessage_ = nullptr;
    engine::Label* tutorialMessageLabel_ = nullptr;
    TutorialProgressNodes tutorialProgress_;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* messageBubble_ = nullptr;
    engine::Label* messageBubbleLabel_ = nullptr;

public:
    // --- The plots (main_layer_plots.cpp) --------------------------------------------------------------------
    ZombiePlot* GetZombiePlot(int plot) const override;
    engine::Vec2 GetZombiePlotPosition(int plot) const override;
    int GetZombiePlotZOrder(int plot) const override;
    void OnCollectViruses(int plot) override;
    void OnVirusCollectBonus(int plot, const engine::BigNumber& bonus) override;
    void OnStackChanged(int plot) override;
    void OnCollectWarPoints(int points) override;
    void OnSpawnWarPointsCollector(engine::Vec2 from) override;
    void OnHUDCollectorDone(HUDCollector* collector) override;
    void OnSpawnEvent(int plot);
    void OnZombieSpawned(int plot) override;
    void OnZombieCountChanged() override;
    void OnMilestoneProductionSpeedChange() override;
    void OnMilestoneProductionChange(int factor) override;
    // The model buys or starts the plot over; the farm places the zombie and shows what the plot opened
    // (main_layer_unlocks.cpp).
    void OnChooseZombieForPlot(int plot, int zombieType, int zombieIndex) override;
    void OnZombiePlaced(int plot, int zombieType, int zombieIndex) override;
    // The sixth plot brings the sacrifice: its button bounces up from the bottom edge.
    void OnSacrificeAvailable() override;
    void OnPlotUnlocked(int plot) override;
    // The cocktail bar's lock until the bar opens, and the arcade's lock until the fourth plot brings its coins.
    void ShowFarmLocks();
    bool HasZombies() const;
    bool HasPlotZombies(int plot) const override;
    int GetZombiesCountOnPlots() const override;
    bool IsSomeZombiePlotRIP() const override;
    GameMode GetGameMode() const override { return state_.session.Mode; }
    // The nine plots with their set-up prices, plot 0 for sale; again (reusing their nodes) at a reset.
    void SetupZombiePlots();
    // Each plot's own keys, after the main screen's.
    void SaveZombiePlots(SaveStore& store);
    void LoadZombiePlots(SaveStore& store);
    // Each plot takes the look of the new mode; SetGameMode calls it once the mode is set.
    void OnZombiePlotsGameModeChanged(GameMode mode, GameMode previous);
    // The first plot not yet bought is for sale exactly while the viruses pay for it.
    void UpdateZombiePlotForSale();

private:
    // Where a flying icon lands: the HUD counter's place, or the top left corner while there is none.
    engine::Vec2 GetCollectorTarget(const engine::Node* node) const;
    // A counter's icon pops when something lands on it.
    static void PopHUDIcon(engine::Node* icon, float from, float to);
    void OnStarsCollected(int stars);
    void ShowVirusCollectBonusBubble(int plot);

    // Made at the first collect bonus that explains itself.
    engine::Sprite* virusCollectBonusBubble_ = nullptr;

public:
    // --- Pooled short-lived objects (main_layer_pools.cpp) ---------------------------------------------------
    void MoveToTrash(GameObject* object) override;
    // Nothing waits to be readied: an object given back is in its free list at once.
    void ReadyMovedToTrashObjects() {}
    // White, at the usual size and pace, rising straight up.
    void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                          const std::string& icon) override;
    void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text, const std::string& icon,
                          engine::Color3B colour, float scale, float speedFactor, float durationFactor,
                          engine::Vec2 direction) override;
    void SpawnVirusCollector(engine::Vec2 from, engine::Vec2 to, bool toDancer);
    void SpawnStarCollector(engine::Vec2 from, engine::Vec2 to, int count);
    void SpawnCellCollector(engine::Vec2 from, engine::Vec2 to);
    void SpawnHeadCollector(engine::Vec2 from, engine::Vec2 to);
    void SpawnWarPointsCollector(engine::Vec2 from, engine::Vec2 to);
    // In `parent`: the main screen, or a dialog that shows its own counter.
    void SpawnEpicCoinCollector(engine::Vec2 from, engine::Vec2 to, engine::Node* parent, int amount) override;
    void SpawnHeart(int plot) override;
    // Over the head of the commando whose feet stand at `commando`, on the farm among the plots' hearts.
    void SpawnHeartForCommando(engine::Vec2 commando);
    void SpawnHeartForMsgWnd(engine::Node* node, engine::Vec2 at) override;
    // `speedFactor` 1.5 for a sacrifice, 1.0 for a raid; `ground` is where the drop lands.
    void SpawnBloodDrop(engine::Vec2 at, float angle, float ground, float speedFactor) override;
    void SpawnFleshDrop(engine::Vec2 at, float angle, float scale) override;
    void SpawnConfettiDrop(engine::Vec2 at, float angle, float ground, float speedFactor, engine::Node* node);
    void SpawnBulletShell(engine::Vec2 at, float floor);
    // The pools of the short-lived objects, for the main loop's flights and for tests.
    FarmPools& GetPools() const { return *pools_; }
    // The nodes that every pool keeps out of play for the objects' next appearance. The pools never shrink, so
    // after a burst (a return that cuts every zombie at once) they hold its largest number of drops and heads.
    std::size_t CountIdlePooledNodes() const;
    // Zomboxes won, counted by the model. Unless `quiet`, one drops on the farm and flies to the corner.
    void AcquireZombox(bool quiet, const std::string& source) override;
    void AcquireZombox(int count, const std::string& source) override;
    // A zombox already counted drops on the farm with its sound and flies to the corner.
    void DropZombox();

    // --- The zombie collection (main_layer_collection.cpp); the rules are the model's ------------------------
    bool IsZombieUnlocked(int zombie) const override;
    void UnlockZombie(int zombie);
    void RankUpZombie(int zombie);
    void AcquireZombiePart(int zombie, int part);
    bool IsAllZombiesUnlocked() const;
    bool IsAllZombiesOnMaxRank() const;
    bool HasZombieAnyPart(int zombie) const;
    // Animal (type 1) and epic (type 2) zombies, complete with all their pieces.
    bool IsNonRegularZombiePieceUnlocked(int type, int index, int piece) const override;
    bool IsNonRegularZombieUnlocked(int type, int index) const override;
    bool IsAllNonRegularZombiesUnlocked(int type) const override;
    int GetNonRegularZombieLockedPieceCount(int type, int index) const;
    int GetNonRegularZombiesLockedPieceCount(int type) const;
    // What a plot holding epic zombie `index` earns for the wars each period: 5 once it is complete.
    int GetEpicZombieWarPoints(int index) const override;
    void UnlockNonRegularZombiePiece(int type, int index, int piece) override;
    // The farm's locks follow the cocktail bar, which closes with the last animal zombie.
    void OnBrainCocktailsClosed() override;
    bool HasZombiePart(int zombie, int part) const override;
    // Opens a zombox: the model draws a zombie and a part, and the claim shows it. A unique zombox prefers a locked
    // zombie and never repeats a part; a normal one may, and uses up one of the unopened zomboxes.
    void ClaimZombiePart(bool unique);
    // Shows the opening of a zombox that holds that part.
    void OpenZombox(int zombie, int part);
    // The part of the zombox opened last goes to the collection, once: when the claim's show reaches it, and at
    // the latest when the claim is hidden or before the game is saved, so that a zombox spent is never lost.
    const ZombiePartAward& AwardZomboxClaim() override;
    bool HasZomboxClaimPending() const override { return zomboxClaim_.zombie != -1 && !zomboxClaim_.awarded; }

private:
    struct ZomboxClaim {
        int zombie = -1;
        int part = -1;
        bool awarded = false;
        ZombiePartAward award;
    };
    ZomboxClaim zomboxClaim_;

public:
    // --- Side features: sacrifice, feeding, popcorn, pets, corn, cells, cocktails, infection ------------------
    // (main_layer_sacrifice.cpp, main_layer_feeding.cpp, main_layer_pets.cpp, main_layer_cells.cpp,
    // main_layer_cocktails.cpp, main_layer_infection.cpp)
    void StartSacrifice() override;
    void Sacrifice(bool instant);
    // The heads the last sacrifice paid, for its results.
    const engine::BigNumber& GetSacrificeGainedHeads() const override { return sacrificeGainedHeads_; }
    // After a popcorn video: four more hours of boost, up to 32, and perhaps a zombox.
    void ServePopcorn() override;
    // The stand comes out to serve, unless it is serving already.
    void OnPopcornServed() override;
    void StartFeed() override;
    void EndFeed();
    // While plot 0 is bought the zombies get hungry: a full stomach lasts a day.
    void UpdateFedLevel(float dt);
    // Feed mode: a ham every 2 to 2.5 s, ten in all, then back to the farm.
    void UpdateFeedMode(float dt);
    void SpawnHam(int sequence);
    void SpawnHamPiece(engine::Vec2 point, float side, int sequence) override;
    void SpawnHamDrop(engine::Vec2 point, engine::Vec2 direction) override;
    // A cut ham: its combo with the ham before, the count and the sound.
    void OnHamSliced(Ham* ham) override;
    // A half or a crumb landed.
    void Feed(HamPiece* piece) override;
    // The swipe of feed mode, from the main screen's touch handlers.
    void OnFeedTouchBegan(engine::Vec2 point);
    void OnFeedTouchMoved(engine::Vec2 point);
    void OnFeedTouchEnded();
    int GetInstaFeedPrice() const override;
    // Fills the fed level, for gold (when it suffices) or after a video.
    void InstaFeed(bool pay) override;
    int GetCornOnStackMax() const override;
    // The HUD's corn count, on its plate.
    void UpdateCornLabel();
    // One corn more, never above the stack's capacity.
    void AcquireCorn() override;
    // A kernel from the corn stack to the pet.
    void SpawnFeedCorn();
    double GetCornProduceTime() const override;
    bool IsServingPopcorn() const override { return state_.timers.PopcornStandActivatedRemainingTime > 0.0; }
    bool IsBellyDancing() const override { return state_.timers.BellyDanceRemainingTime > 0.0; }
    void UpdateCorn(double seconds);
    void UpdateCellsExtraction(double seconds);
    // The extractor machine and the popcorn stand, made once by Setup.
    void SetupSideFeatures();
    CellsExtractor* GetCellsExtractor() const { return cellsExtractor_.get(); }
    PopcornStand* GetPopcornStand() const { return popcornStand_.get(); }
    // The extractor's button (tag 13): start, finish for gold, collect, or finish the rank-up for gold.
    void HandleCellsExtractorAction();
    // The machine shows the step that the state holds now.
    void ShowCellsExtractionStep();
    void RankUpCellsExtractor() override;
    std::uint64_t GetUnextractedInfectiousCells() const override;
    int GetCellsExtractionFinishPrice() const;
    int GetCellsExtractorRankUpFinishPrice() const { return GetCellsExtractionFinishPrice(); }
    int GetCellsExtractorRankUpPrice() const override;
    int GetCellsExtractorRankBonus(int rank) const override;
    float GetCellsExtractionAnimalZombiesBonus() const override;
    // The seven cell collectors that fly to the HUD after a collection, one every 0.1 s.
    void UpdateCellCollectors(float dt);
    // A kernel from the serving stand.
    void SpawnPopcorn();
    // The pet in its pen.
    Pet* GetPet() const { return pet_.get(); }
    int GetPetType() const override { return state_.feeding.PetType; }
    int GetPetFedLevel() const override { return state_.feeding.PetFedLevel; }
    // A pet is owned: one of the six has a rank.
    bool IsAPetUnlocked() const;
    // The corn's stack and bar are on the farm.
    bool IsCornAllowed() const { return state_.feeding.CornAllowed; }
    // Pets may be won or fed: the tutorial is done and six plots are bought.
    bool IsPetsAllowed() const override;
    float GetPetCellBonusInPct() const override;
    // A thrown corn reached the pet.
    void FeedPet() override;
    void OnPetGrow();
    // The pet is catapulted into the zombies, and lands.
    void FeedZombiesWithPet() override;
    void OnFeedZombiesWithPet();
    void OnChoosePet(int kind) override;
    // The pet as the saved game has it, after a load.
    void RestorePetFromState();
    // The pen and the corn stack as far as the tutorial, the plots and the chosen pets have opened them.
    void ShowPetAndCornCorners();
    // One cut of a plot's sacrifice (1 to 5), and the zombie's own head at the fifth.
    void SpawnSacrificeHead(int plot, int step) override;
    void SpawnSacrificeZombieHead(int plot) override;
    // Two sacrifice cuts within 0.1 s, or two deaths, make one sound.
    void PlayZombieCutSound() override;
    void PlayZombieDeathSound() override;
    // The heads a sacrifice left on the ground, not yet flown to the reward panel.
    int GetSacrificeHeadsOnGround() const;
    void UpdateBrainCocktailIngredients(double seconds);
    // The bar, when it is up, shows the ingredient that grew back.
    void OnBrainCocktailIngredientGrown(int ingredient, int grown) override;
    // One more of an ingredient or extra, up to the stock of 5; unless free it costs 1 gold.
    void BuyBrainCocktailIngredient(int ingredient, bool free) override;
    void BuyBrainCocktailExtras(int extra, bool free) override;
    // Making a cocktail at the bar: the recipe, its ingredients one unit a tap, the extras, the shake, the serve.
    void SelectBrainCocktailRecipeToMake(int recipe) override;
    void AddIngredientToSelectedBrainCocktail(int ingredient) override;
    void SelectBrainCocktailRecipeExtras() override;
    void AddExtrasToSelectedBrainCocktail(int extra) override;
    int GetBrainCocktailDoublePuzzlePieceChance() const override;
    void ShakeBrainCocktail() override;
    void BrainCocktailReady() override;
    // Pays one or two animal cards and flies the glass from `point` down to the farm.
    void ServeBrainCocktail(engine::Vec2 point) override;
    // A tap on the farm's wheel sign, arcade machine or cocktail bar opens its game (main_layer_minigames.cpp).
    bool OnMiniGameTapped(engine::Vec2 point);
    // The cards the last served cocktail paid, and the glass while it flies.
    int GetServedCocktailCards() const { return servedCocktail_.cards; }
    engine::Node* GetServedCocktail() const { return servedCocktail_.glass; }
    void InfectContinent(int continent) override;
    // People of a continent (0 outside the six) or of the world, and how many of them are infected.
    std::uint64_t GetTotalPopulation(int continent) const;
    std::uint64_t GetTotalPopulation() const;
    std::uint64_t GetInfectedPopulation(int continent) const;
    std::uint64_t GetInfectedPopulation() const;
    // A sacrifice left half swiped when the game goes away (background, closing) is finished and paid, so that
    // the save keeps the heads.
    void FinishSacrificeBeforeLeaving() override;

private:
    // Once every plot is swiped: the heads are paid, fly to the reward panel, and the results show.
    void UpdateSacrificeResults(float dt);
    void BeginSacrificeResults();
    void RaiseHeadsRewardPanel();
    void FlyOneSacrificeHead(int onGround);
    void RemoveSpentSacrificeEffects();
    void OnHeadCollectorDone();
    // The popcorn time runs down while served; the stand comes out, goes idle and leaves with it.
    void UpdatePopcornStand(float dt);
    // The pen's glows turn while they show.
    void UpdatePetPlace(float dt);
    // "+" and the cells the catapulted pet brought, rising to the centre of the screen.
    void ShowPetCellsBanner(std::uint64_t cells);
    double lastCutSoundTime_ = 0.0;
    double lastDeathSoundTime_ = 0.0;

public:
    // --- Tickets, time skips and videos (main_layer_tickets.cpp) ---------------------------------------------
    // The next time-skip offer: in 15 s when `soon`, else in an hour.
    void SetNextTimeSkipWithVideoAdTime(bool soon);
    void UpdateRuruzivuraTickets(double seconds);
    bool IsRuruzivuraOpen() const override { return state_.tickets.RuruzivuraTickets > 0; }
    int GetRuruzivuraMaxTickets() const { return kRuruzivuraMaxTickets; }
    // A cinema video watched: a ticket for 2 gold, now and then a zombox.
    void OnRuruzivuraWatchAd() override;
    // A full house shows a new film's poster.
    void OnRuruzivuraFull() override;
    // A zombox page video watched: one of its tickets is used (the caller pays the zombox).
    void OnVideoForZomboxWatchAd();
    // The time-skip offer: five minutes of the farm's production for a video, now and then for two hours.
    void UpdateTimeSkipWithVideoAdViruses();
    bool HasTimeSkipWithVideoAd(bool evenIfEmpty) const;
    const engine::BigNumber& GetTimeSkipWithVideoAdViruses() const { return timeSkipViruses_; }
    // The main screen's own rewarded video (the time skip, the extractor's speed-up), when one can be shown.
    void RequestMainVideo(VideoPurpose purpose);
    // Another screen starts a video: what the main screen asked for before no longer pays.
    void DropMainVideoRequest() override { mainVideo_.Drop(); }
    void OnVideoAdVideoCompleted(bool skipped) override;
    void OnVideoAdDidHide() override;

private:
    // A touch on the offer's dial starts its video.
    bool OnTimeSkipTouched(engine::Vec2 point);
    void SlideInTimeSkipOffer();
    void PayTimeSkipVideo();
    void PayCellsExtractorVideo();

    economy::MainVideoRequest mainVideo_;
    // What the open offer pays, in hundredths; 0 while none is open.
    engine::BigNumber timeSkipViruses_;

public:
    // --- The ambience (main_layer_ambience.cpp) --------------------------------------------------------------
    // The zombies' murmurs between the player's doings, by mode; a step of the per-frame update.
    void UpdateAmbientSounds(float dt);
    // The screen is shown: the next murmur comes 15 to 25 s later.
    void RestartAmbientSounds();
    // The zombies ate the pet: chewing in 0.7 s, then a belch or a fart.
    void QueueAmbientEating();

private:
    // A feeding or a dance brings the next sound within 3 s.
    void OnAmbienceGameModeChanged(GameMode mode);

    float ambientSoundTimer_ = 0.0f;
    int ambientSoundState_ = 0;

public:
    // --- Daily rewards: the rules are the model's; the farm offers the calendar (main_layer_calendar.cpp) ----
    bool HasNewDailyReward() const override { return model_->HasNewDailyReward(); }
    int GetDailyRewardsCurrentDay() const override { return model_->GetDailyRewardsCurrentDay(); }
    int GetDailyRewardsDaysSinceLastClaim() const override { return model_->GetDailyRewardsDaysSinceLastClaim(); }
    int GetDailyRewardsDaysSinceWindowClose() const { return model_->GetDailyRewardsDaysSinceWindowClose(); }
    // Pays the next unclaimed slot, once a server day.
    void ClaimDailyReward() override { model_->ClaimDailyReward(); }
    bool GetDailyRewardClaimed(int slot) const override { return model_->GetDailyRewardClaimed(slot); }
    int GetDailyRewardType(int slot) const override { return model_->GetDailyRewardType(slot); }
    int GetDailyRewardCount(int slot) const override { return model_->GetDailyRewardCount(slot); }
    int GetDailyRewardFacebookMultiplier(int slot) const override {
        return model_->GetDailyRewardFacebookMultiplier(slot);
    }
    bool HasDailyRewardZombie() const override { return model_->HasDailyRewardZombie(); }
    void SetDailyRewardsServerDate(const std::string& date, bool stale) {
        model_->SetDailyRewardsServerDate(date, stale);
    }
    void OnDailyRewardsClosed() { model_->OnDailyRewardsClosed(); }

public:
    // --- Online play: what a season's final position pays (main_layer_online.cpp) ---------------------
    // The group of a season's final position, and what each group pays, slot 0 (the trophy or medal) to 3.
    static int GetWarRewardsGroupByPosition(int rank);
    static int GetWarRewardType(int group, int slot);
    static int GetWarRewardCount(int group, int slot);

private:
    // The server upkeep of the loop, step by step.
    void UpdateProfileRequests(double now);
    void UpdatePictureRefreshRequests(double now);
    void UpdateSessionRequests(double now);
    void UpdateOwnRankRequest(double now);

public:
    // --- Visitors: cats, the belly dancer, the commandos (main_layer_visitors.cpp) ---------------------------
    // The two cats and the belly dancer, made once with the farm.
    void SetupVisitors();
    // The commandos' and the dancer's own keys. A load leaves the commandos hidden: a raid never survives one.
    void SaveVisitors(SaveStore& store);
    void LoadVisitors(SaveStore& store);
    // Before a reset or a cloud restore: the commandos, the dancer, the popcorn stand, the pet and the extractor
    // leave the farm, and nothing of a dance or a waiting gift offer is left.
    void SendVisitorsAway();
    // The resident cat is home when three plots are bought; the gift cat comes 10 to 15 s later; a stack the
    // dancer kept from before is paid out.
    void PrepareVisitorsForOnShow();
    // Each frame, for the loop: the cats come and go and the double-gift offer waits for its moment.
    void UpdateCats(float dt);
    // Each frame, for the loop: the dancer shows up while a dance can be had, and the dance runs out.
    void UpdateBellyDancer(float dt);
    // Each frame, for the loop: the signs of the bar, the wheel and the cinema flicker, the arcade's coin pops.
    void UpdateFarmSigns(float dt);
    // The one-time hands that point at the wheel, the cinema and the cocktail bar when their icons first show.
    void OfferSignHands();
    // Tells the visitors of a new game mode (SetGameMode).
    void OnVisitorsGameModeChanged(GameMode mode);
    // The visitors' share of the farm's touches; each is true when a visitor took the touch.
    // A touch on the gift cat begins to hold its box open.
    bool OnVisitorsTouchBegan(engine::Vec2 point);
    // After a dance, the first touch collects the dancer's stack.
    bool CollectBellyDancerStack();
    // A touch on the idle dancer offers the dance.
    bool OnBellyDancerTouched(engine::Vec2 point);
    // A tap on the resident cat or on the cinema.
    bool OnVisitorsTapped(engine::Vec2 point);
    bool OnResidentCatTapped(engine::Vec2 point);
    void OnVisitorsTouchMoved(engine::Vec2 point);
    void OnVisitorsTouchEnded();
    void OnCatGiftBoxOpen(engine::Vec2 point);
    void OnCatHide(Cat& cat);
    // The first-gift hint: a bubble over the gift cat and a hand on its box.
    void ShowCatGiftHint();
    void HideCatGiftHint();
    // The hint belongs to the modes in which the gift cat comes; any other mode puts it aside, and coming back
    // shows it again while the gift still waits.
    void PlaceCatGiftHintForMode(GameMode mode);
    bool IsOpeningCatGiftBox() const;
    // Credits a cat's gift and shows its pick-up on `parent` at `point`: the gift itself, or its double after
    // a video (which counts cards, coins and cells as purchases do).
    void GrantCatGift(int kind, int count, const engine::BigNumber& viruses, engine::Node* parent, engine::Vec2 point,
                      bool doubled) override;
    // After the dance's video: 30 s of dancing plots.
    void BellyDance() override;
    // A dancing plot's share of a harvest goes onto the dancer's stack.
    void CollectVirusForBellyDance(const engine::BigNumber& amount) override;
    // The raid's rules (a raid runs only when code starts one): a shot at the target plots, the haul of the
    // punches, the voices kept apart, and the revival of a killed plot for 2 gold.
    void CommandoDamageZombies(float damage);
    // The raid timer's frame step. It starts no raid: the commandos come only when code sends them.
    void UpdateCommandoAttack(double) {}
    int GetCommandoAttackKills() const;
    void OnCommandoVoice();
    void CollectCommandoAttackViruses(const engine::BigNumber& amount);
    void CollectCommandoAttackCells(int cells) { state_.raid.CommandoAttackCellsCollected += cells; }
    void CollectCommandoAttackWarPoints(int points) { state_.raid.CommandoAttackWarPointsCollected += points; }
    // Pays a 30th punch by the raid's phase, with its pick-up at `point`.
    void PayCommandoPunch(engine::Vec2 point);
    // A swipe punches each commando it enters; the first one under the point when both are.
    void PunchCommandosBelowPoint(engine::Vec2 point);
    // A sacrifice in the raid's preparation or attack sends the commandos home.
    void RetreatCommandosForSacrifice();
    // What a raid leaves for the farm's quiet moments: the commandos' introduction, the raid's summary and the
    // rose visits, each offered once the farm is in view (nothing in play raises them).
    void OfferCommandosIntro() { commandosIntroPending_ = true; }
    void OfferCommandoAttackAftermath() { commandoAftermathPending_ = true; }
    void StartRoseOffers(float seconds) { roseOfferTimer_ = seconds; }
    void ReviveKilledZombies(int plot) override;
    Commando* GetCommando(int index) const;
    // The dancer's collect hint, once it has grown in, takes the touch that collects her stack.
    bool IsPointOnDancerCollectHint(engine::Vec2 point) const;
    Cat* GetResidentCat() const { return residentCat_.get(); }
    Cat* GetGiftCat() const { return giftCat_.get(); }
    BellyDancer* GetBellyDancer() const { return bellyDancer_.get(); }

    // The model the farm shows, its state and its server client.
    GameModel& Model() override { return *model_; }
    engine::Node& FarmNode() override { return *this; }
    const GameModel& Model() const { return *model_; }
    GameState& State() { return state_; }
    const GameState& State() const { return state_; }
    MPServer& Server() { return model_->Server(); }
    const MPServer& Server() const { return model_->Server(); }

    // What the model tells the farm (main_layer_economy.cpp).
    void OnWarScoreChanged() override;
    void OnScoreCollected() override;
    void OnSaveWanted() override;
    // The step is set up with its sound (main_layer_tutorial.cpp).
    void OnTutorialAdvanced(TutorialStep from) override;

private:
    // The dance's countdown and bar, its end, the collect hint, and the icons that fly from it once collected.
    void UpdateBellyDanceCountdown(float dt);
    void EndBellyDance();
    void ShowDancerCollectHint();
    void UpdateDancerCollectHint(float dt);
    void UpdateDancerCollectors(float dt);
    // The farm's signs, one by one (UpdateFarmSigns); the cinema opens while a ticket and a video are there.
    void UpdateCocktailBarSign(float dt);
    void UpdateSpinAndWinSign(float dt, double now);
    void UpdateCinemaSigns(float dt);
    void OpenCinema();
    void CloseCinema();
    void UpdateArcadeCoin(float dt, double now);
    // SetupVisitors' parts: the hooks into the farm and the raid, then the commandos, the cats and the dancer.
    void HookVisitorsToFarm(VisitorHooks& hooks);
    void HookCommandosToRaid(VisitorHooks& hooks);
    void AddCommandos(const VisitorHooks& hooks);
    void AddCatsAndDancer(const VisitorHooks& hooks);
    // A heart on the farm, rising from `rise` over `base`, spread `spread` across (SpawnHeart and the commandos').
    void SpawnHeartOver(engine::Vec2 base, float spread, float rise);

    std::shared_ptr<GameModel> model_;
    GameState& state_;
    bool shownOnce_ = false;
    bool saveOutcomeTold_ = false;
    void UpdateRoseOffers(float dt);

    float dancerHintPulseTimer_ = 0.0f;
    bool commandosIntroPending_ = false;
    bool commandoAftermathPending_ = false;
    float roseOfferTimer_ = 0.0f;
    int swipeCommando_ = -1;
    int dancerCollectors_ = 0;
    float dancerCollectTimer_ = 0.0f;

    // Made by Setup, kept for the whole run.
    std::array<std::shared_ptr<ZombiePlot>, kPlotCount> zombiePlots_{};
    std::array<std::shared_ptr<Commando>, kCommandos> commandos_{};
    std::shared_ptr<BellyDancer> bellyDancer_;
    std::shared_ptr<Cat> residentCat_;
    std::shared_ptr<Cat> giftCat_;
    double lastCommandoVoice_ = 0.0;
    // The visitors' gift cat, first-gift hint and double-gift offer (none saved).
    struct CatGiftOffer {
        float giftCatCountdown = 0.0f;
        bool hintActive = false;
        bool hintAside = false;  // put away by a mode of its own
        float offerDelay = 0.0f;
        int offeredKind = 0;
        int offeredCount = 0;
        engine::BigNumber offeredViruses;
        engine::BigNumber lastVirusGift;
    } catGifts_;
    std::shared_ptr<CellsExtractor> cellsExtractor_;
    std::shared_ptr<Pet> pet_;
    std::shared_ptr<PopcornStand> popcornStand_;
    // The pools of the short-lived objects, made with the screen.
    std::shared_ptr<FarmPools> pools_ = MakeFarmPools(*this, *this);
    // The time away of returns whose welcome back waits for a paid game to end; 0 when none waits.
    double welcomeBackWaitingAway_ = 0.0;
    // Side features.
    engine::BigNumber sacrificeGainedHeads_;
    std::shared_ptr<SideFeatureParts> sideFeatures_;
    int hamsThrown_ = 0;
    int hamsSliced_ = 0;
    float nextHamTimer_ = 0.0f;
    int hamCombo_ = 0;
    double lastEatSoundTime_ = 0.0;
    engine::Vec2 swipeStart_;
    engine::Vec2 swipePrevious_;
    // The served cocktail on its way to the zombies (main_layer_cocktails.cpp).
    enum class ServeStep { Flying = 0, Drunk = 1, Done = 2 };
    struct ServedCocktail {
        engine::Node* glass = nullptr;
        engine::Sprite* glow = nullptr;
        int cards = 0;
        ServeStep step = ServeStep::Done;
    } servedCocktail_;
};
