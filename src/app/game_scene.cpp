/*
 * Keeps the layers of play as tagged children of the scene, added hidden. A layer is shown or
 * hidden by its id, and leaving the scene hides whichever are visible at that moment.
 */
#include "app/game_scene.h"

#include "engine/director.h"

bool InGameUILayer::init() {
    if (!GameLayer::init()) return false;
    SetContentSize(engine::Director::Get().GetDesignSize());
    SetAnchorPoint({0.0f, 0.0f});
    return true;
}

void GameScene::AddGameLayer(std::shared_ptr<GameLayer> layer, int zOrder, int id) {
    layer->SetVisible(false);
    AddChild(std::move(layer), zOrder, id);
}

// Null both for an id without a child and for a child that is no GameLayer, so the callers test
// the result.
GameLayer* GameScene::GetGameLayer(int id) const { return dynamic_cast<GameLayer*>(GetChildByTag(id)); }

void GameScene::ActivateGameLayer(int id) {
    if (GameLayer* layer = GetGameLayer(id)) layer->OnShow();
}

void GameScene::DeactivateGameLayer(int id) {
    if (GameLayer* layer = GetGameLayer(id)) layer->OnHide();
}

void GameScene::OnSceneRun() {
    // The layer of play is shown before the base class shows the background layer.
    ActivateGameLayer(currentGameLayerId_);
    CommonScene::OnSceneRun();
}

template <typename Fn>
void GameScene::ForEachVisibleGameLayer(Fn&& fn) {
    // Copied: a layer may change the scene's children while it is told.
    const auto children = GetChildren();
    for (const auto& child : children)
        if (auto* layer = dynamic_cast<GameLayer*>(child.get()); layer && layer->IsVisible()) fn(*layer);
}

void GameScene::onExit() {
    CommonScene::onExit();
    ForEachVisibleGameLayer([](GameLayer& layer) { layer.OnHide(); });
}

void GameScene::OnCloseQHGAd() {
    ForEachVisibleGameLayer([](GameLayer& layer) { layer.OnCloseQHGAd(); });
}
