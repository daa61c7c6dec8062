// The screen on which the game is played: the farm, its HUD and the whole game state.
#pragma once

#include <string>

#include "app/menu_layer.h"
#include "engine/geometry.h"

class GameObject;

class MainLayer : public MenuLayer {
public:
    static std::shared_ptr<MainLayer> create();

    bool init() override;
    void OnShow() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void OnOverlayMenuHide(int menuId) override;

    void Setup();
    void LoadState(bool fromCloud);
    void SaveState(bool toCloud);
    void MoveToTrash(GameObject* object);
    void OnAppStoreClosed();
    void OnExternalTaskBegin(bool sharing);
    void OnExternalTaskEnd();

    // Where the content area starts inside the screen.
    float GetContentDeltaX() const;
    float GetContentDeltaY() const;
    // The touch that closed a dialog goes on to the farm; this makes the farm ignore it.
    void SetIgnoreNextTouch(bool on) { ignoreNextTouch_ = on; }
    bool GetIgnoreNextTouch() const { return ignoreNextTouch_; }

    void ShowOverlayMenu(int menuId, int returnMenuId, int returnTab);
    void ShowMessageBox(const std::string& title, const std::string& text, int returnMenuId, int returnTab);

    void AddScore(int points, bool withSound);
    void AddGold(int gold, bool withSound);
    void AddEpicCoins(int coins);
    int GetBragRewardCount(int reward) const;
    void VideoAdWatchedNow(const std::string& placement);
    void OnRewardStatsBragNow();
    void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                          const std::string& icon);

    // The screen has had its first frame.
    bool IsShownOnce() const { return shownOnce_; }
    void update(float dt) override;

private:
    bool ignoreNextTouch_ = false;
    bool shownOnce_ = false;
};
