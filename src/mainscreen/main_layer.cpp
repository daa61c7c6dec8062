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
    // TODO: the rest of the preparation for showing; the farm always opens in the normal mode.
    SetGameMode(GameMode::Normal);
    UpdateHUDPlayerLevel(false);
    // TODO: the time away is replayed here, which shows the production without a flash.
    UpdateHUDVirusesPerSec(false);
    ScheduleUpdate();
}

void MainLayer::update(float dt) {
    MenuLayer::update(dt);
    shownOnce_ = true;
    // TODO: the rest of the main loop.
    UpdateHUDWarnBadges();
    UpdateHUDVirusesPerSecFlash(dt);
    UpdateHUDMessageTimers(dt);
    UpdateHUDWarRankMessage(dt);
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
    SetupZombiePlots();
    SetupVisitors();
}

void MainLayer::OnAppStoreClosed() {}         // TODO
void MainLayer::OnExternalTaskBegin(bool) {}  // TODO
void MainLayer::OnExternalTaskEnd() {}        // TODO
