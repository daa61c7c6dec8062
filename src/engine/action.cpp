#include "engine/action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    elapsed_ = 0.0f;
    ended_ = false;
}

void FiniteTimeAction::Step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    const bool ends = elapsed_ + kActionTimeSlack >= duration_;
    Update(ends ? 1.0f : elapsed_ / duration_);
    // Done once the step is over: a callback in the last step still sees the action running.
    ended_ = ends;
}

bool FiniteTimeAction::IsDone() const { return ended_; }

}  // namespace engine
