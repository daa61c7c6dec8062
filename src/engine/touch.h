// Touches, and the listeners that are asked about them one by one.
//
// A touch that begins goes to the listeners in turn: those with a negative fixed priority (lowest first),
// then those bound to nodes of the running scene, topmost first (the reverse of drawing order), then the
// other fixed priorities. A listener that claims the touch in onTouchBegan gets every motion, the end or
// the cancel of it; a claiming listener that swallows stops the asking. A listener that removes itself in
// onTouchBegan does not swallow, and one added while a touch is handed out first hears the next one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// Numbers the nodes of a tree in drawing order: children behind, the node, the children in front. The listeners
// of touches, the mouse and the keyboard are asked in this order, the last drawn first.
void NumberInDrawingOrder(const Node& node, std::unordered_map<const Node*, std::size_t>& order);

// One finger, or the mouse's left button, in design units.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 GetLocation() const { return location; }
    Vec2 GetPreviousLocation() const { return previous; }
    Vec2 GetStartLocation() const { return start; }
    Vec2 GetDelta() const { return location - previous; }
};

class TouchListener {
public:
    static std::shared_ptr<TouchListener> Create() { return std::make_shared<TouchListener>(); }

    // Returns whether the listener claims the touch.
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // A claimed touch that swallows is asked of nobody after this listener.
    void SetSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool IsSwallowingTouches() const { return swallow_; }
    // A disabled listener is not asked about new touches.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    bool IsRegistered() const { return registered_; }

private:
    friend class TouchDispatcher;
    std::weak_ptr<Node> node_;
    Node* nodeKey_ = nullptr;
    int priority_ = 0;
    std::uint64_t order_ = 0;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
};

using TouchListenerPtr = std::shared_ptr<TouchListener>;

class TouchDispatcher {
public:
    // Asked while `node` is in the running scene, in the node's drawing order. The node is held weakly.
    void AddListener(TouchListenerPtr listener, Node* node);
    // Asked by priority, before the node listeners when negative and after them otherwise.
    void AddListenerWithPriority(TouchListenerPtr listener, int priority);
    // Safe from inside the listener's own callbacks.
    void RemoveListener(TouchListener* listener);
    void RemoveListenersFor(const Node* node);
    void RemoveAllListeners();

    void HandleTouchBegan(int id, Vec2 point);
    void HandleTouchMoved(int id, Vec2 point);
    void HandleTouchEnded(int id, Vec2 point);
    void HandleTouchCancelled(int id, Vec2 point);
    // Cancels every touch in progress (the game goes to the background).
    void CancelAll();

    std::size_t GetListenerCount() const { return listeners_.size(); }
    bool IsTouchActive(int id) const { return active_.count(id) != 0; }

private:
    struct Active {
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claimedBy;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void Add(TouchListenerPtr listener, Node* node, int priority);
    std::vector<TouchListenerPtr> ListenersInAskingOrder() const;
    void Deliver(int id, Vec2 point, Phase phase);

    std::vector<TouchListenerPtr> listeners_;
    std::map<int, Active> active_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
