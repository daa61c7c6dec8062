// The clipped scrolling panel under the main menu's pages and the multiplayer window's tabs: its content follows
// the finger along one axis, flies on after a fling, may be pulled a little past either end and springs back.
// It takes its own touches while shown, and hands taps and button presses to its children.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/overlay_layer.h"
#include "engine/clipping.h"
#include "engine/touch.h"

namespace engine {
class Menu;
}

class Tab : public engine::ClippingRectNode {
public:
    enum ScrollDirection { kHorizontal = 0, kVertical = 1 };
    // A touch that ends nearer its start than this (unscaled) is a tap.
    static constexpr float kTapDistance = 24.0f;
    // What a fling loses each second, in units a second (scaled).
    static constexpr float kFlingDeceleration = 1500.0f;

    ~Tab() override;
    void update(float dt) override;
    virtual void Show();
    virtual void Hide();

    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }

    // The panel's own buttons: a sprite's or button's tag goes to HandleTouch.
    virtual void MenuCallback(engine::Node* sender);
    virtual void MenuOnSelectedCallback(engine::Node* sender);
    // What a tapped tag does; each kind of panel has its own.
    virtual void HandleTouch(int tag) {}

    virtual bool initWithParams(int tabId);
    // The content's length along the scroll axis; a bare panel has none and never scrolls.
    virtual float GetLayerSize() { return 0.0f; }
    virtual float GetLayerMaxOutDist() = 0;
    virtual float GetLayerScrollSpeed() = 0;
    virtual bool AllowSwipeTouch() { return true; }
    virtual void CreateMenuItems(MenuItems& items) {}

    virtual bool OnTouchBeganForChildren(const engine::Touch& touch);
    virtual void OnTouchMovedForChildren(const engine::Touch& touch);
    virtual void OnTouchEndedForChildren(const engine::Touch& touch);
    virtual void HandleTouch(const engine::Touch& touch);

    // The hit test of the panel's children: the node's box placed by its own and its parent's position, and by
    // the content's position too for buttons (`throughParent` false).
    bool IsPointInNode(engine::Vec2 point, const engine::Node* node, bool throughParent) const;
    bool OnTouchBeganForChildren(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes);
    void OnTouchMovedForChildren(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes);
    void OnTouchEndedForChildren(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes);
    void HandleTouch(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes);

    void ResetLayerNodePosition();

    int GetTabId() const { return tabId_; }
    int GetScrollDirection() const { return scrollDirection_; }
    void SetScrollDirection(int direction) { scrollDirection_ = direction; }
    engine::Node* GetLayerNode() const { return layerNode_; }
    engine::Menu* GetMenu() const { return menu_; }
    float GetVelocity() const { return velocity_; }
    bool IsDragging() const { return dragTouch_.has_value(); }
    bool IsAutoScrolling() const { return isAutoScrolling_; }
    // Glides the content along x to `target` at twice the spring speed.
    void AutoScrollTo(float target);
    bool HasTouchListener() const { return touchListener_ != nullptr; }

protected:
    // The content's position along the scroll axis.
    float GetLayerPosition() const;
    void SetLayerPosition(float position);
    // The length of the window along the scroll axis.
    float GetWindowLength() const;
    // Forgets the drag and the fling; the content stays where it is.
    void ResetScrollState();

private:
    bool Scrolls();
    void StepAutoScroll(float dt);
    void StepFling(float dt);

    int tabId_ = 0;
    int scrollDirection_ = kHorizontal;
    bool isAutoScrolling_ = false;
    float autoScrollTarget_ = 0.0f;
    engine::Node* layerNode_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::TouchListenerPtr touchListener_;
    std::optional<int> dragTouch_;
    float dragTime_ = 0.0f;
    float dragIdleTime_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    float velocity_ = 0.0f;
    bool hasMoved_ = false;
};
