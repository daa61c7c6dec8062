#include "mainscreen/main_layer.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "engine/director.h"
#include "engine/sprite.h"

std::shared_ptr<MainLayer> MainLayer::create() { return Make<MainLayer>(); }

bool MainLayer::init() { return MenuLayer::init(); }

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

void MainLayer::OnOverlayMenuHide(int menuId) {}  // TODO

void MainLayer::Setup() {
    SetupZombiePlots();
    // TODO: the farm and the HUD. Until they are drawn the splash stands in for the farm.
    auto stand = engine::Sprite::Create("loading.png");
    const engine::Size size = engine::Director::Get().GetDesignSize();
    stand->SetPosition(size.width / 2.0f, size.height / 2.0f);
    AddChild(std::move(stand));
}

void MainLayer::OnAppStoreClosed() {}         // TODO
void MainLayer::OnExternalTaskBegin(bool) {}  // TODO
void MainLayer::OnExternalTaskEnd() {}        // TODO

float MainLayer::GetContentDeltaX() const { return 0.0f; }  // TODO
float MainLayer::GetContentDeltaY() const { return 0.0f; }  // TODO

void MainLayer::ShowOverlayMenu(int menuId, int, int) {
    // TODO: remember where to return.
    if (MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene()) scene->ShowMenu(menuId);
}

void MainLayer::ShowMessageBox(const std::string& title, const std::string& text, int returnMenuId, int returnTab) {
    MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene();
    auto* box = scene ? dynamic_cast<MessageBoxLayer*>(scene->GetMenuLayer(MENU_MESSAGE_BOX)) : nullptr;
    if (!box) return;
    box->SetTitle(title);
    box->SetMessageText(text, 0.8f);
    ShowOverlayMenu(MENU_MESSAGE_BOX, returnMenuId, returnTab);
}
