/*
 * Bends an action's progress along a curve. The functions in the ease namespace map time to
 * progress; EaseAction wraps another action, takes on its duration and feeds it the curved time at
 * each update. The builders at the end pick a curve, bind its rate or period where it has one, and
 * go through Eased, which also deals with a null action.
 */
#include "engine/ease.h"

#include <cmath>
#include <functional>

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/log.h"

namespace engine {
namespace ease {
namespace {

// How far back curves pull before they go (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
// The same pull spread over both halves of an in-out curve.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kTwoPi = 2.0f * kPi;

}  // namespace

// With rate 2, half the time gives 0.25 here and about 0.71 from Out, the inverse function. A rate
// of 1 leaves time unchanged.
float In(float t, float rate) { return std::pow(t, rate); }
float Out(float t, float rate) { return std::pow(t, 1.0f / rate); }
// Each half is a power curve at half size, the second mirrored. With rate 2, t = 0.75 doubles to
// 1.5 and gives 1 - 0.5 * 0.25 = 0.875.
float InOut(float t, float rate) {
    t *= 2.0f;
    return t < 1.0f ? 0.5f * std::pow(t, rate) : 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// In float the cosine of half pi is not exactly 0, so the end is returned outright.
float SineIn(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi * 0.5f); }
float SineOut(float t) { return std::sin(t * kPi * 0.5f); }
float SineInOut(float t) { return t >= 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1.0f); }

// The power at t = 0 is 2^-10, about 0.001, so the start has to be set apart; ExponentialOut has
// the same gap at its end.
float ExponentialIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float ExponentialOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float ExponentialInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    t *= 2.0f;
    return t < 1.0f ? 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f)) : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

// Negative until t passes about 0.63, where the bracket changes sign; at t = 0.5 it is about
// -0.088.
float BackIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
// BackIn turned round in time and value, so it overshoots instead: about 1.088 at t = 0.5, then
// back to 1.
float BackOut(float t) {
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}
float BackInOut(float t) {
    constexpr float s = kBackInOutOvershoot;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * ((s + 1.0f) * t - s);
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The quarter-period shift puts the sine at -1 when t reaches 1, so the wave runs into 1 there.
// The period is a divisor and must not be 0.
float ElasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float shift = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / period);
}
float ElasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}
float ElasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float shift = period / 4.0f;
    // Time now runs from -1 to 1. At the middle the wave is -1 and both branches give 0.5, so the
    // halves join.
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - shift) * kTwoPi / period);
    return t < 0.0f ? -0.5f * std::pow(2.0f, 10.0f * t) * wave : std::pow(2.0f, -10.0f * t) * wave * 0.5f + 1.0f;
}

float BounceOut(float t) {
    // Four falls, each a parabola, the last three rebounds shorter.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        // Centres t on the rebound's lowest point, 0.75. At either edge t is 0.5 / 2.75 away,
        // which adds 0.25 because k is 2.75 squared, so the curve touches 1 between rebounds.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    if (t >= 1.0f) return 1.0f;
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float BounceInOut(float t) { return t < 0.5f ? 0.5f * BounceIn(t * 2.0f) : 0.5f * BounceOut(t * 2.0f - 1.0f) + 0.5f; }

}  // namespace ease

namespace {

// Drives the inner action by hand: start, update and stop are passed on from here, with only the
// time changed.
class EaseAction : public FiniteTimeAction {
public:
    // The base is initialised first, so the duration is read before the action is moved away. The
    // action must not be null.
    EaseAction(FiniteActionPtr action, std::function<float(float)> curve)
        : FiniteTimeAction(action->GetDuration()), action_(std::move(action)), curve_(std::move(curve)) {}
    // The inner action is cloned, not shared, so that a copy and its source can run on different
    // targets without disturbing each other.
    EaseAction(const EaseAction& other)
        : FiniteTimeAction(other), action_(other.action_->CloneFinite()), curve_(other.curve_) {}

    void StartWithTarget(Node* target) override {
        FiniteTimeAction::StartWithTarget(target);
        action_->StartWithTarget(target);
    }
    // The ends are exact, so that an eased action lands on its value.
    void Update(float t) override { action_->Update(t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : curve_(t)); }
    void Stop() override {
        if (target_) action_->Stop();
        FiniteTimeAction::Stop();
    }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<EaseAction>(*this); }

private:
    FiniteActionPtr action_;
    std::function<float(float)> curve_;
};

// A null action becomes a delay of no length, so callers still get an action they can run and the
// constructor has a duration to read.
FiniteActionPtr Eased(FiniteActionPtr action, std::function<float(float)> curve) {
    if (!action) {
        Log("actions: an ease of no action does nothing");
        action = DelayTime(0.0f);
    }
    return std::make_shared<EaseAction>(std::move(action), std::move(curve));
}

}  // namespace

FiniteActionPtr EaseIn(FiniteActionPtr action, float rate) {
    // The rate is captured by value because the curve outlives this call.
    return Eased(std::move(action), [rate](float t) { return ease::In(t, rate); });
}
FiniteActionPtr EaseOut(FiniteActionPtr action, float rate) {
    return Eased(std::move(action), [rate](float t) { return ease::Out(t, rate); });
}
FiniteActionPtr EaseInOut(FiniteActionPtr action, float rate) {
    return Eased(std::move(action), [rate](float t) { return ease::InOut(t, rate); });
}
FiniteActionPtr EaseSineIn(FiniteActionPtr action) { return Eased(std::move(action), ease::SineIn); }
FiniteActionPtr EaseSineOut(FiniteActionPtr action) { return Eased(std::move(action), ease::SineOut); }
FiniteActionPtr EaseSineInOut(FiniteActionPtr action) { return Eased(std::move(action), ease::SineInOut); }
FiniteActionPtr EaseExponentialIn(FiniteActionPtr action) { return Eased(std::move(action), ease::ExponentialIn); }
FiniteActionPtr EaseExponentialOut(FiniteActionPtr action) { return Eased(std::move(action), ease::ExponentialOut); }
FiniteActionPtr EaseExponentialInOut(FiniteActionPtr action) {
    return Eased(std::move(action), ease::ExponentialInOut);
}
// Values below 0 reach the inner action as they are, since EaseAction pins only the ends.
FiniteActionPtr EaseBackIn(FiniteActionPtr action) { return Eased(std::move(action), ease::BackIn); }
FiniteActionPtr EaseBackOut(FiniteActionPtr action) { return Eased(std::move(action), ease::BackOut); }
FiniteActionPtr EaseBackInOut(FiniteActionPtr action) { return Eased(std::move(action), ease::BackInOut); }
FiniteActionPtr EaseElasticIn(FiniteActionPtr action, float period) {
    return Eased(std::move(action), [period](float t) { return ease::ElasticIn(t, period); });
}
FiniteActionPtr EaseElasticOut(FiniteActionPtr action, float period) {
    return Eased(std::move(action), [period](float t) { return ease::ElasticOut(t, period); });
}
FiniteActionPtr EaseElasticInOut(FiniteActionPtr action, float period) {
    return Eased(std::move(action), [period](float t) { return ease::ElasticInOut(t, period); });
}
FiniteActionPtr EaseBounceIn(FiniteActionPtr action) { return Eased(std::move(action), ease::BounceIn); }
FiniteActionPtr EaseBounceOut(FiniteActionPtr action) { return Eased(std::move(action), ease::BounceOut); }
FiniteActionPtr EaseBounceInOut(FiniteActionPtr action) { return Eased(std::move(action), ease::BounceInOut); }

}  // namespace engine
