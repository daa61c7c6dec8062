// Steps every running action once a frame, by target.
//
// Targets are held weakly, and a node's destructor drops its actions. The actions of a node off stage wait:
// they start when it enters and pause when it leaves. Actions may start, stop or remove nodes from inside a
// step; what they start is first stepped on the next frame.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action.h"

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Runs `action` on `target`; a paused target starts it when resumed. An action already running
    // elsewhere runs as a fresh copy, which is what is returned.
    Action* Add(std::shared_ptr<Action> action, Node* target, bool paused);
    void Remove(Node* target, Action* action);
    void RemoveByTag(Node* target, int tag);
    void RemoveAllFromTarget(Node* target);
    // For a node being destroyed: its actions are let go without being stopped, since stopping may touch it.
    void ForgetTarget(Node* target);
    Action* GetByTag(const Node* target, int tag) const;
    // Actions given to the target and not yet finished, paused ones included.
    int CountRunning(const Node* target) const;

    void PauseTarget(Node* target);
    void ResumeTarget(Node* target);

    void Update(float dt);
    // Drops every action of every target.
    void Clear();

private:
    struct Running {
        std::shared_ptr<Action> action;
        bool started = false;
    };
    struct Target {
        Node* key;
        std::weak_ptr<Node> node;
        std::vector<Running> actions;
        bool paused = false;
        bool removed = false;
    };

    Target* Find(const Node* target) const;
    // Stopping touches the target, so a dying target's actions are dropped without it.
    void Drop(Running& running, bool stop = true);
    void RemoveTarget(Node* target, bool stop);
    void StepTarget(Target& target, float dt);
    void Tidy();

    std::vector<std::unique_ptr<Target>> targets_;
    std::unordered_map<const Node*, Target*> byNode_;
    // Dropped actions die outside the bookkeeping: their callbacks may hold the last pointer to a node.
    std::vector<std::shared_ptr<Action>> dropped_;
    bool stepping_ = false;
};

}  // namespace engine
