/*
 * Builds one row of a menu page: a holder with an icon, an optional description and an optional
 * action button, to which eyes, a brag button and a glow can be added. The create function hands
 * over the model and the farm, then assembles the parts; optional ones stay null, so the helpers
 * test for them. Button pictures are separate nodes beside their buttons and have to be moved,
 * dimmed and hidden along with them. The per-frame update runs the eyes, the brag button's time
 * limit, the glow and the state of the video button.
 */
#include "menu/tab_item.h"

#include "app/common_layer.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menu/main_menu_layer.h"
#include "model/catalogue/purchasable.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

// Higher numbers draw in front: the eyes lie over the item's icon and the eyeballs over the eyes,
// while button icons lie over their buttons.
constexpr int kZHolder = 90;
constexpr int kZDescription = 93;
constexpr int kZIcon = 94;
constexpr int kZButton = 94;
constexpr int kZButtonIcon = 95;
constexpr int kZEyes = 95;
constexpr int kZEyeBalls = 96;

constexpr engine::Color3B kLabelColour{59, 117, 36};
constexpr engine::Color3B kDisabledLabelColour{75, 75, 75};
constexpr engine::Color3B kGlowTint{244, 255, 171};
constexpr std::uint8_t kHalfOpaque = 127;

// The layout lengths here are unscaled and are multiplied by S() where the nodes are placed.
constexpr float kDescriptionY = -290.0f;
constexpr float kDescriptionWidth = 330.0f;
// Longer descriptions are drawn smaller.
constexpr std::size_t kLongDescription = 61;
// The length is counted in bytes: 60 still gives 0.5, 61 gives 0.42.
constexpr float kDescriptionScale = 0.5f;
constexpr float kLongDescriptionScale = 0.42f;

constexpr float kButtonY = -440.0f;
constexpr float kButtonLabelScale = 0.7f;
constexpr float kPrefixedLabelScale = 0.58f;
constexpr float kPrefixedIconScale = 0.85f;
constexpr float kLabelGap = 8.0f;
constexpr float kLabelUp = 6.0f;
constexpr float kLabelPressedDrop = -8.0f;
constexpr float kLabelAfterIcon = 40.0f;
constexpr float kIconUp = 6.0f;

constexpr float kBragLabelX = 10.0f;
constexpr float kBragCompactLabelScale = 0.5f;
constexpr float kBragLabelScale = 0.58f;
constexpr engine::Vec2 kBragCompactIconOffset{-120.0f, 56.0f};
constexpr engine::Vec2 kBragIconOffset{-190.0f, 56.0f};
constexpr float kBragCompactIconScale = 0.25f;
constexpr float kBragIconScale = 0.7f;
constexpr float kBragIconPressedUp = 48.0f;
constexpr float kBragRewardUp = 6.0f;
constexpr float kBragRewardPressedUp = -2.0f;
constexpr float kBragRewardGap = 10.0f;

constexpr engine::Vec2 kEyesPosition{0.0f, 32.0f};
constexpr float kEyesShutSeconds = 0.1f;
// The eyeballs' five places around the middle.
constexpr engine::Vec2 kEyeBallOffsets[] = {{0, 0}, {10, 10}, {10, -10}, {-6, -6}, {-6, 6}};

// A full turn takes four seconds.
constexpr float kGlowDegreesPerSecond = 90.0f;
constexpr float kGlowGrowSeconds = 0.5f;
constexpr float kGlowShrinkSeconds = 2.0f;

// 2 to 4 s between two blinks, and between two looks.
float EyesInterval() { return static_cast<float>(engine::Random::Between(2.0, 2.0)); }

// The cast gives null for a row without an item and for an item that is no Upgrade, so both answer
// false.
bool IsVideoZombox(const Purchasable* item) {
    const auto* upgrade = dynamic_cast<const Upgrade*>(item);
    return upgrade && upgrade->kind == UpgradeType::ZomboxForVideo;
}

}  // namespace

std::shared_ptr<TabItem> TabItem::create(GameModel& model, FarmScreen& farm, const std::string& icon,
                                         const std::string& description, const std::string& buttonText,
                                         const std::string& buttonIcon, const std::string& buttonPrefix) {
    auto row = std::make_shared<TabItem>();
    // Handed over before the initialisation, so that nothing it calls finds the two pointers
    // unset.
    row->Hand(model, farm);
    return row->initWithParams(icon, description, buttonText, buttonIcon, buttonPrefix) ? row : nullptr;
}

// Keeps plain pointers and owns neither object, so both must outlive the row.
void TabItem::Hand(GameModel& model, FarmScreen& farm) {
    model_ = &model;
    farm_ = &farm;
}

// The update is scheduled for rows of every kind; each part of it returns at once when its nodes
// are absent.
bool TabItem::initRow() {
    if (!init()) return false;
    bragTimer_ = 0.0f;
    fxTimer_ = 0.0f;
    ScheduleUpdate();
    return true;
}

bool TabItem::initWithParams(const std::string& icon, const std::string& description, const std::string& buttonText,
                             const std::string& buttonIcon, const std::string& buttonPrefix) {
    if (!initRow()) return false;
    auto holder = engine::Sprite::Create("ui_item_holder.png");
    // The row's origin lies about two thirds up the holder, which is why the description and the
    // button have negative heights.
    holder->SetAnchorPoint({0.5f, 0.66f});
    holder_ = Add(std::move(holder), kZHolder);
    itemIcon_ = Add(engine::Sprite::Create(icon), kZIcon);
    if (!description.empty()) {
        const float scale = description.size() < kLongDescription ? kDescriptionScale : kLongDescriptionScale;
        auto label =
            engine::Label::CreateWithBMFont(description, "font.fnt", kDescriptionWidth, engine::TextAlign::Center);
        label->SetPosition(0.0f, kDescriptionY * S());
        label->SetScale(scale);
        // Lines are broken before the label is scaled, so the width is divided by the scale: with
        // S() of 1, 330 / 0.5 lets a line run to 660, which is drawn 330 wide.
        label->SetMaxLineWidth(kDescriptionWidth * S() / scale);
        descriptionLabel_ = Add(std::move(label), kZDescription);
    }
    // A gold item that costs nothing has no button.
    if (!buttonText.empty()) CreateMenuItem(buttonText, buttonIcon, buttonPrefix, "btn");
    return true;
}

// --- The action button ------------------------------------------------------------------------------------

void TabItem::CreateMenuItem(const std::string& text, const std::string& icon, const std::string& labelPrefix,
                             const std::string& imagePrefix) {
    const float s = S();
    // The prefix names a set of three pictures: "btn" loads btn_normal.png, btn_selected.png and
    // btn_disabled.png.
    auto button = MyMenuItem::create(engine::Sprite::Create(imagePrefix + "_normal.png"),
                                     engine::Sprite::Create(imagePrefix + "_selected.png"),
                                     engine::Sprite::Create(imagePrefix + "_disabled.png"));
    button->SetTag(kActionTag);
    button->SetPosition(0.0f, kButtonY * s);
    button->CreateLabelBMFont(labelPrefix.empty() ? text : labelPrefix + " " + text, "font.fnt");
    button->SetLabelScale(kButtonLabelScale);
    button->SetLabelColor(kLabelColour);
    button->SetLabelDisabledColor(kDisabledLabelColour);
    menuItem_ = Add(std::move(button), kZButton);
    if (!icon.empty()) {
        auto picture = engine::Sprite::Create(icon);
        // This anchor lasts only for a button without a label prefix; the prefixed layout below
        // replaces it.
        if (icon == "btn_icon_videoad.png") picture->SetAnchorPoint({0.64f, 0.5f});
        menuItemIcon_ = Add(std::move(picture), kZButtonIcon);
        const float buttonX = menuItem_->GetPosition().x;
        if (!labelPrefix.empty()) {
            // The label and the icon after it form one centred line.
            menuItem_->SetLabelScale(kPrefixedLabelScale);
            menuItemIcon_->SetScale(kPrefixedIconScale);
            // With a label 100 wide, an icon 40 wide and s of 1 the line is 100 + 8 + 34 = 142.
            // The label's left edge goes to -71 and the icon's right edge to 71. The icon's
            // content size leaves its scale out, hence the multiplication.
            const float width =
                menuItem_->GetLabelWidth() + kLabelGap * s + menuItemIcon_->GetContentSize().width * kPrefixedIconScale;
            menuItem_->SetLabelAnchorPoint({0.0f, 0.5f});
            menuItem_->SetLabelDeltaPosition({-width / 2.0f, kLabelUp * s});
            menuItemIcon_->SetAnchorPoint({1.0f, 0.5f});
            menuItemIcon_->SetPositionX(buttonX + width / 2.0f);
        } else {
            menuItem_->SetLabelDeltaPosition({kLabelAfterIcon * s, kLabelUp * s});
            menuItemIcon_->SetPositionX(buttonX - kIconBeforeText * s);
        }
        // The branches above set only x; the height depends on whether the button is pressed.
        UpdateMenuItemIcon();
    } else {
        menuItem_->SetLabelDeltaPosition({0.0f, kLabelUp * s});
    }
    menuItem_->SetLabelSelectedDeltaPosition({0.0f, kLabelPressedDrop * s});
}

// The icon is no child of the button, so this has to be called whenever the pressed state changes.
// For a button at -440 and S() of 1 the icon stands at -434, and at -446 while pressed.
void TabItem::UpdateMenuItemIcon() {
    if (!menuItemIcon_ || !menuItem_) return;
    const float y = menuItem_->GetPosition().y;
    menuItemIcon_->SetPositionY(menuItem_->IsSelected() ? y - kIconUp * S() : y + kIconUp * S());
}

// The button has a picture for its disabled state, but the icon has none and is dimmed by opacity
// instead.
void TabItem::MenuItemSetEnabled(bool enabled) {
    if (menuItem_) menuItem_->SetEnabled(enabled);
    if (menuItemIcon_) menuItemIcon_->SetOpacity(enabled ? 255 : kHalfOpaque);
}

// Changes the label alone; the icon keeps the place CreateMenuItem gave it.
void TabItem::MenuItemSetText(const std::string& text, float scale) {
    if (!menuItem_) return;
    menuItem_->SetLabelText(text);
    menuItem_->SetLabelScale(scale);
}

void TabItem::MenuItemSetTextScale(float scale) {
    if (menuItem_) menuItem_->SetLabelScale(scale);
}

void TabItem::ShowMenuItem() {
    if (menuItem_) menuItem_->SetVisible(true);
    if (menuItemIcon_) menuItemIcon_->SetVisible(true);
}

void TabItem::HideMenuItem() {
    if (menuItem_) menuItem_->SetVisible(false);
    if (menuItemIcon_) menuItemIcon_->SetVisible(false);
}

// Keeps the scale and line width chosen when the row was built, whatever the new text's length. A
// row built without a description has no label and ignores the call.
void TabItem::SetDescription(const std::string& text) {
    if (descriptionLabel_) descriptionLabel_->SetString(text);
}

void TabItem::SetItemIconAnchorPoint(engine::Vec2 anchor) {
    if (itemIcon_) itemIcon_->SetAnchorPoint(anchor);
}

void TabItem::SetItemIconColor(engine::Color3B colour) {
    if (itemIcon_) itemIcon_->SetColor(colour);
}

// --- The zombox's eyes ------------------------------------------------------------------------------------

void TabItem::SetupAsZombieBox() {
    // Meant to run once for a row: a second call would add another pair of sprites over the first.
    ScheduleUpdate();
    eyesClosedTime_ = 0.0f;
    eyesBlinkTimer_ = EyesInterval();
    eyesMoveTimer_ = EyesInterval();
    auto eyes = engine::Sprite::Create("ui_item_zombox_eyes.png");
    eyes->SetPosition(kEyesPosition);
    eyes_ = Add(std::move(eyes), kZEyes);
    auto balls = engine::Sprite::Create("ui_item_zombox_eyes_balls.png");
    balls->SetPosition(kEyesPosition);
    eyeBalls_ = Add(std::move(balls), kZEyeBalls);
    SetZombieBoxEyesPosition();
}

void TabItem::SetZombieBoxEyesPosition() {
    if (!eyes_ || !eyeBalls_) return;
    // The middle is one of the five places and the same place may come up twice running, so a look
    // does not always move the eyeballs. With S() of 2 the offset {10, -10} puts them 20 right and
    // 20 down.
    const engine::Vec2 offset = kEyeBallOffsets[engine::Random::Next() % std::size(kEyeBallOffsets)];
    eyeBalls_->SetPosition(eyes_->GetPosition() + offset * S());
}

// --- Per frame --------------------------------------------------------------------------------------------

void TabItem::update(float dt) {
    UpdateEyes(dt);
    UpdateBragTimeout(dt);
    UpdateGlow(dt);
    UpdateVideoZombox();
}

void TabItem::UpdateEyes(float dt) {
    if (!eyes_) return;
    // The blink timer doubles as the state: above zero the eyes are open and it counts down,
    // otherwise they are shut and eyesClosedTime_ counts up. With frames of 0.04 s they open again
    // on the third shut frame, at 0.12 s. The eyeballs are hidden meanwhile, as they are a sprite
    // of their own in front of the lids.
    if (eyesBlinkTimer_ > 0.0f) {
        eyesBlinkTimer_ -= dt;
        if (eyesBlinkTimer_ <= 0.0f) {
            eyesClosedTime_ = 0.0f;
            Manager().SpriteSetTexture(eyes_, "ui_item_zombox_eyes_blink.png");
            eyeBalls_->SetVisible(false);
        }
    } else {
        eyesClosedTime_ += dt;
        if (eyesClosedTime_ >= kEyesShutSeconds) {
            eyesBlinkTimer_ = EyesInterval();
            Manager().SpriteSetTexture(eyes_, "ui_item_zombox_eyes.png");
            eyeBalls_->SetVisible(true);
        }
    }
    // Runs apart from the blink, so the eyeballs may get their next place while they are hidden.
    if (eyesMoveTimer_ > 0.0f) {
        eyesMoveTimer_ -= dt;
        if (eyesMoveTimer_ <= 0.0f) {
            eyesMoveTimer_ = EyesInterval();
            SetZombieBoxEyesPosition();
        }
    }
}

void TabItem::UpdateBragTimeout(float dt) {
    // A timer at zero means no limit: a brag button shown without one stays until something else
    // hides it.
    if (!bragMenuItem_ || !bragMenuItem_->IsVisible() || bragTimer_ <= 0.0f) return;
    bragTimer_ -= dt;
    if (bragTimer_ > 0.0f) return;
    HideBragMenuItem();
    // The action button takes the place back only if the row still allows it.
    if (CanShowMenuItem()) ShowMenuItem();
}

void TabItem::UpdateGlow(float dt) {
    if (!fxSprite_ || !fxSprite_->IsVisible()) return;
    fxSprite_->SetRotation(fxSprite_->GetRotation() + kGlowDegreesPerSecond * dt);
    // A glow created with a duration of zero or less turns without end.
    if (fxTimer_ <= 0.0f) return;
    fxTimer_ -= dt;
    // The shrinking waits for no other action: it starts only if the growth is over in the frame
    // the timer runs out, so a duration has to be longer than kGlowGrowSeconds. With 3 s the glow
    // grows for 0.5 s, starts to shrink at 3 s and is hidden at about 5 s.
    if (fxTimer_ <= 0.0f && fxSprite_->GetNumberOfRunningActions() == 0)
        fxSprite_->Run(engine::Sequence(engine::EaseBackIn(engine::ScaleTo(kGlowShrinkSeconds, 0.0f)), engine::Hide()));
}

void TabItem::UpdateVideoZombox() {
    if (!menuItem_ || !IsVideoZombox(purchasable_)) return;
    const int tickets = Model().State().tickets.VideoForZomboxTickets;
    constexpr float kVideoLabelScale = 0.6f;
    // The page keeps the button off while no zombie can gain from a zombox; the video does not turn it on.
    const bool canClaim = Model().CanClaimZombox(-1);
    // Set anew each frame, since the tickets, the ad and the zombies can change while the row is
    // shown. Without a ticket the button is off and reads "Play more".
    MenuItemSetEnabled(Manager().CanShowVideoAd() && tickets >= 1 && canClaim);
    const std::string text = tickets >= 1 ? "Watch ad" : "Play more";
    // The text is compared first so that the label is not set again every frame.
    if (menuItem_->GetLabelText() != text) MenuItemSetText(text, kVideoLabelScale);
}

// --- The brag button --------------------------------------------------------------------------------------

void TabItem::CreateBragMenuItem(engine::Vec2 position, bool hasReward, bool compact) {
    // The position is in the row's own coordinates and is used as given, so the caller has to
    // scale it; only the offsets added here are multiplied by S().
    const float s = S();
    isBragCompact_ = compact;
    auto button =
        MyMenuItem::create(engine::Sprite::Create(compact ? "btn_normal.png" : "btn5_normal.png"),
                           engine::Sprite::Create(compact ? "btn_selected.png" : "btn5_selected.png"), nullptr);
    button->SetTag(kBragTag);
    // Stands in until ShowBragMenuItem, which has UpdateBragMenuItem write the real text.
    button->CreateLabelBMFont("Brag and earn 1", "font.fnt");
    button->SetLabelDeltaPosition({kBragLabelX * s, kLabelUp * s});
    button->SetLabelSelectedDeltaPosition({0.0f, kLabelPressedDrop * s});
    button->SetLabelColor(kLabelColour);
    button->SetLabelDisabledColor(kDisabledLabelColour);
    button->SetLabelScale(compact ? kBragCompactLabelScale : kBragLabelScale);
    button->SetPosition(position);
    bragMenuItem_ = Add(std::move(button), kZButton);

    auto icon = engine::Sprite::Create("icon_big_brag.png");
    icon->SetPosition(position + (compact ? kBragCompactIconOffset : kBragIconOffset) * s);
    icon->SetScale(compact ? kBragCompactIconScale : kBragIconScale);
    bragIcon_ = Add(std::move(icon), kZButtonIcon);
    // Whether this icon exists is also the later sign of a reward: without it the button just
    // reads "Brag". It gets its position in UpdateBragMenuItem, once the label's width is known.
    if (hasReward) {
        auto reward = engine::Sprite::Create("btn_icon_gold.png");
        reward->SetAnchorPoint({1.0f, 0.5f});
        reward->SetScale(kPrefixedIconScale);
        bragRewardIcon_ = Add(std::move(reward), kZButtonIcon);
    }
    bragTimer_ = 0.0f;
}

void TabItem::UpdateBragMenuItem() {
    if (!bragMenuItem_) return;
    const std::string reward = std::to_string(Farm().GetBragRewardCount(0));
    if (!bragRewardIcon_) {
        bragMenuItem_->SetLabelText("Brag");
        return;
    }
    // A reward of 5 reads "Brag +5" on the compact button and "Brag & earn +5" on the wide one.
    // The text has to be set before the width is read below.
    bragMenuItem_->SetLabelText(isBragCompact_ ? "Brag +" + reward : "Brag & earn +" + reward);
    const engine::Vec2 button = bragMenuItem_->GetPosition();
    const float s = S();
    // The icon is anchored at its right edge, so its own width is added. With s of 1, a label 200
    // wide and an icon 34 wide once scaled, that edge lies 10 + 100 + 10 + 34 = 154 right of the
    // button's middle, which leaves a gap of 10 after the label.
    bragRewardIcon_->SetPosition(button.x + kBragLabelX * s + bragMenuItem_->GetLabelWidth() / 2.0f +
                                     kBragRewardGap * s +
                                     bragRewardIcon_->GetContentSize().width * bragRewardIcon_->GetScaleX(),
                                 button.y + kBragRewardUp * s);
}

void TabItem::ShowBragMenuItem(bool startTimer) {
    if (!bragMenuItem_) return;
    UpdateBragMenuItem();
    bragMenuItem_->SetVisible(true);
    bragIcon_->SetVisible(true);
    if (bragRewardIcon_) bragRewardIcon_->SetVisible(true);
    // Stops an earlier growth that may still be running, as it would go on changing the scale
    // reset on the next line.
    bragIcon_->StopAllActions();
    bragIcon_->SetScale(0.0f);
    // The compact button's icon grows only to its small size, on the button's corner, clear of the description.
    bragIcon_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, isBragCompact_ ? kBragCompactIconScale : kBragIconScale)));
    // Without startTimer the timer is left as it is, not cleared.
    if (startTimer) bragTimer_ = kBragSeconds;
}

// Leaves bragTimer_ alone; UpdateBragTimeout does not count while the button is hidden.
void TabItem::HideBragMenuItem() {
    if (!bragMenuItem_) return;
    bragMenuItem_->SetVisible(false);
    bragIcon_->SetVisible(false);
    if (bragRewardIcon_) bragRewardIcon_->SetVisible(false);
}

void TabItem::OnBragMenuItemSelectedStateChange() {
    if (!bragMenuItem_) return;
    const bool pressed = bragMenuItem_->IsSelected();
    const float y = bragMenuItem_->GetPosition().y;
    const float s = S();
    // Both icons drop by 8 when pressed, from 56 to 48 and from 6 to -2, in step with the label.
    // The wide button's offset serves the compact one too, since their heights are equal.
    bragIcon_->SetPositionY(y + (pressed ? kBragIconPressedUp : kBragIconOffset.y) * s);
    if (bragRewardIcon_) bragRewardIcon_->SetPositionY(y + (pressed ? kBragRewardPressedUp : kBragRewardUp) * s);
}

void TabItem::PrepareForScreenCaptureAndShare() { HideBragMenuItem(); }

// Goes from the row's coordinates through the world's to the window's, because the pick-up is
// added to the window. Without a brag button the row's origin is used, and without a window the
// world point is returned.
engine::Vec2 TabItem::GetBragPointInWindow() const {
    const engine::Vec2 local = bragMenuItem_ ? bragMenuItem_->GetPosition() : engine::Vec2{};
    const engine::Vec2 world = ConvertToWorldSpace(local);
    MainMenuLayer* window = MainMenuLayer::InMenuScene();
    return window ? window->ConvertToNodeSpace(world) : world;
}

void TabItem::OnSocialShareDone(int result) {
    // Any other result pays nothing, but the action button below still comes back.
    if (result == SHARE_DONE) {
        // Asked for in the same way as the number on the brag button, so the gold paid follows the
        // same source as the label.
        const int reward = Farm().GetBragRewardCount(0);
        Farm().AddGold(reward, true);
        // On the window, not on this row: a purchase or a close may free the row while the pick-up flies.
        if (MainMenuLayer* window = MainMenuLayer::InMenuScene())
            Farm().SpawnItemCollect(window, GetBragPointInWindow(), "+" + std::to_string(reward), "icon_gold.png");
        PlaySound("collect_gold");
    }
    if (CanShowMenuItem()) ShowMenuItem();
}

// --- The celebration glow ---------------------------------------------------------------------------------

void TabItem::CreateFXSprite(engine::Vec2 position, float scale, int zOrder, float duration) {
    // The sprite is made once and used again: later calls take a new scale and duration, but the
    // position and z order of the first call remain.
    if (!fxSprite_) {
        auto glow = engine::Sprite::Create("fx_ready.png");
        glow->SetPosition(position);
        glow->SetColor(kGlowTint);
        fxSprite_ = Add(std::move(glow), zOrder);
    }
    // A glow started again may still be shrinking; that sequence ends by hiding the sprite, so it
    // has to be stopped before the new growth.
    fxSprite_->StopAllActions();
    fxSprite_->SetScale(0.0f);
    fxSprite_->SetVisible(true);
    fxSprite_->Run(engine::EaseBackOut(engine::ScaleTo(kGlowGrowSeconds, scale)));
    fxTimer_ = duration;
}
