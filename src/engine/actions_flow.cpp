// Actions that happen at once, and the actions that run others: sequences, spawns, repeats and speed.
#include <algorithm>

#include "engine/actions.h"
#include "engine/log.h"

namespace engine {
namespace {

// An instant action does its work on its one update.
class Instant : public FiniteTimeAction {
public:
    explicit Instant(std::function<void(Node*)> work) : FiniteTimeAction(0.0f), work_(std::move(work)) {}
    // The progress is ignored and nothing records that the work was done, so a second update would
    // run it again. The sequence and spawn below step past an instant action after one Update(1).
    void Update(float) override {
        if (target_ && work_) work_(target_);
    }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<Instant>(*this); }

private:
    std::function<void(Node*)> work_;
};

// Children hold their own progress and start values, so two containers sharing them would reset
// each other. Null entries must be gone by now, since each one is dereferenced.
std::vector<FiniteActionPtr> CloneAll(const std::vector<FiniteActionPtr>& actions) {
    std::vector<FiniteActionPtr> copies;
    copies.reserve(actions.size());
    for (const FiniteActionPtr& a : actions) copies.push_back(a->CloneFinite());
    return copies;
}

std::vector<FiniteActionPtr> WithoutGaps(std::vector<FiniteActionPtr> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

// Gives the wrappers something to dereference, so a null argument costs a log line and not a
// crash.
FiniteActionPtr OrNothing(FiniteActionPtr action, const char* what) {
    if (action) return action;
    Log("actions: %s of no action does nothing", what);
    return DelayTime(0.0f);
}

float SumOfDurations(const std::vector<FiniteActionPtr>& actions) {
    float sum = 0.0f;
    for (const FiniteActionPtr& a : actions) sum += a->GetDuration();
    return sum;
}

float LongestDuration(const std::vector<FiniteActionPtr>& actions) {
    float longest = 0.0f;
    for (const FiniteActionPtr& a : actions) longest = std::max(longest, a->GetDuration());
    return longest;
}

// Maps its own progress to seconds and compares them with ends_, the running totals of the
// durations: 0.1, 0 and 0.2 give ends 0.1, 0.1 and 0.3. Children start lazily, and current_ goes
// back only on a new start.
class SequenceAction : public FiniteTimeAction {
public:
    // The base is initialised before the members, so the sum is taken before the vector is moved
    // from.
    explicit SequenceAction(std::vector<FiniteActionPtr> actions)
        : FiniteTimeAction(SumOfDurations(actions)), actions_(std::move(actions)) {
        float end = 0.0f;
        for (const FiniteActionPtr& a : actions_) ends_.push_back(end += a->GetDuration());
    }
    SequenceAction(const SequenceAction& other)
        : FiniteTimeAction(other), actions_(CloneAll(other.actions_)), ends_(other.ends_) {}

    void StartWithTarget(Node* target) override {
        FiniteTimeAction::StartWithTarget(target);
        current_ = 0;
        currentStarted_ = false;
    }

    // Several children may finish in one call, and each still gets its Update(1), so a long frame
    // skips no callback. With durations 1 and 2, t = 0.5 gives now = 1.5: the first child is
    // finished, then the second starts and gets (1.5 - 1) / (3 - 1) = 0.25.
    void Update(float t) override {
        const float now = t * GetDuration();
        while (current_ < actions_.size()) {
            FiniteTimeAction& action = *actions_[current_];
            if (!currentStarted_) {
                action.StartWithTarget(target_);
                currentStarted_ = true;
            }
            const float begin = current_ == 0 ? 0.0f : ends_[current_ - 1];
            const float end = ends_[current_];
            // With now at or past begin, a child that lasts no time fails this test, which keeps
            // it from a division by zero. The slack absorbs rounding in the sums.
            if (now + kActionTimeSlack < end) {
                action.Update(std::clamp((now - begin) / (end - begin), 0.0f, 1.0f));
                return;
            }
            action.Update(1.0f);
            // The action may have stopped the whole sequence (a callback that stops the node's actions).
            if (!target_) return;
            // Stopped before the next child starts, so that one sees what Stop puts back, such as
            // the visibility after a blink.
            action.Stop();
            ++current_;
            currentStarted_ = false;
        }
    }

    // Finished children were stopped in Update and later ones never started, so at most the
    // current one is due.
    void Stop() override {
        if (current_ < actions_.size() && currentStarted_) actions_[current_]->Stop();
        currentStarted_ = false;
        FiniteTimeAction::Stop();
    }

    std::shared_ptr<Action> Clone() const override { return std::make_shared<SequenceAction>(*this); }

private:
    std::vector<FiniteActionPtr> actions_;
    std::vector<float> ends_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

class SpawnAction : public FiniteTimeAction {
public:
    explicit SpawnAction(std::vector<FiniteActionPtr> actions)
        : FiniteTimeAction(LongestDuration(actions)), actions_(std::move(actions)), finished_(actions_.size()) {}
    SpawnAction(const SpawnAction& other)
        : FiniteTimeAction(other), actions_(CloneAll(other.actions_)), finished_(actions_.size()) {}

    // All children start before any is updated. Two that set the same property do not add up:
    // while both run, the later in the list overwrites the other.
    void StartWithTarget(Node* target) override {
        FiniteTimeAction::StartWithTarget(target);
        std::fill(finished_.begin(), finished_.end(), false);
        for (const FiniteActionPtr& a : actions_) a->StartWithTarget(target);
    }

    void Update(float t) override {
        // Children share one clock, each scaled to its own length: in a spawn of 2 seconds at t =
        // 0.25, a child of 1 second gets 0.5.
        const float now = t * GetDuration();
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (finished_[i]) continue;
            FiniteTimeAction& action = *actions_[i];
            const float duration = action.GetDuration();
            if (now + kActionTimeSlack < duration) {
                action.Update(std::max(0.0f, now / duration));
                continue;
            }
            action.Update(1.0f);
            if (!target_) return;
            finished_[i] = true;
            action.Stop();
        }
    }

    // Marking every child finished also makes an Update that is still looping skip the rest, when
    // a child's callback is what stopped the spawn.
    void Stop() override {
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (!finished_[i]) actions_[i]->Stop();
            finished_[i] = true;
        }
        FiniteTimeAction::Stop();
    }

    std::shared_ptr<Action> Clone() const override { return std::make_shared<SpawnAction>(*this); }

private:
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> finished_;
};

class RepeatAction : public FiniteTimeAction {
public:
    RepeatAction(FiniteActionPtr action, int times)
        : FiniteTimeAction(action->GetDuration() * static_cast<float>(times)),
          action_(std::move(action)),
          times_(times) {}
    RepeatAction(const RepeatAction& other)
        : FiniteTimeAction(other), action_(other.action_->CloneFinite()), times_(other.times_) {}

    void StartWithTarget(Node* target) override {
        FiniteTimeAction::StartWithTarget(target);
        done_ = 0;
        if (times_ > 0) action_->StartWithTarget(target);
    }

    // Catches up on every round that should be over. With a round of 0.5 and three times, t = 0.8
    // gives now = 1.2: two rounds are closed and the third gets (1.2 - 1.0) / 0.5 = 0.4.
    void Update(float t) override {
        const float round = action_->GetDuration();
        const float now = t * GetDuration();
        while (done_ < times_ && now + kActionTimeSlack >= round * static_cast<float>(done_ + 1)) {
            action_->Update(1.0f);
            if (!target_) return;
            action_->Stop();
            // A new start reads the node again, so a MoveBy of 10 repeated three times ends 30
            // away. Nothing is started after the last round, so Stop has nothing to stop then.
            if (++done_ < times_) action_->StartWithTarget(target_);
        }
        if (done_ < times_) {
            action_->Update(std::clamp((now - round * static_cast<float>(done_)) / round, 0.0f, 1.0f));
        }
    }

    void Stop() override {
        if (done_ < times_ && target_) action_->Stop();
        done_ = times_;
        FiniteTimeAction::Stop();
    }

    std::shared_ptr<Action> Clone() const override { return std::make_shared<RepeatAction>(*this); }

private:
    FiniteActionPtr action_;
    int times_;
    int done_ = 0;
};

class RepeatForeverAction : public Action {
public:
    explicit RepeatForeverAction(FiniteActionPtr action) : action_(std::move(action)) {}
    RepeatForeverAction(const RepeatForeverAction& other) : Action(other), action_(other.action_->CloneFinite()) {}

    void StartWithTarget(Node* target) override {
        Action::StartWithTarget(target);
        elapsed_ = 0.0f;
        action_->StartWithTarget(target);
    }

    void Step(float dt) override {
        const float round = action_->GetDuration();
        // A round of zero length would never use up elapsed_ in the loop below, nor could it be
        // divided by.
        if (round <= 0.0f) {
            // Nothing to wait for: one round a frame.
            NextRound();
            return;
        }
        elapsed_ += std::max(0.0f, dt);
        // With a round of 0.5, an elapsed_ of 1.2 closes two rounds and leaves 0.2, so the new
        // round gets 0.4. A callback may stop this action in any round, hence the test of target_.
        while (target_ && elapsed_ + kActionTimeSlack >= round) {
            // The slack may close a round slightly early, which would otherwise leave a negative
            // rest.
            elapsed_ = std::max(0.0f, elapsed_ - round);
            NextRound();
        }
        if (target_) action_->Update(elapsed_ / round);
    }

    bool IsDone() const override { return false; }
    Action* GetInnerAction() const override { return action_.get(); }

    void Stop() override {
        if (target_) action_->Stop();
        Action::Stop();
    }

    std::shared_ptr<Action> Clone() const override { return std::make_shared<RepeatForeverAction>(*this); }

private:
    // The next round starts in the same call, so between steps the inner action is started
    // whenever target_ is set, and Stop needs no flag for it.
    void NextRound() {
        action_->Update(1.0f);
        if (!target_) return;
        action_->Stop();
        action_->StartWithTarget(target_);
    }

    FiniteActionPtr action_;
    float elapsed_ = 0.0f;
};

}  // namespace

FiniteActionPtr Show() {
    return std::make_shared<Instant>([](Node* n) { n->SetVisible(true); });
}
FiniteActionPtr Hide() {
    return std::make_shared<Instant>([](Node* n) { n->SetVisible(false); });
}
FiniteActionPtr ToggleVisibility() {
    return std::make_shared<Instant>([](Node* n) { n->SetVisible(!n->IsVisible()); });
}
FiniteActionPtr RemoveSelf() {
    return std::make_shared<Instant>([](Node* n) { n->RemoveFromParent(); });
}
FiniteActionPtr Place(Vec2 position) {
    return std::make_shared<Instant>([position](Node* n) { n->SetPosition(position); });
}
// An empty fn is checked here because the lambda around it is never empty, so the test in Instant
// would not catch it.
FiniteActionPtr CallFunc(std::function<void()> fn) {
    return std::make_shared<Instant>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
FiniteActionPtr CallFuncN(std::function<void(Node*)> fn) { return std::make_shared<Instant>(std::move(fn)); }

FiniteActionPtr SequenceOf(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<SequenceAction>(WithoutGaps(std::move(actions)));
}

FiniteActionPtr SpawnOf(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<SpawnAction>(WithoutGaps(std::move(actions)));
}

// A negative count becomes 0, which runs no round.
FiniteActionPtr Repeat(FiniteActionPtr action, int times) {
    return std::make_shared<RepeatAction>(OrNothing(std::move(action), "a repeat"), std::max(0, times));
}

ActionPtr RepeatForever(FiniteActionPtr action) {
    return std::make_shared<RepeatForeverAction>(OrNothing(std::move(action), "a repeat"));
}

void SpeedAction::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    inner_->StartWithTarget(target);
}

void SpeedAction::Stop() {
    inner_->Stop();
    Action::Stop();
}

void SpeedAction::Step(float dt) { inner_->Step(dt * std::max(0.0f, speed_)); }

std::shared_ptr<SpeedAction> Speed(ActionPtr action, float speed) {
    // Starting, stepping, stopping and cloning all dereference inner_, so null is replaced before
    // it gets there.
    if (!action) action = OrNothing(nullptr, "a speed");
    return std::make_shared<SpeedAction>(std::move(action), speed);
}

}  // namespace engine
