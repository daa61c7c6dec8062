/*
 * Gives a dialog its frame and its paid extras. init builds the backdrop, close sprite and menu
 * once; OnShow and OnHide then bracket each showing, and OnHide clears the badges and the nodes
 * added for that showing. Button taps arrive in MenuCallback by tag. A brag tap only sets a flag:
 * update adds a logo and asks for the next frame, OnScreenCaptured turns the picture into the
 * share file, Share sends it, and OnSocialShareDone pays. A rewarded video runs through two flags
 * that ShowVideoAd sets and the video callbacks read before paying.
 */
#include "app/overlay_layer.h"

#include <array>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/image_resample.h"
#include "app/menu_item_tags.h"
#include "app/menu_scene.h"
#include "app/online_hooks.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr engine::Color3B kBackdropColor{9, 6, 25};
constexpr std::uint8_t kBackdropOpacity = 237;
// Distance of the close sprite from its corner, multiplied by S() wherever it is used.
// ShowCloseButton measures the y part from the top edge when the sprite sits in the upper half.
constexpr engine::Vec2 kCloseOffset{140.0f, 130.0f};
constexpr float kCloseSlideSeconds = 0.2f;
constexpr engine::Vec2 kBragLabelOffset{80.0f, 6.0f};
constexpr float kBragIconLeft = 250.0f;
constexpr float kBragIconUp = 56.0f;
// Pressed, both icons sit 8 units lower than at rest (56 to 48 here, 6 to -2 for the reward), the
// same drop as the button's own label.
constexpr float kBragIconUpPressed = 48.0f;
constexpr float kRewardIconUp = 6.0f;
constexpr float kRewardIconUpPressed = -2.0f;
constexpr float kScaleBackPerSecond = 0.5f;
// Widest picture that is shared; a wider capture is scaled down to this, a narrower one keeps its
// size.
constexpr int kShareWidth = 1000;
constexpr float kShareLogoScale = 0.8f;
constexpr int kBragScore = 300;
constexpr int kVideoScore = 30;
constexpr const char* kCaptureFile = "screenshot.png";
constexpr const char* kShareFile = "share.png";

// The tags whose buttons click when pressed.
constexpr std::array<std::pair<int, int>, 11> kTapSoundTags{{{5, 5},
                                                             {9, 12},
                                                             {46, 51},
                                                             {87, 92},
                                                             {96, 98},
                                                             {100, 100},
                                                             {115, 131},
                                                             {133, 136},
                                                             {140, 144},
                                                             {146, 147},
                                                             {150, 150}}};

std::string WritablePath(const std::string& file) { return engine::Files::Get().DataDir() + "/" + file; }

}  // namespace

std::string BragShareText(int kind) {
    switch (kind) {
        case BRAG_INVITE:
            return "Let's play this awesome idle zombie game!";
        case BRAG_STATS:
            return "Look at my stats! Who's the boss?";
        case BRAG_NEW_ZOMBIE:
            return "I unlocked a new zombie!";
        case BRAG_ZOMBIE_RANK:
            return "My zombie has a new rank!";
        case BRAG_ANIMAL_ZOMBIE:
            return "Oh yeah, an animal zombie joined my horde!";
        case BRAG_BABE_RANK:
            return "Look, my babe ranked up!";
        case BRAG_NEW_PET:
            return "I unlocked a new pet!";
        case BRAG_PET_RANK:
            return "My pet has a bigger rank!";
        case BRAG_WAR_SEASON:
            return "";
        default:
            return "Write something cool.";
    }
}

// Both ends of a range count: 46 and 51 click, while 99 falls between 96-98 and 100 and stays
// silent.
bool OverlayLayer::TagPlaysTapSound(int tag) {
    for (const auto& [first, last] : kTapSoundTags)
        if (tag >= first && tag <= last) return true;
    return false;
}

// The order matters: SetBackdropOpacity uses backdrop_, so the backdrop is added first, and
// CreateMenuItems comes last so that a subclass can already rely on the backdrop and the close
// sprite.
bool OverlayLayer::init() {
    if (!MenuLayer::init()) return false;
    const engine::Size window = Window();
    auto backdrop = engine::Sprite::Create("empty_texture.png");
    backdrop->SetColor(kBackdropColor);
    backdrop->SetAnchorPoint({0.0f, 0.0f});
    backdrop->SetTextureRect({{0.0f, 0.0f}, window});
    backdrop_ = Add(std::move(backdrop), kZBackdrop);
    SetBackdropOpacity(kBackdropOpacity);

    // The farm may not exist yet when a dialog is built, so its content offset falls back to zero.
    FarmScreen* farm = GetFarm();
    const engine::Vec2 offset{farm ? farm->GetContentDeltaX() : 0.0f, farm ? farm->GetContentDeltaY() : 0.0f};
    auto close = engine::Sprite::Create("ui_close.png");
    close->SetPosition(offset + kCloseOffset * S());
    close_ = Add(std::move(close), kZWindow, MENU_ITEM_CLOSE);

    MenuItems items;
    CreateMenuItems(items);
    // A dialog without buttons gets no menu, and menu_ stays null; callers of GetMenu must allow
    // for that.
    if (!items.empty()) {
        auto menu = engine::Menu::Create(std::move(items));
        menu->SetPosition(0.0f, 0.0f);
        // The raw pointer is taken before the move, because the parent node owns the menu
        // afterwards.
        menu_ = menu.get();
        GetMenuParent()->AddChild(std::move(menu), kZMenu);
    }
    return true;
}

void OverlayLayer::SetBackdropOpacity(std::uint8_t opacity) {
    backdrop_->SetOpacity(opacity);
    // The threshold is the full dim itself: 237 hides what lies beneath, 236 still lets it be
    // drawn.
    backdrop_->SetCoversWhatLiesBeneath(opacity >= kBackdropOpacity);
}

void OverlayLayer::OnShow() {
    MenuLayer::OnShow();
    registerTouchEventListener();
    ShowCloseButton();
    UpdateBragMenuItem();
    // Drops a capture that was asked for but not yet started when the dialog was last hidden, so
    // that reopening it does not start a share.
    capturePending_ = false;
}

void OverlayLayer::OnHide() {
    MenuLayer::OnHide();
    ReleaseZomboxChance();
    ReleaseGoldChance();
    // The list holds weak pointers, so a node that was removed and freed during the showing simply
    // fails to lock. Clearing the list afterwards keeps it from growing with each showing.
    for (const std::weak_ptr<engine::Node>& shown : forShow_)
        if (const engine::NodePtr node = shown.lock()) node->RemoveFromParent();
    forShow_.clear();
}

// --- Chance badges ----------------------------------------------------------------------------------------------

namespace {

// One maker serves all dialogs. As a static inside a function it is built on first use, so it can
// be installed at any point of the start-up.
ZomboxChanceMaker& InstalledZomboxChanceMaker() {
    static ZomboxChanceMaker maker;
    return maker;
}

// The commando gold badge's layout, from its centre.
constexpr float kGoldChanceLabelDown = 90.0f;
constexpr float kGoldChanceLabelScale = 0.5f;
constexpr engine::Vec2 kGoldChanceCommando{6.0f, 30.0f};
constexpr float kGoldChanceRowDown = 40.0f;
constexpr float kGoldChancePlusScale = 0.6f;
constexpr float kGoldChanceRowGap = 6.0f;
constexpr float kGoldChanceStartRight = 150.0f;
constexpr float kGoldChanceRestFromRight = 210.0f;
constexpr float kGoldChanceArriveSeconds = 2.0f;
constexpr float kGoldChanceArrivePeriod = 0.3f;
constexpr engine::Color3B kGoldChanceYellow{255, 255, 0};
constexpr int kZGoldChanceBackground = 90;
constexpr int kZGoldChanceCommando = 93;
constexpr int kZGoldChanceText = 94;

}  // namespace

void OverlayLayer::SetZomboxChanceMaker(ZomboxChanceMaker maker) { InstalledZomboxChanceMaker() = std::move(maker); }

void OverlayLayer::CreateZomboxChance(int percent) { AddZomboxChance({percent, {}, 0.0f}); }

void OverlayLayer::CreateZomboxChance(const std::string& text, float value) { AddZomboxChance({0, text, value}); }

// The old badge goes first, even when no new one can be made. An empty maker is tested before the
// call, since calling an empty std::function throws.
void OverlayLayer::AddZomboxChance(const ZomboxChanceText& text) {
    ReleaseZomboxChance();
    const ZomboxChanceMaker& maker = InstalledZomboxChanceMaker();
    std::shared_ptr<engine::Node> badge = maker ? maker(text) : nullptr;
    if (!badge) return;
    // Only a weak pointer is kept: the content owns the badge, and GetZomboxChance returns null
    // once the badge is gone.
    zomboxChance_ = badge;
    AddToContent(std::move(badge), kZChanceBadge);
}

void OverlayLayer::ReleaseZomboxChance() {
    if (const engine::NodePtr badge = zomboxChance_.lock()) badge->RemoveFromParent();
    zomboxChance_.reset();
}

void OverlayLayer::ReleaseGoldChance() {
    if (const engine::NodePtr badge = goldChance_.lock()) badge->RemoveFromParent();
    goldChance_.reset();
}

// Children are placed around the badge's own origin, so the whole badge moves as one node. The
// background, the commando and the texts are layered by draw orders that count only inside the
// badge.
void OverlayLayer::CreateKillCommandoGoldChance(int percent) {
    ReleaseGoldChance();
    const float s = S();
    auto badge = engine::Node::Make<engine::Node>();
    badge->Add(engine::Sprite::Create("ui_chance_background.png"), kZGoldChanceBackground);
    auto chance = engine::Label::CreateWithBMFont(std::to_string(percent) + "% chance", "font.fnt");
    chance->SetPosition(0.0f, -kGoldChanceLabelDown * s);
    chance->SetScale(kGoldChanceLabelScale);
    chance->SetColor(engine::Color3B::Black());
    badge->Add(std::move(chance), kZGoldChanceText);
    auto commando = engine::Sprite::Create("ui_kill_commando_gold_chance.png");
    commando->SetPosition(kGoldChanceCommando * s);
    badge->Add(std::move(commando), kZGoldChanceCommando);
    // "+1" and the coin make one centred row.
    auto plus = engine::Label::CreateWithBMFont("+1", "font_outlined.fnt");
    plus->SetScale(kGoldChancePlusScale);
    // Anchored at its left edge, with the coin anchored at its right edge, so the two can be set
    // at the ends of the row.
    plus->SetAnchorPoint({0.0f, 0.5f});
    plus->SetColor(kGoldChanceYellow);
    auto gold = engine::Sprite::Create("icon_gold.png");
    gold->SetAnchorPoint({1.0f, 0.5f});
    // The label's content size is unscaled, hence the factor. With "+1" 50 wide, a gap of 6 and a
    // coin 44 wide, the row is 30 + 6 + 44 = 80, so "+1" starts at -40 and the coin ends at 40.
    const float row =
        plus->GetContentSize().width * kGoldChancePlusScale + kGoldChanceRowGap * s + gold->GetContentSize().width;
    plus->SetPosition(-row / 2.0f, -kGoldChanceRowDown * s);
    gold->SetPosition(row / 2.0f, -kGoldChanceRowDown * s);
    badge->Add(std::move(plus), kZGoldChanceText);
    badge->Add(std::move(gold), kZGoldChanceText);

    FarmScreen* farm = GetFarm();
    const float offsetX = farm ? farm->GetContentDeltaX() : 0.0f;
    const engine::Size window = Window();
    // Starts beyond the right edge at mid-height and springs in to rest 210 scaled units, plus the
    // farm's offset, inside that edge.
    badge->SetPosition(window.width + offsetX + kGoldChanceStartRight * s, window.height / 2.0f);
    badge->Run(engine::EaseElasticOut(
        engine::MoveTo(kGoldChanceArriveSeconds,
                       {window.width - (offsetX + kGoldChanceRestFromRight * s), window.height / 2.0f}),
        kGoldChanceArrivePeriod));
    goldChance_ = badge;
    AddToContent(std::move(badge), kZChanceBadge);
}

// Slides the sprite in from the nearer edge, top or bottom, judged by where it stands now. With a
// height of 1000, a scale of 1, no offset and a half height of 50, a sprite in the lower half goes
// from -50 to 130, and one in the upper half from 1050 to 870.
void OverlayLayer::ShowCloseButton() {
    FarmScreen* farm = GetFarm();
    const float offsetY = farm ? farm->GetContentDeltaY() : 0.0f;
    const float height = Window().height;
    const float half = GetSpriteHalfHeight(close_);
    // A slide still running would go on moving the sprite against the new one. Cut short, it
    // leaves the sprite in the same half, so the side chosen below does not change.
    close_->StopAllActions();
    close_->SetVisible(true);
    const float x = close_->GetPosition().x;
    if (close_->GetPosition().y < height / 2.0f) {
        close_->SetPosition(x, -half);
        close_->Run(engine::MoveTo(kCloseSlideSeconds, {x, offsetY + kCloseOffset.y * S()}));
    } else {
        close_->SetPosition(x, height + half);
        close_->Run(engine::MoveTo(kCloseSlideSeconds, {x, height - (offsetY + kCloseOffset.y * S())}));
    }
}

void OverlayLayer::MenuOnSelectedCallback(engine::Node* item) {
    // A null item fails the cast, so its tag is never read.
    if (dynamic_cast<engine::MenuItem*>(item) && TagPlaysTapSound(item->GetTag())) PlaySound("tap_button");
}

void OverlayLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    switch (item->GetTag()) {
        case MENU_ITEM_BRAG:
            // The capture waits for update, and the brag button and its icons are hidden first, so
            // that they are not in the picture.
            capturePending_ = true;
            HideBragMenuItem();
            break;
        case MENU_ITEM_CLOSE:
            // The subclass hears of the close before OnBack starts hiding the dialog.
            OnClose();
            OnBack(true);
            PlaySound("tap_hud");
            break;
        default:
            break;
    }
}

void OverlayLayer::OnBack(bool byUser) {
    // Only when the player closes the dialog is the farm told to ignore the next touch; a close
    // from code leaves the farm's input as it is.
    if (FarmScreen* farm = GetFarm(); farm && byUser) farm->SetIgnoreNextTouch(true);
    if (MenuScene* scene = Manager().GetMenuScene()) scene->HideOverlayMenu(false);
}

FarmScreen* OverlayLayer::GetFarm() const { return Manager().GetFarm(); }

// Only the addresses are kept, so both objects must outlive the dialog. Model() and Farm()
// dereference them unchecked and need this call first; GetFarm() asks the manager instead and may
// return null.
void OverlayLayer::Hand(GameModel& model, FarmScreen& farm) {
    model_ = &model;
    farm_ = &farm;
}

void OverlayLayer::ScaleBackSprite(engine::Node* sprite, float target) {
    // Called once a frame, it adds 0.01 in a frame of 0.02 seconds, so growing from 0.8 to 1 takes
    // 0.4 seconds. The minimum stops it from overshooting, and a sprite already at or above the
    // target is left alone.
    if (sprite->GetScale() < target)
        sprite->SetScale(std::min(target, sprite->GetScale() + GetFrameDelta() * kScaleBackPerSecond));
}

// --- Rewarded video ---------------------------------------------------------------------------------------

void OverlayLayer::ShowVideoAd() {
    // With no video ready, nothing changes and no request is recorded.
    if (!Manager().CanShowVideoAd()) return;
    videoRequested_ = true;
    // Until the video reports that it was watched to the end, it counts as skipped.
    videoSkipped_ = true;
    // The main screen's own request, left by a skipped video, must not pay for this one too.
    if (FarmScreen* farm = GetFarm()) farm->DropMainVideoRequest();
    // Comes last, so that both flags are already set when the video's callbacks arrive.
    Manager().ShowVideoAd();
}

// Reports for a hidden dialog, or one that asked for no video, are ignored. This report must come
// before the hide report, which pays only once the skipped flag is cleared.
void OverlayLayer::OnVideoAdVideoCompleted(bool skipped) {
    if (IsVisible() && videoRequested_) videoSkipped_ = skipped;
}

void OverlayLayer::OnVideoAdDidHide() {
    if (!IsVisible() || !videoRequested_ || videoSkipped_) return;
    // Paid once: a repeated close finds nothing requested.
    videoRequested_ = false;
    HandleVideoAdDidHide();
}

// The default reward is score alone; a subclass that pays something else overrides this. The log
// parameter comes from the subclass too and is empty by default.
void OverlayLayer::HandleVideoAdDidHide() {
    if (FarmScreen* farm = GetFarm()) {
        farm->AddScore(kVideoScore, false);
        farm->VideoAdWatchedNow(GetVideoAdWatchLogParam());
    }
}

// --- Builders ---------------------------------------------------------------------------------------------

MyMenuItem* OverlayLayer::AddButton(MenuItems& items, int tag, const std::string& label, engine::Vec2 position,
                                    const ButtonStyle& style) {
    // The click sounds on the press itself, the action on the release.
    auto button = ui::Button(
        style, tag, label, position, style.labelScale * S(), [this](engine::MenuItem* item) { MenuCallback(item); },
        [this](engine::MenuItem* item) { MenuOnSelectedCallback(item); });
    // The raw pointer stays good for as long as the item list, and later the menu made from it,
    // holds the button.
    MyMenuItem* raw = button.get();
    items.push_back(std::move(button));
    return raw;
}

// Extends AddButton: the label is shifted left to make room, and the icon becomes a child of the
// button, so it is placed in the button's own coordinates.
MyMenuItem* OverlayLayer::AddPriceButton(MenuItems& items, int tag, const std::string& price, const std::string& icon,
                                         engine::Vec2 position, const ButtonStyle& style) {
    MyMenuItem* button = AddButton(items, tag, price, position, style);
    engine::Label* label = button->GetLabel();
    auto picture = engine::Sprite::Create(icon);
    const float labelWidth = label->GetContentSize().width * label->GetScaleX();
    const float iconWidth = picture->GetContentSize().width;
    // The label and the icon are centred together as one row.
    const float centre = button->GetContentSize().width / 2.0f;
    const ui::RowEdges row = ui::CentredRow(centre, labelWidth, iconWidth, ui::kIconGap * S());
    // The label takes an offset from the button's centre, not a position. In a button 400 wide,
    // with a label of 100 and a row from 120 to 280, the label's centre is 170 and the offset -30;
    // an icon 50 wide is then centred at 255.
    button->SetLabelDeltaPosition({row.left + labelWidth / 2.0f - centre, ui::kButtonLabelOffset.y * S()});
    // Read after the label has been moved, so that the icon lines up with its final height.
    picture->SetPosition(row.right - iconWidth / 2.0f, label->GetPosition().y);
    picture->SetName("icon");
    button->AddChild(std::move(picture), 1);
    return button;
}

MyMenuItem* OverlayLayer::AddVideoButton(MenuItems& items, int tag, const std::string& label, engine::Vec2 position,
                                         const ButtonStyle& style) {
    return AddPriceButton(items, tag, label, "btn_icon_videoad.png", position, style);
}

// --- Brag -------------------------------------------------------------------------------------------------

void OverlayLayer::CreateBragMenuItem(MenuItems& items, engine::Vec2 position) {
    bragButton_ = AddButton(items, MENU_ITEM_BRAG, "Brag and earn 1", position);
    bragLabel_ = bragButton_->GetLabel();
    bragButton_->SetLabelDeltaPosition(kBragLabelOffset * S());
    // The icons are added to the dialog rather than to the button, at a draw order above the menu.
    // They therefore need to be shown, hidden and moved along with the button by hand.
    bragIcon_ = Add(engine::Sprite::Create("icon_big_brag.png"), kZBragIcons);
    bragIcon_->SetPosition(position.x - kBragIconLeft * S(), position.y + kBragIconUp * S());
    auto reward = engine::Sprite::Create("btn_icon_gold.png");
    // Anchored at its right edge; UpdateBragMenuItem counts on this when it places the icon.
    reward->SetAnchorPoint({1.0f, 0.5f});
    rewardIcon_ = Add(std::move(reward), kZBragIcons);
    bragReward_ = BRAG_REWARD_GOLD;
}

// Shows the button and its icon, and the reward icon only when there is a reward to show.
void OverlayLayer::ShowBragIcons() {
    bragButton_->SetVisible(true);
    bragIcon_->SetVisible(true);
    rewardIcon_->SetVisible(bragReward_ != BRAG_REWARD_NONE);
}

// Sets what the next brag shares and pays. It does nothing in a dialog that made no brag button.
// The label's text and the reward icon's place are not refreshed here; UpdateBragMenuItem does
// that.
void OverlayLayer::ShowBragMenuItem(EBragKind kind, EBragReward reward) {
    if (!bragButton_) return;
    bragKind_ = kind;
    bragReward_ = reward;
    ShowBragIcons();
    if (reward != BRAG_REWARD_NONE)
        rewardIcon_->SetPicture(reward == BRAG_REWARD_EPIC_COINS ? "icon_epic_coin.png" : "btn_icon_gold.png");
    // Pops in from nothing to full size in half a second, going slightly past it before settling.
    bragIcon_->SetScale(0.0f);
    bragIcon_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.0f)));
}

void OverlayLayer::HideBragMenuItem() {
    if (!bragButton_) return;
    bragButton_->SetVisible(false);
    bragIcon_->SetVisible(false);
    rewardIcon_->SetVisible(false);
}

// Matches the label and the reward icon to the current reward. Without a farm the count reads 0.
void OverlayLayer::UpdateBragMenuItem() {
    if (!bragButton_) return;
    rewardIcon_->SetVisible(bragReward_ != BRAG_REWARD_NONE && bragButton_->IsVisible());
    if (bragReward_ == BRAG_REWARD_NONE) {
        bragLabel_->SetString("Brag");
        return;
    }
    FarmScreen* farm = GetFarm();
    bragLabel_->SetString("Brag & earn +" + std::to_string(farm ? farm->GetBragRewardCount(bragReward_) : 0));
    const engine::Vec2 button = bragButton_->GetPosition();
    // Measured after the new text is set, since the width depends on the digits.
    const float labelWidth = bragLabel_->GetContentSize().width * bragLabel_->GetScaleX();
    // The x given is the icon's right edge, so a full icon width is added to keep the gap between
    // the label and the icon's left edge.
    rewardIcon_->SetPosition(button.x + kBragLabelOffset.x * S() + labelWidth / 2.0f + ui::kIconGap * S() +
                                 rewardIcon_->GetContentSize().width * rewardIcon_->GetScaleX(),
                             button.y + kRewardIconUp * S());
}

// Run each frame from update, because the icons are not children of the button and would otherwise
// stay put while it is pressed.
void OverlayLayer::FollowBragPress() {
    if (!bragButton_ || !bragButton_->IsVisible()) return;
    const bool pressed = bragButton_->IsSelected();
    const float y = bragButton_->GetPosition().y;
    bragIcon_->SetPositionY(y + (pressed ? kBragIconUpPressed : kBragIconUp) * S());
    rewardIcon_->SetPositionY(y + (pressed ? kRewardIconUpPressed : kRewardIconUp) * S());
}

void OverlayLayer::update(float dt) {
    if (capturePending_) {
        // Cleared at once, so that one tap asks for one capture.
        capturePending_ = false;
        auto logo = engine::Sprite::Create("logo_share.png");
        FarmScreen* farm = GetFarm();
        const engine::Size logoSize = logo->GetContentSize();
        logo->SetScale(kShareLogoScale);
        // Uses the unscaled size, so the logo keeps a margin from the corner: one 200 wide has its
        // centre 100 from the right edge but reaches only 80 at a scale of 0.8, leaving 20.
        logo->SetPosition(Window().width - (logoSize.width / 2.0f + (farm ? farm->GetContentDeltaX() : 0.0f)),
                          logoSize.height / 2.0f + (farm ? farm->GetContentDeltaY() : 0.0f));
        shareLogo_ = Add(std::move(logo), kZBragIcons);
        // The next frame drawn shows the logo; its picture is the capture.
        std::weak_ptr<engine::Node> self = weak_from_this();
        engine::Director::Get().CaptureNextFrame([self, this](const engine::Image& picture) {
            if (self.expired()) return;
            const std::string file = WritablePath(kCaptureFile);
            OnScreenCaptured(!picture.Empty() && picture.SavePng(file), file);
        });
    }
    FollowBragPress();
    if (bragReenableCountdown_ > 0.0f) {
        // Once at or below zero, the outer test keeps this from running again, so the button is
        // enabled once per countdown. From 0.03 with frames of 0.02 it reaches 0.01, then -0.01,
        // and fires.
        bragReenableCountdown_ -= dt;
        if (bragReenableCountdown_ <= 0.0f && bragButton_) {
            bragButton_->SetEnabled(true);
            ShowBragIcons();
            UpdateBragMenuItem();
        }
    }
    SendPendingAppEvent();
    MenuLayer::update(dt);
}

// The event is cleared whether or not it was sent: with nobody logged in it is dropped, not kept
// for later.
void OverlayLayer::SendPendingAppEvent() {
    if (pendingAppEvent_.empty()) return;
    if (OnlineHooks& online = Manager().Online(); online.IsSocialNetworkLoggedIn())
        online.LogSocialAppEvent(pendingAppEvent_);
    pendingAppEvent_.clear();
}

void OverlayLayer::OnScreenCaptured(bool succeeded, const std::string& file) {
    bool shared = false;
    if (succeeded) {
        // A capture that cannot be read, or a share picture that cannot be written, is a failed capture: an old
        // picture is never shared.
        const engine::Image captured = engine::Image::Load(file);
        if (!captured.Empty()) {
            // Multiplying before dividing keeps the proportions in whole numbers: 1920 by 1080
            // becomes 1000 by 562, the fraction being cut off.
            const engine::Image picture =
                captured.width > kShareWidth
                    ? ResizeImage(PixelView::Of(captured), kShareWidth, captured.height * kShareWidth / captured.width)
                    : captured;
            if (!picture.Empty() && picture.SavePng(WritablePath(kShareFile))) {
                Share();
                shared = true;
            }
        }
        if (!shared) engine::Log("the screen capture cannot be shared: %s", file.c_str());
    }
    // The logo was added for the picture only, so it goes after a failed capture as well as a good
    // one.
    if (shareLogo_) shareLogo_->RemoveFromParent();
    shareLogo_ = nullptr;
}

void OverlayLayer::Share() {
    GameManager& manager = Manager();
    manager.SetShareInProgress(true);
    // A platform picked in an earlier share does not count for this one.
    manager.SetChosenSharePlatform(0);
    // Set before the request is sent, since OnSocialShareDone ignores a result while this is
    // false.
    sharing_ = true;
    if (FarmScreen* farm = GetFarm()) farm->OnExternalTaskBegin(true);
    platform::ShareRequest request;
    request.imageFile = WritablePath(kShareFile);
    request.link = manager.GetAppLinkToShare();
    request.showDialog = true;
    // An invitation goes to the system's own share sheet and carries a title; the other kinds are
    // offered everywhere, without one.
    request.target = bragKind_ == BRAG_INVITE ? platform::ShareRequest::Target::NativeSheet
                                              : platform::ShareRequest::Target::Everywhere;
    request.text = BragShareText(bragKind_);
    if (bragKind_ == BRAG_INVITE) request.title = "Join me on Moldacre - The Zombie Farm";
    if (auto& share = platform::Services().share) share->Send(request);
}

void OverlayLayer::OnSocialShareDone(EShareResult result) {
    // Only the dialog that started the share hears its result.
    if (!sharing_) return;
    sharing_ = false;
    // The flag is already cleared here, so a result that arrives while the dialog is hidden uses
    // up the share and pays nothing.
    if (!IsVisible()) return;
    if (result != SHARE_DONE) {
        // A share that was not completed brings the button back, so the player can try again.
        if (bragButton_) ShowBragIcons();
        return;
    }
    FarmScreen* farm = GetFarm();
    if (farm && bragReward_ != BRAG_REWARD_NONE) {
        // Read once before anything is paid, so the amount added and the amount shown flying up
        // are the same.
        const int count = farm->GetBragRewardCount(bragReward_);
        farm->AddScore(kBragScore, false);
        const bool epic = bragReward_ == BRAG_REWARD_EPIC_COINS;
        if (epic)
            farm->AddEpicCoins(count);
        else
            farm->AddGold(count, true);
        farm->SpawnItemCollect(this, bragButton_ ? bragButton_->GetPosition() : engine::Vec2{},
                               "+" + std::to_string(count), epic ? "icon_epic_coin.png" : "icon_gold.png");
        PlaySound("collect_gold");
    }
    // A stats brag tells the farm unless its reward was gold, so one with no reward at all still
    // counts here.
    if (farm && bragKind_ == BRAG_STATS && bragReward_ != BRAG_REWARD_GOLD) farm->OnRewardStatsBragNow();
    if (OnlineHooks& online = Manager().Online(); online.IsSocialNetworkLoggedIn()) online.LogSocialAppEvent("Brag");
}
