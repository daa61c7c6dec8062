// What the small dialogs ask of the farm: the plots they look at, the zombie collection and its zomboxes, the welcome
// back's viruses, the cinema, the rating and the cloud, the cat's gift, the dance, and the hearts they show. The farm
// screen answers it; every dialog that derives from `FarmDialog` is handed it when it is made (app/menu_table.cpp).
#pragma once

#include "engine/big_number.h"
#include "engine/geometry.h"
#include "model/economy/zomboxes.h"

class ZombiePlot;
namespace engine {
class Node;
}

class DialogsFarm {
public:
    virtual ~DialogsFarm() = default;

    // --- The plots and the zombie collection --------------------------------------------------------------
    virtual ZombiePlot* GetZombiePlot(int plot) const = 0;
    // What starting the plot over costs.
    virtual const engine::BigNumber& GetPlotStartOverPrice(int plot) const = 0;
    // The same zombie already stands on a bought plot that holds zombies.
    virtual bool IsZombieAlreadySpawned(int type, int index) const = 0;
    virtual void OnChooseZombieForPlot(int plot, int zombieType, int zombieIndex) = 0;
    virtual void ReviveKilledZombies(int plot) = 0;
    virtual int GetLifetimeZombiesSpawned() const = 0;
    virtual bool IsZombieUnlocked(int zombie) const = 0;
    virtual bool HasZombiePart(int zombie, int part) const = 0;
    virtual bool IsNonRegularZombieUnlocked(int type, int index) const = 0;
    virtual bool IsNonRegularZombiePieceUnlocked(int type, int index, int piece) const = 0;
    virtual bool IsAllNonRegularZombiesUnlocked(int type) const = 0;
    // The part of the zombox opened last goes to the collection, once.
    virtual const ZombiePartAward& AwardZomboxClaim() = 0;
    virtual bool HasZomboxClaimPending() const = 0;
    virtual void ConfirmHeadUpgradePurchase() = 0;

    // --- Returns, videos and visitors ---------------------------------------------------------------------
    virtual bool IsDoubleOfflineVirusesAvailable() const = 0;
    virtual void OnDoubleOfflineViruses() = 0;
    virtual void DoubleOfflineVirusesDone() = 0;
    virtual bool IsRuruzivuraOpen() const = 0;
    // A cinema video watched: a ticket for 2 gold, now and then a zombox.
    virtual void OnRuruzivuraWatchAd() = 0;
    // After the dance's video: 30 s of dancing plots.
    virtual void BellyDance() = 0;
    // Credits a cat's gift and shows its pick-up on `parent` at `point`.
    virtual void GrantCatGift(int kind, int count, const engine::BigNumber& viruses, engine::Node* parent,
                              engine::Vec2 point, bool doubled) = 0;
    virtual void SpawnHeartForMsgWnd(engine::Node* node, engine::Vec2 at) = 0;

    // --- Settings: the rating, a reset and the cloud copy -------------------------------------------------
    // One pass through the rating dialogs ends: `later` keeps the offer open, otherwise this build is rated.
    virtual void OnRateGameOfferDone(bool later) = 0;
    virtual void ResetGame() = 0;
    virtual void SetupFromCloud() = 0;
};

// The side of a dialog that is handed the farm's dialogs' face.
class FarmDialog {
public:
    void HandFarmDialogs(DialogsFarm& farm) { dialogsFarm_ = &farm; }
    DialogsFarm& Dialogs() const { return *dialogsFarm_; }

private:
    DialogsFarm* dialogsFarm_ = nullptr;
};
