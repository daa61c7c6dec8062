// What the main screen keeps for the loops around the farm: the extractor's and the stand's view of the game,
// and the pools of their short-lived objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/big_number.h"

#include "features/cells/cells_extractor.h"
#include "features/feeding/corn_layer.h"
#include "features/feeding/ham.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn.h"
#include "features/popcorn/popcorn_stand.h"
#include "features/recycling_pool.h"
#include "features/sacrifice/sacrifice_heads.h"

class MainLayer;

class MainLayerExtractorHooks : public CellsExtractorHooks {
public:
    explicit MainLayerExtractorHooks(MainLayer& main) : main_(main) {}
    const CellsExtraction& GetExtraction() const override;
    std::uint64_t GetUnextractedInfectiousCells() const override;
    int GetZombieCountOnPlot(int plot) const override;
    int GetZombieTypeOnPlot(int plot) const override;
    int GetZombieIndexOnPlot(int plot) const override;
    bool CanShowVideoAd() const override;
    float GetContentDeltaX() const override;
    void OnExtractorButton(engine::Node* item) override;
    void OnExtractorButtonPressed(engine::Node* item) override;

private:
    MainLayer& main_;
};

class MainLayerPopcornHooks : public PopcornStandHooks {
public:
    explicit MainLayerPopcornHooks(MainLayer& main) : main_(main) {}
    bool IsServingPopcorn() const override;
    double GetPopcornRemainingTime() const override;
    void SpawnPopcorn() override;

private:
    MainLayer& main_;
};

class MainLayerPetHooks : public PetHooks {
public:
    explicit MainLayerPetHooks(MainLayer& main) : main_(main) {}
    int GetPetRank(int kind) const override;
    void OnPetGrow() override;
    void AddScore(int points) override;
    void OnFeedZombiesWithPet() override;
    float GetLandingHeight() const override;

private:
    MainLayer& main_;
};

// The end of a sacrifice: the heads on the ground fly one by one to the reward panel, then the results show.
struct SacrificeRun {
    bool resultsStarted = false;
    float headTimer = 0.0f;
    bool partSoundDone = false;
    engine::BigNumber headsShown;
    engine::BigNumber headsPerCollector;
    // The ring and the burst left where each head took off; removed once they have hidden.
    std::vector<engine::Node*> effectSprites;
};

struct SideFeatureParts {
    // The hams and the sacrificed zombies' heads are handed the farm's faces as their pools make them.
    SideFeatureParts(MainLayer& main, HamsFarm& hamsFarm, HeadsFarm& headsFarm)
        : extractorHooks(main),
          popcornHooks(main),
          petHooks(main),
          sacrificeZombieHeads([&headsFarm](SacrificeZombieHead& head) { head.HandFarm(headsFarm); }),
          hams([&hamsFarm](Ham& ham) { ham.HandFarm(hamsFarm); }),
          hamPieces([&hamsFarm](HamPiece& piece) { piece.HandFarm(hamsFarm); }),
          hamDrops([&hamsFarm](HamDrop& drop) { drop.HandFarm(hamsFarm); }) {}

    MainLayerExtractorHooks extractorHooks;
    MainLayerPopcornHooks popcornHooks;
    MainLayerPetHooks petHooks;
    RecyclingPool<Popcorn> popcorn;
    RecyclingPool<SacrificeHead> sacrificeHeads;
    RecyclingPool<SacrificeZombieHead> sacrificeZombieHeads;
    RecyclingPool<Ham> hams;
    RecyclingPool<HamPiece> hamPieces;
    RecyclingPool<HamDrop> hamDrops;
    RecyclingPool<FeedCorn> feedCorn;
    SacrificeRun sacrifice;
    int cellCollectorsDue = 0;

    std::size_t IdlePooledNodeCount() const {
        return popcorn.IdleNodeCount() + sacrificeHeads.IdleNodeCount() + sacrificeZombieHeads.IdleNodeCount() +
               hams.IdleNodeCount() + hamPieces.IdleNodeCount() + hamDrops.IdleNodeCount() + feedCorn.IdleNodeCount();
    }
    float cellCollectorTimer = 0.0f;
};
