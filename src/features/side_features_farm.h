// What the side features' dialogs ask of the farm: the feeding and the corn, the pet, the popcorn stand, the
// sacrifice and the cells extractor, each with what the player sees of it on the farm. The farm screen answers it;
// every dialog that derives from `SideFeatureDialog` is handed it when it is made (app/menu_table.cpp).
#pragma once

#include <cstdint>

#include "engine/big_number.h"
#include "engine/geometry.h"

class SideFeaturesFarm {
public:
    virtual ~SideFeaturesFarm() = default;

    // --- Feeding and corn ---------------------------------------------------------------------------------
    virtual void StartFeed() = 0;
    virtual int GetInstaFeedPrice() const = 0;
    // Fills the fed level, for gold (when it suffices) or after a video.
    virtual void InstaFeed(bool pay) = 0;
    virtual void AcquireCorn() = 0;
    virtual int GetCornOnStackMax() const = 0;
    virtual double GetCornProduceTime() const = 0;
    // A thrown corn reached the pet.
    virtual void FeedPet() = 0;

    // --- The pet ------------------------------------------------------------------------------------------
    virtual void OnChoosePet(int kind) = 0;
    // The pet is catapulted into the zombies.
    virtual void FeedZombiesWithPet() = 0;
    virtual int GetPetType() const = 0;
    virtual int GetPetFedLevel() const = 0;
    virtual float GetPetCellBonusInPct() const = 0;

    // --- Popcorn and sacrifice ----------------------------------------------------------------------------
    virtual void ServePopcorn() = 0;
    virtual bool IsServingPopcorn() const = 0;
    virtual void StartSacrifice() = 0;
    // The heads the last sacrifice paid, for its results.
    virtual const engine::BigNumber& GetSacrificeGainedHeads() const = 0;

    // --- The cells extractor ------------------------------------------------------------------------------
    virtual void RankUpCellsExtractor() = 0;
    virtual int GetCellsExtractorRankUpPrice() const = 0;
    virtual int GetCellsExtractorRankBonus(int rank) const = 0;
    virtual std::uint64_t GetUnextractedInfectiousCells() const = 0;

    // --- The plots, as the dialogs place and count them ---------------------------------------------------
    virtual bool HasPlotZombies(int plot) const = 0;
    virtual bool IsZombieUnlocked(int zombie) const = 0;
    virtual engine::Vec2 GetZombiePlotPosition(int plot) const = 0;
};

// The side of a side feature's dialog that is handed the farm's features.
class SideFeatureDialog {
public:
    void HandSideFeatures(SideFeaturesFarm& features) { features_ = &features; }
    SideFeaturesFarm& Features() const { return *features_; }

private:
    SideFeaturesFarm* features_ = nullptr;
};
