/*
 * Offers popcorn in return for a video ad, with texts that depend on whether popcorn is already
 * being served. OnShow builds the pictures and enables the button, and update then keeps the
 * button in step with the ads available. A press starts the ad, but the popcorn is served only in
 * HandleVideoAdDidHide, which also closes the dialog.
 */
#include "features/popcorn/popcorn_layer.h"

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "engine/label.h"
#include "model/game_model.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kPictureAboveButton = 340.0f;
constexpr engine::Vec2 kHoursBadgeOffset{180.0f, 140.0f};
constexpr engine::Vec2 kHoursNumberOffset{-4.0f, 30.0f};
constexpr engine::Vec2 kHoursWordOffset{-4.0f, -20.0f};
constexpr float kHoursWordScale = 0.7f;
constexpr engine::Color3B kHoursColor{133, 252, 106};

}  // namespace

bool PopcornLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("POPCORN");
    return true;
}

void PopcornLayer::CreateMenuItems(MenuItems& items) {
    videoButton_ = AddButton(items, MENU_ITEM_WATCH_VIDEO, "Serve popcorn!", features::MainButtonPosition());
}

// Asks for the serving state afresh at each call, so the button gets the right words back when ads
// return.
std::string PopcornLayer::OfferText() const {
    return Features().IsServingPopcorn() ? "View to extend!" : "Serve popcorn!";
}

void PopcornLayer::OnShow() {
    // Without this the engine would not call update, and the button would stay enabled when no ad
    // can be shown.
    ScheduleUpdate();
    const bool serving = Features().IsServingPopcorn();
    const float buttonY = features::MainButtonPosition().y;
    features::AddDescription(*this,
                             serving ? "View a short ad to extend serving popcorn by 4h! Up to 32 hours!"
                                     : "View a short ad and get x4 virus production! You can extend the time up to "
                                       "32 hours!",
                             buttonY);
    const engine::Vec2 picture{Window().width / 2.0f, buttonY + kPictureAboveButton * S()};
    AddForShow(ui::Picture("ui_popcorn_stand.png", picture), kZWindow);
    const engine::Vec2 badge = picture + kHoursBadgeOffset * S();
    AddForShow(ui::Picture("ui_badge_label.png", badge), kZWindow);
    AddForShow(ui::Text(serving ? "+4" : "4", badge + kHoursNumberOffset * S(), 1.0f), kZContent)
        ->SetColor(kHoursColor);
    AddForShow(ui::Text("hours!", badge + kHoursWordOffset * S(), kHoursWordScale), kZContent)->SetColor(kHoursColor);
    videoButton_->SetLabelText(OfferText());
    // Enabled without asking for an ad; the next update turns the button off again if there is
    // none.
    videoButton_->SetEnabled(true);
    CreateZomboxChance(kZomboxChancePercent);
    MessageWindowLayer::OnShow();
}

void PopcornLayer::update(float dt) {
    // The button's enabled flag doubles as the memory of the last answer, so label and state
    // change only when availability does. Code that switches the button elsewhere must set the
    // matching label too.
    const bool canShow = Manager().CanShowVideoAd();
    if (!canShow && videoButton_->IsEnabled()) {
        videoButton_->SetEnabled(false);
        videoButton_->SetLabelText("No ads available.");
    } else if (canShow && !videoButton_->IsEnabled()) {
        videoButton_->SetEnabled(true);
        videoButton_->SetLabelText(OfferText());
    }
    MessageWindowLayer::update(dt);
}

// Logs only while the tutorial stands at the popcorn step, and does nothing when there is no
// analytics service. "yes" records a press of the video button, "no" the closing of the dialog.
void PopcornLayer::LogFirstPopcorn(bool watched) const {
    if (Model().State().tutorial.CurrentTutorialStep != TutorialStep::ServePopcorn) return;
    if (auto& analytics = platform::Services().analytics)
        analytics->LogEvent("first_popcorn", {{"item_name", watched ? "yes" : "no"}});
}

void PopcornLayer::MenuCallback(engine::Node* item) {
    if (item) {
        if (item->GetTag() == MENU_ITEM_WATCH_VIDEO) {
            ShowVideoAd();
            LogFirstPopcorn(true);
        } else if (item->GetTag() == MENU_ITEM_CLOSE) {
            LogFirstPopcorn(false);
        }
    }
    MessageWindowLayer::MenuCallback(item);
}

void PopcornLayer::HandleVideoAdDidHide() {
    // Calls OverlayLayer's handler directly, so an override in a class between the two would be
    // passed over.
    OverlayLayer::HandleVideoAdDidHide();
    Features().ServePopcorn();
    OnBack(false);
    SetPendingAppEvent("VideoAd - serve popcorn");
}
