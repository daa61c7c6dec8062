/*
 * Shows the corn stack and offers one more corn for gold or a video; its second half flies the
 * kernel that feeds a pet. The dialog keeps no count of its own: HasRoom, UpdateTitle and
 * UpdateMenuItems read the model, so OnCornAcquired has to follow AcquireCorn. A gold press pays
 * and adds the corn at once, while a video press adds it only in HandleVideoAdDidHide. FeedCorn
 * works apart from the dialog: Setup gives it its speed, and Tick moves it until it lands and
 * calls FeedPet on the farm.
 */
#include "features/feeding/corn_layer.h"

#include <cmath>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "app/number_text.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/side_features.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kGoldButtonBelowCentre = 270.0f;
constexpr float kVideoButtonBelowCentre = 400.0f;
constexpr float kTextLeft = 390.0f;
constexpr float kCapacityAbove = 340.0f;
constexpr float kProductionAbove = 80.0f;
constexpr float kExplanationBelow = 50.0f;
constexpr float kTimerBelowCentre = 150.0f;
constexpr float kCaptionScale = 0.7f;
constexpr float kExplanationScale = 0.5f;
constexpr float kTimerScale = 0.5f;
constexpr float kCornIconScale = 0.8f;
constexpr float kLabelUp = 6.0f;
// The gold button reads "Pay 1 (coin) for 1 (corn)": the coin stands between the words, in the eight spaces.
constexpr const char* kGoldPrice = "Pay 1        for 1 ";
// This and the next string must stay leading parts of kGoldPrice: where each ends on the button
// marks one side of the gap for the coin.
constexpr const char* kBeforeCoin = "Pay 1";
constexpr const char* kCoinGapEnd = "Pay 1        ";
constexpr engine::Color3B kCaptionColor{244, 255, 0};
constexpr std::uint8_t kDimmedIcon = 127;
constexpr int kZIcons = 102;
constexpr ButtonStyle kCornButton{"btn_big", "font.fnt", 0.7f};
constexpr int kCornZomboxDraws = 24;

engine::Label* AddText(OverlayLayer& layer, const std::string& text, const char* font, engine::Vec2 at, float scale,
                       engine::Vec2 anchor, engine::Color3B colour, int z = OverlayLayer::kZContent) {
    engine::Label* label = layer.AddForShow(ui::Text(text, at, scale, font), z);
    label->SetAnchorPoint(anchor);
    label->SetColor(colour);
    return label;
}

engine::Sprite* AddIcon(OverlayLayer& layer, const char* name, float scale, engine::Vec2 anchor) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetScale(scale);
    sprite->SetAnchorPoint(anchor);
    return layer.AddForShow(std::move(sprite), kZIcons);
}

}  // namespace

bool CornLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("CORN FOR PETS");
    return true;
}

void CornLayer::CreateMenuItems(MenuItems& items) {
    goldButton_ = AddButton(items, kGoldTag, kGoldPrice,
                            {WindowCentre().x, WindowCentre().y - kGoldButtonBelowCentre * S()}, kCornButton);
    videoButton_ = AddButton(items, kVideoTag, "View a trailer for 1 ",
                             {WindowCentre().x, WindowCentre().y - kVideoButtonBelowCentre * S()}, kCornButton);
    for (MyMenuItem* button : {goldButton_, videoButton_}) button->SetLabelAnchorPoint({0.0f, 0.5f});
}

// With a limit of 12, a stack of 11 has room and a stack of 12 has none. Both buttons depend on
// this test.
bool CornLayer::HasRoom() const { return Model().State().feeding.Corn < Features().GetCornOnStackMax(); }

void CornLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    const float left = WindowCentre().x - kTextLeft * S();
    const float right = WindowCentre().x + kTextLeft * S();
    const float capacityY = WindowCentre().y + kCapacityAbove * S();
    const float productionY = WindowCentre().y + kProductionAbove * S();
    const auto white = engine::Color3B::White();
    AddText(*this, "Max corn on stack:", "font.fnt", {left, capacityY}, kCaptionScale, {0.0f, 0.5f}, kCaptionColor);
    AddText(*this, std::to_string(Features().GetCornOnStackMax()), "font_outlined.fnt", {right, capacityY},
            kCaptionScale, {1.0f, 0.5f}, kCaptionColor);
    // The text hangs from its top left corner, 50 units below its caption. It wraps at 800 / 0.5 =
    // 1600 of its own units, which the scale halves to 800 on screen.
    AddText(*this,
            "Unlock pets to increase the amount of corn you can have on stack. More pets you unlock, more corn you "
            "can have. It's +1 per pet.",
            "font.fnt", {left, capacityY - kExplanationBelow * S()}, kExplanationScale, {0.0f, 1.0f}, white)
        ->SetMaxLineWidth(800.0f * S() / kExplanationScale);
    AddText(*this, "Corn production time:", "font.fnt", {left, productionY}, kCaptionScale, {0.0f, 0.5f},
            kCaptionColor);
    AddText(*this, FormatTimeText(economy::WaitMilliseconds(Features().GetCornProduceTime())), "font_outlined.fnt",
            {right, productionY}, kCaptionScale, {1.0f, 0.5f}, kCaptionColor);
    AddText(*this,
            "Rank up pets to speed up corn production time. More stars you give, less time you wait! It's -3 minutes "
            "per pet rank.",
            "font.fnt", {left, productionY - kExplanationBelow * S()}, kExplanationScale, {0.0f, 1.0f}, white)
        ->SetMaxLineWidth(800.0f * S() / kExplanationScale);
    timer_ = AddText(*this, "next free corn in:", "font_outlined.fnt",
                     {WindowCentre().x, WindowCentre().y - kTimerBelowCentre * S()}, kTimerScale, {0.5f, 0.5f}, white,
                     kZWindow);
    timer_->SetVisible(HasRoom());

    goldCorn_ = AddIcon(*this, "icon_corn.png", kCornIconScale, {1.0f, 0.5f});
    goldIcon_ = AddIcon(*this, "btn_icon_gold.png", 1.0f, {0.5f, 0.5f});
    videoCorn_ = AddIcon(*this, "icon_corn.png", kCornIconScale, {1.0f, 0.5f});
    for (auto [button, corn] : {std::pair{goldButton_, goldCorn_}, std::pair{videoButton_, videoCorn_}}) {
        ui::LayButtonRow(*button, *corn, kLabelUp * S(), kLabelUp * S(), ui::kIconGap * S());
    }
    // Kept as a distance from the button, so that FollowPress can add the button's x back. With a
    // gap from 300 to 380 and the button at 400, the coin's centre is 340 - 400 = -60 from it. It
    // is measured after LayButtonRow has laid out the label.
    goldIconFromButton_ =
        (goldButton_->GetLabelTextEndX(kBeforeCoin) + goldButton_->GetLabelTextEndX(kCoinGapEnd)) / 2.0f -
        goldButton_->GetPosition().x;
    FollowPress(goldButton_, goldIcon_, goldCorn_);
    FollowPress(videoButton_, nullptr, videoCorn_);
    UpdateTitle();
    UpdateMenuItems();
    CreateZomboxChance(kZomboxChancePercent);
}

// The timer and the icons belong to one showing. Their null pointers make update and
// UpdateMenuItems return early until the next OnShow.
void CornLayer::OnHide() {
    timer_ = nullptr;
    goldIcon_ = goldCorn_ = videoCorn_ = nullptr;
    VideoOfferLayer::OnHide();
}

void CornLayer::UpdateTitle() {
    SetTitle("CORN FOR PETS (" + std::to_string(Model().State().feeding.Corn) + "/" +
             std::to_string(Features().GetCornOnStackMax()) + ")");
}

void CornLayer::UpdateMenuItems() {
    if (!goldIcon_) return;
    const bool room = HasRoom();
    // The gold button needs only room on the stack, not gold in the wallet: a press without gold
    // leads to ShowNotEnoughGold. The video button needs room and an ad that can be shown.
    goldButton_->SetEnabled(room);
    for (engine::Sprite* icon : {goldIcon_, goldCorn_}) icon->SetOpacity(room ? 255 : kDimmedIcon);
    const bool video = room && Manager().CanShowVideoAd();
    videoButton_->SetEnabled(video);
    videoCorn_->SetOpacity(video ? 255 : kDimmedIcon);
}

// The icons are sprites of the layer, not parts of the button, so they are moved along with it by
// hand: 6 units above its middle at rest, 6 below while it is pressed. `icon` may be null, as for
// the video button; `corn` may not.
void CornLayer::FollowPress(MyMenuItem* button, engine::Sprite* icon, engine::Sprite* corn) {
    const float y = button->GetPosition().y + (button->IsSelected() ? -kLabelUp : kLabelUp) * S();
    corn->SetPositionY(y);
    if (icon) icon->SetPosition(button->GetPosition().x + goldIconFromButton_, y);
}

void CornLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    if (!timer_) return;
    // An ad can become ready while the dialog is open, so the button is switched on here;
    // switching it off is left to UpdateMenuItems.
    if (!videoButton_->IsEnabled() && HasRoom() && Manager().CanShowVideoAd()) {
        videoButton_->SetEnabled(true);
        videoCorn_->SetOpacity(255);
    }
    FollowPress(goldButton_, goldIcon_, goldCorn_);
    FollowPress(videoButton_, nullptr, videoCorn_);
    if (timer_->IsVisible()) {
        const int ms =
            economy::WaitMilliseconds(Features().GetCornProduceTime() - Model().State().feeding.CornProduceProgress);
        timerClock_.Show(*timer_, ms / 1000.0, [ms] { return "next free corn in: " + FormatTimeText(ms); });
    }
}

void CornLayer::OnCornAcquired(engine::Vec2 from) {
    UpdateTitle();
    UpdateMenuItems();
    // A full stack disables both buttons; the timer goes, the buttons stay.
    if (timer_ && !HasRoom()) timer_->SetVisible(false);
    // (0, 0) stands for no given start. The timer's place still serves when the line above has
    // just hidden it.
    if (from == engine::Vec2{0.0f, 0.0f} && timer_) from = timer_->GetPosition();
    Farm().SpawnItemCollect(this, from, "+1", "icon_corn.png");
}

void CornLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kVideoTag) ShowVideoAd();
    if (item && item->GetTag() == kGoldTag) {
        // The 1 here, the 1 in SubGold and the "Pay 1" on the button are the same price and must
        // change together.
        if (Model().State().wallet.Gold < 1) {
            Farm().ShowNotEnoughGold(MENU_CORN, -1);
        } else {
            Model().SubGold(1, "corn");
            Features().AcquireCorn();
            OnCornAcquired({WindowCentre().x, goldButton_->GetPosition().y});
            if (FacebookManager* facebook = FacebookManager::Get(); facebook && facebook->IsLoggedIn())
                facebook->OnAppEvent("Corn buy");
            PlaySound("collect_reward");
        }
    }
    MessageWindowLayer::MenuCallback(item);
}

void CornLayer::HandleVideoAdDidHide() {
    OverlayLayer::HandleVideoAdDidHide();
    Features().AcquireCorn();
    OnCornAcquired({WindowCentre().x, videoButton_->GetPosition().y});
    SetPendingAppEvent("VideoAd - corn");
    if (economy::WinsZomboxDraw(engine::Random::Next() % 100, kCornZomboxDraws)) Farm().AcquireZombox(false, "corn");
    PlaySound("collect_reward");
}

// --- FeedCorn ----------------------------------------------------------------------------------------------------

namespace {

constexpr float kCornSpeed = 2000.0f;
constexpr float kCornTilt = 0.1745329f;  // 10 degrees to the left
constexpr float kCornGravity = -6000.0f;
constexpr float kCornSpinMin = 150.0f;
constexpr float kCornSpinSpread = 50.0f;
constexpr float kFeedCornScale = 0.8f;

}  // namespace

std::shared_ptr<FeedCorn> FeedCorn::create() { return Make<FeedCorn>(); }

// `farm` is kept as a pointer and used at the landing, so it must outlive the flight.
void FeedCorn::Setup(float landingY, SideFeaturesFarm& farm) {
    farm_ = &farm;
    GameObject::Setup(nullptr, 0);
    auto sprite = engine::Sprite::Create("feed_corn.png");
    sprite->SetScale(kFeedCornScale);
    sprite_ = Add(std::move(sprite));
    SetRotation(0.0f);
    // With S() at 1 this is about (-347, 1970): upwards, leaning left. Gravity of -6000 ends the
    // rise after 1970 / 6000, about 0.33 seconds, some 323 units above the start.
    velocity_ = engine::Vec2{-std::sin(kCornTilt), std::cos(kCornTilt)} * (kCornSpeed * S());
    gravity_ = {0.0f, kCornGravity * S()};
    spin_ = -(kCornSpinMin + kCornSpinSpread * static_cast<float>(engine::Random::Unit()));
    landingY_ = landingY;
}

bool FeedCorn::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    velocity_ += gravity_ * dt;
    const engine::Vec2 next = GetPosition() + velocity_ * dt;
    // The speed must also point down, so that a kernel thrown from below the line can rise through
    // it and land on the way back. It is then set exactly on the line, since a long step may carry
    // it past. After the false below the caller should stop ticking: the kernel's speed still
    // points down, and another tick could feed the pet again.
    if (next.y <= landingY_ && velocity_.y < 0.0f) {
        SetPosition({next.x, landingY_}, false);
        SetRotationSpeed(0.0f);
        farm_->FeedPet();
        return false;
    }
    SetPosition(next, false);
    SetRotation(GetRotation() + spin_ * dt);
    return true;
}

void FeedCorn::Cleanup() {
    if (sprite_) sprite_->RemoveFromParent();
    sprite_ = nullptr;
    RemoveFromParent();
    GameObject::Cleanup();
}

// GameObject tells of a new position here, and the qualified call hands it to the scene node
// itself. The sprite was added to this node, so it moves along.
void FeedCorn::OnPositionUpdated() {
    GameObject::OnPositionUpdated();
    engine::Node::SetPosition(GetPosition());
}

void FeedCorn::OnRotationUpdated() {
    GameObject::OnRotationUpdated();
    engine::Node::SetRotation(GetRotation());
}
