/*
 * Keeps update and timer entries in two main lists, and collects what is added during a tick in
 * two side lists. Update walks the updates first, then the timers, and ends with Settle, which
 * drops retired entries, joins the side lists and sorts the updates. Unscheduling only sets a
 * flag, so positions and references in the main lists hold while callbacks run. Entries match on
 * the raw node address, while calls go through a weak pointer that must lock first.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {
namespace {

// A frame's delta summed over many frames drifts by a few ulps; a timer due within this is due now.
constexpr float kTimerSlack = 1e-4f;

template <class Entries, class Pred>
void EraseIf(Entries& entries, Pred pred) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), pred), entries.end());
}

// The weak pointer is empty while no shared pointer owns the node, as inside its own constructor;
// callers then add nothing.
std::weak_ptr<Node> WeakOf(Node* target) {
    std::weak_ptr<Node> weak = target->weak_from_this();
    if (weak.expired()) Log("scheduler: a node that no shared pointer holds cannot be scheduled");
    return weak;
}

}  // namespace

// Searches the side list too, so a node scheduled earlier in the same tick is found. Retired
// entries are skipped, which lets a node be unscheduled and scheduled again before Settle. The
// pointer returned lasts only until the list next changes.
Scheduler::UpdateEntry* Scheduler::FindUpdate(const Node* target) {
    for (auto* list : {&updates_, &newUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.key == target && !e.removed) return &e;
        }
    }
    return nullptr;
}

Scheduler::TimerEntry* Scheduler::FindTimer(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &newTimers_}) {
        for (TimerEntry& e : *list) {
            if (e.key == target && !e.removed && e.name == key) return &e;
        }
    }
    return nullptr;
}

void Scheduler::ScheduleUpdate(Node* target, int priority) {
    if (!target) return;
    if (UpdateEntry* existing = FindUpdate(target)) {
        if (existing->priority != priority) {
            existing->priority = priority;
            // Only flagged here: sorting during a tick would shift entries under RunUpdates,
            // calling some twice or not at all. The entry keeps its old order number, which
            // decides ties at the new priority.
            updatesUnsorted_ = true;
        }
        return;
    }
    std::weak_ptr<Node> weak = WeakOf(target);
    if (weak.expired()) return;
    UpdateEntry entry{target, std::move(weak), priority, nextOrder_++};
    if (ticking_) {
        newUpdates_.push_back(std::move(entry));
    } else {
        updates_.push_back(std::move(entry));
        updatesUnsorted_ = true;
    }
}

void Scheduler::UnscheduleUpdate(Node* target) {
    if (UpdateEntry* e = FindUpdate(target)) e->removed = true;
}

bool Scheduler::IsUpdateScheduled(const Node* target) const {
    return const_cast<Scheduler*>(this)->FindUpdate(target) != nullptr;
}

void Scheduler::AddTimer(Node* target, std::function<void(float)> fn, float interval, const std::string& key,
                         bool once) {
    // Returning before Unschedule means that an empty function leaves a timer already under this
    // key running.
    if (!target || !fn) return;
    // The old entry may be the one being called right now, so it is retired rather than overwritten.
    Unschedule(target, key);
    std::weak_ptr<Node> weak = WeakOf(target);
    if (weak.expired()) return;
    // A negative interval becomes 0, which is due on every tick.
    TimerEntry entry{target, std::move(weak), key, std::move(fn), std::max(0.0f, interval), 0.0f, once};
    (ticking_ ? newTimers_ : timers_).push_back(std::move(entry));
}

void Scheduler::Schedule(Node* target, std::function<void(float)> fn, float interval, const std::string& key) {
    AddTimer(target, std::move(fn), interval, key, false);
}

void Scheduler::ScheduleOnce(Node* target, std::function<void(float)> fn, float delay, const std::string& key) {
    AddTimer(target, std::move(fn), delay, key, true);
}

void Scheduler::Unschedule(Node* target, const std::string& key) {
    if (TimerEntry* e = FindTimer(target, key)) e->removed = true;
}

bool Scheduler::IsScheduled(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->FindTimer(target, key) != nullptr;
}

// Compares addresses without locking, so it also works from a node's destructor, when the weak
// pointers have already expired.
void Scheduler::UnscheduleAll(Node* target) {
    for (auto* list : {&updates_, &newUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.key == target) e.removed = true;
        }
    }
    for (auto* list : {&timers_, &newTimers_}) {
        for (TimerEntry& e : *list) {
            if (e.key == target) e.removed = true;
        }
    }
}

void Scheduler::RunUpdates(float dt) {
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked at each entry's turn, so an unschedule by an earlier callback takes effect
        // within the same tick.
        if (updates_[i].removed) continue;
        // The shared pointer keeps the node alive until update returns, even if the callback drops
        // the last other one.
        const std::shared_ptr<Node> node = updates_[i].target.lock();
        if (!node) {
            updates_[i].removed = true;
            continue;
        }
        node->update(dt);
    }
}

void Scheduler::RunTimers(float dt) {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimerEntry& timer = timers_[i];
        if (timer.removed) continue;
        const std::shared_ptr<Node> node = timer.target.lock();
        if (!node) {
            timer.removed = true;
            continue;
        }
        timer.elapsed += dt;
        // With an interval of 0.5, an elapsed 0.49995 plus the slack of 0.0001 passes 0.5, so the
        // timer runs now rather than a frame late.
        if (timer.elapsed + kTimerSlack < timer.interval) continue;
        const float passed = timer.elapsed;
        // The remainder carries over to keep the rhythm: at interval 0.5 with 1.3 elapsed, the
        // callback gets 1.3 and 0.3 stays. The clamp to 0 covers a timer that ran early within the
        // slack.
        if (timer.interval > 0.0f) {
            // A long frame calls a timer once, not once for every interval it spanned.
            timer.elapsed = std::fmod(std::max(0.0f, timer.elapsed - timer.interval), timer.interval);
        } else {
            timer.elapsed = 0.0f;
        }
        // Retired before the call, so inside its own callback the key already counts as
        // unscheduled.
        if (timer.once) timer.removed = true;
        // New timers land in newTimers_, so `timer` stays where it is while it runs.
        timer.fn(passed);
    }
}

void Scheduler::Update(float dt) {
    if (updatesUnsorted_) Settle();
    ticking_ = true;
    RunUpdates(dt);
    RunTimers(dt);
    ticking_ = false;
    Settle();
}

void Scheduler::Settle() {
    // Update entries hold only weak pointers, so erasing them in place cannot run a node's
    // destructor.
    EraseIf(updates_, [](const UpdateEntry& e) { return e.removed; });
    // A dropped callback may hold the last pointer to a node whose destructor unschedules it: the callbacks
    // die after the lists are whole again.
    std::vector<TimerEntry> dropped;
    if (std::any_of(timers_.begin(), timers_.end(), [](const TimerEntry& e) { return e.removed; })) {
        std::vector<TimerEntry> kept;
        kept.reserve(timers_.size());
        for (TimerEntry& e : timers_) (e.removed ? dropped : kept).push_back(std::move(e));
        timers_.swap(kept);
    }
    for (UpdateEntry& e : newUpdates_) {
        if (!e.removed) updates_.push_back(std::move(e));
        updatesUnsorted_ = true;
    }
    newUpdates_.clear();
    for (TimerEntry& e : newTimers_) (e.removed ? dropped : timers_).push_back(std::move(e));
    newTimers_.clear();
    if (updatesUnsorted_) {
        // Order numbers differ, so the result is fixed although std::sort is not stable: priority
        // and order pairs (0, 5), (-1, 7), (0, 2) become (-1, 7), (0, 2), (0, 5).
        std::sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
        updatesUnsorted_ = false;
    }
}

void Scheduler::Clear() {
    // Callbacks may hold nodes whose destructors come back here, so the lists are emptied first.
    std::vector<TimerEntry> timers;
    // The locals release their callbacks at the closing brace, after the members are empty.
    timers.swap(timers_);
    std::vector<TimerEntry> newTimers;
    newTimers.swap(newTimers_);
    updates_.clear();
    newUpdates_.clear();
    updatesUnsorted_ = false;
}

}  // namespace engine
