// Calls nodes every frame or on timers: per-frame updates by priority, then interval and one-shot callbacks.
//
// Targets are held weakly: a node that dies is simply no longer called, and its destructor removes its
// entries. Hidden and parentless nodes are called like any other. Scheduling or unscheduling from inside a
// callback is safe; what is scheduled during a tick is first called on the next one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    // Lower priorities are called first; equal priorities in the order they were scheduled. Scheduling a
    // node that is already scheduled only changes its priority.
    void ScheduleUpdate(Node* target, int priority = 0);
    void UnscheduleUpdate(Node* target);
    bool IsUpdateScheduled(const Node* target) const;

    // Calls `fn` with the time since its last call, every `interval` seconds (0: every frame). A key that is
    // already scheduled for the target is replaced, and its time starts again.
    void Schedule(Node* target, std::function<void(float)> fn, float interval, const std::string& key);
    // Calls `fn` once, `delay` seconds from now.
    void ScheduleOnce(Node* target, std::function<void(float)> fn, float delay, const std::string& key);
    void Unschedule(Node* target, const std::string& key);
    bool IsScheduled(const Node* target, const std::string& key) const;
    // Updates and timers alike.
    void UnscheduleAll(Node* target);

    void Update(float dt);
    // Forgets every target.
    void Clear();

private:
    struct UpdateEntry {
        Node* key;
        std::weak_ptr<Node> target;
        int priority;
        std::uint64_t order;
        bool removed = false;
    };
    struct TimerEntry {
        Node* key;
        std::weak_ptr<Node> target;
        std::string name;
        std::function<void(float)> fn;
        float interval;
        float elapsed = 0.0f;
        bool once;
        bool removed = false;
    };

    void AddTimer(Node* target, std::function<void(float)> fn, float interval, const std::string& key, bool once);
    UpdateEntry* FindUpdate(const Node* target);
    TimerEntry* FindTimer(const Node* target, const std::string& key);
    void RunUpdates(float dt);
    void RunTimers(float dt);
    void Settle();

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    // Scheduled during a tick, joined after it.
    std::vector<UpdateEntry> newUpdates_;
    std::vector<TimerEntry> newTimers_;
    std::uint64_t nextOrder_ = 0;
    bool ticking_ = false;
    bool updatesUnsorted_ = false;
};

}  // namespace engine
