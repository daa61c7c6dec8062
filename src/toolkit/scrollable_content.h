// A clipped list that scrolls along one axis: the player drags it, flings it, and it springs back when pulled
// past an end; taps on the buttons and tagged sprites inside its items are reported by tag. A concrete list
// gives the item size, the spacing, the tap tolerance and what a tapped tag does.
#pragma once

#include <memory>
#include <vector>

#include "engine/clipping.h"
#include "engine/menu.h"
#include "engine/touch.h"

class MyMenuItem;
class ScrollableContentContainer;

// One row (or column) of a list: a node whose children are its pictures, buttons and tagged sprites.
class ScrollableContentItem : public engine::Node {
public:
    // The item's length along the list's axis.
    virtual float GetItemSize() const = 0;
    // Whether the item takes the touch (it pressed one of its buttons, or something else of it is under it).
    virtual bool OnTouchBegan(const engine::Touch& touch);
    virtual void OnTouchMoved(const engine::Touch& touch);
    // The tag tapped, or -1.
    virtual int OnTouchEnded(const engine::Touch& touch);
    virtual int HandleTouch(const engine::Touch& touch);
    // After the item pressed or let go of one of its buttons.
    virtual void OnMenuItemStateChanged(MyMenuItem* button) {}

    ScrollableContentContainer* GetContentContainer() const;

private:
    bool moved_ = false;
};

class ScrollableContentContainer : public engine::ClippingRectNode {
public:
    enum Direction { kHorizontal = 0, kVertical = 1 };

    bool init() override;
    void update(float dt) override;

    virtual void Setup() {}
    virtual void Release() {}
    // Starts and stops the update and the touches.
    virtual void Show();
    virtual void Hide();

    // The list's own listener (app/touch_listening.h) hands it every touch while it is shown.
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }

    virtual void MenuCallback(engine::Node* item);
    virtual void MenuOnSelectedCallback(engine::Node* item) {}

    // Items are laid out in the order added, and assumed to be of one size.
    virtual void AddItem(std::shared_ptr<ScrollableContentItem> item);
    virtual void RemoveItem(ScrollableContentItem* item);
    virtual int GetItemsCount() const { return static_cast<int>(items_.size()); }
    virtual void RemoveAllItems();
    ScrollableContentItem* GetItem(int index) const;
    ScrollableContentItem* GetItemByTag(int tag) const;

    // When a touch presses one of the buttons.
    virtual void OnMenuItemTouched() {}
    // The farthest a touch may travel and still be a tap.
    virtual float GetTapTolerance() const = 0;
    // Added to each item's size along the axis.
    virtual float GetItemSpacing() const = 0;
    virtual float GetLayerSize() const;
    // How far the list may be pulled past an end.
    virtual float GetLayerMaxOutDist() const;
    // Design units per second of a glide or a spring back.
    virtual float GetLayerScrollSpeed() const;
    virtual bool AllowSwipeTouch() const { return true; }
    // The container's own buttons, which do not scroll.
    virtual void CreateMenuItems(std::vector<std::shared_ptr<engine::MenuItem>> items, int z);
    virtual bool OnTouchBeganForChildren(const engine::Touch& touch);
    virtual void OnTouchMovedForChildren(const engine::Touch& touch);
    // Whether a tap was reported.
    virtual bool OnTouchEndedForChildren(const engine::Touch& touch);
    virtual void HandleTouch(const engine::Touch& touch);
    // Every tap on a tagged sprite or a button, with the item that holds it (null for the container's own).
    virtual void OnItemTapped(int tag, ScrollableContentItem* item) = 0;
    virtual int GetMenuItemsZOrder() const { return 0; }

    void ResetLayerNodePosition();
    void AddChildToLayerNode(engine::NodePtr node, int z);
    // Brings an item to the middle (horizontal) or near the top (vertical), gliding there when animated.
    void FocusItem(int index, bool animated);
    // Whether a point on screen lies on the node. Near the parent only: the node's box is moved by its parent's
    // position alone.
    bool IsPointInNode(engine::Vec2 point, const engine::Node* node, bool nearParentOnly) const;

    void SetDirection(Direction direction) { direction_ = direction; }
    Direction GetDirection() const { return direction_; }
    engine::Node* GetLayerNode() const { return layerNode_; }
    engine::Menu* GetMenu() const { return menu_; }
    float GetLayerPosition() const;
    float GetFlingSpeed() const { return flingSpeed_; }
    bool IsFocusing() const { return focusing_; }

protected:
    void SetLayerPosition(float p);
    // The content is longer than the region along the axis.
    bool Scrolls() const;
    // Rest limits [low, high] and the overscroll limits of the layer position.
    float RestLow() const;
    float RestHigh() const;
    float OutLow() const;
    float OutHigh() const;
    float RegionLength() const;
    float TravelAlongAxis(const engine::Touch& touch) const;
    static float Travel(const engine::Touch& touch);

private:
    void Glide(float dt);
    void Fling(float dt);
    void SpringBack(float dt);
    bool PressButtonUnder(engine::Node* node, const engine::Touch& touch);
    bool ReleaseButtonUnder(engine::Node* node, const engine::Touch& touch);
    bool IsUnderLayerNode(const engine::Node* node) const;
    std::vector<engine::Node*> ChildLists();

    Direction direction_ = kHorizontal;
    bool focusing_ = false;
    float focusTarget_ = 0.0f;
    engine::Node* layerNode_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::TouchListenerPtr listener_;
    int scrollingTouch_ = -1;
    float heldTime_ = 0.0f;
    float stillTime_ = 0.0f;
    float layerPositionAtTouchBegan_ = 0.0f;
    float flingSpeed_ = 0.0f;
    bool dragged_ = false;
    bool moved_ = false;
    std::vector<std::shared_ptr<ScrollableContentItem>> items_;
};
