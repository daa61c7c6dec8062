/*
 * Passes mouse and key events to listeners bound to nodes. Adding ties a listener to a weak
 * reference to its node; each Handle method then goes through Deliver, which ranks the listeners
 * by their node's place in the running scene and calls them one by one. Callbacks may add or
 * remove listeners while an event is under way, so Deliver works on its own copy and checks it
 * against the live list.
 */
#include "engine/input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace engine {
namespace {

// Finds the listener by address; one that is not registered is ignored.
template <typename Entries, typename L>
void Remove(Entries& entries, const L* listener) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.listener.get() == listener; });
    if (it == entries.end()) return;
    // Moved out first: the listener's callbacks may own what removes further listeners.
    auto keep = std::move(it->listener);
    entries.erase(it);
}

template <typename Entries, typename L>
void Add(Entries& entries, std::shared_ptr<L> listener, Node* node) {
    // An expired weak_from_this means that no shared pointer owns the node, as for one on the
    // stack or still in its constructor; its entry could never be delivered to.
    if (!listener || !node || node->weak_from_this().expired()) {
        Log("input: a listener needs a node that a shared pointer holds");
        return;
    }
    // Keeps one entry per listener: adding it again binds it to the new node and puts it last.
    Remove(entries, listener.get());
    entries.push_back({std::move(listener), node->weak_from_this()});
}

}  // namespace

void InputDispatcher::AddListener(MouseListenerPtr listener, Node* node) { Add(mice_, std::move(listener), node); }
void InputDispatcher::AddListener(KeyboardListenerPtr listener, Node* node) {
    Add(keyboards_, std::move(listener), node);
}
void InputDispatcher::RemoveListener(const MouseListener* listener) { Remove(mice_, listener); }
void InputDispatcher::RemoveListener(const KeyboardListener* listener) { Remove(keyboards_, listener); }

void InputDispatcher::RemoveAllListeners() {
    // The listeners die with these locals, after the members are empty, so a destructor that
    // removes listeners finds nothing left to disturb.
    auto mice = std::move(mice_);
    auto keyboards = std::move(keyboards_);
    mice_.clear();
    keyboards_.clear();
}

template <typename L, typename Call>
void InputDispatcher::Deliver(const std::vector<Entry<L>>& entries, Call&& call) {
    // Stays empty without a running scene, and then nobody hears the event.
    std::unordered_map<const Node*, std::size_t> drawn;
    if (const Scene* scene = Director::Get().GetRunningScene()) NumberInDrawingOrder(*scene, drawn);
    struct Ranked {
        std::size_t rank;
        std::shared_ptr<L> listener;
    };
    // A copy, since `entries` is the live list that callbacks may change. It also holds each
    // listener alive during its call. Ranks 3, 7, 3 are called as 7, then the two 3s in the order
    // they were added.
    std::vector<Ranked> ranked;
    for (const Entry<L>& entry : entries) {
        const std::shared_ptr<Node> node = entry.node.lock();
        // Leaves out listeners whose node is gone, not running or not numbered in this scene.
        const auto it = node && node->IsRunning() ? drawn.find(node.get()) : drawn.end();
        if (it != drawn.end()) ranked.push_back({it->second, entry.listener});
    }
    // Topmost first: the later a node is drawn, the sooner it hears.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
    // Listeners added by a callback wait for the next event.
    for (const Ranked& r : ranked) {
        // An earlier callback may have removed this one.
        const bool registered =
            std::any_of(entries.begin(), entries.end(), [&](const Entry<L>& e) { return e.listener == r.listener; });
        if (registered) call(*r.listener);
    }
}

void InputDispatcher::HandleMouseMoved(const MouseEvent& event) {
    Deliver(mice_, [&](MouseListener& l) {
        // A listener may set only some callbacks, and calling an empty std::function would throw.
        if (l.onMouseMove) l.onMouseMove(event);
    });
}
void InputDispatcher::HandleMouseDown(const MouseEvent& event) {
    Deliver(mice_, [&](MouseListener& l) {
        if (l.onMouseDown) l.onMouseDown(event);
    });
}
void InputDispatcher::HandleMouseUp(const MouseEvent& event) {
    Deliver(mice_, [&](MouseListener& l) {
        if (l.onMouseUp) l.onMouseUp(event);
    });
}
void InputDispatcher::HandleMouseScrolled(const MouseEvent& event) {
    Deliver(mice_, [&](MouseListener& l) {
        if (l.onMouseScroll) l.onMouseScroll(event);
    });
}
void InputDispatcher::HandleKeyPressed(KeyCode key) {
    Deliver(keyboards_, [&](KeyboardListener& l) {
        if (l.onKeyPressed) l.onKeyPressed(key);
    });
}
void InputDispatcher::HandleKeyReleased(KeyCode key) {
    Deliver(keyboards_, [&](KeyboardListener& l) {
        if (l.onKeyReleased) l.onKeyReleased(key);
    });
}

}  // namespace engine
