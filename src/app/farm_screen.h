// What the application layer asks of the farm screen: saving and loading, the pauses of ads and shares, the
// rewards of a watched video or a brag, and the frame of its content. The farm screen answers it; the
// managers and the overlays reach it only through this face, so that app/ names no screen.
#pragma once

#include <string>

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
    // The next touch on the farm is the end of the tap that closed a dialog, and does nothing.
    virtual void SetIgnoreNextTouch(bool on) = 0;

    // --- Rewards ------------------------------------------------------------------------------------------
    virtual void AddGold(int gold, bool logEvent) = 0;
    virtual void AddEpicCoins(int coins) = 0;
    virtual void AddScore(int points, bool withSound) = 0;
    virtual int GetBragRewardCount(int reward) const = 0;
    virtual void OnRewardStatsBragNow() = 0;
    virtual void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                  const std::string& icon) = 0;

    // --- The content's frame on this screen's height ------------------------------------------------------
    virtual float GetContentDeltaX() const = 0;
    virtual float GetContentDeltaY() const = 0;
};
