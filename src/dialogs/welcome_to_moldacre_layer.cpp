/*
 * Greets the player with a text and a start button, and adds a cloud sync button when
 * OffersCloudSync allows it. OnShow lets the base window set itself up first, then adds its own
 * nodes and takes the close sprite away. The sync button is a child of the dialog itself, so
 * OnHide has to remove it. MenuCallback tells the two buttons apart by tag.
 */
#include "dialogs/welcome_to_moldacre_layer.h"

#include "app/cloud_store_manager.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "platform/services.h"

namespace {

constexpr const char* kTitle = "WELCOME TO MOLDACRE";
constexpr const char* kText =
    "Hey boss! Your zombies are waited for you so long! They are so impatient to infect the whole world! Come, "
    "spawn zombies, many zombies, to produce centillion of viruses and conquer the world of humans! What a "
    "brilliant plan, don't you think?";
constexpr engine::Vec2 kTextOffset{0.0f, 338.0f};
constexpr float kTextScale = 0.7f;
// Before the scale: 1200 at 0.7 keeps the lines inside the window's 860-wide panel.
constexpr float kTextWidth = 1200.0f;
constexpr engine::Vec2 kStartOffset{0.0f, -402.0f};
constexpr float kCloudSyncAbove = 130.0f;
constexpr float kCloudSyncSlide = 0.2f;

}  // namespace

bool WelcomeToMoldacreLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle(kTitle);
    return true;
}

void WelcomeToMoldacreLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.labelScale = 0.8f;
    AddButton(items, MENU_ITEM_YES, "Yes! Let's go zombies!", WindowCentre() + kStartOffset * S(), style);
}

// Needs the Amazon platform and an available cloud store. A signed-out player gets the offer
// without a look at the stored state; a signed-in one gets it only when a state is stored in the
// cloud.
bool WelcomeToMoldacreLayer::OffersCloudSync() {
    const CloudStoreManager* cloud = CloudStoreManager::Get();
    if (Manager().GetAndroidPlatform() != ANDROID_PLATFORM_AMAZON || !cloud->IsAvailable()) return false;
    return !cloud->IsSignedIn() || Manager().HasStateStoredOnCloud();
}

void WelcomeToMoldacreLayer::OnShow() {
    MessageWindowLayer::OnShow();
    auto text = engine::Label::CreateWithBMFont(kText, "font.fnt", kTextWidth, engine::TextAlign::Center);
    text->SetScale(kTextScale);
    // The text hangs from its top line under the title.
    text->SetAnchorPoint({0.5f, 1.0f});
    text->SetPosition(GetWindowCenter() + kTextOffset * S());
    AddForShow(std::move(text), kZWindow);
    if (OffersCloudSync()) {
        auto button = engine::Sprite::Create("hud_cloudsync.png");
        button->SetTag(kTagCloudSync);
        button->SetAnchorPoint({0.46f, 0.42f});
        const float x = GetCloseSprite()->GetPosition().x;
        // Starts half its height below y 0 and slides up in 0.2 seconds to 130 scaled units above
        // the farm's content offset.
        button->SetPosition(x, -GetSpriteHalfHeight(button.get()));
        const float y = (Farm().GetContentDeltaY()) + kCloudSyncAbove * S();
        button->Run(engine::MoveTo(kCloudSyncSlide, {x, y}));
        cloudSync_ = button.get();
        AddChild(std::move(button), kZWindow);
    }
    // The dialog is left through its buttons only.
    GetCloseSprite()->StopAllActions();
    GetCloseSprite()->SetVisible(false);
}

void WelcomeToMoldacreLayer::OnHide() {
    if (cloudSync_) cloudSync_->RemoveFromParent();
    cloudSync_ = nullptr;
    MessageWindowLayer::OnHide();
}

void WelcomeToMoldacreLayer::MenuCallback(engine::Node* item) {
    switch (item->GetTag()) {
        case kTagCloudSync:
            // This branch does not call OnBack, so it does not close the dialog itself, and it
            // returns before the base class sees the tap.
            Farm().ShowOverlayMenu(MENU_CLOUD_SYNC, -1, -1);
            PlaySound("tap_button");
            return;
        case MENU_ITEM_YES:
            // Without analytics nothing is logged, and the dialog closes all the same.
            if (auto& analytics = platform::Services().analytics) analytics->LogEvent("tutorial_begin", {});
            OnBack(false);
            break;
        default:
            break;
    }
    MessageWindowLayer::MenuCallback(item);
}
