#include "engine/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {
namespace {

std::atomic<std::size_t> gLiveNodes{0};
// Ties between equal z-orders go to the node added first, across the whole program.
std::uint64_t gNextArrival = 0;

bool DrawsBefore(const NodePtr& a, const NodePtr& b) {
    if (a->GetLocalZOrder() != b->GetLocalZOrder()) return a->GetLocalZOrder() < b->GetLocalZOrder();
    return false;
}

}  // namespace

Node::Node() { ++gLiveNodes; }

Node::~Node() {
    --gLiveNodes;
    for (const NodePtr& child : children_) child->parent_ = nullptr;
    if (Director* director = Director::Current()) {
        director->GetScheduler().UnscheduleAll(this);
        director->GetUnpausedScheduler().UnscheduleAll(this);
        director->GetActionManager().ForgetTarget(this);
        director->GetTouchDispatcher().RemoveListenersFor(this);
    }
}

std::size_t Node::GetLiveCount() { return gLiveNodes; }

std::size_t Node::CountSubtree() const {
    std::size_t count = 1;
    for (const NodePtr& child : children_) count += child->CountSubtree();
    return count;
}

// --- Tree -------------------------------------------------------------------------------------------------

Node* Node::AddChild(std::shared_ptr<Node> child, int z, int tag) {
    if (!child) return nullptr;
    if (child->parent_) {
        Log("node: a child that already has a parent was not added again");
        return nullptr;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            Log("node: a node cannot be added under itself");
            return nullptr;
        }
    }
    child->parent_ = this;
    child->z_ = z;
    if (tag != kNoTag) child->tag_ = tag;
    child->orderOfArrival_ = gNextArrival++;
    child->transformDirty_ = true;
    // Children stay in drawing order: after every child of lower or equal z.
    const auto at = std::upper_bound(children_.begin(), children_.end(), child, DrawsBefore);
    Node* raw = child.get();
    children_.insert(at, std::move(child));
    if (running_) raw->SetRunningRecursive(true);
    return raw;
}

void Node::RemoveChild(Node* child) {
    auto find = [&] {
        return std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    };
    auto it = find();
    if (it == children_.end()) return;
    NodePtr keep = *it;
    if (child->running_) child->SetRunningRecursive(false);
    // onExit may have changed the children.
    it = find();
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    if (Director* director = Director::Current()) director->Retire(std::move(keep));
}

void Node::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

void Node::RemoveAllChildren() {
    while (!children_.empty()) RemoveChild(children_.back().get());
}

Node* Node::GetChildByTag(int tag) const {
    for (const NodePtr& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::GetChildByName(const std::string& name) const {
    for (const NodePtr& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

void Node::SetLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    if (parent_) {
        parent_->childrenDirty_ = true;
        parent_->SortChildrenIfNeeded();
    }
}

void Node::SortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    childrenDirty_ = false;
    std::sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
}

// --- Properties -------------------------------------------------------------------------------------------

void Node::SetPosition(Vec2 p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::SetAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}

void Node::SetContentSize(Size s) {
    if (s == size_) return;
    size_ = s;
    transformDirty_ = true;
    OnContentSizeChanged();
}

void Node::SetScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}

void Node::SetScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}

void Node::SetRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// --- Geometry ---------------------------------------------------------------------------------------------

Affine Node::NodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Translate to the position, turn clockwise (y up), scale, and put the anchor at the origin.
    const float radians = DegreesToRadians(rotation_);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    Affine t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchor{anchor_.x * size_.width, anchor_.y * size_.height};
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

Affine Node::NodeToWorldTransform() const {
    Affine world = NodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) world = p->NodeToParentTransform() * world;
    return world;
}

Rect Node::GetBoundingBox() const { return NodeToParentTransform().ApplyToRect({{0.0f, 0.0f}, size_}); }

bool Node::IsVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- Actions ----------------------------------------------------------------------------------------------

Action* Node::Run(std::shared_ptr<Action> action) {
    return Director::Get().GetActionManager().Add(std::move(action), this, !running_);
}

void Node::StopAction(Action* action) { Director::Get().GetActionManager().Remove(this, action); }

void Node::StopActionByTag(int tag) { Director::Get().GetActionManager().RemoveByTag(this, tag); }

void Node::StopAllActions() { Director::Get().GetActionManager().RemoveAllFromTarget(this); }

Action* Node::GetActionByTag(int tag) const { return Director::Get().GetActionManager().GetByTag(this, tag); }

int Node::GetNumberOfRunningActions() const { return Director::Get().GetActionManager().CountRunning(this); }

// --- Scheduling -------------------------------------------------------------------------------------------

void Node::ScheduleUpdate(int priority) { Director::Get().GetScheduler().ScheduleUpdate(this, priority); }

void Node::UnscheduleUpdate() { Director::Get().GetScheduler().UnscheduleUpdate(this); }

void Node::Schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::Get().GetScheduler().Schedule(this, std::move(fn), interval, key);
}

void Node::ScheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::Get().GetScheduler().ScheduleOnce(this, std::move(fn), delay, key);
}

void Node::Unschedule(const std::string& key) { Director::Get().GetScheduler().Unschedule(this, key); }

void Node::UnscheduleAll() { Director::Get().GetScheduler().UnscheduleAll(this); }

// --- Life cycle -------------------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    Director::Get().GetActionManager().ResumeTarget(this);
    // A copy: entering may add or remove children. Those added meanwhile entered as they were added.
    const std::vector<NodePtr> children = children_;
    for (const NodePtr& child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    const std::vector<NodePtr> children = children_;
    for (const NodePtr& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    Director::Get().GetActionManager().PauseTarget(this);
    running_ = false;
}

void Node::SetRunningRecursive(bool running) {
    if (running == running_) return;
    if (running) {
        onEnter();
    } else {
        onExit();
    }
}

// --- Drawing ----------------------------------------------------------------------------------------------

namespace {

// While a covered tree is visited: the cover that drawing waits for, and nothing is drawn until it is met.
const Node* g_coverAhead = nullptr;

// A cover hides what lies beneath only where it lies over all of the screen, square to it.
bool CoversScreen(const Node& node, const Affine& world, const Rect& screen) {
    if (world.b != 0.0f || world.c != 0.0f) return false;
    const Rect box = world.ApplyToRect({{0.0f, 0.0f}, node.GetContentSize()});
    return box.MinX() <= screen.MinX() && box.MinY() <= screen.MinY() && box.MaxX() >= screen.MaxX() &&
           box.MaxY() >= screen.MaxY();
}

// What hides what lies beneath it in a tree about to be drawn: the last node in drawing order that covers the
// whole screen, and after it the opaque areas, where they lie on the screen.
struct Covers {
    const Node* top = nullptr;
    std::vector<const Node*> opaque;
    std::vector<Rect> areas;
};

bool ShowsOpaqueArea(const Node& node, const Affine& world) {
    const Rect& area = node.GetOpaqueArea();
    return area.size.width > 0 && area.size.height > 0 && node.GetOpacity() == 255 && world.b == 0.0f &&
           world.c == 0.0f;
}

void FindCovers(const Node& node, const Affine& parentTransform, const Rect& screen, bool clipped, Covers& found) {
    if (!node.IsVisible()) return;
    const Affine world = parentTransform * node.NodeToParentTransform();
    Rect clip;
    // Within a clip an opaque area may show only in part: it is not counted on.
    const bool clips = clipped || node.GetClipRect(clip);
    const auto& children = node.GetChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i)
        FindCovers(*children[i], world, screen, clips, found);
    if (node.CoversWhatLiesBeneath() && CoversScreen(node, world, screen)) {
        found.top = &node;
        found.opaque.clear();
        found.areas.clear();
    } else if (!clipped && ShowsOpaqueArea(node, world)) {
        found.opaque.push_back(&node);
        found.areas.push_back(world.ApplyToRect(node.GetOpaqueArea()));
    }
    for (; i < children.size(); ++i) FindCovers(*children[i], world, screen, clips, found);
}

// While a covered tree is visited: the nodes whose opaque areas still hide what is drawn beneath them.
std::vector<const Node*> g_opaqueAhead;

}  // namespace

void Node::Visit(Renderer& renderer, const Affine& parentTransform) {
    if (!visible_) return;
    SortChildrenIfNeeded();
    const Affine world = parentTransform * NodeToParentTransform();
    // By index: a draw that changes the tree must not break the walk.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->Visit(renderer, world);
    if (g_coverAhead == this) g_coverAhead = nullptr;
    if (!g_opaqueAhead.empty()) PassOpaqueArea(renderer);
    if (!g_coverAhead) Draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->Visit(renderer, world);
}

void Node::PassOpaqueArea(Renderer& renderer) const {
    // Met in whatever order the children were sorted in since the search: each hides only until it is drawn.
    const auto found = std::find(g_opaqueAhead.begin(), g_opaqueAhead.end(), this);
    if (found == g_opaqueAhead.end()) return;
    renderer.PassOpaqueArea(static_cast<std::size_t>(found - g_opaqueAhead.begin()));
    *found = nullptr;
}

const Node* Node::FindTopCover(const Rect& screen) const {
    // Children are sorted when visited; the search sees them in the order they were drawn in last.
    Covers found;
    FindCovers(*this, Affine::Identity(), screen, false, found);
    return found.top;
}

void Node::VisitCovered(Renderer& renderer, const Rect& screen) {
    SortChildrenIfNeeded();
    Covers found;
    FindCovers(*this, Affine::Identity(), screen, false, found);
    g_coverAhead = found.top;
    g_opaqueAhead = std::move(found.opaque);
    renderer.SetOpaqueAreasAhead(found.areas);
    Visit(renderer, Affine::Identity());
    g_opaqueAhead.clear();
    renderer.SetOpaqueAreasAhead({});
    // A cover that a drawing hid on the way was never met, and so nothing was drawn: the frame is drawn whole.
    if (g_coverAhead) {
        g_coverAhead = nullptr;
        Visit(renderer, Affine::Identity());
    }
}

}  // namespace engine
