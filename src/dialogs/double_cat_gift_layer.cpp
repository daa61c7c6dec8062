/*
 * Offers to double a cat's gift in return for watching a video. SetGift must come before OnShow,
 * which draws the picture and amount from the stored gift. Pressing "Get" only asks for the video;
 * HandleVideoAdDidHide grants the gift, may add a zombox and removes the button. The flag
 * videoWatched_ runs through one showing: OnShow clears it, the video sets it, and OnHide logs an
 * ignored offer if it is still false.
 */
#include "dialogs/double_cat_gift_layer.h"

#include <array>
#include <string>

#include "app/big_number_text.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/visitors.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

using economy::CatGiftKind;
using engine::Vec2;

constexpr Vec2 kButton{0.0f, -402.0f};
constexpr Vec2 kText{0.0f, 318.0f};
constexpr float kTextWidth = 860.0f;
constexpr Vec2 kPicture{0.0f, -22.0f};
constexpr Vec2 kShadow{0.0f, -242.0f};
constexpr Vec2 kAmount{0.0f, -198.0f};
constexpr Vec2 kVideoIcon{-110.0f, 14.0f};
constexpr float kVideoIconPressedDrop = 16.0f;
constexpr int kZVideoIcon = 102;
constexpr int kBonusZomboxChance = 30;

// The gift's picture in the dialog, by kind; corn shows one, two or three cobs.
constexpr std::array<const char*, economy::kCatGiftKinds> kPictures{"spinandwin_reward_virus3.png",
                                                                    "spinandwin_reward_gold1.png",
                                                                    "spinandwin_reward_animal_card.png",
                                                                    "spinandwin_reward_epic_coin.png",
                                                                    "ui_special_offer_cell.png",
                                                                    "spinandwin_reward_corn3.png",
                                                                    "spinandwin_reward_water.png",
                                                                    "spinandwin_reward_blood.png",
                                                                    "spinandwin_reward_brain.png",
                                                                    "spinandwin_reward_eye.png",
                                                                    "spinandwin_reward_flesh.png",
                                                                    "spinandwin_reward_worms.png",
                                                                    "spinandwin_reward_ice.png",
                                                                    "spinandwin_reward_lemon.png",
                                                                    "spinandwin_reward_pepper.png",
                                                                    "spinandwin_reward_zombox.png",
                                                                    "reward_spin.png"};

// Corn has a picture for each size: a count of 1 or less gives one cob, 2 gives two, and 3 or more
// falls through to the table. A kind outside the table gets the first picture instead of reading
// past its end.
std::string GiftPicture(int kind, int count) {
    if (kind == static_cast<int>(CatGiftKind::Corn) && count <= 2)
        return count <= 1 ? "spinandwin_reward_corn1.png" : "spinandwin_reward_corn2.png";
    return kind >= 0 && kind < economy::kCatGiftKinds ? kPictures[kind] : kPictures[0];
}

// These kinds are drawn at 1.1 times their size in OnShow.
bool IsLargePicture(int kind) {
    return kind == static_cast<int>(CatGiftKind::InfectiousCells) || kind == static_cast<int>(CatGiftKind::Spin);
}

}  // namespace

bool DoubleCatGiftLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("DOUBLE GIFT?");
    GetTitle()->SetScale(0.8f);
    // Gives the amount a defined value until SetGift supplies one.
    viruses_ = engine::BigNumber(0);
    return true;
}

void DoubleCatGiftLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.labelScale = 0.65f;
    videoButton_ = AddButton(items, MENU_ITEM_WATCH_VIDEO, "Get", WindowCentre() + kButton * S(), style);
    // "Get" stands level with the video icon beside it, pressed or not.
    videoButton_->SetLabelDeltaPosition(engine::Vec2{0.0f, kVideoIcon.y} * S());
    videoButton_->SetLabelSelectedDeltaPosition(engine::Vec2{0.0f, -kVideoIconPressedDrop} * S());
}

// Stores the gift for the next showing. Only the field that belongs to the kind is written and the
// other keeps its old value: viruses for a virus gift, count for the rest. An unknown kind such as
// -1 becomes a virus gift, so its count is ignored.
void DoubleCatGiftLayer::SetGift(int kind, int count, const engine::BigNumber& viruses) {
    if (kind < 0 || kind >= economy::kCatGiftKinds) kind = static_cast<int>(CatGiftKind::Viruses);
    kind_ = kind;
    if (kind == static_cast<int>(CatGiftKind::Viruses)) {
        viruses_ = viruses;
    } else {
        count_ = count;
    }
}

// Virus amounts can be huge and are shortened with a postfix; other gifts are plain whole numbers.
std::string DoubleCatGiftLayer::AmountText() const {
    if (kind_ == static_cast<int>(CatGiftKind::Viruses))
        return FormatBigNumberTextShortWithPostfix(viruses_, false, true);
    return std::to_string(count_);
}

void DoubleCatGiftLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    const float s = S();
    const Vec2 centre = GetWindowCenter();
    // The same dialog can be shown again after a video, which left the flag set and the button
    // hidden, so both are put back here.
    videoWatched_ = false;
    videoButton_->SetVisible(true);

    // The lines wrap at 860 before the label is scaled to 0.7, so at screen scale 1 they are drawn
    // at most 602 wide.
    auto text = engine::Label::CreateWithBMFont("Watch a video and X2 gift from the cat!", "font.fnt", kTextWidth * s,
                                                engine::TextAlign::Center);
    text->SetAnchorPoint({0.5f, 1.0f});
    text->SetScale(0.7f);
    text->SetPosition(centre + kText * s);
    AddForShow(std::move(text), kZContent);

    auto picture = engine::Sprite::Create(GiftPicture(kind_, count_));
    picture->SetPosition(centre + kPicture * s);
    picture->SetScale(IsLargePicture(kind_) ? 1.1f : 1.0f);
    AddForShow(std::move(picture), kZWindow);
    AddForShow(engine::Sprite::Create("ui_element_shadow.png"), kZWindow)->SetPosition(centre + kShadow * s);

    // Counted gifts are written as "x3"; virus amounts go without the prefix.
    const std::string amount = kind_ == static_cast<int>(CatGiftKind::Viruses) ? AmountText() : "x" + AmountText();
    auto label = engine::Label::CreateWithBMFont(amount, "font_outlined.fnt");
    label->SetScale(1.2f);
    label->SetPosition(centre + kAmount * s);
    amount_ = AddForShow(std::move(label), kZWindow);

    auto icon = engine::Sprite::Create("btn_icon_videoad.png");
    // Placed from the button, not the window's centre, so the icon follows if the button's place
    // is changed.
    icon->SetPosition(videoButton_->GetPosition() + kVideoIcon * s);
    videoIcon_ = AddForShow(std::move(icon), kZVideoIcon);

    CreateZomboxChance(kZomboxChance);
}

void DoubleCatGiftLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // The icon exists only between OnShow and OnHide, so updates outside a showing do nothing.
    if (!videoIcon_ || !videoButton_) return;
    // The icon goes down with the pressed button.
    const float up = kVideoIcon.y * S();
    // At rest the icon is 14 above the button's centre; pressed, 14 less 16 puts it 2 below. Only
    // the height is recomputed, so the icon keeps the x it was given in OnShow.
    const float y = videoButton_->IsSelected() ? up - kVideoIconPressedDrop * S() : up;
    videoIcon_->SetPosition({videoIcon_->GetPosition().x, videoButton_->GetPosition().y + y});
}

void DoubleCatGiftLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    // Nothing is granted at the press, so a video that never finishes leaves the gift single.
    if (item->GetTag() == MENU_ITEM_WATCH_VIDEO) ShowVideoAd();
    MessageWindowLayer::MenuCallback(item);
}

void DoubleCatGiftLayer::HandleVideoAdDidHide() {
    MessageWindowLayer::HandleVideoAdDidHide();
    SetPendingAppEvent("VideoAd - double cat gift");
    // Tells OnHide that the offer was taken up, so it is not logged as ignored.
    videoWatched_ = true;
    // Remainders 0 to 29 win: 29 brings a zombox and 30 does not. This roll is separate from the
    // gift, which is granted either way.
    if (engine::Random::Next() % 100 < kBonusZomboxChance) Farm().AcquireZombox(false, "doublecatgift");
    // Granted once per opening: the button goes away with the reward.
    videoButton_->SetVisible(false);
    // The icon is a node of its own and would stay on screen if only the button were hidden.
    if (videoIcon_) videoIcon_->SetVisible(false);
    // The pick-up appears where the button stood; hiding the button does not change its position.
    // Both amounts are passed along, and the kind tells which one counts.
    Dialogs().GrantCatGift(kind_, count_, viruses_, GetWindow(), videoButton_->GetPosition(), true);
    PlaySound("collect_reward");
}

void DoubleCatGiftLayer::OnHide() {
    // Logged at each closing without a watched video, whichever way the window was closed.
    if (!videoWatched_) {
        if (auto& analytics = platform::Services().analytics) analytics->LogEvent("ignore_double_catgift", {});
    }
    // Cleared so that update and a late video callback find no icon from a past showing.
    videoIcon_ = nullptr;
    amount_ = nullptr;
    MessageWindowLayer::OnHide();
}
