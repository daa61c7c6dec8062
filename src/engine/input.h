// The mouse and the keyboard, beside touches: listeners bound to nodes hear every event while their node is in
// the running scene, the topmost first. Nothing is claimed or swallowed: a pointer that moves is news to all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// A key as the game hears it: a printable key is its character (a capital letter when typed with shift), the
// others are named here.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Left = 0x1000,
    Right,
    Up,
    Down,
};

constexpr KeyCode KeyForCharacter(char c) { return static_cast<KeyCode>(static_cast<unsigned char>(c)); }

struct MouseEvent {
    enum Button { kNoButton = 0, kLeft = 1, kMiddle = 2, kRight = 3 };

    // In design units, y up; outside the drawn picture (on a letterbox bar) it lies outside the design size.
    Vec2 location;
    // Whether the pointer is over the drawn picture.
    bool inView = true;
    int button = kNoButton;
    // Wheel steps; up and right are positive.
    Vec2 scroll;
};

class MouseListener {
public:
    static std::shared_ptr<MouseListener> Create() { return std::make_shared<MouseListener>(); }

    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseScroll;
};

class KeyboardListener {
public:
    static std::shared_ptr<KeyboardListener> Create() { return std::make_shared<KeyboardListener>(); }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

using MouseListenerPtr = std::shared_ptr<MouseListener>;
using KeyboardListenerPtr = std::shared_ptr<KeyboardListener>;

class InputDispatcher {
public:
    // Heard while `node` is in the running scene, in the node's drawing order, topmost first. The node is held
    // weakly.
    void AddListener(MouseListenerPtr listener, Node* node);
    void AddListener(KeyboardListenerPtr listener, Node* node);
    // Safe from inside a listener's own callbacks.
    void RemoveListener(const MouseListener* listener);
    void RemoveListener(const KeyboardListener* listener);
    void RemoveAllListeners();

    void HandleMouseMoved(const MouseEvent& event);
    void HandleMouseDown(const MouseEvent& event);
    void HandleMouseUp(const MouseEvent& event);
    void HandleMouseScrolled(const MouseEvent& event);
    void HandleKeyPressed(KeyCode key);
    void HandleKeyReleased(KeyCode key);

    std::size_t GetListenerCount() const { return mice_.size() + keyboards_.size(); }

private:
    template <typename L>
    struct Entry {
        std::shared_ptr<L> listener;
        std::weak_ptr<Node> node;
    };
    template <typename L, typename Call>
    static void Deliver(const std::vector<Entry<L>>& entries, Call&& call);

    std::vector<Entry<MouseListener>> mice_;
    std::vector<Entry<KeyboardListener>> keyboards_;
};

}  // namespace engine
