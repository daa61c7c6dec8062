/*
 * Assembles a zombie figure from separate sprites and animates it. Setup picks the pictures,
 * anchors and offsets for a type and index; looping actions then squash the body and swing the
 * head and arms. The parts are siblings under the figure, so update carries the body's scale and
 * the head's turn over to the others' positions. Methods such as StartFeed and TakeDamage swap the
 * actions. A part may be null when its picture does not exist, and update takes a head without a
 * running action as one held by a blow. The hooks are shared by all figures.
 */
#include "farm/zombie.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using engine::RepeatForever;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// Draw order of the parts, back to front.
constexpr int kBodyDecoZ = 15;
constexpr int kBackArmZ = 16;
constexpr int kHeadBehindBodyZ = 17;
constexpr int kBodyZ = 18;
constexpr int kFrontArmZ = 19;
constexpr int kHeadZ = 20;
constexpr int kEyesZ = 21;
constexpr int kHeadDecoZ = 22;

// One zombie kind. The index counts within its type, so both fields must match: Animal 7 is in a
// list below, Regular 7 is not.
struct Kind {
    ZombieType type;
    int index;
};
constexpr std::array kHeadsBehindBody{Kind{ZombieType::Animal, 6}, Kind{ZombieType::Animal, 8}};
constexpr std::array kFirstArmsBehindBody{Kind{ZombieType::Regular, 37}, Kind{ZombieType::Regular, 39},
                                          Kind{ZombieType::Regular, 43}, Kind{ZombieType::Animal, 7},
                                          Kind{ZombieType::Epic, 0}};
constexpr std::array kSecondArmsInFront{Kind{ZombieType::Animal, 3}};
// Regular kinds that join a belly dance only by chance; every other kind always dances.
constexpr std::array kRegularsDancingByChance{4, 8, 9, 11, 12, 13, 17, 19, 31, 36, 38};

template <std::size_t N>
bool Lists(const std::array<Kind, N>& kinds, ZombieType type, int index) {
    return std::any_of(kinds.begin(), kinds.end(), [&](Kind k) { return k.type == type && k.index == index; });
}

constexpr float kRadiansPerDegree = 0.017453292f;

// Blinking: open for 1.8 to 2.2 s, shut for 0.1 s; three times as fast while the player sacrifices.
constexpr float kEyesOpenMin = 1.8f;
constexpr float kEyesOpenSpread = 0.4f;
constexpr float kEyesShut = 0.1f;
constexpr float kSacrificeBlinkSpeed = 3.0f;

// The idle loops.
constexpr float kBreathSquash = 0.95f;
// Tempos multiply the half-periods, so a smaller number is faster: 0.33 swings about three times
// as fast, 2.0 half as fast.
constexpr float kSacrificeTempo = 0.33f;
constexpr float kExtractorTempo = 2.0f;

// Feeding: the body gulps, the head tosses back.
constexpr float kGulpSquash = 0.95f;
constexpr float kGulpStretch = 1.1f;
constexpr float kGulpTimeMin = 0.2f, kGulpTimeSpread = 0.2f;
constexpr float kChewTiltMin = 12.0f, kChewTiltSpread = 2.0f;
constexpr float kTossTiltMin = 20.0f, kTossTiltSpread = 2.0f;
constexpr float kTossTimeMin = 0.2f, kTossTimeSpread = 0.1f;

// Belly dance: the body bounces, the eyes pop.
constexpr float kDanceStartScaleSpread = 0.1f;
constexpr float kDanceStretch = 1.2f;
constexpr float kDanceTimeMin = 0.1f, kDanceTimeSpread = 0.1f;
constexpr float kEyesPopOut = 1.35f;
constexpr float kEyesPopBack = 1.15f;
constexpr float kEyesPopTime = 0.15f;

// A commando's blow; the head comes back upright by itself, at the pace the body recovers.
constexpr float kHitTilt = 10.0f;
constexpr float kHitStretch = 1.1f;
constexpr float kHitRecovery = 0.2f;
constexpr float kHeadReturnSpeed = 50.0f;  // degrees a second

// Marks a figure row that gives no anchor for a part; SetupAnchorPoints then leaves the sprite's
// own anchor alone.
constexpr Vec2 kAbsentAnchor{-1.0f, -1.0f};

ZombieFigureHooks& Hooks() {
    static ZombieFigureHooks hooks;
    return hooks;
}

float Pick(float min, float spread) { return static_cast<float>(engine::Random::Between(min, spread)); }

// Stops every action of this tag, however many a caller has started.
void StopLoop(engine::Node& part, int tag) {
    while (part.GetActionByTag(tag)) part.StopActionByTag(tag);
}

// The tag goes on the outer repeat, the action that StopLoop looks up on the part. An earlier loop
// is not stopped here, so callers do that first or two loops would pull at the same part.
void RunLoop(engine::Node& part, int tag, engine::FiniteActionPtr there, engine::FiniteActionPtr back) {
    auto loop = RepeatForever(Sequence(std::move(there), std::move(back)));
    loop->SetTag(tag);
    part.Run(std::move(loop));
}

// The part's idle swing in its loop of this tag; a swing without a half-period leaves the part still.
void RestartSwing(Sprite* part, int tag, const ZombieSwing& swing, float factor) {
    if (!part) return;
    StopLoop(*part, tag);
    const float half = swing.halfPeriod * factor;
    if (half <= 0.0f) return;
    RunLoop(*part, tag, RotateTo(half, swing.to), RotateTo(half, swing.back));
}

// Back to rest, with no action running.
void Settle(Sprite* part) {
    if (!part) return;
    part->StopAllActions();
    part->SetScale(1.0f);
}

}  // namespace

void Zombie::SetHooks(ZombieFigureHooks hooks) { Hooks() = std::move(hooks); }

const ZombieFigureHooks& Zombie::GetHooks() { return Hooks(); }

bool Zombie::init() {
    body_ = head_ = eyes_ = arm1_ = arm2_ = headDeco_ = bodyDeco_ = nullptr;
    return true;
}

// --- Building ---------------------------------------------------------------------------------------------

void Zombie::Setup(ZombieType type, int index) {
    // Dropping the old parts first lets the same node be set up again as another kind. The order
    // below matters: file names and the figure row come from type and index, the head's offset
    // needs the body's height, and UpdateBodyParts needs the offsets.
    Cleanup();
    type_ = type;
    index_ = index;
    mode_ = ZombieFigureMode::Idle;
    SetupSprites();
    SetupAnchorPoints();
    SetupBodyPartsDeltaPos();
    SetupAnimations(1.0f);
    UpdateBodyParts();
    ScheduleUpdate();
    DrawBlinkCountdown();
    const auto& byChance = kRegularsDancingByChance;
    // Regular 8 is in the list and gets false; Regular 5 and Animal 8 get true.
    dancesAlways_ = type != ZombieType::Regular || std::find(byChance.begin(), byChance.end(), index) == byChance.end();
}

void Zombie::Cleanup() {
    UnscheduleUpdate();
    // The list holds the addresses of the members, so that DropPart can null them. Parts that are
    // already null are skipped, which is why Setup may call this on a fresh figure.
    for (Sprite** part : {&body_, &head_, &eyes_, &arm1_, &arm2_, &headDeco_, &bodyDeco_}) DropPart(*part);
}

std::string Zombie::GetFileBaseName() const { return ZombieFileBaseName(type_, index_); }

// The figure owns the sprite through Add, and the returned pointer only refers to it. Null is a
// normal answer for an optional part, hence the null checks wherever parts are used.
Sprite* Zombie::AddPart(const std::string& suffix, int z, bool required) {
    const std::string base = GetFileBaseName();
    if (base.empty()) return nullptr;
    const std::string picture = base + suffix;
    // A required picture that is missing still gives an empty part, and the engine reports the miss once.
    if (!required && !engine::SpriteFrameCache::Get().Exists(picture)) return nullptr;
    auto sprite = Sprite::Create(picture);
    return sprite ? Add(std::move(sprite), z) : nullptr;
}

void Zombie::DropPart(Sprite*& part) {
    if (!part) return;
    part->StopAllActions();
    RemoveChild(part);
    part = nullptr;
}

void Zombie::SetupSprites() {
    body_ = AddPart("_body.png", kBodyZ, true);
    if (body_) body_->SetAnchorPoint({0.5f, 0.0f});
    head_ = AddPart("_head.png", Lists(kHeadsBehindBody, type_, index_) ? kHeadBehindBodyZ : kHeadZ, false);
    // HasEyes decides whether a missing picture is tolerated, not whether the part is tried: an
    // eyes picture that exists is added either way.
    eyes_ = AddPart("_eyes.png", kEyesZ, HasEyes());
    arm1_ = AddPart("_arm1.png", Lists(kFirstArmsBehindBody, type_, index_) ? kBackArmZ : kFrontArmZ, true);
    arm2_ = AddPart("_arm2.png", Lists(kSecondArmsInFront, type_, index_) ? kFrontArmZ : kBackArmZ, false);
    headDeco_ = AddPart("_head_deco.png", kHeadDecoZ, false);
    bodyDeco_ = AddPart("_body_deco.png", kBodyDecoZ, false);
}

void Zombie::SetupAnchorPoints() {
    const ZombieFigureRow& row = Figure();
    // A vertical anchor of 0 makes the body squash towards its feet, so they stay on the ground
    // while its top moves.
    if (body_) body_->SetAnchorPoint({row.bodyAnchorX, 0.0f});
    const auto anchor = [](Sprite* part, Vec2 a) {
        if (part && a != kAbsentAnchor) part->SetAnchorPoint(a);
    };
    anchor(head_, row.headAnchor);
    anchor(arm1_, row.arm1Anchor);
    anchor(arm2_, row.arm2Anchor);
    anchor(bodyDeco_, row.bodyDecoAnchor);
}

void Zombie::SetupBodyPartsDeltaPos() {
    const ZombieFigureRow& row = Figure();
    const float unit = Hooks().scaleUnitFactor;
    const float bodyHeight = body_ ? body_->GetContentSize().height : 0.0f;
    // The head sits on top of the body, shifted by the row's correction. The height is already a
    // picture size, so only the row's values are multiplied by the unit: height 100, correction
    // (2, -5) and unit 2 give (4, 90).
    headOffset_ = Vec2{0.0f, bodyHeight} + row.headCorrection * unit;
    eyesOffset_ = row.eyes * unit;
    arm1Offset_ = row.arm1 * unit;
    arm2Offset_ = row.arm2 * unit;
    headDecoOffset_ = row.headDeco * unit;
    bodyDecoOffset_ = row.bodyDeco * unit;
}

// --- Moving -----------------------------------------------------------------------------------------------

void Zombie::SetupAnimations(float durationFactor) {
    const ZombieFigureRow& row = Figure();
    if (body_) {
        StopLoop(*body_, kBodyLoopTag);
        const float half = row.bodyHalfPeriod * durationFactor;
        if (half > 0.0f) {
            RunLoop(*body_, kBodyLoopTag, ScaleTo(half, 1.0f, kBreathSquash), ScaleTo(half, 1.0f, 1.0f));
        }
    }
    RestartSwing(head_, kHeadLoopTag, row.headSwing, durationFactor);
    RestartSwing(arm1_, kFirstArmLoopTag, row.arm1Swing, durationFactor);
    RestartSwing(arm2_, kSecondArmLoopTag, row.arm2Swing, durationFactor);
}

// Scales an offset by the body's current squash, so that attached parts ride along. With the body
// at 0.95 in height, an offset of (10, 200) becomes (10, 190) and the part sinks by 10.
Vec2 Zombie::Squashed(Vec2 offset) const {
    if (!body_) return offset;
    return {offset.x * body_->GetScaleX(), offset.y * body_->GetScaleY()};
}

// Needs a head; callers check for one. With the head turned 90 degrees clockwise, an offset of (0,
// 10) becomes (10, 0).
Vec2 Zombie::TurnedWithHead(Vec2 offset) const {
    // Node rotation is clockwise; the vector turns the same way.
    return offset.Rotated(-head_->GetRotation() * kRadiansPerDegree);
}

Vec2 Zombie::GetHeadDeltaPos() const { return Squashed(headOffset_); }
Vec2 Zombie::GetArm1DeltaPos() const { return Squashed(arm1Offset_); }
Vec2 Zombie::GetArm2DeltaPos() const { return Squashed(arm2Offset_); }
Vec2 Zombie::GetBodyDecoDeltaPos() const { return Squashed(bodyDecoOffset_); }

// The eyes' offset starts at the head's pivot, so it turns with the head and just the head's own
// place is squashed. Without a head it counts from the figure's origin and is squashed like an
// arm's.
Vec2 Zombie::GetEyesDeltaPos() const {
    return head_ ? GetHeadDeltaPos() + TurnedWithHead(eyesOffset_) : Squashed(eyesOffset_);
}

Vec2 Zombie::GetHeadDecoDeltaPos() const {
    return head_ ? GetHeadDeltaPos() + TurnedWithHead(headDecoOffset_) : Squashed(headDecoOffset_);
}

// Places the parts from the current body scale and head rotation. It must run again whenever
// either changes, or the parts would come apart.
void Zombie::UpdateBodyParts() {
    if (head_) head_->SetPosition(GetHeadDeltaPos());
    if (arm1_) arm1_->SetPosition(GetArm1DeltaPos());
    if (arm2_) arm2_->SetPosition(GetArm2DeltaPos());
    if (bodyDeco_) bodyDeco_->SetPosition(GetBodyDecoDeltaPos());
    if (eyes_) {
        eyes_->SetPosition(GetEyesDeltaPos());
        if (head_) eyes_->SetRotation(head_->GetRotation());
    }
    if (headDeco_) {
        headDeco_->SetPosition(GetHeadDecoDeltaPos());
        if (head_) headDeco_->SetRotation(head_->GetRotation());
    }
}

void Zombie::update(float dt) {
    UpdateBodyParts();
    // After a blow the head comes back upright by itself.
    if (head_ && head_->GetNumberOfRunningActions() == 0) {
        // The clamp stops the return at upright. From the 10 degrees of a blow it takes 0.2 s, as
        // long as the body's recovery.
        head_->SetRotation(std::max(0.0f, head_->GetRotation() - kHeadReturnSpeed * dt));
    }
    // The recovery started by TakeDamage is finite. Once it has run out the body has no action
    // left, and this starts the idle loops again, the head's and arms' included.
    if (body_ && body_->GetNumberOfRunningActions() == 0) SetupAnimations(1.0f);
    // A head held still (a blow) keeps the eyes as they are.
    if (!CanEyesBlink() || !eyes_ || (head_ && head_->GetNumberOfRunningActions() == 0)) return;
    Blink(dt);
}

// --- Eyes -------------------------------------------------------------------------------------------------

void Zombie::DrawBlinkCountdown() {
    blinkCountdown_ = Pick(kEyesOpenMin, kEyesOpenSpread);
    blinkElapsed_ = 0.0f;
}

// A countdown above zero means the eyes are open; at zero or below they are shut and the elapsed
// time runs instead. During a sacrifice a dt of 0.02 counts as 0.06, so the shut phase lasts about
// 0.033 s.
void Zombie::Blink(float dt) {
    const ZombieFigureHooks& hooks = Hooks();
    const float t = hooks.isSacrificing && hooks.isSacrificing() ? dt * kSacrificeBlinkSpeed : dt;
    if (blinkCountdown_ > 0.0f) {
        blinkCountdown_ -= t;
        if (blinkCountdown_ <= 0.0f) {
            blinkElapsed_ = 0.0f;
            ShowEyes(false);
        }
        return;
    }
    blinkElapsed_ += t;
    // The slack accepts a sum that rounding leaves just short of 0.1, which would otherwise keep
    // the eyes shut for one more frame.
    if (blinkElapsed_ + engine::kActionTimeSlack >= kEyesShut) {
        DrawBlinkCountdown();
        ShowEyes(true);
    }
}

void Zombie::ShowEyes(bool open) {
    if (!eyes_) return;
    const std::string picture = GetFileBaseName() + (open ? "_eyes.png" : "_eyes_blink.png");
    const ZombieFigureHooks& hooks = Hooks();
    // A hook, when set, takes over the picture change completely; the sprite is not touched here
    // as well.
    if (hooks.setPicture) {
        hooks.setPicture(*eyes_, picture);
    } else {
        eyes_->SetPicture(picture);
    }
}

// --- Looks ------------------------------------------------------------------------------------------------

void Zombie::StartSacrifice() {
    mode_ = ZombieFigureMode::Sacrifice;
    // Settling first brings back full scale, so the faster loops do not start from a half-finished
    // squash or a dance stretch.
    for (Sprite* part : {body_, head_, arm1_, arm2_}) Settle(part);
    SetupAnimations(kSacrificeTempo);
}

void Zombie::StartFeed() {
    mode_ = ZombieFigureMode::Feeding;
    if (body_) {
        Settle(body_);
        const float gulp = Pick(kGulpTimeMin, kGulpTimeSpread);
        // Using the idle loop's tag lets SetupAnimations find and replace this loop later.
        RunLoop(*body_, kBodyLoopTag, ScaleTo(gulp, 1.0f, kGulpSquash), ScaleTo(gulp, 1.0f, kGulpStretch));
    }
    if (head_) {
        Settle(head_);
        const float chew = Pick(kChewTiltMin, kChewTiltSpread);
        // The loop ends at this same tilt, so starting there avoids a jump between rounds. The
        // arms are not settled and keep the swing they had.
        head_->SetRotation(chew);
        const float toss = Pick(kTossTiltMin, kTossTiltSpread);
        const float time = Pick(kTossTimeMin, kTossTimeSpread);
        RunLoop(*head_, kHeadLoopTag, RotateTo(time, toss), RotateTo(time, chew));
    }
}

void Zombie::EndFeed() {
    mode_ = ZombieFigureMode::Idle;
    ResetAnimations();
}

void Zombie::ResetAnimations() {
    for (Sprite* part : {body_, head_, arm1_, arm2_}) Settle(part);
    // Feeding and blows leave the head tilted and Settle does not undo that. A head whose row has
    // no swing would otherwise stay tilted.
    if (head_) head_->SetRotation(0.0f);
    SetupAnimations(1.0f);
}

void Zombie::StartBellyDance() {
    mode_ = ZombieFigureMode::BellyDance;
    if (body_) {
        Settle(body_);
        // This scales the width too; the first beat brings it back to 1 while the height stretches
        // to 1.2.
        body_->SetScale(Pick(1.0f, kDanceStartScaleSpread));
        const float beat = Pick(kDanceTimeMin, kDanceTimeSpread);
        RunLoop(*body_, kBodyLoopTag, ScaleTo(beat, 1.0f, kDanceStretch), ScaleTo(beat, 1.0f, 1.0f));
    }
    if (eyes_) {
        // A second dance replaces the first one's popping.
        eyes_->StopAllActions();
        eyes_->Run(RepeatForever(Sequence(ScaleTo(kEyesPopTime, kEyesPopOut), ScaleTo(kEyesPopTime, kEyesPopBack))));
    }
}

void Zombie::EndBellyDance() {
    mode_ = ZombieFigureMode::Idle;
    // The popping has no tag and ResetAnimations does not touch the eyes, so it has to be stopped
    // here.
    Settle(eyes_);
    ResetAnimations();
}

// Neither settles the parts nor changes the mode: the slower loops take over from the current pose
// and last until another call replaces them.
void Zombie::CellsExtraction() { SetupAnimations(kExtractorTempo); }

void Zombie::TakeDamage() {
    if (head_) {
        // Stopping the head's loop also signals the blow: while the head has no action, update
        // turns it back and skips blinking.
        head_->StopAllActions();
        head_->SetRotation(kHitTilt);
    }
    if (body_) {
        body_->StopAllActions();
        body_->SetScaleY(kHitStretch);
        body_->Run(ScaleTo(kHitRecovery, 1.0f, 1.0f));
    }
    // A zero countdown puts Blink in its shut phase. The eyes therefore stay shut until blinking
    // resumes, then open after the usual 0.1 s.
    blinkCountdown_ = 0.0f;
    blinkElapsed_ = 0.0f;
    if (CanEyesBlink()) ShowEyes(false);
    // The scale and tilt have just jumped, so the parts are moved at once instead of waiting for
    // the next update.
    UpdateBodyParts();
}

// --- Touches and layout -----------------------------------------------------------------------------------

bool Zombie::IsPointInside(Vec2 point, bool body, bool head, bool firstArm, bool secondArm, bool headDeco,
                           bool bodyDeco) const {
    // The point comes in the space of the figure's parent. It is taken into the figure's space
    // here and into each tested part's own space below, so a turned or squashed part is tested by
    // its real outline.
    const Vec2 inFigure = NodeToParentTransform().Inverse().Apply(point);
    const auto hit = [&](bool selected, const Sprite* part) {
        if (!selected || !part || !part->IsVisible()) return false;
        const engine::Size size = part->GetContentSize();
        if (size.width <= 0.0f || size.height <= 0.0f) return false;  // a missing picture shows nothing to touch
        const Vec2 inPart = part->NodeToParentTransform().Inverse().Apply(inFigure);
        return engine::Rect({}, size).Contains(inPart);
    };
    return hit(body, body_) || hit(head, head_) || hit(firstArm, arm1_) || hit(secondArm, arm2_) ||
           hit(headDeco, headDeco_) || hit(bodyDeco, bodyDeco_);
}

// Gives how far the figure reaches to each side of its origin, neither value below zero. It uses
// the resting offsets and ignores rotation and squash, so the result does not waver with the
// animation.
void Zombie::GetXDistFromCenter(float& left, float& right) const {
    left = right = 0.0f;
    const float scale = GetScale();
    const auto reach = [&](const Sprite* part, float dx) {
        if (!part) return;
        const float w = part->GetContentSize().width * scale;
        // Without this, a part with a missing picture would still widen the figure by its offset.
        if (w == 0.0f) return;
        const float a = part->GetAnchorPoint().x;
        // The offset is in the figure's units too, so it scales with the figure.
        left = std::max(left, a * w - dx * scale);
        // For width 100, anchor 0.5, offset 20 and scale 1, the part reaches 30 to the left and 70
        // to the right.
        right = std::max(right, w - a * w + dx * scale);
    };
    reach(body_, 0.0f);
    reach(head_, headOffset_.x);
    // The eyes hang on the head, so the two offsets add up; the head decoration below works the
    // same way.
    reach(eyes_, head_ ? headOffset_.x + eyesOffset_.x : eyesOffset_.x);
    reach(arm1_, arm1Offset_.x);
    reach(arm2_, arm2Offset_.x);
    reach(headDeco_, head_ ? headOffset_.x + headDecoOffset_.x : headDecoOffset_.x);
    reach(bodyDeco_, bodyDecoOffset_.x);
}
