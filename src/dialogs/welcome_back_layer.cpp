/*
 * Reports the time away and the viruses made, and offers to double them for a video.
 * SetDeltaTimeAndViruses has to come before OnShow, which turns the stored figures into text. The
 * double button starts hidden or disabled; update enables it once a video is ready, the tap starts
 * the video, and HandleVideoAdDidHide reports the doubling to Dialogs() and slides in a second
 * line that repeats the amount. The labels outlive a showing, so OnShow resets what the last one
 * left.
 */
#include "dialogs/welcome_back_layer.h"

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr const char* kTitle = "IDLE VIRUSES GAIN";
constexpr engine::Color3B kTimeColor{83, 255, 99};
constexpr engine::Color3B kAmountColor{15, 233, 197};
constexpr float kTextScale = 0.7f;
constexpr engine::Vec2 kGoneOffset{0.0f, 340.0f};
constexpr engine::Vec2 kTimeOffset{0.0f, 270.0f};
constexpr engine::Vec2 kProducedOffset{0.0f, -200.0f};
constexpr engine::Vec2 kAmountOffset{0.0f, -270.0f};
constexpr engine::Vec2 kPlusOffset{0.0f, -340.0f};
// Both amounts hang from their right edge, so one x lines up their ends whatever their lengths.
constexpr engine::Vec2 kRightMiddle{1.0f, 0.45f};
constexpr engine::Vec2 kDoubleOffset{0.0f, -402.0f};
constexpr float kBigButtonLabelScale = 0.8f;
constexpr engine::Vec2 kHeaderOffset{0.0f, 38.0f};
constexpr float kPlusStartX = -200.0f;
constexpr float kPlusSlide = 1.5f;
constexpr float kElasticPeriod = 0.3f;
// In 100: the chance that a doubling also drops a zombox.
constexpr int kZomboxChance = 20;

}  // namespace

bool WelcomeBackLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle(kTitle);
    const engine::Vec2 center = GetWindowCenter();
    const float s = S();
    AddForGood(ui::Text("You were gone for:", center + kGoneOffset * s, kTextScale));
    time_ = AddForGood(ui::Text("0", center + kTimeOffset * s, kTextScale));
    time_->SetColor(kTimeColor);
    AddForGood(ui::Text("and your zombies produced:", center + kProducedOffset * s, kTextScale));
    amount_ = AddForGood(ui::Text("0", center + kAmountOffset * s, 1.0f));
    amount_->SetColor(kAmountColor);
    amount_->SetAnchorPoint(kRightMiddle);
    plus_ = AddForGood(ui::Text("0", center + kPlusOffset * s, 1.0f));
    plus_->SetColor(kAmountColor);
    plus_->SetAnchorPoint(kRightMiddle);
    virusIcon_ = AddForGood(ui::Picture("icon_virus.png", amount_->GetPosition()));
    virusIcon_->SetAnchorPoint({0.0f, 0.5f});
    return true;
}

void WelcomeBackLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle big;
    big.labelScale = kBigButtonLabelScale;
    double_ = AddButton(items, kTagDouble, "Double idle viruses?!", WindowCentre() + kDoubleOffset * S(), big);
}

void WelcomeBackLayer::SetDeltaTimeAndViruses(double seconds, const engine::BigNumber& viruses) {
    timeAway_ = seconds;
    viruses_ = viruses;
}

void WelcomeBackLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    // Zero viruses doubled are still zero, so no offer is made then.
    const bool offer = Dialogs().IsDoubleOfflineVirusesAvailable() && !viruses_.IsZero();
    // Enabled by the frame once a video can be shown.
    double_->SetVisible(offer);
    double_->SetEnabled(false);
    // The badge and the roll in HandleVideoAdDidHide use the same constant, so the chance shown is
    // the chance played.
    if (offer) CreateZomboxChance(kZomboxChance);
    amount_->SetString(GameManager::FormatBigNumberTextShortWithPostfix(viruses_, false, true));
    // Has to follow the new text, since the row is centred by the amount's width.
    PlaceAmountRow();
    time_->SetString(FormatTimeText2(timeAway_, true));
    auto header = engine::Sprite::Create("ui_welcome_back.png");
    header->SetPosition(GetWindowCenter() + kHeaderOffset * S());
    AddForShow(std::move(header), kZWindow);
    // Ends a slide left over from an earlier showing, which would carry the line away from the x
    // just set.
    plus_->StopAllActions();
    plus_->SetVisible(false);
    plus_->SetString("+" + amount_->GetString());
}

void WelcomeBackLayer::PlaceAmountRow() {
    // The gap stays unscaled here, as the row has always stood.
    ui::LayRow(*virusIcon_, *amount_, GetWindowCenter().x, ui::kIconGap);
    plus_->SetPositionX(amount_->GetPosition().x);
}

void WelcomeBackLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // Asked again each frame, as a video may become ready while the dialog is open. A hidden
    // button, with no offer or one already used, is passed over.
    if (double_->IsVisible() && !double_->IsEnabled() && Manager().CanShowVideoAd() && !viruses_.IsZero())
        double_->SetEnabled(true);
}

void WelcomeBackLayer::MenuCallback(engine::Node* item) {
    if (item->GetTag() == kTagDouble) ShowVideoAd();
    MessageWindowLayer::MenuCallback(item);
}

void WelcomeBackLayer::HandleVideoAdDidHide() {
    MessageWindowLayer::HandleVideoAdDidHide();
    double_->SetVisible(false);
    plus_->SetVisible(true);
    // Of the remainders 0 to 99, the twenty from 0 to 19 win a zombox.
    if (engine::Random::Next() % 100 < kZomboxChance) Farm().AcquireZombox(false, "double_idle_viruses");
    Dialogs().OnDoubleOfflineViruses();
    Dialogs().DoubleOfflineVirusesDone();
    SetPendingAppEvent("VideoAd - double offline viruses");
    const float target = amount_->GetPosition().x;
    plus_->SetPositionX(GetWindowCenter().x + kPlusStartX * S());
    // MoveBy takes a distance, so the start is subtracted: from 100 to a target of 300 it moves by
    // 200 and settles at the amount's x.
    plus_->Run(
        engine::EaseElasticOut(engine::MoveBy(kPlusSlide, {target - plus_->GetPosition().x, 0.0f}), kElasticPeriod));
    PlaySound("dailydouble");
}
