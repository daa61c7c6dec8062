// What the application layer and the dialogs ask of the farm screen: saving and loading, the pauses of ads and
// shares, the dialogs it opens, the rewards of a watched video or a brag, and the frame of its content. The farm
// screen answers it; the managers and the overlays reach it only through this face, so that app/ names no screen.
#pragma once

#include <string>

#include "app/main_menu_page.h"
#include "engine/big_number.h"
#include "engine/geometry.h"

class GameObject;
namespace engine {
class Node;
}

class FarmScreen {
public:
    virtual ~FarmScreen() = default;

    // --- Life cycle and saving ----------------------------------------------------------------------------
    virtual void Setup() = 0;
    virtual void SaveState(bool toCloud) = 0;
    virtual void LoadState(bool fromCloud) = 0;
    // The game is going away: a sacrifice begun is finished, so that the save keeps its heads.
    virtual void FinishSacrificeBeforeLeaving() = 0;
    virtual void MoveToTrash(GameObject* object) = 0;

    // --- Ads, shares and the store, which pause the farm --------------------------------------------------
    virtual void OnExternalTaskBegin(bool endsOnForeground) = 0;
    virtual void OnExternalTaskEnd() = 0;
    virtual void OnAppStoreClosed() = 0;
    virtual void DropMainVideoRequest() = 0;
    virtual void VideoAdWatchedNow(const std::string& placement) = 0;
    virtual void ShowMessageBox(const std::string& title, const std::string& text, int returnMenuId, int returnTab) = 0;
    // Dialogs open one another through the farm, which brings its HUD back when they close.
    virtual void ShowOverlayMenu(int menuId, int returnMenuId, int returnTab) = 0;
    virtual void ShowMainMenu(MainMenuTab page) = 0;
    virtual void ShowNotEnoughGold(int returnMenuId, int returnTab) = 0;
    // The next touch on the farm is the end of the tap that closed a dialog, and does nothing.
    virtual void SetIgnoreNextTouch(bool on) = 0;

    // --- Rewards ------------------------------------------------------------------------------------------
    virtual void AddGold(int gold, bool logEvent) = 0;
    virtual void AddEpicCoins(int coins) = 0;
    virtual void AddScore(int points, bool withSound) = 0;
    // One zombox won: counted at once and, unless `quiet`, dropped on the farm to fly to the corner.
    virtual void AcquireZombox(bool quiet, const std::string& source) = 0;
    // Zomboxes won by the count, counted at once and not dropped.
    virtual void AcquireZombox(int count, const std::string& source) = 0;
    // The production of the plots with zombies (only the automated ones unless `allPlots`) over `seconds`.
    virtual engine::BigNumber GetVirusProductionPerTime(int seconds, bool allPlots) const = 0;
    // Viruses were paid in: the farm's unlocks, affordable upgrades and tutorial goals follow.
    virtual void OnVirusesChanged() = 0;
    virtual int GetBragRewardCount(int reward) const = 0;
    virtual void OnRewardStatsBragNow() = 0;
    // A pick-up that rises on `parent`, or on the farm without one.
    virtual void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                  const std::string& icon) = 0;
    // The same with its colour, size, pace and direction.
    virtual void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                  const std::string& icon, engine::Color3B colour, float scale, float speedFactor,
                                  float durationFactor, engine::Vec2 direction) = 0;

    // --- The content's frame on this screen's height ------------------------------------------------------
    virtual float GetContentDeltaX() const = 0;
    virtual float GetContentDeltaY() const = 0;
};
