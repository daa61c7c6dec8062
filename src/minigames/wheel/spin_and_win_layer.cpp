/*
 * Runs the prize wheel as a state machine stepped by update: the parts grow in, prizes are drawn
 * onto the slots, a swipe spins the wheel, the slot it stops at gives the prize, and a tap
 * collects it before the next draw. The touch handlers turn a drag into a speed, and the spin then
 * follows a course fixed at its start. slotPrizes_ and landedSlot_ carry the result from the draw
 * to PayPrize, with prizePaid_ guarding the payment. Spins and the next free time live in the
 * saved game state. Hiding the screen settles a spin still under way.
 */
#include "minigames/wheel/spin_and_win_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "model/economy/collection.h"
#include "model/game_model.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;

// Twelve hours. Here it only bounds the countdown's text; the wait itself is set through the farm.
constexpr float kFreeSpinSeconds = 43200.0f;
constexpr float kOpenSeconds = 0.7f;
constexpr float kPopSeconds = 0.4f;
// Each icon starts this much after the one before it, so slot 5 waits 0.5 s.
constexpr float kIconStagger = 0.1f;
constexpr float kIconScale = 0.5f;
constexpr float kIconRadius = 360.0f;
constexpr float kPointerSwingBack = 500.0f;  // degrees a second
constexpr float kGlowTurn = 90.0f;           // degrees a second
// Longer than kTintBackSeconds, so the old icons have faded out before new prizes take their
// place.
constexpr float kNewDrawDelay = 1.0f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kTintBackSeconds = 0.5f;
constexpr int kSpinPoints = 80;
constexpr engine::Color3B kDimmed{100, 100, 100};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kSpinsColour{24, 254, 83};
constexpr engine::Color3B kPanelColour{193, 85, 233};
constexpr int kHandClaim = 0;
constexpr int kHandSwipe = 1;
// Depths from back to front. The slot icons are added at kZCap, which puts them over the wheel and
// under the pointer.
constexpr int kZBabe = 91;
constexpr int kZEyes = 92;
constexpr int kZBase = 93;
constexpr int kZWheel = 94;
constexpr int kZCap = 95;
constexpr int kZPointer = 96;
constexpr int kZGlow = 97;
constexpr int kZPrize = 98;
constexpr int kZHand = 103;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }
float BlinkInterval() { return 3.0f + 0.5f * static_cast<float>(engine::Random::Unit()); }

void LogFirstSpin(const char* claimed) {
    if (platform::Analytics* analytics = platform::Services().analytics.get())
        analytics->LogEvent("first_spinandwin", {{"item_name", claimed}});
}

// Degrees in [0, 360) of the point around the centre, counter-clockwise from 3 o'clock.
float AngleAround(Vec2 point, Vec2 centre) {
    // atan2 gives -180 to 180; the lower half is lifted by 360, so straight down is 270 rather
    // than -90.
    float degrees = std::atan2(point.y - centre.y, point.x - centre.x) * 180.0f / std::numbers::pi_v<float>;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

// The place of a slot's icon when the wheel stands at `rotation`: its slot's middle, turned clockwise.
Vec2 IconPosition(Vec2 centre, float rotation, int slot, float radius) {
    // The wheel's angles grow clockwise while y grows upwards, hence the minus on the sine: a sum
    // of 90 puts the icon straight below the centre, 270 straight above.
    const float theta = (wheel::GetSlotMiddle(slot) + rotation) * std::numbers::pi_v<float> / 180.0f;
    return centre + Vec2{std::cos(theta), -std::sin(theta)} * radius;
}

wheel::Situation SituationOf(const GameState& state, const MiniGamesFarm& games) {
    wheel::Situation situation;
    situation.allAnimals = games.IsAllNonRegularZombiesUnlocked(economy::kZombieTypeAnimal);
    situation.allEpics = games.IsAllNonRegularZombiesUnlocked(economy::kZombieTypeEpic);
    const int plots = state.progress.ZombiePlotsUnlocked;
    situation.lab = plots > 3;
    situation.pets = games.IsPetsAllowed();
    situation.corn = state.feeding.Corn;
    situation.cornMax = games.GetCornOnStackMax();
    for (int e = 0; e < kCocktailExtras; ++e) situation.extrasOnStack[e] = state.cocktails.ExtrasOnStack[e];
    return situation;
}

// A part of the wheel grows in from `from` as the screen opens.
void GrowIn(engine::Sprite* node, float from) {
    node->SetScale(from);
    node->Run(engine::EaseBackOut(engine::ScaleTo(kOpenSeconds, 1.0f)));
}

}  // namespace

bool SpinAndWinLayer::init() {
    if (!OverlayLayer::init()) return false;
    slotPrizes_.fill(wheel::kNoPrize);
    return true;
}

void SpinAndWinLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.pictures = "btn";
    claim_ =
        AddButton(items, kTagClaim, "Claim", {Window().width / 2 + 740 * S(), Window().height / 2 - 246 * S()}, style);
}

// A reference into the saved state: ++Spins() and --Spins() change the player's count itself, and
// UpdateSpinsLabel has to follow to show it.
int& SpinAndWinLayer::Spins() const { return Model().State().tickets.SpinAndWinSpinsCount; }

bool SpinAndWinLayer::IsFreeSpinDue() const { return Now() > Model().State().timers.NextFreeSpinAndWinTime; }

// READY is the one state that lets a swipe begin: the icons have popped in and no prize waits to
// be collected.
bool SpinAndWinLayer::CanSpinTheWheel() const { return state_ == READY && Spins() > 0; }

// --- Opening ------------------------------------------------------------------------------------------------

void SpinAndWinLayer::OnShow() {
    OverlayLayer::OnShow();
    ScheduleUpdate();
    state_ = OPENING;
    stateTime_ = 0.0f;
    trackedTouch_ = -1;
    spinClaimedThisVisit_ = false;
    // No spin has been taken in this showing, so nothing is owed. RotateWheelWithRevolutions
    // clears the flag for each spin.
    prizePaid_ = true;
    slotPrizes_.fill(wheel::kNoPrize);
    eyesTimer_ = BlinkInterval();
    eyesClosedTime_ = 0.0f;
    BuildScreen();
    UpdateSpinsLabel();
    UpdateFreeSpinInfo();
    PlaySound("spinthewheel_show");
}

void SpinAndWinLayer::BuildScreen() {
    const float s = S();
    const engine::Size w = Window();
    const Vec2 centre{w.width / 2 - 104 * s, w.height / 2};
    BuildWheel(centre);
    BuildPrize(centre);
    BuildSpinsCount();
    BuildFreeSpinPanel();
    message_ = AddForShow(engine::Label::CreateWithBMFont("", "font.fnt"), kZPrize);
    message_->SetPosition({w.width / 2 + 580 * s, w.height / 2 - 430 * s});
    message_->SetScale(0.8f);
    BuildBabe();
    // Built now but hidden. Land shows the prize's nodes, ShowMessage the message, and
    // UpdateFreeSpinInfo one side of the panel.
    for (engine::Node* node : std::initializer_list<engine::Node*>{glow_, rewardLabel_, caption_, prize_, message_,
                                                                   trailerLabel_, freeSpinInLabel_, countdownLabel_})
        node->SetVisible(false);
}

// The wheel on its base, with its cap and pointer, grows in as the screen opens.
void SpinAndWinLayer::BuildWheel(Vec2 centre) {
    base_ = AddForShow(engine::Sprite::Create("spinandwin_base.png"), kZBase);
    wheel_ = AddForShow(engine::Sprite::Create("spinandwin_wheel.png"), kZWheel);
    cap_ = AddForShow(engine::Sprite::Create("spinandwin_center.png"), kZCap);
    pointer_ = AddForShow(engine::Sprite::Create("spinandwin_pointer.png"), kZPointer);
    for (engine::Sprite* node : {base_, wheel_, cap_}) node->SetPosition(centre);
    pointer_->SetPosition(centre + Vec2{0, 520 * S()});
    pointer_->SetAnchorPoint({0.5f, 0.73f});
    GrowIn(base_, 0.0f);
    GrowIn(wheel_, 0.0f);
    GrowIn(pointer_, 0.0f);
    // The cap shrinks from one and a half times its size while the other parts grow from nothing.
    GrowIn(cap_, 1.5f);
}

// The prize won, shown over the wheel between "REWARD" and its caption.
void SpinAndWinLayer::BuildPrize(Vec2 centre) {
    const float s = S();
    glow_ = AddForShow(engine::Sprite::Create("fx_readytocollect.png"), kZGlow);
    glow_->SetPosition(centre);
    rewardLabel_ = AddForShow(engine::Label::CreateWithBMFont("REWARD", "font_outlined.fnt"), kZPrize);
    rewardLabel_->SetPosition(centre + Vec2{0, 290 * s});
    caption_ = AddForShow(engine::Label::CreateWithBMFont("", "font_outlined.fnt"), kZPrize);
    caption_->SetPosition(centre + Vec2{0, -240 * s});
    for (engine::Label* label : {rewardLabel_, caption_}) label->SetScale(1.1f);
    prize_ = AddForShow(engine::Sprite::Create("spinandwin_reward_zombox.png"), kZPrize);
    prize_->SetPosition(centre);
    prize_->SetTag(kTagPrize);
}

// "You have:" and the spins in hand, at the top right.
void SpinAndWinLayer::BuildSpinsCount() {
    const float s = S();
    const engine::Size w = Window();
    const Vec2 youHave{w.width / 2 + 580 * s, w.height / 2 + 466 * s};
    engine::Label* youHaveLabel = AddForShow(engine::Label::CreateWithBMFont("You have:", "font.fnt"), kZBase);
    youHaveLabel->SetPosition(youHave);
    youHaveLabel->SetAnchorPoint({1.0f, 0.5f});
    youHaveLabel->SetScale(0.8f);
    spinsLabel_ = AddForShow(engine::Label::CreateWithBMFont("", "font.fnt"), kZBase);
    spinsLabel_->SetPosition(youHave + Vec2{16 * s, 0});
    spinsLabel_->SetAnchorPoint({0.0f, 0.5f});
    spinsLabel_->SetScale(0.8f);
    spinsLabel_->SetColor(kSpinsColour);
}

// The panel that offers a trailer for a free spin, or counts down to the next one.
void SpinAndWinLayer::BuildFreeSpinPanel() {
    const float s = S();
    const engine::Size w = Window();
    panel_ = AddForShow(engine::Sprite::Create("spinandwin_label.png"), kZBase);
    panel_->SetPosition({w.width / 2 + 740 * s, w.height / 2 - 190 * s});
    panel_->SetColor(kPanelColour);
    const Vec2 trailer = panel_->GetPosition() + Vec2{0, 72 * s};
    trailerLabel_ =
        AddForShow(engine::Label::CreateWithBMFont("Watch a trailer to claim your free spin", "font.fnt"), kZWheel);
    trailerLabel_->SetPosition(trailer);
    trailerLabel_->SetScale(0.6f);
    trailerLabel_->SetAlignment(engine::TextAlign::Center);
    // The limit is divided by the label's scale because it applies before scaling: with s = 1, 430
    // / 0.6 is about 717, which shows as 430 on screen.
    trailerLabel_->SetMaxLineWidth(430 * s / 0.6f);
    freeSpinInLabel_ = AddForShow(engine::Label::CreateWithBMFont("FREE SPIN IN", "font.fnt"), kZWheel);
    freeSpinInLabel_->SetPosition(trailer + Vec2{0, 22 * s});
    countdownLabel_ = AddForShow(engine::Label::CreateWithBMFont("00:00:00", "font.fnt"), kZWheel);
    countdownLabel_->SetPosition(trailer + Vec2{0, -22 * s});
    for (engine::Label* label : {freeSpinInLabel_, countdownLabel_}) label->SetScale(0.6f);
}

// The babe at the left edge stands lower on wide screens; her eyes blink on their own sprite.
void SpinAndWinLayer::BuildBabe() {
    const float s = S();
    const engine::Size w = Window();
    // The floor on the ratio caps the drop. A 4:3 window has 0.75 and k = 0; at the floor k is
    // (0.75 - 0.5622189) * 426.028, about 80, and still wider windows stay there.
    const float ratio = std::max(w.height / w.width, 0.5622189f);
    const float k = (0.75f - ratio) * 5.32535f * 80.0f;
    engine::Sprite* babe = AddForShow(engine::Sprite::Create("spinandwin_babe.png"), kZBabe);
    babe->SetAnchorPoint({0.0f, 0.5f});
    babe->SetPosition({0.0f, w.height / 2 - k});
    eyes_ = AddForShow(engine::Sprite::Create("spinandwin_babe_eyes.png"), kZEyes);
    eyes_->SetPosition(babe->GetPosition() + Vec2{408 * s, 534 * s});
}

void SpinAndWinLayer::OnHide() {
    // Has to come first: landing and paying a running spin uses the wheel and prize nodes, which
    // are given up below.
    FinishSpinNow();
    OverlayLayer::OnHide();
    // The icons and the hand were added with AddChild, not AddForShow, so they are removed here.
    // The null pointers make SetupReward and ShowHand create new ones at the next showing.
    for (engine::Sprite*& icon : icons_) {
        if (icon) icon->RemoveFromParent();
        icon = nullptr;
    }
    if (hand_) hand_->RemoveFromParent();
    hand_ = nullptr;
    // update returns early while wheel_ is null, so no later frame reaches for these nodes.
    base_ = wheel_ = cap_ = pointer_ = glow_ = prize_ = panel_ = eyes_ = nullptr;
    rewardLabel_ = caption_ = spinsLabel_ = trailerLabel_ = freeSpinInLabel_ = countdownLabel_ = message_ = nullptr;
}

// Settles a spin that the player leaves halfway, since it has already been deducted. A running
// spin jumps to its final rotation and lands there, which sets LANDED, so the second test then
// pays it. A prize paid earlier is not paid again.
void SpinAndWinLayer::FinishSpinNow() {
    if (state_ == SPINNING) {
        spinElapsed_ = spinDuration_;
        if (wheel_) wheel_->SetRotation(spinStartRotation_ + spinDegrees_);
        Land();
    }
    if ((state_ == LANDED || state_ == PRIZE_SHOWN) && !prizePaid_)
        PayPrize(prize_ ? prize_->GetPosition() : Vec2{Window().width / 2, Window().height / 2});
}

// --- Every frame --------------------------------------------------------------------------------------------

void SpinAndWinLayer::update(float dt) {
    OverlayLayer::update(dt);
    if (!wheel_) return;
    UpdateBlink(dt);
    UpdateFreeSpin();
    stateTime_ += dt;
    // Taken before the state moves the wheel, so that UpdatePointer can compare both rotations and
    // find the slot borders passed in this frame. The icons are placed last, to follow the new
    // rotation.
    const float r0 = wheel_->GetRotation();
    UpdateState(dt);
    if (state_ == READY || state_ == SPINNING) UpdatePointer(r0, dt);
    PlaceSlotIcons();
}

// Counts eyesTimer_ down with the eyes shown, hides them for at least kBlinkSeconds, then picks a
// new wait. The frame that hides them returns at once, so the closed time starts counting on the
// next one.
void SpinAndWinLayer::UpdateBlink(float dt) {
    if (eyesTimer_ > 0.0f) {
        eyesTimer_ -= dt;
        if (eyesTimer_ <= 0.0f) {
            eyes_->SetVisible(false);
            eyesClosedTime_ = 0.0f;
        }
        return;
    }
    eyesClosedTime_ += dt;
    if (eyesClosedTime_ >= kBlinkSeconds) {
        eyesTimer_ = BlinkInterval();
        eyes_->SetVisible(true);
    }
}

void SpinAndWinLayer::UpdateFreeSpin() {
    const bool due = IsFreeSpinDue();
    // The countdown is visible exactly when no free spin is due. Equality therefore means that the
    // panel shows the wrong side, and one refresh turns it over.
    if (due == countdownLabel_->IsVisible()) UpdateFreeSpinInfo();
    if (!due) {
        UpdateFreeSpinTimeLabel();
        return;
    }
    // UpdateClaimSpinMenuItem looks at the due time alone. Here the button also needs a video to
    // show, asked every frame because that can change while the screen is open.
    const bool video = Manager().CanShowVideoAd();
    if (claim_->IsEnabled() != video) claim_->SetEnabled(video);
    if (video && hand_ && !hand_->IsVisible() && Spins() == 0 && state_ == READY) ShowHand(kHandClaim);
}

void SpinAndWinLayer::UpdateState(float dt) {
    switch (state_) {
        case OPENING:
            if (wheel_->GetNumberOfRunningActions() == 0) {
                state_ = DRAWING;
                SetupRewards();
            }
            break;
        case DRAWING:
            // The last slot's icon starts latest, so once it is at rest the others are too.
            if (icons_[wheel::kSlots - 1] && icons_[wheel::kSlots - 1]->GetNumberOfRunningActions() == 0) {
                state_ = READY;
                if (Spins() >= 1) {
                    ShowMessage("Spin the roulette!");
                    ShowHand(kHandSwipe);
                } else if (IsFreeSpinDue()) {
                    ShowMessage("Claim your spin!");
                    if (Manager().CanShowVideoAd()) ShowHand(kHandClaim);
                }
            }
            break;
        case SPINNING:
            spinElapsed_ += dt;
            // Capping at the duration makes the blend's argument exactly 1 on the last frame, so a
            // long frame cannot carry the wheel past its planned end.
            if (spinElapsed_ >= spinDuration_) spinElapsed_ = spinDuration_;
            wheel_->SetRotation(spinStartRotation_ + spinDegrees_ * wheel::BezierBlend(spinElapsed_ / spinDuration_));
            if (spinElapsed_ >= spinDuration_) Land();
            break;
        case LANDED:
        case PRIZE_SHOWN:
            // MenuCallback collects only from PRIZE_SHOWN, so a tap while the prize is still
            // popping up does nothing. The glow turns in both states.
            if (state_ == LANDED && prize_->GetNumberOfRunningActions() == 0) {
                state_ = PRIZE_SHOWN;
                ShowMessage("Tap to collect reward");
            }
            glow_->SetRotation(glow_->GetRotation() + kGlowTurn * dt);
            break;
        case COLLECTED:
            if (stateTime_ >= kNewDrawDelay) {
                state_ = DRAWING;
                SetupRewards();
            }
            break;
        default:
            break;
    }
}

// The pointer swings back to rest, and ticks aside at every slot border the wheel passes.
void SpinAndWinLayer::UpdatePointer(float r0, float dt) {
    float tilt = pointer_->GetRotation();
    // Both lines stop at 0 instead of crossing it. At 500 degrees a second a 0.02 s frame takes
    // off 10, so a tilt of 6 ends at 0, not at -4.
    if (tilt > 0.0f) tilt = std::max(0.0f, tilt - kPointerSwingBack * dt);
    if (tilt < 0.0f) tilt = std::min(0.0f, tilt + kPointerSwingBack * dt);
    if (const float tick = wheel::GetPointerTick(r0, wheel_->GetRotation()); tick != 0.0f) {
        tilt = tick;
        PlaySound("spinthewheel_click");
    }
    pointer_->SetRotation(tilt);
}

void SpinAndWinLayer::PlaceSlotIcons() {
    const float rotation = wheel_->GetRotation();
    for (int slot = 0; slot < wheel::kSlots; ++slot) {
        engine::Sprite* icon = icons_[static_cast<std::size_t>(slot)];
        if (!icon) continue;
        icon->SetPosition(IconPosition(wheel_->GetPosition(), rotation, slot, kIconRadius * S()));
        // The extra 90 keeps the picture's top pointing outwards: at the top of the wheel, middle
        // plus rotation is 270, and 270 + 90 = 360 stands upright.
        icon->SetRotation(wheel::GetSlotMiddle(slot) + rotation + 90.0f);
    }
}

// --- The draw -----------------------------------------------------------------------------------------------

void SpinAndWinLayer::SetupRewards() {
    // Replaces the prizes of all slots at once. PayPrize looks the prize up by slot in this array,
    // so a new draw must wait until the last prize has been paid.
    slotPrizes_ = wheel::DrawPrizes(SituationOf(Model().State(), Games()), [] { return engine::Random::Next(); });
    for (int slot = 0; slot < wheel::kSlots; ++slot) SetupReward(slot);
}

void SpinAndWinLayer::SetupReward(int slot) {
    engine::Sprite*& icon = icons_[static_cast<std::size_t>(slot)];
    if (!icon) {
        auto made = engine::Sprite::Create("spinandwin_reward_zombox.png");
        icon = made.get();
        AddChild(std::move(made), kZCap);
    }
    if (const wheel::Prize* prize = wheel::GetPrize(slotPrizes_[static_cast<std::size_t>(slot)]))
        icon->SetPicture(std::string(prize->image));
    // On a later draw the icon was dimmed by Land and faded out by CollectPrize. Its fade, opacity
    // and colour are reset here, or it would pop in unseen.
    icon->StopAllActions();
    icon->SetOpacity(255);
    icon->SetColor(kWhite);
    icon->SetScale(0.0f);
    icon->Run(engine::Sequence(engine::DelayTime(kIconStagger * static_cast<float>(slot)),
                               engine::EaseBackOut(engine::ScaleTo(kPopSeconds, kIconScale))));
    PlaceSlotIcons();
}

// The redraw is confined to READY, so a running spin or an uncollected prize keeps the slots it
// will be paid from. In other states only the hand changes.
void SpinAndWinLayer::OnSpinAcquired() {
    if (!HasRewardsSetup() && state_ == READY) {
        state_ = DRAWING;
        SetupRewards();
    }
    ShowHand(kHandSwipe);
}

// --- The swipe ----------------------------------------------------------------------------------------------

bool SpinAndWinLayer::onTouchBegan(const engine::Touch& touch) {
    if (!IsVisible()) return false;
    if (OverlayLayer::onTouchBegan(touch)) return true;
    // One finger at a time may turn the wheel; a second is refused until onTouchEnded frees
    // trackedTouch_.
    if (!CanSpinTheWheel() || trackedTouch_ >= 0) return false;
    const Vec2 at = touch.GetLocation();
    if (!Manager().IsPointInSprite(at, wheel_, true, false) || Manager().IsPointInSprite(at, cap_, true, false))
        return false;
    trackedTouch_ = touch.id;
    touchStartTime_ = Now();
    sweptRevolutions_ = 0.0f;
    return true;
}

void SpinAndWinLayer::onTouchMoved(const engine::Touch& touch) {
    if (!IsVisible()) return;
    if (touch.id == trackedTouch_ && wheel_) {
        const Vec2 centre = wheel_->GetPosition();
        const float sweep = wheel::GetSweepDegrees(AngleAround(touch.GetPreviousLocation(), centre),
                                                   AngleAround(touch.GetLocation(), centre));
        // Sweeps count counter-clockwise and the rotation clockwise, hence the changed signs: a
        // sweep of -90 turns the wheel by +90 and adds 0.25 to the turns swept. fmod keeps the
        // sign, so the rotation stays between -360 and 360.
        wheel_->SetRotation(std::fmod(wheel_->GetRotation() - sweep, 360.0f));
        sweptRevolutions_ += sweep / -360.0f;
    }
    OverlayLayer::onTouchMoved(touch);
}

void SpinAndWinLayer::onTouchEnded(const engine::Touch& touch) {
    if (!IsVisible()) return;
    if (touch.id == trackedTouch_) {
        // The speed comes from the net turns and the whole time since the touch began, so dragging
        // back and forth cancels out.
        const float speed = wheel::GetSwipeSpeed(sweptRevolutions_, Now() - touchStartTime_);
        engine::Log("Wheel swiped at %.3f turns a second", static_cast<double>(speed));
        trackedTouch_ = -1;
        RotateWheelWithRevolutions(speed, wheel::kSpinDuration);
    }
    sweptRevolutions_ = 0.0f;
    OverlayLayer::onTouchEnded(touch);
}

// Starts a spin whose direction is the sign of the speed. The count is lowered without a check, so
// a spin must be in hand; onTouchBegan has made sure of that before tracking the finger. A swipe
// below the minimum speed returns before anything is deducted and leaves the state READY, so the
// player can try again.
void SpinAndWinLayer::RotateWheelWithRevolutions(float revolutionsPerSecond, float duration) {
    if (std::abs(revolutionsPerSecond) < wheel::kMinSpinRevolutionsPerSecond) {
        ShowMessage("Spin faster!");
        return;
    }
    ShowMessage("Nice spin!");
    // Stays hidden through the spin and the prize; CollectPrize brings it back.
    if (engine::Sprite* close = GetCloseSprite()) close->SetVisible(false);
    claim_->SetEnabled(false);
    if (hand_) {
        hand_->StopAllActions();
        hand_->SetVisible(false);
    }
    --Spins();
    Model().AddScore(kSpinPoints, false);
    UpdateSpinsLabel();
    state_ = SPINNING;
    spinElapsed_ = 0.0f;
    spinDuration_ = duration;
    spinStartRotation_ = wheel::NormalizeRotation(wheel_->GetRotation());
    wheel_->SetRotation(spinStartRotation_);
    // The whole course is fixed here, and UpdateState only blends from the start to the start plus
    // this. At 1.5 turns a second for 4 s it would be 1.5 * 4 * 360 = 2160 degrees, six full
    // turns.
    spinDegrees_ = revolutionsPerSecond * duration * 360.0f;
    prizePaid_ = false;
    PlaySound("spinthewheel_spin");
}

// --- Landing and the prize ------------------------------------------------------------------------------------

void SpinAndWinLayer::Land() {
    // The winning slot is read off the final rotation, so the wheel must already stand there.
    // Nothing is paid yet: that waits for the tap or for FinishSpinNow.
    landedSlot_ = wheel::GetLandedSlot(wheel_->GetRotation());
    state_ = LANDED;
    const wheel::Prize* prize = wheel::GetPrize(slotPrizes_[static_cast<std::size_t>(landedSlot_)]);
    if (prize) {
        prize_->SetPicture(std::string(prize->image));
        caption_->SetString(std::string(prize->caption));
    }
    TintWheel(kDimmed, 0.0f);
    for (engine::Sprite* node : {glow_, prize_}) {
        node->SetVisible(true);
        node->SetScale(0.0f);
        node->Run(engine::EaseBackOut(engine::ScaleTo(kPopSeconds, 1.0f)));
    }
    glow_->SetRotation(0.0f);
    glow_->SetOpacity(255);
    for (engine::Label* label : {rewardLabel_, caption_}) {
        label->SetVisible(true);
        label->SetOpacity(0);
        label->Run(engine::FadeIn(kPopSeconds));
    }
    PlaySound("reward_ready");
}

void SpinAndWinLayer::TintWheel(engine::Color3B colour, float duration) {
    for (engine::Sprite* node : {base_, wheel_, cap_, pointer_}) {
        if (duration > 0.0f)
            node->Run(engine::TintTo(duration, colour));
        else
            node->SetColor(colour);
    }
    // A gradual tint leaves the icons out: CollectPrize is fading them away, and SetupReward gives
    // them back their colour.
    if (duration > 0.0f) return;
    for (engine::Sprite* icon : icons_)
        if (icon) icon->SetColor(colour);
}

void SpinAndWinLayer::CollectPrize() {
    // Leaving PRIZE_SHOWN makes a second tap do nothing, and zeroing stateTime_ starts the wait of
    // kNewDrawDelay before the next draw.
    state_ = COLLECTED;
    stateTime_ = 0.0f;
    ShowCloseButton();
    UpdateClaimSpinMenuItem();
    PayPrize(prize_->GetPosition());
    for (engine::Node* node : std::initializer_list<engine::Node*>{message_, prize_, rewardLabel_, caption_})
        node->SetVisible(false);
    TintWheel(kWhite, kTintBackSeconds);
    glow_->Run(engine::FadeOut(kTintBackSeconds));
    for (engine::Sprite* icon : icons_)
        if (icon) icon->Run(engine::FadeOut(kTintBackSeconds));
    PlaySound("collect_reward");
}

void SpinAndWinLayer::PayPrize(Vec2 from) {
    // Both the tap and FinishSpinNow lead here. The flag is set before anything is handed out, so
    // one spin pays once.
    if (prizePaid_) return;
    prizePaid_ = true;
    const wheel::Prize* prize = wheel::GetPrize(slotPrizes_[static_cast<std::size_t>(landedSlot_)]);
    if (!prize) return;
    const std::string icon(prize->collectIcon);
    auto rise = [&](const std::string& text) { Farm().SpawnItemCollect(this, from, text, icon); };
    using enum wheel::Payout;
    // What `amount` means depends on the payout: a count for gold, corn, cards and coins, but the
    // number of the item itself for an ingredient or extra, which is why those show a fixed "+1".
    // For viruses it goes into the farm's production sum, and the result is what is shown and
    // paid.
    switch (prize->payout) {
        case Viruses:
            prizeAmount_ = Farm().GetVirusProductionPerTime(prize->amount, true);
            rise(GameManager::FormatBigNumberTextShortWithPostfix(prizeAmount_, false, true));
            Model().AddViruses(prizeAmount_);
            Farm().OnVirusesChanged();
            break;
        case Gold:
            rise(fmt::format("+{}", prize->amount));
            Model().AddGold(prize->amount, true);
            break;
        case Corn:
            rise(fmt::format("+{}", prize->amount));
            for (int i = 0; i < prize->amount; ++i) Games().AcquireCorn();
            break;
        case Zombox:
            rise("+1");
            Farm().AcquireZombox(true, "spinandwin");
            break;
        case Ingredient:
            rise("+1");
            Games().BuyBrainCocktailIngredient(prize->amount, true);
            break;
        case Extra:
            rise("+1");
            Games().BuyBrainCocktailExtras(prize->amount, true);
            break;
        case AnimalCards:
            rise(fmt::format("+{}", prize->amount));
            Model().AddAnimalCards(prize->amount);
            break;
        case EpicCoins:
            rise(fmt::format("+{}", prize->amount));
            Model().AddEpicCoins(prize->amount);
            break;
    }
}

// --- Buttons, free spins, hints and messages ----------------------------------------------------------------

void SpinAndWinLayer::MenuCallback(engine::Node* item) {
    if (item) {
        switch (item->GetTag()) {
            case kTagClaim:
                ShowVideoAd();
                if (!Model().State().tickets.FirstSpinAndWinDone) LogFirstSpin("yes");
                break;
            case kTagPrize:
                if (state_ == PRIZE_SHOWN) CollectPrize();
                break;
            case MENU_ITEM_CLOSE:
                // spinClaimedThisVisit_ keeps a "no" from being logged after a video was watched
                // in the same showing.
                if (!Model().State().tickets.FirstSpinAndWinDone && !spinClaimedThisVisit_) LogFirstSpin("no");
                break;
            default:
                break;
        }
    }
    OverlayLayer::MenuCallback(item);
}

void SpinAndWinLayer::HandleVideoAdDidHide() {
    OverlayLayer::HandleVideoAdDidHide();
    // The spin is credited when the video has closed, not when the button is tapped. The next free
    // time is set before UpdateFreeSpinInfo, which reads it to choose the panel's side.
    ++Spins();
    Games().SetNextFreeSpinAndWinTime(true, false);
    UpdateSpinsLabel();
    UpdateFreeSpinInfo();
    Farm().SpawnItemCollect(this, claim_->GetPosition(), "+1", "icon_spin.png");
    if (hand_) {
        hand_->StopAllActions();
        hand_->SetVisible(false);
    }
    // The spin is there to be had: the message says so rather than asking for a claim already made.
    ShowMessage("Spin the roulette!");
    ShowHand(kHandSwipe);
    SetPendingAppEvent("VideoAd - claim spin");
    spinClaimedThisVisit_ = true;
    PlaySound("claim_spin");
}

void SpinAndWinLayer::UpdateSpinsLabel() {
    if (!spinsLabel_) return;
    const int spins = Spins();
    spinsLabel_->SetString(spins == 1 ? "1 spin" : fmt::format("{} spins", spins));
}

void SpinAndWinLayer::UpdateFreeSpinInfo() {
    if (!panel_) return;
    const bool due = IsFreeSpinDue();
    trailerLabel_->SetVisible(due);
    freeSpinInLabel_->SetVisible(!due);
    countdownLabel_->SetVisible(!due);
    if (due) {
        // This can be called again while a spin is due. Without the check a second endless pulse
        // would pull at the same scale.
        if (panel_->GetNumberOfRunningActions() == 0)
            panel_->Run(
                engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.3f, 1.05f), engine::ScaleTo(0.3f, 1.0f))));
    } else {
        // The pulse may be cut off anywhere up to 1.05, so the scale is put back by hand.
        panel_->StopAllActions();
        panel_->SetScale(1.0f);
        UpdateFreeSpinTimeLabel();
    }
    UpdateClaimSpinMenuItem();
}

void SpinAndWinLayer::UpdateFreeSpinTimeLabel() {
    if (!countdownLabel_) return;
    const double left = Model().State().timers.NextFreeSpinAndWinTime - Now();
    // An overdue time shows as 0 and a far one as 24 hours at most: 43200 * 1000 * 2 = 86,400,000
    // ms, which fits an int.
    const double ms = std::clamp(left * 1000.0, 0.0, static_cast<double>(kFreeSpinSeconds) * 1000.0 * 2.0);
    const int whole = static_cast<int>(ms);
    countdownClock_.Show(*countdownLabel_, whole / 1000.0, [whole] { return FormatTimeText(whole); });
}

void SpinAndWinLayer::UpdateClaimSpinMenuItem() {
    if (claim_) claim_->SetEnabled(IsFreeSpinDue());
}

void SpinAndWinLayer::ShowHand(int kind) {
    if (!hand_) {
        auto made = engine::Sprite::Create("hand.png");
        made->SetAnchorPoint({0.13f, 0.85f});
        hand_ = made.get();
        AddChild(std::move(made), kZHand);
    }
    const float s = S();
    // The hint before may have been stopped while hidden or half scaled, so visibility and scale
    // are set anew for either kind.
    hand_->SetVisible(true);
    hand_->StopAllActions();
    hand_->SetScale(0.7f);
    if (kind == kHandSwipe) {
        hand_->SetScale(1.0f);
        const Vec2 start = wheel_->GetPosition() + Vec2{360 * s, 200 * s};
        // One round lasts 1.8 s: 0.2 s at rest, a 0.8 s stroke down the wheel's right side, then
        // 0.8 s hidden, so the jump back to the start is not seen.
        hand_->Run(engine::RepeatForever(engine::Sequence(engine::Place(start), engine::Show(), engine::DelayTime(0.2f),
                                                          engine::MoveBy(0.8f, {-100 * s, -500 * s}), engine::Hide(),
                                                          engine::DelayTime(0.8f))));
    } else if (kind == kHandClaim) {
        hand_->SetPosition(claim_->GetPosition() + Vec2{100 * s, -10 * s});
        hand_->Run(engine::RepeatForever(
            engine::Sequence(engine::ScaleTo(0.1f, 0.6f), engine::ScaleTo(0.2f, 0.7f), engine::DelayTime(0.5f))));
    }
}

void SpinAndWinLayer::ShowMessage(const std::string& text) {
    if (!message_) return;
    message_->SetString(text);
    message_->SetVisible(true);
    // Starts past the right edge by the text's own scaled width, so the slide begins out of sight.
    // Stopping the previous slide keeps two moves from pulling at one label; the height from
    // BuildScreen is kept.
    message_->SetPositionX(Window().width + message_->GetContentSize().width * message_->GetScaleX());
    message_->StopAllActions();
    message_->Run(engine::EaseElasticOut(
        engine::MoveTo(1.1f, {Window().width / 2 + 600 * S(), message_->GetPosition().y}), 0.3f));
}
