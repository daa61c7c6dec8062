// The actions that change one property of a node over time.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/actions.h"

namespace engine {
namespace {

// A finite action whose copies are plain copies; starting it again resets whatever it remembers.
template <class Derived>
class Tween : public FiniteTimeAction {
public:
    using FiniteTimeAction::FiniteTimeAction;
    // The cast is right only while Derived is the object's real class; a class derived further
    // would be cut down to Derived when copied. Start values are copied too, but the next
    // StartWithTarget overwrites them.
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// Absolute targets become a difference once the start is known.
enum class Mode { To, By };

class Move : public Tween<Move> {
public:
    Move(float duration, Vec2 value, Mode mode) : Tween(duration), value_(value), mode_(mode) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        start_ = target->GetPosition();
        delta_ = mode_ == Mode::To ? value_ - start_ : value_;
    }
    void Update(float t) override { target_->SetPosition(start_ + delta_ * t); }

private:
    Vec2 value_, start_, delta_;
    Mode mode_;
};

class Scale : public Tween<Scale> {
public:
    Scale(float duration, float x, float y, Mode mode) : Tween(duration), value_(x, y), mode_(mode) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        start_ = {target->GetScaleX(), target->GetScaleY()};
        // "By" multiplies here: a scale of 2 with factor 1.5 ends at 3, and a scale of 0 stays 0.
        end_ = mode_ == Mode::To ? value_ : Vec2{start_.x * value_.x, start_.y * value_.y};
    }
    void Update(float t) override {
        const Vec2 s = Vec2::Lerp(start_, end_, t);
        target_->SetScaleX(s.x);
        target_->SetScaleY(s.y);
    }

private:
    Vec2 value_, start_, end_;
    Mode mode_;
};

class Rotate : public Tween<Rotate> {
public:
    Rotate(float duration, float degrees, Mode mode) : Tween(duration), value_(degrees), mode_(mode) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        start_ = target->GetRotation();
        // From 350 to 10 the difference is -340, so the node passes 180 halfway.
        delta_ = mode_ == Mode::To ? value_ - start_ : value_;
    }
    void Update(float t) override { target_->SetRotation(start_ + delta_ * t); }

private:
    float value_, start_ = 0.0f, delta_ = 0.0f;
    Mode mode_;
};

// Rounds to the nearest whole number, then clamps, so a value outside the range sticks at 0 or 255
// where a bare cast would wrap: 254.6 gives 255 and -3 gives 0.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

class Fade : public Tween<Fade> {
public:
    Fade(float duration, std::uint8_t opacity) : Tween(duration), end_(opacity) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        start_ = target->GetOpacity();
    }
    // From 200 to 0, t = 0.25 gives 150. The start is whatever opacity the node had, so a fade cut
    // short is continued without a jump.
    void Update(float t) override { target_->SetOpacity(ToByte(start_ + (float(end_) - float(start_)) * t)); }

private:
    std::uint8_t end_, start_ = 255;
};

// Channels are kept as int because a "by" value may be negative or lead past 255. Only the colour
// shown is clamped: red 250 by 20 ends at 255, and a later TintBy of -20 starts from there and
// ends at 235, not 230.
class Tint : public Tween<Tint> {
public:
    Tint(float duration, int r, int g, int b, Mode mode) : Tween(duration), value_{r, g, b}, mode_(mode) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        const Color3B c = target->GetColor();
        start_ = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) delta_[i] = mode_ == Mode::To ? value_[i] - start_[i] : value_[i];
    }
    void Update(float t) override {
        auto channel = [&](int i) { return ToByte(start_[i] + delta_[i] * t); };
        target_->SetColor({channel(0), channel(1), channel(2)});
    }

private:
    std::array<int, 3> value_, start_{}, delta_{};
    Mode mode_;
};

class Delay : public Tween<Delay> {
public:
    using Tween::Tween;
    // Only the duration matters; it holds back whatever follows in a sequence.
    void Update(float) override {}
};

class Jump : public Tween<Jump> {
public:
    Jump(float duration, Vec2 value, float height, int jumps, Mode mode)
        : Tween(duration), value_(value), height_(height), jumps_(std::max(0, jumps)), mode_(mode) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        start_ = target->GetPosition();
        delta_ = mode_ == Mode::To ? value_ - start_ : value_;
    }
    void Update(float t) override {
        // Each hop is a parabola that is back on the line at its end.
        const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        // The factor 4 makes the peak exactly height_, at hop = 0.5. With two jumps, t = 0.25 is
        // the top of the first hop, and t = 0.5 and t = 1 give hop = 0, so the node lands on the
        // line. With no jumps hop stays 0 and the node slides straight.
        const float lift = height_ * 4.0f * hop * (1.0f - hop);
        target_->SetPosition(start_ + delta_ * t + Vec2{0.0f, lift});
    }

private:
    Vec2 value_, start_, delta_;
    float height_;
    int jumps_;
    Mode mode_;
};

class Bezier : public Tween<Bezier> {
public:
    Bezier(float duration, const BezierConfig& config, Mode mode) : Tween(duration), config_(config), mode_(mode) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        start_ = target->GetPosition();
        // Worked out afresh from config_ on each start, so a repeated "to" curve subtracts the
        // current start and not an earlier one as well.
        relative_ = config_;
        if (mode_ == Mode::To) {
            relative_.control1 -= start_;
            relative_.control2 -= start_;
            relative_.end -= start_;
        }
    }
    void Update(float t) override {
        const float u = 1.0f - t;
        // The points are relative to the start, so the curve's first point is zero and its term
        // drops out. At t = 0.5 the weights are 0.375, 0.375 and 0.125; at t = 1 only the end is
        // left.
        const Vec2 p = relative_.control1 * (3.0f * u * u * t) + relative_.control2 * (3.0f * u * t * t) +
                       relative_.end * (t * t * t);
        target_->SetPosition(start_ + p);
    }

private:
    BezierConfig config_, relative_;
    Vec2 start_;
    Mode mode_;
};

class BlinkAction : public Tween<BlinkAction> {
public:
    BlinkAction(float duration, int times) : Tween(duration), times_(std::max(0, times)) {}
    void StartWithTarget(Node* target) override {
        Tween::StartWithTarget(target);
        // Read on each start. In a repeat, Stop has put the visibility back before the next round
        // reads it.
        wasVisible_ = target->IsVisible();
    }
    void Update(float t) override {
        // The end of the run leaves the node alone, since Stop sets the final visibility; zero
        // times would divide by zero below.
        if (times_ == 0 || t >= 1.0f) return;
        // Each blink is hidden for its first half and shown for the second.
        const float slice = 1.0f / static_cast<float>(times_);
        // With two blinks a slice is 0.5: t = 0.1 hides the node, t = 0.3 shows it and t = 0.6
        // hides it again.
        target_->SetVisible(std::fmod(t, slice) > slice * 0.5f);
    }
    // Puts the visibility back after a full run and after an early stop alike, and does so before
    // the base Stop because it needs target_.
    void Stop() override {
        target_->SetVisible(wasVisible_);
        Tween::Stop();
    }

private:
    int times_;
    bool wasVisible_ = true;
};

}  // namespace

FiniteActionPtr MoveTo(float duration, Vec2 position) { return std::make_shared<Move>(duration, position, Mode::To); }
FiniteActionPtr MoveBy(float duration, Vec2 delta) { return std::make_shared<Move>(duration, delta, Mode::By); }
FiniteActionPtr ScaleTo(float duration, float scale) { return ScaleTo(duration, scale, scale); }
FiniteActionPtr ScaleTo(float duration, float scaleX, float scaleY) {
    return std::make_shared<Scale>(duration, scaleX, scaleY, Mode::To);
}
FiniteActionPtr ScaleBy(float duration, float factor) { return ScaleBy(duration, factor, factor); }
FiniteActionPtr ScaleBy(float duration, float factorX, float factorY) {
    return std::make_shared<Scale>(duration, factorX, factorY, Mode::By);
}
FiniteActionPtr RotateTo(float duration, float degrees) {
    return std::make_shared<Rotate>(duration, degrees, Mode::To);
}
FiniteActionPtr RotateBy(float duration, float degrees) {
    return std::make_shared<Rotate>(duration, degrees, Mode::By);
}
// Starts from the current opacity and not from 0, so a node that is already opaque shows no
// change.
FiniteActionPtr FadeIn(float duration) { return FadeTo(duration, 255); }
FiniteActionPtr FadeOut(float duration) { return FadeTo(duration, 0); }
FiniteActionPtr FadeTo(float duration, std::uint8_t opacity) { return std::make_shared<Fade>(duration, opacity); }
FiniteActionPtr TintTo(float duration, Color3B color) {
    return std::make_shared<Tint>(duration, color.r, color.g, color.b, Mode::To);
}
FiniteActionPtr TintBy(float duration, int red, int green, int blue) {
    return std::make_shared<Tint>(duration, red, green, blue, Mode::By);
}
FiniteActionPtr DelayTime(float duration) { return std::make_shared<Delay>(duration); }
FiniteActionPtr JumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<Jump>(duration, delta, height, jumps, Mode::By);
}
FiniteActionPtr JumpTo(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<Jump>(duration, position, height, jumps, Mode::To);
}
FiniteActionPtr BezierBy(float duration, const BezierConfig& config) {
    return std::make_shared<Bezier>(duration, config, Mode::By);
}
FiniteActionPtr BezierTo(float duration, const BezierConfig& config) {
    return std::make_shared<Bezier>(duration, config, Mode::To);
}
FiniteActionPtr Blink(float duration, int times) { return std::make_shared<BlinkAction>(duration, times); }

}  // namespace engine
