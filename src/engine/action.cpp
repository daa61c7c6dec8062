#include "engine/action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    elapsed_ = 0.0f;
    stepped_ = false;
}

void FiniteTimeAction::Step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    stepped_ = true;
    const bool ended = elapsed_ + kActionTimeSlack >= duration_;
    Update(ended ? 1.0f : elapsed_ / duration_);
}

bool FiniteTimeAction::IsDone() const { return stepped_ && elapsed_ + kActionTimeSlack >= duration_; }

}  // namespace engine
