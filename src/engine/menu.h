// Buttons: menu items, and the menu node that hands them the touches.
//
// An item is pressed when a touch begins on it, follows the finger (leaving it lets it go, coming back
// presses it again) and fires when the touch ends on it. A hidden or disabled item takes no touch, and a
// menu that is hidden, or under a hidden node, refuses every touch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/touch.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static std::shared_ptr<MenuItem> Create(Callback callback = {});
    MenuItem();

    void SetCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    bool IsSelected() const { return selected_; }

    // The finger came onto the item, or left it.
    virtual void Selected() { selected_ = true; }
    virtual void Unselected() { selected_ = false; }
    // The touch ended on the item: calls the callback when enabled.
    virtual void Activate();
    // Where the item takes touches, in its own space.
    virtual Rect GetTouchRect() const { return {{0.0f, 0.0f}, GetContentSize()}; }

    bool Describe(DumpEntry& entry) const override;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn by nodes of its own: one for normal, and optionally one for pressed and one for disabled.
class MenuItemSprite : public MenuItem {
public:
    static std::shared_ptr<MenuItemSprite> Create(NodePtr normal, NodePtr selected = nullptr,
                                                  NodePtr disabled = nullptr, Callback callback = {});

    // The normal image gives the item its size.
    void SetNormalImage(NodePtr image);
    void SetSelectedImage(NodePtr image);
    void SetDisabledImage(NodePtr image);
    Node* GetNormalImage() const { return normal_; }
    Node* GetSelectedImage() const { return selected_; }
    Node* GetDisabledImage() const { return disabled_; }

    void SetEnabled(bool enabled) override;
    void Selected() override;
    void Unselected() override;

    bool Describe(DumpEntry& entry) const override;
    bool FoldsChildIntoEntry(const Node& child) const override;

protected:
    // An item of the kind given (this one, or a button built on it) with its three images and its callback.
    template <typename Item>
    static std::shared_ptr<Item> MakeWithImages(NodePtr normal, NodePtr selected, NodePtr disabled, Callback callback) {
        auto item = Make<Item>();
        if (!item) return nullptr;
        item->SetNormalImage(std::move(normal));
        item->SetSelectedImage(std::move(selected));
        item->SetDisabledImage(std::move(disabled));
        item->SetCallback(std::move(callback));
        return item;
    }
    // The image the item shows now.
    Node* ShownImage() const;

private:
    void ReplaceImage(Node*& slot, NodePtr image);
    void ShowImages();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// An item made of pictures by name; an empty name is no picture.
class MenuItemImage : public MenuItemSprite {
public:
    static std::shared_ptr<MenuItemImage> Create(const std::string& normal, const std::string& selected = {},
                                                 const std::string& disabled = {}, Callback callback = {});
};

class Menu : public Node {
public:
    static std::shared_ptr<Menu> Create(std::vector<std::shared_ptr<MenuItem>> items = {});

    bool init() override;
    void onExit() override;

    // A disabled menu takes no touch.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // The topmost visible, enabled item under a point on screen.
    MenuItem* ItemAt(Vec2 world) const;

private:
    bool OnTouchBegan(const Touch& touch);
    void OnTouchMoved(const Touch& touch);
    void OnTouchEnded(const Touch& touch);
    void OnTouchCancelled(const Touch& touch);
    // Moves the press to the item under the finger, if any.
    void Track(Vec2 world);
    void Release();

    TouchListenerPtr listener_;
    std::weak_ptr<Node> pressed_;
    int touchId_ = -1;
    bool enabled_ = true;
};

}  // namespace engine
