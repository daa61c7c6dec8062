/*
 * Runs an animated visitor made of body, head and eyes sprites, with a fourth sprite that plays a
 * looping dance in their place. Setup has to come before the calls that touch the sprites. After
 * it, Spawn, StartDancing, StopDancing, Hide and Leave set the state, and update acts on it,
 * making one change itself: Appearing to Idle. Head and eyes are siblings of the body, not its
 * children, so their places are worked out again in every update. The stack runs beside the state:
 * StartDancing clears it, StopDancing keeps it and OnCollectViruses pays it out.
 */
#include "farm/belly_dancer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "model/state/archive.h"

namespace {

using engine::Vec2;

// The body and the dance sprite share this anchor, so one can replace the other on the same spot;
// y 0 keeps the bottom edge still while the body squashes.
constexpr Vec2 kBodyAnchor{0.59f, 0.0f};
constexpr Vec2 kHeadAnchor{0.55f, 0.31f};
constexpr float kHeadOffsetX = -19.0f;
constexpr Vec2 kEyesOffset{-2.0f, 46.0f};
// The head lies behind the body and the eyes in front of both; the dance sprite takes the body's
// layer.
constexpr int kHeadZ = 25;
constexpr int kBodyZ = 26;
constexpr int kEyesZ = 27;

constexpr int kDanceFrames = 12;
constexpr float kDanceFrameSeconds = 0.09f;
constexpr float kAppearSeconds = 0.4f;
constexpr float kIdleHalfPeriod = 0.5f;
constexpr float kIdleSquash = 0.95f;
constexpr float kIdleHeadSwing = 1.0f;
constexpr float kBlinkClosedSeconds = 0.1f;
constexpr int kVoiceVariants = 7;
constexpr int kRoseVariants = 7;
constexpr int kDanceStartVariants = 3;
constexpr std::size_t kMaxStackDigits = 2047;

float BlinkInterval() { return static_cast<float>(engine::Random::Between(2.0, 0.5)); }
float VoiceInterval() { return static_cast<float>(engine::Random::Between(30.0, 10.0)); }
float WhistleInterval() { return static_cast<float>(engine::Random::Between(5.0, 4.0)); }
float RoseReplyDelay() { return static_cast<float>(engine::Random::Between(2.5, 0.5)); }

// Pads to two digits: 9 gives bellydancer_dance09.png, 10 gives bellydancer_dance10.png.
std::string DanceFrame(int frame) {
    char name[40];
    std::snprintf(name, sizeof name, frame <= 9 ? "bellydancer_dance0%i.png" : "bellydancer_dance%i.png", frame);
    return name;
}

}  // namespace

BellyDancer::~BellyDancer() = default;

bool BellyDancer::init() {
    state_ = BellyDancerState::Hidden;
    stack_ = engine::BigNumber(0);
    voiceCountdown_ = 0.0f;
    roseReplyCountdown_ = 0.0f;
    lastVoice_ = 0.0;
    danceAudio_ = -1;
    return true;
}

void BellyDancer::Setup(VisitorHooks hooks) {
    hooks_ = std::move(hooks);
    auto body = engine::Sprite::Create("bellydancer_body.png");
    body->SetAnchorPoint(kBodyAnchor);
    body->SetVisible(false);
    body_ = Add(body, kBodyZ);
    auto head = engine::Sprite::Create("bellydancer_head.png");
    head->SetAnchorPoint(kHeadAnchor);
    head->SetVisible(false);
    head_ = Add(head, kHeadZ);
    auto eyes = engine::Sprite::Create("bellydancer_eyes.png");
    eyes->SetPosition(hooks_.Units(kEyesOffset));
    eyes->SetVisible(false);
    eyes_ = Add(eyes, kEyesZ);
    // The body is anchored at its bottom edge, so its full height puts the head's anchor level
    // with its top.
    headOffset_ = {hooks_.Units(kHeadOffsetX), body_->GetContentSize().height};
    eyesOffset_ = hooks_.Units(kEyesOffset);

    auto dance = std::make_shared<engine::Sprite>();
    dance->SetAnchorPoint(kBodyAnchor);
    dance->SetVisible(false);
    dance_ = Add(dance, kBodyZ);
    // Built once and kept, since StartDancing runs this same action for each dance.
    engine::Animation animation;
    for (int frame = 1; frame <= kDanceFrames; ++frame) animation.pictures.push_back(DanceFrame(frame));
    animation.delayPerFrame = kDanceFrameSeconds;
    danceAction_ = engine::RepeatForever(engine::Animate(std::move(animation)));
    ScheduleUpdate();
}

// Follows the body's squash: with a body 200 high and a y scale of 0.95, the head sits at 190.
Vec2 BellyDancer::GetHeadDeltaPos() const {
    return {headOffset_.x * body_->GetScaleX(), headOffset_.y * body_->GetScaleY()};
}

// The eyes' offset is scaled and turned with the head before the head's own place is added, so
// they stay on the face as it swings.
Vec2 BellyDancer::GetEyesDeltaPos() const {
    const Vec2 scaled{eyesOffset_.x * head_->GetScaleX(), eyesOffset_.y * head_->GetScaleY()};
    // The engine turns clockwise for a positive rotation.
    const float radians = -head_->GetRotation() * 3.14159265f / 180.0f;
    return GetHeadDeltaPos() + scaled.Rotated(radians);
}

void BellyDancer::UpdateBodyParts() {
    head_->SetPosition(GetHeadDeltaPos());
    eyes_->SetPosition(GetEyesDeltaPos());
}

void BellyDancer::update(float dt) {
    if (!body_) return;
    UpdateBodyParts();
    switch (state_) {
        case BellyDancerState::Appearing:
            // Spawn's action on the body doubles as the timer: when none is left running, she has
            // finished growing.
            if (body_->GetNumberOfRunningActions() == 0) {
                state_ = BellyDancerState::Idle;
                StartIdleLoops();
            }
            break;
        case BellyDancerState::Idle:
            Blink(dt);
            Murmur(dt);
            break;
        case BellyDancerState::Dancing:
            whistleCountdown_ -= dt;
            if (whistleCountdown_ <= 0.0f) {
                whistleCountdown_ = WhistleInterval();
                hooks_.PlayAudio("whistle");
            }
            break;
        case BellyDancerState::Hidden:
            break;
    }
    // Outside the switch, so a pending reply counts down whatever her state. Giving it also draws
    // a new voice interval, which keeps a murmur from following at once.
    if (roseReplyCountdown_ > 0.0f) {
        roseReplyCountdown_ -= dt;
        if (roseReplyCountdown_ <= 0.0f) {
            roseReplyCountdown_ = 0.0f;
            voiceCountdown_ = VoiceInterval();
            hooks_.PlayRandomAudio("girl_rose", kRoseVariants);
        }
    }
}

// These loops never end by themselves. StartDancing only hides the figure and leaves them running,
// which is why StopDancing can go back to Idle without starting them again.
void BellyDancer::StartIdleLoops() {
    body_->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(kIdleHalfPeriod, 1.0f, kIdleSquash),
                                                      engine::ScaleTo(kIdleHalfPeriod, 1.0f, 1.0f))));
    head_->Run(engine::RepeatForever(engine::Sequence(engine::RotateTo(kIdleHalfPeriod, kIdleHeadSwing),
                                                      engine::RotateTo(kIdleHalfPeriod, -kIdleHeadSwing))));
}

// A positive countdown means the eyes are open; once it runs out, eyesClosedTime_ measures the
// closed phase until a new countdown opens them.
void BellyDancer::Blink(float dt) {
    if (blinkCountdown_ > 0.0f) {
        blinkCountdown_ -= dt;
        if (blinkCountdown_ <= 0.0f) {
            eyesClosedTime_ = 0.0f;
            eyes_->SetPicture("bellydancer_eyes_blink.png");
        }
        return;
    }
    eyesClosedTime_ += dt;
    if (eyesClosedTime_ >= kBlinkClosedSeconds) {
        blinkCountdown_ = BlinkInterval();
        eyes_->SetPicture("bellydancer_eyes.png");
    }
}

void BellyDancer::Murmur(float dt) {
    if (voiceCountdown_ > 0.0f) voiceCountdown_ -= dt;
    if (voiceCountdown_ > 0.0f) return;
    voiceCountdown_ = VoiceInterval();
    // OnRoseOffer measures her silence from this moment.
    lastVoice_ = hooks_.Now();
    hooks_.PlayRandomAudio("girl_voice", kVoiceVariants);
}

void BellyDancer::ShowFigure(bool shown) {
    body_->SetVisible(shown);
    head_->SetVisible(shown);
    eyes_->SetVisible(shown);
}

void BellyDancer::Spawn() {
    ShowFigure(true);
    // Only the height starts at 0, so she grows upward; the easing overshoots full size a little
    // before it settles.
    for (engine::Sprite* part : {body_, head_, eyes_}) {
        part->StopAllActions();
        part->SetScaleY(0.0f);
        part->Run(engine::EaseBackOut(engine::ScaleTo(kAppearSeconds, 1.0f)));
    }
    state_ = BellyDancerState::Appearing;
    blinkCountdown_ = BlinkInterval();
    eyesClosedTime_ = 0.0f;
    // Her first line comes 15 to 20 s after she shows up.
    voiceCountdown_ = VoiceInterval() * 0.5f;
}

void BellyDancer::Hide() {
    state_ = BellyDancerState::Hidden;
    ShowFigure(false);
    body_->StopAllActions();
    head_->StopAllActions();
}

// Anything still on the stack is dropped here, so it has to be collected before the next dance.
void BellyDancer::StartDancing() {
    state_ = BellyDancerState::Dancing;
    stack_ = engine::BigNumber(0);
    whistleCountdown_ = WhistleInterval();
    ShowFigure(false);
    dance_->SetVisible(true);
    dance_->StopAllActions();
    dance_->Run(danceAction_);
    danceAudio_ = hooks_.PlayLoop("bellydance");
    hooks_.PlayRandomAudio("girl_dance_start", kDanceStartVariants);
}

// The stack is left alone, and while it holds anything CanActivate stays false.
void BellyDancer::StopDancing() {
    state_ = BellyDancerState::Idle;
    ShowFigure(true);
    dance_->SetVisible(false);
    dance_->StopAllActions();
    hooks_.StopLoop(danceAudio_);
    danceAudio_ = -1;
    hooks_.PlayAudio("girl_dance_end");
}

void BellyDancer::Leave() {
    dance_->SetVisible(false);
    dance_->StopAllActions();
    // She may leave without having danced, and then there is no loop to stop.
    if (danceAudio_ != -1) hooks_.StopLoop(danceAudio_);
    danceAudio_ = -1;
    Hide();
    stack_ = engine::BigNumber(0);
}

void BellyDancer::OnCollectViruses() {
    // Copied and cleared before the hook runs, so code reached from AddViruses finds the stack
    // already empty.
    const engine::BigNumber paid = stack_;
    stack_ = engine::BigNumber(0);
    hooks_.AddViruses(paid);
}

// With her last line at 100 s, an offer at 104 s is ignored and one at 106 s is answered. Another
// offer while a reply is pending draws a new delay, so there is still one reply.
void BellyDancer::OnRoseOffer() {
    if (hooks_.Now() - lastVoice_ > kRoseQuietSeconds) roseReplyCountdown_ = RoseReplyDelay();
}

bool BellyDancer::IsPointInside(Vec2 point) const {
    return IsPointOnVisiblePart(point, *this, body_) || IsPointOnVisiblePart(point, *this, head_);
}

// The number is read as text so that a bad value can be told from a real 0. Text over 2047
// characters is not parsed at all: ok stays false and the stack starts from 0.
void BellyDancer::LoadState(SaveStore& store) {
    std::string text;
    Archive archive = Archive::Loading(store);
    archive.Field(kStackKey, text, "0");
    bool ok = false;
    engine::BigNumber stack =
        text.size() <= kMaxStackDigits ? engine::BigNumber::FromString(text, &ok) : engine::BigNumber(0);
    if (!ok) {
        engine::Log("belly dancer: stored stack \"%.40s\" unreadable, starting from 0", text.c_str());
        stack = engine::BigNumber(0);
    }
    stack_ = stack;
}

void BellyDancer::SaveState(SaveStore& store) const {
    Archive archive = Archive::Saving(store);
    // stack_ is const inside this method; the copy gives Field a value it may take by plain
    // reference.
    engine::BigNumber stack = stack_;
    archive.Field(kStackKey, stack);
}
