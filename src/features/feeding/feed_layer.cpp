/*
 * Offers three ways to feed the zombies: slicing ham, watching a video or paying gold. Both
 * instant ways depend on Price(), which is worked out from the model's fed level at each call and
 * drives the gold label, the enabled states and the zombox draw. OnShow builds texts and icons for
 * one showing, update refreshes the two instant buttons each frame, and MenuCallback closes the
 * dialog before it starts a feeding. The video's feeding waits for HandleVideoAdDidHide.
 */
#include "features/feeding/feed_layer.h"

#include <cmath>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/menu_table.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/side_features.h"
#include "model/game_model.h"
#include "online/ads/ad_manager.h"
#include "online/facebook_manager.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kFeedButtonBelowCentre = 266.0f;
constexpr float kSmallButtonsBelowCentre = 402.0f;
constexpr float kDescriptionAbove = 640.0f;
constexpr float kDescriptionScale = 0.5f;
constexpr float kPictureAbove = 256.0f;
constexpr float kLabelUp = 6.0f;
constexpr float kVideoIconGap = 10.0f;
constexpr float kGoldIconGap = 4.0f;
constexpr std::uint8_t kDimmedIcon = 127;
constexpr int kZIcons = 102;
constexpr ButtonStyle kFeedButton{"btn_big", "font.fnt", 0.8f};
constexpr ButtonStyle kSmallButton{"btn6", "font.fnt", 0.7f};
constexpr float kFullLabelScale = 0.65f;

// The small buttons line up with the big one's edges.
float SmallButtonOffset() {
    const float big = engine::Sprite::Create("btn_big_normal.png")->GetContentSize().width;
    const float small = engine::Sprite::Create("btn6_normal.png")->GetContentSize().width;
    // Half the difference of the widths. At 800 and 380 it is 400 - 190 = 210, so a small button
    // centred 210 aside reaches out to 400, just where the big one ends.
    return big / 2.0f - small / 2.0f;
}

}  // namespace

bool FeedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("FEED THE ZOMBIES");
    return true;
}

void FeedLayer::CreateMenuItems(MenuItems& items) {
    const float d = SmallButtonOffset();
    const float smallY = WindowCentre().y - kSmallButtonsBelowCentre * S();
    feedButton_ = AddButton(items, kFeedTag, "Feed now!",
                            {WindowCentre().x, WindowCentre().y - kFeedButtonBelowCentre * S()}, kFeedButton);
    videoButton_ = AddButton(items, kVideoTag, "Insta feed", {WindowCentre().x - d, smallY}, kSmallButton);
    goldButton_ = AddButton(items, kGoldTag, "Insta feed", {WindowCentre().x + d, smallY}, kSmallButton);
    for (MyMenuItem* button : {videoButton_, goldButton_}) button->SetLabelAnchorPoint({0.0f, 0.5f});
}

int FeedLayer::Price() const { return economy::GetInstaFeedPrice(Model().State().feeding.ZombiesFedLevel); }

void FeedLayer::OnShow() {
    ScheduleUpdate();
    const double fed = Model().State().feeding.ZombiesFedLevel;
    const float y = feedButton_->GetPosition().y;
    engine::Label* description = features::AddWrappedText(
        *this,
        fed > 0.0 ? "Slice some hams to feed the zombies! They are already dead, so they wont die if not fed, but wont "
                    "produce any viruses with en empty stomach! Huhh, such a picky zombies."
                  : "Your zombies are hungry! They wont produce any viruses until they get some food! Slice some hams "
                    "to feed the zombies!",
        {WindowCentre().x, y + kDescriptionAbove * S()});
    // AddWrappedText builds the text for its own scale, so the smaller scale here needs a new wrap
    // width as well: 800 / 0.5 = 1600 label units, shown as 800.
    description->SetScale(kDescriptionScale);
    description->SetMaxLineWidth(800.0f * S() / kDescriptionScale);
    AddForShow(ui::Picture("ui_feed.png", {WindowCentre().x, y + kPictureAbove * S()}), kZWindow);
    auto video = engine::Sprite::Create("btn_icon_videoad.png");
    video->SetAnchorPoint({1.0f, 0.5f});
    videoIcon_ = AddForShow(std::move(video), kZIcons);
    auto gold = engine::Sprite::Create("btn_icon_gold.png");
    gold->SetAnchorPoint({1.0f, 0.5f});
    goldIcon_ = AddForShow(std::move(gold), kZIcons);
    UpdateInstaFeedWithAdMenuItem();
    UpdateInstaFeedWithGoldMenuItem();

    // Rounding up to whole percents makes a level just short of 1 count as full: 0.995 gives 99.5
    // and then 100, while 0.985 gives only 99.
    const bool full = std::ceil(fed * 100.0) >= 100.0;
    feedButton_->SetEnabled(!full);
    feedButton_->SetLabelText(full ? "Full stomach, full virus production!" : "Feed now!");
    feedButton_->SetLabelScale((full ? kFullLabelScale : kFeedButton.labelScale) * S());
    const economy::ChanceBadge badge = economy::GetInstaFeedBadge(Price());
    // The badge is chosen by the price; a null text means that none is shown.
    if (badge.text) CreateZomboxChance(badge.text, badge.scale);
    MessageWindowLayer::OnShow();
    // Starving zombies must be fed: the dialog cannot be closed.
    GetCloseSprite()->SetVisible(fed > 0.0);
}

// Null icons make the two instant-feed update methods return early, so they touch no sprite of a
// past showing.
void FeedLayer::OnHide() {
    videoIcon_ = goldIcon_ = nullptr;
    VideoOfferLayer::OnHide();
}

// Centres text, gap and icon on the button as one group. With a text of 200, a gap of 10 and an
// icon of 60, the group is 270 wide: the text runs from -135 to 65 and the icon from 75 to 135.
// This relies on the text being anchored at its left edge and the icon at its right.
void FeedLayer::PlaceIcon(MyMenuItem* button, engine::Sprite* icon, float gap) {
    const float group = button->GetLabelWidth() + gap * S() + icon->GetContentSize().width;
    button->SetLabelDeltaPosition({-group / 2.0f, kLabelUp * S()});
    const engine::Vec2 at = button->GetPosition();
    icon->SetPosition(at.x + group / 2.0f, at.y + (button->IsSelected() ? -kLabelUp : kLabelUp) * S());
}

void FeedLayer::UpdateInstaFeedWithAdMenuItem() {
    if (!videoIcon_) return;
    PlaceIcon(videoButton_, videoIcon_, kVideoIconGap);
    // A price of 0 switches off both instant buttons, even with an ad ready or gold in the wallet.
    const bool enabled = Price() != 0 && AdManager::Get()->CanShowVideoAd();
    videoButton_->SetEnabled(enabled);
    videoIcon_->SetOpacity(enabled ? 255 : kDimmedIcon);
}

void FeedLayer::UpdateInstaFeedWithGoldMenuItem() {
    if (!goldIcon_) return;
    const int price = Price();
    const std::string label = "Insta feed " + std::to_string(price);
    // This runs each frame, so the text is set only when the price on it has changed.
    if (goldButton_->GetLabelText() != label) goldButton_->SetLabelText(label);
    PlaceIcon(goldButton_, goldIcon_, kGoldIconGap);
    // Being short of gold disables the button only up to the Collect500Viruses step. Later it
    // stays enabled, and a press leads to ShowNotEnoughGold.
    const bool shortInTutorial = Model().State().wallet.Gold < price &&
                                 Model().State().tutorial.CurrentTutorialStep <= TutorialStep::Collect500Viruses;
    const bool enabled = price != 0 && !shortInTutorial;
    goldButton_->SetEnabled(enabled);
    goldIcon_->SetOpacity(enabled ? 255 : kDimmedIcon);
}

void FeedLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    UpdateInstaFeedWithAdMenuItem();
    UpdateInstaFeedWithGoldMenuItem();
}

void FeedLayer::DrawZombox(int price) {
    if (economy::InstaFeedWinsZombox(price, engine::Random::Next() % 100)) Farm().AcquireZombox(false, "instafeed");
}

void FeedLayer::MenuCallback(engine::Node* item) {
    if (item) {
        switch (item->GetTag()) {
            case kFeedTag:
                OnBack(false);
                Features().StartFeed();
                break;
            case kVideoTag:
                ShowVideoAd();
                break;
            case kGoldTag: {
                // The price is taken once, before the dialog closes and InstaFeed runs, so the
                // gold check and the draw use the same number.
                const int price = Price();
                OnBack(false);
                if (Model().State().wallet.Gold < price) {
                    Farm().ShowNotEnoughGold(MENU_FEED, -1);
                    break;
                }
                DrawZombox(price);
                Features().InstaFeed(true);
                if (FacebookManager* facebook = FacebookManager::Get(); facebook && facebook->IsLoggedIn())
                    facebook->OnAppEvent("Insta Feed");
                break;
            }
            default:
                break;
        }
    }
    MessageWindowLayer::MenuCallback(item);
}

void FeedLayer::HandleVideoAdDidHide() {
    OverlayLayer::HandleVideoAdDidHide();
    // The draw comes before InstaFeed because Price() reads the fed level, and feeding is there to
    // change it.
    DrawZombox(Price());
    Features().InstaFeed(false);
    OnBack(false);
    SetPendingAppEvent("VideoAd - insta feed");
}
