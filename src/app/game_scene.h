// The scene for a game played on layers of its own, beside the menu scene. This game plays everything in the
// menu scene and makes none; the manager runs one that a game installs, and game objects find its layers.
#pragma once

#include <memory>

#include "app/menu_scene.h"

// A layer of the game scene, shown and hidden by the id it was added under.
class GameLayer : public CommonLayer {};

// A game layer as large as the window, drawn from its bottom left corner: the buttons and counters over play.
class InGameUILayer : public GameLayer {
public:
    bool init() override;
};

class GameScene : public CommonScene {
public:
    static std::shared_ptr<GameScene> Create() { return Make<GameScene>(); }

    // Added hidden, under `id`.
    void AddGameLayer(std::shared_ptr<GameLayer> layer, int zOrder, int id);
    // Show or hide the layer of that id; nothing when there is none.
    void ActivateGameLayer(int id);
    void DeactivateGameLayer(int id);
    GameLayer* GetGameLayer(int id) const;
    // The layer shown when the scene is run.
    void SetCurrentGameLayerId(int id) { currentGameLayerId_ = id; }
    int GetCurrentGameLayerId() const { return currentGameLayerId_; }

    void OnSceneRun() override;
    void onExit() override;
    void OnCloseQHGAd();

private:
    template <typename Fn>
    void ForEachVisibleGameLayer(Fn&& fn);

    int currentGameLayerId_ = -1;
};
