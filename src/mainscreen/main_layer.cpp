#include "mainscreen/main_layer.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "engine/director.h"
#include "engine/sprite.h"

std::shared_ptr<MainLayer> MainLayer::create() { return Make<MainLayer>(); }

bool MainLayer::init() {
    if (!MenuLayer::init()) return false;
    BuildFarm();
    return true;
}

void MainLayer::OnShow() {
    MenuLayer::OnShow();
    registerTouchEventListener();
    ScheduleUpdate();
}

void MainLayer::update(float dt) {
    MenuLayer::update(dt);
    shownOnce_ = true;
    // TODO: the main loop.
}

bool MainLayer::onTouchBegan(const engine::Touch& touch) {
    if (state_.session.IgnoreNextTouch) {
        state_.session.IgnoreNextTouch = false;
        return true;
    }
    // TODO: collecting along the swipe.
    return MenuLayer::onTouchBegan(touch);
}

void MainLayer::Setup() {
    // TODO: the nine plots and the visitors.
}

void MainLayer::MoveToTrash(GameObject*) {}   // TODO
void MainLayer::OnAppStoreClosed() {}         // TODO
void MainLayer::OnExternalTaskBegin(bool) {}  // TODO
void MainLayer::OnExternalTaskEnd() {}        // TODO

void MainLayer::SpawnItemCollect(engine::Node*, engine::Vec2, const std::string&, const std::string&) {}  // TODO
