/*
 * Runs the popcorn stand on the farm as a small state machine driven by update. Setup creates the
 * hidden parts, Spawn pops the stand in, and when that animation ends the stand either starts
 * serving or goes idle, as the hooks tell. While serving it wobbles, shows the remaining time and
 * asks the hooks for kernels; while idle it hops now and then. The number of actions running on
 * the top piece tells update when one animation is over and the next may start.
 */
#include "features/popcorn/popcorn_stand.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/side_features.h"

namespace {

constexpr engine::Vec2 kTopAnchor{0.45f, 0.07f};
constexpr engine::Vec2 kTopPosition{-14.0f, 118.0f};
constexpr float kTopLowered = 112.0f;
constexpr float kTopJump = 140.0f;
constexpr float kBaseBackX = -44.0f;
constexpr float kBaseFrontX = -68.0f;
constexpr engine::Vec2 kTimerPosition{-36.0f, 370.0f};
constexpr float kBadgeAboveTimer = 60.0f;
constexpr float kTimerScale = 0.4f;
constexpr float kBadgeScale = 0.9f;
constexpr engine::Color3B kBadgeColor{255, 150, 0};
constexpr float kPopInSeconds = 1.1f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kBadgeGrowSeconds = 0.4f;
constexpr float kWobbleSeconds = 0.5f;
constexpr float kBaseSquash = 0.95f;
constexpr float kJumpSquash = 0.8f;
constexpr float kRestBeforeJump = 1.0f;
// Kernels fly every 0.4 to 0.9 s.
constexpr float kKernelEvery = 0.4f;
constexpr float kKernelSpread = 0.5f;

float R() { return static_cast<float>(engine::Random::Unit()); }

// Takes the position in unscaled units and multiplies it by S(). The parent owns the sprite, so
// the returned pointer is only for use while the sprite stays in the tree.
engine::Sprite* AddSprite(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position, int z) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetAnchorPoint(anchor);
    sprite->SetPosition(position * S());
    sprite->SetVisible(false);
    return parent.Add(std::move(sprite), z);
}

// Unlike AddSprite, this takes a position that is already scaled, as the callers derive it from
// the placed timer plate.
engine::Label* AddLabel(engine::Node& parent, const char* text, const char* font, engine::Vec2 position, float scale,
                        engine::Color3B color, int z) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetPosition(position);
    label->SetScale(scale);
    label->SetColor(color);
    label->SetVisible(false);
    return parent.Add(std::move(label), z);
}

// The target scale is passed in because the parts rest at different sizes: the plate at 1, the
// timer text at 0.4, the badge at 0.9. Old actions are stopped first so that they don't pull at
// the scale as well.
void GrowIn(engine::Node* node, float scale) {
    node->StopAllActions();
    node->SetVisible(true);
    node->SetScale(0.0f);
    node->Run(engine::EaseBackOut(engine::ScaleTo(kBadgeGrowSeconds, scale)));
}

}  // namespace

bool PopcornStand::init() {
    if (!Node::init()) return false;
    state_ = PopcornStandState::NotPlaced;
    kernelCountdown_ = 0.0f;
    return true;
}

// Must run before any state change, since those use the sprites without a null check. The z values
// put the top (42) between the back (41) and the front (43) of the base, with the timer plate and
// texts above them.
void PopcornStand::Setup(PopcornStandHooks* hooks) {
    hooks_ = hooks;
    top_ = AddSprite(*this, "popcorn_stand_main.png", kTopAnchor, kTopPosition, 42);
    baseBack_ = AddSprite(*this, "popcorn_stand_base_back.png", {0.5f, 0.0f}, {kBaseBackX, 0.0f}, 41);
    baseFront_ = AddSprite(*this, "popcorn_stand_base_front.png", {0.5f, 0.0f}, {kBaseFrontX, 0.0f}, 43);
    timerPlate_ = AddSprite(*this, "timer_label.png", {0.5f, 0.5f}, kTimerPosition, 44);
    timerLabel_ =
        AddLabel(*this, "00:00:00", "font.fnt", timerPlate_->GetPosition(), kTimerScale, engine::Color3B::Black(), 45);
    badge_ =
        AddLabel(*this, "X4", "font_outlined.fnt",
                 timerPlate_->GetPosition() + engine::Vec2{0.0f, kBadgeAboveTimer * S()}, kBadgeScale, kBadgeColor, 45);
    // Updates start only now, when all the parts exist.
    ScheduleUpdate();
}

void PopcornStand::Spawn() {
    top_->StopAllActions();
    top_->SetVisible(true);
    top_->SetScale(0.0f);
    // The top may have been stopped in the middle of a move, so it is put back to its resting
    // place before it grows.
    top_->SetPosition(kTopPosition * S());
    top_->Run(engine::EaseElasticOut(engine::ScaleTo(kPopInSeconds, 1.0f), kElasticPeriod));
    for (engine::Sprite* base : {baseBack_, baseFront_}) {
        base->StopAllActions();
        base->SetVisible(true);
        base->SetScale(0.0f);
        base->Run(engine::EaseElasticOut(engine::ScaleTo(kPopInSeconds, 1.0f), kElasticPeriod));
    }
    badge_->SetString("X4");
    state_ = PopcornStandState::PoppingIn;
}

// Brings in only the timer and the badge and leaves the stand itself alone; the wobble begins in
// UpdateServing once the top is at rest. Calling it again while serving replays the growth and
// restarts the kernel countdown.
void PopcornStand::Activate() {
    state_ = PopcornStandState::Serving;
    idleTime_ = 0.0f;
    kernelCountdown_ = kKernelEvery + kKernelSpread * R();
    GrowIn(timerPlate_, 1.0f);
    timerLabel_->SetString("");
    GrowIn(timerLabel_, kTimerScale);
    GrowIn(badge_, kBadgeScale);
    badge_->SetString("X4");
}

void PopcornStand::StopAndShowStand() {
    for (engine::Sprite* sprite : {top_, baseBack_, baseFront_}) {
        sprite->StopAllActions();
        sprite->SetVisible(true);
    }
}

void PopcornStand::Expired() {
    // Only a serving stand can expire, so a late or repeated call changes nothing.
    if (state_ != PopcornStandState::Serving) return;
    state_ = PopcornStandState::Idle;
    idleTime_ = 0.0f;
    for (engine::Node* node : {static_cast<engine::Node*>(timerPlate_), static_cast<engine::Node*>(timerLabel_),
                               static_cast<engine::Node*>(badge_)})
        node->SetVisible(false);
    StopAndShowStand();
    // Stopping the wobble leaves the top somewhere between 112 and 118 and the base partly
    // squashed, so both are set back to rest by hand.
    top_->SetPosition(kTopPosition * S());
    for (engine::Sprite* base : {baseBack_, baseFront_}) base->SetScale(1.0f);
}

void PopcornStand::Hide(bool alsoNotPlaced) {
    // A stand that was never placed keeps its NotPlaced state unless the caller asks otherwise, so
    // it isn't mistaken for one that was placed and then hidden.
    if (state_ == PopcornStandState::NotPlaced && !alsoNotPlaced) return;
    state_ = PopcornStandState::Hidden;
    for (engine::Sprite* sprite : {top_, baseBack_, baseFront_}) {
        sprite->StopAllActions();
        sprite->SetVisible(false);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(timerPlate_), static_cast<engine::Node*>(timerLabel_),
                               static_cast<engine::Node*>(badge_)})
        node->SetVisible(false);
}

// False during the pop-in too: that state moves on to Serving or Idle by itself.
bool PopcornStand::CanActivateOrExtend() const {
    return state_ == PopcornStandState::Idle || state_ == PopcornStandState::Serving;
}

bool PopcornStand::IsPointInside(engine::Vec2 point) const {
    const GameManager& manager = Manager();
    for (const engine::Sprite* sprite : {top_, baseBack_, baseFront_})
        if (sprite && manager.IsPointInSprite(point, sprite, true, true)) return true;
    return false;
}

void PopcornStand::update(float dt) {
    idleTime_ += dt;
    switch (state_) {
        case PopcornStandState::Serving:
            UpdateServing(dt);
            break;
        case PopcornStandState::Idle:
            UpdateIdle();
            break;
        case PopcornStandState::PoppingIn:
            UpdatePoppingIn();
            break;
        case PopcornStandState::NotPlaced:
        case PopcornStandState::Hidden:
            break;
    }
}

void PopcornStand::UpdateServing(float dt) {
    if (hooks_) {
        const int ms = economy::WaitMilliseconds(hooks_->GetPopcornRemainingTime());
        timerClock_.Show(*timerLabel_, ms / 1000.0, [ms] { return FormatTimeText(ms); });
    }
    // True once, after the pop-in or hop has ended: the endless wobble then keeps the count above
    // zero until something stops it. The top sinks from 118 to 112 while the base squashes to
    // 0.95, and both take half a second each way.
    if (top_->GetNumberOfRunningActions() == 0) {
        const float x = top_->GetPosition().x;
        top_->Run(engine::RepeatForever(engine::Sequence(engine::MoveTo(kWobbleSeconds, {x, kTopLowered * S()}),
                                                         engine::MoveTo(kWobbleSeconds, {x, kTopPosition.y * S()}))));
        for (engine::Sprite* base : {baseBack_, baseFront_})
            base->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(kWobbleSeconds, 1.0f, kBaseSquash),
                                                             engine::ScaleTo(kWobbleSeconds, 1.0f))));
    }
    kernelCountdown_ -= dt;
    if (kernelCountdown_ <= 0.0f) {
        // The countdown is set anew and not carried over, so even a very long frame throws one
        // kernel at most.
        kernelCountdown_ = kKernelEvery + kKernelSpread * R();
        if (hooks_) hooks_->SpawnPopcorn();
    }
}

void PopcornStand::UpdateIdle() {
    // Zeroing the time while the top moves makes the rest count from the end of a hop. With 1.1 s
    // of hop and 1 s of rest, the stand hops about every 2.1 s.
    if (top_->GetNumberOfRunningActions() > 0) {
        idleTime_ = 0.0f;
        return;
    }
    if (idleTime_ <= kRestBeforeJump) return;
    const float x = top_->GetPosition().x;
    // The top jumps straight to 140 and springs back to 118, while the base starts at 0.8 of its
    // height and springs back to full.
    top_->SetPositionY(kTopJump * S());
    top_->Run(engine::EaseElasticOut(engine::MoveTo(kPopInSeconds, {x, kTopPosition.y * S()}), kElasticPeriod));
    for (engine::Sprite* base : {baseBack_, baseFront_}) {
        base->SetScaleY(kJumpSquash);
        base->Run(engine::EaseElasticOut(engine::ScaleTo(kPopInSeconds, 1.0f), kElasticPeriod));
    }
}

// Serving is looked up only when the animation ends, so popcorn that began or ran out during the
// pop-in is taken into account. Without hooks the stand goes idle.
void PopcornStand::UpdatePoppingIn() {
    if (top_->GetNumberOfRunningActions() > 0) return;
    if (hooks_ && hooks_->IsServingPopcorn()) {
        Activate();
    } else {
        state_ = PopcornStandState::Idle;
        idleTime_ = 0.0f;
    }
}
