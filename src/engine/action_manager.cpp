/*
 * Runs actions on nodes, with one entry per node that lists its actions in the order they were
 * added. Removing an action only empties its slot and parks the object in dropped_; Tidy closes
 * the gaps and destroys what is parked. During Update that tidying waits until the end, so the
 * indexes in the loops hold even when an action adds or removes others. Nodes are not owned: an
 * entry keeps a weak pointer and the plain address.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

ActionManager::~ActionManager() { Clear(); }

ActionManager::Target* ActionManager::Find(const Node* target) const {
    const auto it = byNode_.find(target);
    return it == byNode_.end() ? nullptr : it->second;
}

Action* ActionManager::Add(std::shared_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    // An action object holds the state of a single run, so one already in use is copied, and the
    // pointer returned is then the copy and not the argument.
    if (action->inUse_) action = action->Clone();
    Target* entry = Find(target);
    if (!entry) {
        // This weak pointer is how StepTarget later notices that the node has died, so a node that
        // cannot give one is refused.
        std::weak_ptr<Node> weak = target->weak_from_this();
        if (weak.expired()) {
            Log("actions: a node that no shared pointer holds cannot run actions");
            return nullptr;
        }
        targets_.push_back(std::make_unique<Target>(Target{target, std::move(weak), {}}));
        entry = targets_.back().get();
        byNode_[target] = entry;
    }
    entry->paused = paused;
    action->inUse_ = true;
    Action* raw = action.get();
    // Listed before it starts, so code run by the start can already find it. With paused set it
    // stays unstarted until ResumeTarget.
    entry->actions.push_back({std::move(action), !paused});
    if (!paused) raw->StartWithTarget(target);
    return raw;
}

void ActionManager::Drop(Running& running, bool stop) {
    if (!running.action) return;
    // The slot is emptied before Stop, so a Stop that removes the same action again finds nothing
    // to stop twice. Destruction is left to Tidy, as the action may be in the middle of its own
    // Step.
    std::shared_ptr<Action> action = std::move(running.action);
    running.action = nullptr;
    if (running.started && stop) action->Stop();
    action->inUse_ = false;
    dropped_.push_back(std::move(action));
}

void ActionManager::Remove(Node* target, Action* action) {
    if (Target* entry = Find(target)) {
        for (Running& r : entry->actions) {
            if (r.action.get() == action) {
                Drop(r);
                break;
            }
        }
    }
    if (!stepping_) Tidy();
}

void ActionManager::RemoveByTag(Node* target, int tag) {
    if (Target* entry = Find(target)) {
        for (Running& r : entry->actions) {
            if (r.action && r.action->GetTag() == tag) {
                Drop(r);
                break;
            }
        }
    }
    if (!stepping_) Tidy();
}

void ActionManager::RemoveAllFromTarget(Node* target) { RemoveTarget(target, true); }

// Leaves out Stop, so the actions get no last call that could reach for the node.
void ActionManager::ForgetTarget(Node* target) { RemoveTarget(target, false); }

void ActionManager::RemoveTarget(Node* target, bool stop) {
    if (Target* entry = Find(target)) {
        for (Running& r : entry->actions) Drop(r, stop);
        entry->removed = true;
        // A new node at the same address gets an entry of its own.
        byNode_.erase(target);
    }
    if (!stepping_) Tidy();
}

Action* ActionManager::GetByTag(const Node* target, int tag) const {
    if (const Target* entry = Find(target)) {
        for (const Running& r : entry->actions) {
            // An unstarted action counts as running without asking IsDone: a finite action used
            // before still answers for its last run until StartWithTarget resets it.
            if (r.action && r.action->GetTag() == tag && (!r.started || !r.action->IsDone())) return r.action.get();
        }
    }
    return nullptr;
}

int ActionManager::CountRunning(const Node* target) const {
    const Target* entry = Find(target);
    if (!entry) return 0;
    return static_cast<int>(std::count_if(entry->actions.begin(), entry->actions.end(), [](const Running& r) {
        return r.action && (!r.started || !r.action->IsDone());
    }));
}

void ActionManager::PauseTarget(Node* target) {
    // Only sets a flag: a step in progress finishes the current action and leaves the rest for
    // later.
    if (Target* entry = Find(target)) entry->paused = true;
}

void ActionManager::ResumeTarget(Node* target) {
    Target* entry = Find(target);
    if (!entry) return;
    entry->paused = false;
    // Index by index: starting an action may add others.
    for (std::size_t i = 0; i < entry->actions.size() && !entry->paused; ++i) {
        if (entry->actions[i].started || !entry->actions[i].action) continue;
        // Marked before the start, so a nested resume does not start it a second time.
        entry->actions[i].started = true;
        const std::shared_ptr<Action> action = entry->actions[i].action;
        action->StartWithTarget(target);
    }
}

void ActionManager::StepTarget(Target& target, float dt) {
    // Held for the whole step, so the node outlives an action that takes it out of its parent.
    const std::shared_ptr<Node> node = target.node.lock();
    if (!node) {
        for (Running& r : target.actions) Drop(r, false);
        target.removed = true;
        return;
    }
    // Actions added during this step wait for the next frame.
    const std::size_t count = target.actions.size();
    for (std::size_t i = 0; i < count && !target.paused && !target.removed; ++i) {
        if (!target.actions[i].action || !target.actions[i].started) continue;
        // Held here, since the step may stop the action itself.
        const std::shared_ptr<Action> action = target.actions[i].action;
        action->Step(dt);
        // If the step removed the action, its slot is already empty and there is nothing left to
        // drop.
        if (action->IsDone() && target.actions[i].action == action) Drop(target.actions[i]);
    }
}

void ActionManager::Update(float dt) {
    stepping_ = true;
    // Entries made during this pass are first stepped in the next one.
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Target& target = *targets_[i];
        if (!target.removed && !target.paused) StepTarget(target, dt);
    }
    stepping_ = false;
    Tidy();
}

void ActionManager::Tidy() {
    for (auto& target : targets_) {
        auto& actions = target->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Running& r) { return !r.action; }),
                      actions.end());
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [this](const std::unique_ptr<Target>& t) {
                                      if (!t->removed && !t->actions.empty()) return false;
                                      const auto it = byNode_.find(t->key);
                                      // Erased only while the address still leads to this entry,
                                      // since it may already belong to the entry of a newer node.
                                      if (it != byNode_.end() && it->second == t.get()) byNode_.erase(it);
                                      return true;
                                  }),
                   targets_.end());
    // Last, with the lists whole: a dying action may end a node that drops its own actions here.
    while (!dropped_.empty()) {
        // Swapped out first, so destructors that drop more actions fill dropped_ and not the list
        // being destroyed; the loop goes on until nothing is parked.
        std::vector<std::shared_ptr<Action>> dying;
        dying.swap(dropped_);
    }
}

void ActionManager::Clear() {
    for (auto& target : targets_) {
        // Stop is called only where the node still exists, as the action's target pointer would
        // otherwise dangle.
        const bool alive = !target->node.expired();
        for (Running& r : target->actions) Drop(r, alive);
        target->removed = true;
    }
    byNode_.clear();
    Tidy();
}

}  // namespace engine
