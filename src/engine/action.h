// What an animation is: something that changes a node over time, stepped once a frame by the action manager.
//
// An action is started on a target (from time 0, also when it runs a second time), stepped until it is done,
// then stopped. Finite actions also take a fraction of their duration, which is how sequences, repeats and
// eases drive the actions inside them.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class Action {
public:
    Action() = default;
    Action(const Action& other) : tag_(other.tag_) {}
    Action& operator=(const Action&) = delete;
    virtual ~Action() = default;

    // Begins on `target` from time 0.
    virtual void StartWithTarget(Node* target) { target_ = target; }
    // Ends the action where it is; called once, whether it finished or was stopped.
    virtual void Stop() { target_ = nullptr; }
    virtual void Step(float dt) = 0;
    virtual bool IsDone() const = 0;
    // A fresh copy that has not run yet.
    virtual std::shared_ptr<Action> Clone() const = 0;

    Node* GetTarget() const { return target_; }
    void SetTag(int tag) { tag_ = tag; }
    int GetTag() const { return tag_; }
    // The action that this one runs over and over, for a repeat without end; null otherwise.
    virtual Action* GetInnerAction() const { return nullptr; }

protected:
    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kNoTag;
    bool inUse_ = false;
};

// An action of known duration; instant actions have duration 0.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}
    FiniteTimeAction(const FiniteTimeAction& other) : Action(other), duration_(other.duration_) {}
    float GetDuration() const { return duration_; }

    void StartWithTarget(Node* target) override;
    void Step(float dt) override;
    bool IsDone() const override;
    // Sets the target as it is at fraction `t` of the duration: 0 is the start, 1 the end. Eases may pass
    // values a little outside.
    virtual void Update(float t) = 0;

    std::shared_ptr<FiniteTimeAction> CloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(Clone());
    }

protected:
    // For an action whose length changes while it runs (a frame animation told a new speed).
    void SetDuration(float duration) { duration_ = duration > 0.0f ? duration : 0.0f; }
    float GetElapsed() const { return elapsed_; }
    void SetElapsed(float elapsed) { elapsed_ = elapsed > 0.0f ? elapsed : 0.0f; }

private:
    float duration_;
    float elapsed_ = 0.0f;
    bool ended_ = false;
};

using ActionPtr = std::shared_ptr<Action>;
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// Frame deltas summed over a duration drift by a few ulps; an action this close to its end has ended, so that
// a 0.1 s action at 60 frames a second takes 6 frames, not 7.
constexpr float kActionTimeSlack = 1e-5f;

}  // namespace engine
