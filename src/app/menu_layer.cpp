#include "app/menu_layer.h"

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clipping.h"
#include "online/social_gaming_manager.h"

bool MenuLayer::init() {
    if (!CommonLayer::init()) return false;
    moved_ = signInRequested_ = false;
    return true;
}

void MenuLayer::OnShow() {
    CommonLayer::OnShow();
    moved_ = false;
}

bool MenuLayer::HandleTouchForChildren(const engine::Touch& touch) { return HandleTouchForChildren(touch, this); }

bool MenuLayer::HandleTouchForChildren(const engine::Touch& touch, engine::Node* parent) {
    const GameManager* manager = GameApp::sharedGameManager();
    // Copied: a callback may add or remove children.
    const auto children = parent->GetChildren();
    for (const auto& child : children) {
        if (dynamic_cast<engine::ClippingRectNode*>(child.get())) {
            if (HandleTouchForChildren(touch, child.get())) return true;
            continue;
        }
        if (!child->IsVisible() || child->GetTag() == engine::kNoTag) continue;
        if (manager->IsPointInNode(touch.GetLocation(), child.get(), true, nullptr)) {
            MenuCallback(child.get());
            return true;
        }
    }
    return false;
}

bool MenuLayer::onTouchBegan(const engine::Touch& touch) {
    if (!IsVisible()) return false;
    if (HandleTouchForChildren(touch)) return true;
    moved_ = false;
    // Swipe pages are not used by any screen of the game.
    return false;
}

void MenuLayer::onTouchMoved(const engine::Touch& touch) {
    if (!IsVisible()) return;
    moved_ = true;
}

void MenuLayer::update(float dt) {
    CommonLayer::update(dt);
    if (!signInRequested_) return;
    if (AppConfig::Get()->getEnableSocialGaming() && SocialGamingManager::Get()->IsAvailable())
        SocialGamingManager::Get()->AuthenticatePlayer();
    signInRequested_ = false;
}
