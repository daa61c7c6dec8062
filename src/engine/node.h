// The scene graph's building block: a transformable node that owns its children.
//
// Ownership is the parent's: children are held by shared pointers, and a node removed during a touch, an
// action or an update is kept alive until the end of the frame (Director::Retire). Game code keeps plain
// pointers to nodes its layers own, and shared pointers to the few it keeps apart from the tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Renderer;
struct DumpEntry;

// Tags and z-orders are game numbers; -1 is "none".
constexpr int kNoTag = -1;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Two-step creation: construct, then init(); nullptr when init() fails.
    template <class T = Node, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto node = std::make_shared<T>(std::forward<Args>(args)...);
        return node->init() ? node : nullptr;
    }
    virtual bool init() { return true; }

    // --- Tree -------------------------------------------------------------------------------------------
    // Children of equal z draw in insertion order; a negative z draws behind the node itself.
    Node* AddChild(std::shared_ptr<Node> child, int z = 0, int tag = kNoTag);
    template <class T>
    T* Add(std::shared_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        AddChild(std::move(child), z, tag);
        return raw;
    }
    // The removed node lives on until the end of the frame unless somebody else holds it.
    void RemoveChild(Node* child);
    void RemoveFromParent();
    void RemoveAllChildren();
    Node* GetChildByTag(int tag) const;
    Node* GetChildByName(const std::string& name) const;
    const std::vector<std::shared_ptr<Node>>& GetChildren() const { return children_; }
    std::size_t GetChildrenCount() const { return children_.size(); }
    Node* GetParent() const { return parent_; }
    std::shared_ptr<Node> Self() { return shared_from_this(); }

    // --- Properties -------------------------------------------------------------------------------------
    // Virtual so that a node may keep its position on whole units (buttons); the other setters come here.
    virtual void SetPosition(Vec2 p);
    void SetPosition(float x, float y) { SetPosition({x, y}); }
    Vec2 GetPosition() const { return position_; }
    void SetPositionX(float x) { SetPosition({x, position_.y}); }
    void SetPositionY(float y) { SetPosition({position_.x, y}); }

    // Anchor as a fraction of the content size, (0, 0) bottom left. Sprites and labels start at (0.5, 0.5).
    void SetAnchorPoint(Vec2 a);
    Vec2 GetAnchorPoint() const { return anchor_; }
    void SetContentSize(Size s);
    Size GetContentSize() const { return size_; }

    void SetScale(float s) {
        SetScaleX(s);
        SetScaleY(s);
    }
    void SetScaleX(float s);
    void SetScaleY(float s);
    float GetScale() const { return scaleX_; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }

    // Clockwise, in degrees, never wrapped.
    void SetRotation(float degrees);
    float GetRotation() const { return rotation_; }

    void SetVisible(bool v) { visible_ = v; }
    bool IsVisible() const { return visible_; }
    // Neither opacity nor colour cascades to children.
    void SetOpacity(std::uint8_t o) {
        opacity_ = o;
        OnColorChanged();
    }
    std::uint8_t GetOpacity() const { return opacity_; }
    void SetColor(Color3B c) {
        color_ = c;
        OnColorChanged();
    }
    Color3B GetColor() const { return color_; }

    // Changing z re-sorts the parent's children, keeping insertion order among equals.
    void SetLocalZOrder(int z);
    int GetLocalZOrder() const { return z_; }
    void SetTag(int tag) { tag_ = tag; }
    int GetTag() const { return tag_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetName() const { return name_; }

    // --- Geometry ---------------------------------------------------------------------------------------
    Affine NodeToParentTransform() const;
    Affine NodeToWorldTransform() const;
    Affine WorldToNodeTransform() const { return NodeToWorldTransform().Inverse(); }
    Vec2 ConvertToNodeSpace(Vec2 world) const { return WorldToNodeTransform().Apply(world); }
    Vec2 ConvertToWorldSpace(Vec2 local) const { return NodeToWorldTransform().Apply(local); }
    // The content rectangle in the parent's space.
    Rect GetBoundingBox() const;
    // True when this node and every ancestor is visible.
    bool IsVisibleOnScreen() const;

    // --- Actions ----------------------------------------------------------------------------------------
    // An action given to a node off stage starts when the node enters.
    Action* Run(std::shared_ptr<Action> action);
    void StopAction(Action* action);
    void StopActionByTag(int tag);
    void StopAllActions();
    Action* GetActionByTag(int tag) const;
    // Exact: an action that has finished is no longer counted, also within the frame it ends in.
    int GetNumberOfRunningActions() const;

    // --- Scheduling -------------------------------------------------------------------------------------
    // Hidden and parentless nodes are ticked too. Scheduling twice is scheduling once.
    void ScheduleUpdate(int priority = 0);
    void UnscheduleUpdate();
    // Calls `fn` every `interval` seconds (0: every frame), under a key unique for this node.
    void Schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void ScheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void Unschedule(const std::string& key);
    void UnscheduleAll();
    virtual void update(float dt) {}

    // --- Life cycle -------------------------------------------------------------------------------------
    // Called when the node joins or leaves a running scene.
    virtual void onEnter();
    virtual void onExit();
    bool IsRunning() const { return running_; }

    // --- Drawing ----------------------------------------------------------------------------------------
    // Visits the subtree: children with negative z, this node's Draw, the rest.
    virtual void Visit(Renderer& renderer, const Affine& parentTransform);
    virtual void Draw(Renderer& renderer, const Affine& transform) {}
    // A node that covers what lies beneath it (a dialog's backdrop over the whole screen): while it is shown over
    // the whole of `screen`, nothing drawn before it is seen, so nothing before it is drawn. Updates, actions and
    // touches beneath it go on; only drawing is left out.
    void SetCoversWhatLiesBeneath(bool covers) { coversBeneath_ = covers; }
    bool CoversWhatLiesBeneath() const { return coversBeneath_; }
    // The part of this node, in its own units, that it paints opaque (a window's picture within its rim): while
    // it is shown at full opacity, square to the screen and outside any clip, nothing drawn before it there is
    // drawn. Empty (the default) for none.
    void SetOpaqueArea(const Rect& area) { opaqueArea_ = area; }
    const Rect& GetOpaqueArea() const { return opaqueArea_; }
    // Visits the tree from this root, drawing only what lies above the last node in drawing order that covers
    // the whole of `screen` (everything, when none does), and nothing wholly under an opaque area to come.
    void VisitCovered(Renderer& renderer, const Rect& screen);
    // That node, or null.
    const Node* FindTopCover(const Rect& screen) const;

    // Arbitrary data that the game hangs on a node (a row's item id, say).
    void SetUserValue(int v) { userValue_ = v; }
    int GetUserValue() const { return userValue_; }

    // --- Inspection -------------------------------------------------------------------------------------
    // A screen layer marks its root with its id, so that what it shows can be told apart; -1 is "not a layer".
    void SetLayerId(int id) { layerId_ = id; }
    int GetLayerId() const { return layerId_; }
    // What this node shows, for the scene dump; false when it shows nothing of its own.
    virtual bool Describe(DumpEntry& entry) const { return false; }
    // True when this node's entry already tells what `child` shows (a button's pictures).
    virtual bool FoldsChildIntoEntry(const Node& child) const { return false; }
    // The rectangle, in this node's space, that this node and its children are clipped to.
    virtual bool GetClipRect(Rect& local) const { return false; }
    // Nodes alive in the whole program.
    static std::size_t GetLiveCount();
    // This node and every node below it.
    std::size_t CountSubtree() const;

protected:
    virtual void OnColorChanged() {}
    virtual void OnContentSizeChanged() {}
    void SortChildrenIfNeeded();

private:
    // The visit meets this node: its opaque area, if one was in force, no longer hides what follows.
    void PassOpaqueArea(Renderer& renderer) const;
    friend class Director;
    void SetRunningRecursive(bool running);

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int z_ = 0;
    int tag_ = kNoTag;
    int userValue_ = 0;
    int layerId_ = -1;
    std::uint64_t orderOfArrival_ = 0;
    std::string name_;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool coversBeneath_ = false;
    Rect opaqueArea_;
    bool running_ = false;
    bool childrenDirty_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine transform_;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace engine
