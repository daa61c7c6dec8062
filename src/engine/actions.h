// The actions the game animates with, made by free functions so that an animation reads as a sentence:
//
//     badge->Run(Sequence(EaseOut(ScaleTo(0.1f, 1.2f)), ScaleTo(0.1f, 1.0f)));
//
// "To" actions go from wherever the node is when the action starts to the value given; "By" actions add to
// it. Inside a sequence an action starts when its turn comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

// --- Over time ------------------------------------------------------------------------------------------
FiniteActionPtr MoveTo(float duration, Vec2 position);
FiniteActionPtr MoveBy(float duration, Vec2 delta);
FiniteActionPtr ScaleTo(float duration, float scale);
FiniteActionPtr ScaleTo(float duration, float scaleX, float scaleY);
FiniteActionPtr ScaleBy(float duration, float factor);
FiniteActionPtr ScaleBy(float duration, float factorX, float factorY);
// Clockwise degrees; "to" goes straight to the angle given, without looking for the shorter way round.
FiniteActionPtr RotateTo(float duration, float degrees);
FiniteActionPtr RotateBy(float duration, float degrees);
FiniteActionPtr FadeIn(float duration);
FiniteActionPtr FadeOut(float duration);
FiniteActionPtr FadeTo(float duration, std::uint8_t opacity);
FiniteActionPtr TintTo(float duration, Color3B color);
FiniteActionPtr TintBy(float duration, int red, int green, int blue);
FiniteActionPtr DelayTime(float duration);
// Hops `jumps` times along the way, each `height` high.
FiniteActionPtr JumpBy(float duration, Vec2 delta, float height, int jumps);
FiniteActionPtr JumpTo(float duration, Vec2 position, float height, int jumps);

// A cubic curve from the node's position; "by" takes the points relative to it, "to" as they are.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};
FiniteActionPtr BezierBy(float duration, const BezierConfig& config);
FiniteActionPtr BezierTo(float duration, const BezierConfig& config);
// Hides and shows the node `times` times; its visibility is as before once the blinking ends.
FiniteActionPtr Blink(float duration, int times);

// --- At once --------------------------------------------------------------------------------------------
FiniteActionPtr Show();
FiniteActionPtr Hide();
FiniteActionPtr ToggleVisibility();
// The node leaves its parent, and lives on until the end of the frame.
FiniteActionPtr RemoveSelf();
FiniteActionPtr Place(Vec2 position);
FiniteActionPtr CallFunc(std::function<void()> fn);
// Told the node the action runs on.
FiniteActionPtr CallFuncN(std::function<void(Node*)> fn);

// --- Together -------------------------------------------------------------------------------------------
// One after the other. Empty places (null) are skipped.
FiniteActionPtr SequenceOf(std::vector<FiniteActionPtr> actions);
// All at once, lasting as long as the longest.
FiniteActionPtr SpawnOf(std::vector<FiniteActionPtr> actions);

template <class... Actions>
FiniteActionPtr Sequence(Actions&&... actions) {
    return SequenceOf({FiniteActionPtr(std::forward<Actions>(actions))...});
}
template <class... Actions>
FiniteActionPtr Spawn(Actions&&... actions) {
    return SpawnOf({FiniteActionPtr(std::forward<Actions>(actions))...});
}

// Each round starts the action afresh.
FiniteActionPtr Repeat(FiniteActionPtr action, int times);
ActionPtr RepeatForever(FiniteActionPtr action);

// Runs another action faster or slower; the speed may change while it runs.
class SpeedAction : public Action {
public:
    SpeedAction(ActionPtr inner, float speed) : inner_(std::move(inner)), speed_(speed) {}
    SpeedAction(const SpeedAction& other) : Action(other), inner_(other.inner_->Clone()), speed_(other.speed_) {}

    void SetSpeed(float speed) { speed_ = speed; }
    float GetSpeed() const { return speed_; }

    void StartWithTarget(Node* target) override;
    void Stop() override;
    void Step(float dt) override;
    bool IsDone() const override { return inner_->IsDone(); }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<SpeedAction>(*this); }

private:
    ActionPtr inner_;
    float speed_;
};

std::shared_ptr<SpeedAction> Speed(ActionPtr action, float speed);

}  // namespace engine
