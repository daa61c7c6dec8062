/*
 * Runs the pen's pet as a small state machine: Setup puts it on the ground, a launch sends it
 * flying, and landing or Cleanup makes it inactive. Feeding fills a bar, and a full bar raises the
 * fed level, which is capped by the pet's rank. The update call drives breathing, blinking, the
 * bar's pulse and the flight, then places face and tail to match the body. Rank, score, growth and
 * landing go through hooks_, which may be null; the pet then cannot be fed and lands at height 0.
 */
#include "features/pets/pet.h"

#include <algorithm>
#include <cmath>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "features/feeding/ham.h"

namespace {

// Picture and sound names for one kind, with the places of eyes, mouth and tail. The places are
// unscaled units from the middle of the feet, where the body is anchored; Setup multiplies them by
// S().
struct PetLook {
    const char* base;
    const char* voice;
    const char* catapult;
    const char* death;
    engine::Vec2 eyes;
    engine::Vec2 mouth;
    engine::Vec2 tail;
    bool hasTail;
};

// By PetKind. The goat has no catapult cry of its own.
constexpr std::array<PetLook, kPetKinds> kLooks{{
    {"pet_chicken", "chicken_voice", "chicken_catapult", "chicken_death", {39, 62}, {56, 40}, {-72, 47}, true},
    {"pet_cow", "cow_voice", "cow_catapult", "cow_death", {39, 62}, {48, 32}, {-72, 47}, true},
    {"pet_pig", "pig_voice", "pig_catapult", "pig_death", {39, 62}, {54, 34}, {-72, 36}, true},
    {"pet_goat", "goat_voice", "goat_death", "goat_death", {39, 62}, {50, 22}, {-72, 36}, true},
    {"pet_duck", "duck_voice", "duck_catapult", "duck_death", {39, 62}, {62, 30}, {-80, 36}, true},
    {"pet_sheep", "sheep_voice", "sheep_catapult", "sheep_death", {39, 62}, {50, 36}, {0, 0}, false},
}};

constexpr float kBarWidth = 126.0f;
// Added to the width of the black back: 134 by 18 behind a fill of 126 by 10 leaves a rim of 4
// units on each side.
constexpr float kBarBorder = 8.0f;
constexpr float kBarHeight = 18.0f;
constexpr float kFillHeight = 10.0f;
constexpr float kBarY = -18.0f;
constexpr engine::Color3B kFillColor{154, 209, 75};
constexpr engine::Vec2 kPipSize{16.0f, 10.0f};
constexpr float kFirstPipX = -55.0f;
constexpr float kPipStep = 22.0f;
constexpr float kPipY = -38.0f;
constexpr engine::Color3B kReachedPip{186, 186, 186};
constexpr engine::Color3B kReachablePip{66, 66, 66};
constexpr engine::Vec2 kBonusLabel{0.0f, 12.0f};
constexpr engine::Color3B kBonusColor{164, 255, 46};
constexpr float kBonusScale = 0.5f;
constexpr float kBonusPopScale = 0.75f;

constexpr float kBlinkEvery = 1.8f;
constexpr float kBlinkSpread = 0.4f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kBreathLow = 0.94f;
// On reaching the low point the breath jumps straight to this value and rises from there.
constexpr float kBreathTurn = 0.96f;
constexpr float kPulseLow = 0.7f;
constexpr float kPulseSpeed = 1.5f;
// Also used as the gravity in Fly, so the climb lasts about one second on any screen shape.
constexpr float kLaunchSpeed = 2300.0f;
constexpr float kLaunchTiltMin = 8.0f;
constexpr float kLaunchTiltSpread = 4.0f;
constexpr float kSpinMin = 180.0f;
constexpr float kSpinSpread = 180.0f;
constexpr int kFeedScore = 10;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float R() { return static_cast<float>(engine::Random::Unit()); }

// Makes a coloured rectangle by tinting a plain texture and setting its size through the texture
// rectangle. It stays hidden until Setup shows it.
engine::Sprite* AddBlock(engine::Node& parent, engine::Color3B colour, engine::Vec2 size, engine::Vec2 position,
                         int z) {
    auto sprite = engine::Sprite::Create("empty_texture.png");
    sprite->SetColor(colour);
    sprite->SetTextureRect({{0.0f, 0.0f}, {size.x * S(), size.y * S()}});
    sprite->SetPosition(position * S());
    sprite->SetVisible(false);
    return parent.Add(std::move(sprite), z);
}

// Stops running actions first, so a second pop starts cleanly from its own scale and does not
// compete with the one before. A missing part is skipped.
void Pop(engine::Sprite* part, float from, float seconds) {
    if (!part) return;
    part->StopAllActions();
    part->SetScale(from);
    part->Run(engine::EaseBackOut(engine::ScaleTo(seconds, 1.0f)));
}

// A grown pet's face moves forward, and its tail back, by these many units for each step of scale.
constexpr float kFaceGrowth = 26.0f * 2.0f;
constexpr float kTailGrowth = 30.0f * 2.0f;

}  // namespace

bool Pet::init() {
    if (!Node::init()) return false;
    barBack_ = AddBlock(*this, engine::Color3B::Black(), {kBarWidth + kBarBorder, kBarHeight}, {0.0f, kBarY}, 55);
    barFill_ = AddBlock(*this, kFillColor, {kBarWidth, kFillHeight}, {-kBarWidth / 2.0f, kBarY}, 56);
    // Anchored at its left edge, so a change of width moves only the right end.
    barFill_->SetAnchorPoint({0.0f, 0.5f});
    for (int i = 0; i < PetItem::kTopFedLevel; ++i)
        pips_[static_cast<std::size_t>(i)] = AddBlock(*this, engine::Color3B::Black(), kPipSize,
                                                      {kFirstPipX + kPipStep * static_cast<float>(i), kPipY}, 55);
    auto label = engine::Label::CreateWithBMFont("+0%", "font_outlined.fnt");
    label->SetAnchorPoint({0.0f, 0.5f});
    label->SetPosition(kBonusLabel * S());
    label->SetScale(kBonusScale);
    label->SetColor(kBonusColor);
    label->SetVisible(false);
    bonusLabel_ = Add(std::move(label), 66);
    aspect_ = HamAspectFactor();
    return true;
}

std::string Pet::GetBaseSpriteName() const { return kLooks[static_cast<std::size_t>(kind_)].base; }

// Rank 0 allows one level and rank 4 allows five. An unowned pet, or one without hooks, has rank
// -1 and so a limit of 0.
int Pet::GetFedMaxLevel() const { return (hooks_ ? hooks_->GetPetRank(kind_) : -1) + 1; }

bool Pet::CanFeed() const { return fedLevel_ < GetFedMaxLevel(); }

// With rank 2 and fed level 1, pip 0 is reached, pips 1 and 2 are reachable and the rest are
// black. That agrees with a limit of rank + 1 = 3 levels.
void Pet::TintPips() {
    const int rank = hooks_ ? hooks_->GetPetRank(kind_) : -1;
    for (int i = 0; i < PetItem::kTopFedLevel; ++i) {
        pips_[static_cast<std::size_t>(i)]->SetColor(i < fedLevel_ ? kReachedPip
                                                     : i <= rank   ? kReachablePip
                                                                   : engine::Color3B::Black());
    }
}

void Pet::Setup(int kind, int fedLevel, int feedProgress) {
    state_ = PetState::OnGround;
    // The kind indexes kLooks without a further check, so it is forced into range here.
    kind_ = std::clamp(kind, 0, kPetKinds - 1);
    fedLevel_ = std::max(fedLevel, 0);
    feedProgress_ = std::max(feedProgress, 0);
    launchRequested_ = false;
    barBack_->SetVisible(true);
    barFill_->SetVisible(true);
    // PulseBar may have left the fill partly faded.
    barFill_->SetOpacity(255);
    bonusLabel_->SetVisible(false);
    for (engine::Sprite* pip : pips_) pip->SetVisible(true);
    // Needs kind_ and fedLevel_, so it comes after they are set.
    TintPips();

    // Setup may run on a pet that already has parts; without this they would pile up.
    RemoveParts();
    const PetLook& look = kLooks[static_cast<std::size_t>(kind_)];
    const std::string base = look.base;
    auto body = engine::Sprite::Create(base + "_body.png");
    body->SetAnchorPoint({0.5f, 0.0f});
    // The z values put the tail at 62 behind the body, the eyes and mouth at 64 and 65 in front of
    // it, and the bonus label above them at 66.
    body_ = Add(std::move(body), 63);
    eyes_ = Add(engine::Sprite::Create(base + "_eyes.png"), 64);
    mouth_ = Add(engine::Sprite::Create(base + "_mouth.png"), 65);
    if (look.hasTail) {
        auto tail = engine::Sprite::Create(base + "_tail.png");
        tail->SetAnchorPoint({1.0f, 0.5f});
        tail_ = Add(std::move(tail), 62);
    }
    eyesOffset_ = look.eyes * S();
    mouthOffset_ = look.mouth * S();
    tailOffset_ = look.tail * S();

    blinkTimer_ = kBlinkEvery + kBlinkSpread * R();
    blinkElapsed_ = 0.0f;
    breathScale_ = 1.0f;
    breathDirection_ = pulseDirection_ = -1.0f;
    UpdateFedBar();
    // Places the parts at once, so they do not sit at the origin until the first update.
    UpdateBodyParts();
    // A flight leaves the pet turned.
    SetRotation(0.0f);
    ScheduleUpdate();
}

void Pet::RemoveParts() {
    for (engine::Sprite* part : {body_, eyes_, mouth_, tail_})
        if (part) part->RemoveFromParent();
    // The pointers are cleared because other methods take a null part to mean that there is
    // nothing to draw or animate.
    body_ = eyes_ = mouth_ = tail_ = nullptr;
}

void Pet::Cleanup() {
    UnscheduleUpdate();
    HideFeedProgress();
    bonusLabel_->SetVisible(false);
    RemoveParts();
    state_ = PetState::Inactive;
}

void Pet::UpdateFedBar() {
    // The limit is tested first: a finished level resets the progress to 0, so a pet at its limit
    // would otherwise show an empty bar. Below the limit the width is rounded down to whole units.
    const float width =
        fedLevel_ >= GetFedMaxLevel()
            ? kBarWidth
            : std::floor(static_cast<float>(feedProgress_) / static_cast<float>(GetFeedMaxCount()) * kBarWidth);
    barFill_->SetTextureRect({{0.0f, 0.0f}, {width * S(), kFillHeight * S()}});
}

void Pet::UpdateBodyParts() {
    if (!body_) return;
    const float s = GetBodyScale();
    const float b = breathScale_;
    // A running action owns the body's scale. Writing it here would wipe out the squash of a
    // feeding or a tap.
    if (body_->GetNumberOfRunningActions() == 0) {
        body_->SetScaleX(s);
        body_->SetScaleY(b * s);
    }
    eyes_->SetPosition(GetEyesDeltaPos());
    mouth_->SetPosition(GetMouthDeltaPos());
    if (tail_) tail_->SetPosition(GetTailDeltaPos());
}

engine::Vec2 Pet::GetEyesDeltaPos() const {
    // A body scale of 1.5 moves the face forward by 52 * 0.5 = 26 units; a scale of 1 or less
    // moves it not at all. The height follows the breath.
    const float forward = std::max(kFaceGrowth * (GetBodyScale() - 1.0f), 0.0f) * S();
    return {eyesOffset_.x + forward, eyesOffset_.y * breathScale_};
}

engine::Vec2 Pet::GetMouthDeltaPos() const {
    const float forward = std::max(kFaceGrowth * (GetBodyScale() - 1.0f), 0.0f) * S();
    return {mouthOffset_.x + forward, mouthOffset_.y * breathScale_};
}

engine::Vec2 Pet::GetTailDeltaPos() const {
    const float back = std::max(kTailGrowth * (GetBodyScale() - 1.0f), 0.0f) * S();
    return {tailOffset_.x - back, tailOffset_.y * breathScale_};
}

void Pet::Feed() {
    if (!CanFeed()) return;
    // Tested before the count goes up: level 0 ends with the 10th feeding, when progress is 9, and
    // level 1 with the 15th, when it is 14.
    const bool levelDone = feedProgress_ == fedLevel_ * 5 + 9;
    ++feedProgress_;
    if (levelDone) {
        feedProgress_ = 0;
        ++fedLevel_;
        // The new level can exceed the number of pips, so the index is checked.
        if (fedLevel_ - 1 < PetItem::kTopFedLevel)
            pips_[static_cast<std::size_t>(fedLevel_ - 1)]->SetColor(kReachedPip);
        // The label is refreshed only while it is showing; OnGameModeChanged writes the text anew
        // whenever it brings the label up.
        if (bonusLabel_->IsVisible()) {
            bonusLabel_->SetString("+" + std::to_string(static_cast<int>(GetCellBonusInPct())) + "%");
            bonusLabel_->SetScale(kBonusPopScale);
            bonusLabel_->Run(engine::ScaleTo(0.4f, kBonusScale));
        }
        if (hooks_) hooks_->OnPetGrow();
    }
    if (hooks_) hooks_->AddScore(kFeedScore);
    // Breathing starts over from full height, the height at which the stretch below ends.
    breathScale_ = 1.0f;
    breathDirection_ = -1.0f;
    Pop(eyes_, 1.3f, 0.5f);
    Pop(mouth_, 1.3f, 0.5f);
    if (body_) {
        const float s = GetBodyScale();
        body_->StopAllActions();
        body_->SetScaleX(s);
        // The stretch weakens as the pet grows: 1.35 times the height at level 0, 1.10 at level 5.
        body_->SetScaleY((1.35f - 0.05f * static_cast<float>(fedLevel_)) * s);
        body_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, s, s)));
    }
    blinkTimer_ = kBlinkEvery + kBlinkSpread * R();
    // Feeding may interrupt a blink. The timer has just been restarted, so without this the eyes
    // would stay shut until the next blink ended.
    if (eyes_) eyes_->SetPicture(GetBaseSpriteName() + "_eyes.png");
    UpdateFedBar();
    PlaySound("pet_eat");
}

// Each level reached adds 100 times its number and each feeding towards the next adds 10. Level 2
// with progress 3 gives 100 + 200 + 30 = 330.
float Pet::GetCellBonusInPct() const {
    float bonus = 0.0f;
    for (int level = 1; level <= fedLevel_; ++level) bonus += 100.0f * static_cast<float>(level);
    return bonus + 10.0f * static_cast<float>(feedProgress_);
}

// Only asks for the launch. The pet squashes first, and update sends it off once that action has
// ended.
void Pet::FeedZombies() {
    launchRequested_ = true;
    RunTapAction();
    PlaySound(kLooks[static_cast<std::size_t>(kind_)].catapult);
}

void Pet::RunTapAction() {
    if (!body_) return;
    Pop(eyes_, 0.5f, 0.2f);
    Pop(mouth_, 0.5f, 0.2f);
    const float s = GetBodyScale();
    body_->StopAllActions();
    body_->SetScaleX(s);
    body_->SetScaleY(breathScale_ * s * 0.5f);
    // Springs back to the current breath height, so there is no jump when breathing resumes.
    body_->Run(engine::EaseBackOut(engine::ScaleTo(0.2f, s, breathScale_ * s)));
}

// Mode 2 shows the bonus of a pet on the ground and mode 0 hides it; other modes leave the label
// as it is.
void Pet::OnGameModeChanged(int mode) {
    constexpr int kNormalMode = 0;
    constexpr int kExtractMode = 2;
    if (mode == kExtractMode) {
        bonusLabel_->SetString("+" + std::to_string(static_cast<int>(GetCellBonusInPct())) + "%");
        bonusLabel_->SetVisible(state_ == PetState::OnGround);
    } else if (mode == kNormalMode) {
        bonusLabel_->SetVisible(false);
    }
}

void Pet::OnRankUp() {
    // A rank bought opens a new pip, and a bar that was pulsing at the top is full and still again.
    TintPips();
    barFill_->SetOpacity(255);
    pulseDirection_ = -1.0f;
    UpdateFedBar();
}

bool Pet::IsPointInside(engine::Vec2 point) const {
    return body_ && Manager().IsPointInSprite(point, body_, true, true);
}

void Pet::HideFeedProgress() {
    barBack_->SetVisible(false);
    barFill_->SetVisible(false);
    HideFedLevel();
}

void Pet::HideFedLevel() {
    for (engine::Sprite* pip : pips_) pip->SetVisible(false);
}

void Pet::PlayVoiceSound() const { PlaySound(kLooks[static_cast<std::size_t>(kind_)].voice); }

void Pet::PlayDeathSound() const {
    PlaySound("pet_death");
    PlaySound(kLooks[static_cast<std::size_t>(kind_)].death);
}

void Pet::update(float dt) {
    if (state_ == PetState::OnGround) {
        Breathe(dt);
        Blink(dt);
        if (fedLevel_ >= GetFedMaxLevel()) PulseBar(dt);
        // Fly starts with the next update, since the branch for this one was chosen before the
        // state changed.
        if (launchRequested_ && body_ && body_->GetNumberOfRunningActions() == 0) Launch();
    } else if (state_ == PetState::Flying) {
        Fly(dt);
    }
    UpdateBodyParts();
}

void Pet::Breathe(float dt) {
    // The breath stands still while an action runs, because a tap's action is heading for the
    // height it had at the start.
    if (!body_ || body_->GetNumberOfRunningActions() > 0) return;
    // Bigger pets breathe more slowly: 0.15 per second at level 0, 0.05 at level 5.
    breathScale_ += breathDirection_ * dt * (0.15f - 0.02f * static_cast<float>(fedLevel_));
    if (breathDirection_ > 0.0f && breathScale_ >= 1.0f) {
        breathScale_ = 1.0f;
        breathDirection_ = -1.0f;
    } else if (breathDirection_ < 0.0f && breathScale_ <= kBreathLow) {
        breathScale_ = kBreathTurn;
        breathDirection_ = 1.0f;
    }
}

void Pet::Blink(float dt) {
    if (!eyes_) return;
    // A positive timer means open eyes and a wait for the next blink. Once it runs out, the shut
    // eyes are timed by blinkElapsed_ until the timer is set again.
    if (blinkTimer_ > 0.0f) {
        blinkTimer_ -= dt;
        if (blinkTimer_ <= 0.0f) {
            blinkElapsed_ = 0.0f;
            eyes_->SetPicture(GetBaseSpriteName() + "_eyes_blink.png");
        }
        return;
    }
    blinkElapsed_ += dt;
    if (blinkElapsed_ >= kBlinkSeconds) {
        blinkTimer_ = kBlinkEvery + kBlinkSpread * R();
        eyes_->SetPicture(GetBaseSpriteName() + "_eyes.png");
    }
}

void Pet::PulseBar(float dt) {
    // The opacity swings between 0.7 and 1 at 1.5 per second, about 0.2 seconds each way.
    float o = static_cast<float>(barFill_->GetOpacity()) / 255.0f + pulseDirection_ * dt * kPulseSpeed;
    if (pulseDirection_ > 0.0f && o >= 1.0f) {
        o = 1.0f;
        pulseDirection_ = -1.0f;
    } else if (pulseDirection_ < 0.0f && o <= kPulseLow) {
        o = kPulseLow;
        pulseDirection_ = 1.0f;
    }
    barFill_->SetOpacity(static_cast<std::uint8_t>(std::clamp(o, 0.0f, 1.0f) * 255.0f));
}

void Pet::Launch() {
    state_ = PetState::Flying;
    launchRequested_ = false;
    HideFeedProgress();
    bonusLabel_->SetVisible(false);
    // Blink does not run during the flight, so eyes caught shut would stay shut.
    if (eyes_) eyes_->SetPicture(GetBaseSpriteName() + "_eyes.png");
    const float tilt = (kLaunchTiltMin + kLaunchTiltSpread * R()) * kDegreesToRadians;
    // Clockwise from straight up: a little to the right.
    velocity_ = engine::Vec2{std::sin(tilt), std::cos(tilt)} * (kLaunchSpeed * aspect_);
    spin_ = kSpinMin + kSpinSpread * R();
    PlaySound("pet_catapult");
}

void Pet::Fly(float dt) {
    velocity_.y -= kLaunchSpeed * aspect_ * dt;
    const engine::Vec2 next = GetPosition() + velocity_ * dt;
    // Landing counts only on the way down, so a pet that starts at or below the landing height can
    // still take off.
    if (velocity_.y < 0.0f && next.y <= (hooks_ ? hooks_->GetLandingHeight() : 0.0f)) {
        if (hooks_) hooks_->OnFeedZombiesWithPet();
        // Stops the flight, while the body parts stay until Cleanup or the next Setup removes
        // them.
        state_ = PetState::Inactive;
        PlayDeathSound();
        return;
    }
    SetPosition(next);
    SetRotation(GetRotation() + spin_ * dt);
}
