/*
 * Runs a clipped list that moves one layer node along an axis, and turns touches into either
 * scrolling or taps reported by tag. A touch first goes to the buttons and items under it; only
 * when none takes it, and the content is longer than the region, does it become the scrolling
 * touch. While that touch is held, moves place the layer; on release its average speed becomes a
 * fling, which update() slows down and then springs back inside the rest limits. A glide to a
 * focused item takes precedence over these. Show has to run before touches and updates arrive, and
 * Hide ends them.
 */
#include "toolkit/scrollable_content.h"

#include <algorithm>
#include <cmath>

#include "app/touch_listening.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace {

// A fling slows by this many design units per second, each second.
constexpr float kFlingDeceleration = 1500.0f;
// Design units to the game's scale; 1 on every screen the game runs on.
constexpr float kScaleUnitFactor = 1.0f;
// Shares of a length: the overscroll is a third of the first item's size, and the speeds are
// shares of the region per second. A region 400 high springs back at 280 a second and glides five
// times as fast, at 1400.
constexpr float kOutDistShare = 0.33f;
constexpr float kVerticalSpeedShare = 0.7f;
constexpr float kHorizontalSpeedShare = 0.35f;
constexpr float kGlideSpeedFactor = 5.0f;
// Where a focused item of a vertical list comes to rest, as a share of the region's height.
constexpr float kVerticalFocusShare = 0.7f;

MyMenuItem* AsButton(engine::Node* node) { return dynamic_cast<MyMenuItem*>(node); }
bool IsSprite(const engine::Node* node) { return dynamic_cast<const engine::Sprite*>(node) != nullptr; }

// Moves `value` towards `target` by at most `step`, without passing it.
float Approach(float value, float target, float step) {
    // Lands on the target exactly, which Glide relies on when it compares with ==. From 90 towards
    // 100 by a step of 25 gives 100, not 115. The step must not be negative.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

// --- ScrollableContentItem --------------------------------------------------------------------------------

ScrollableContentContainer* ScrollableContentItem::GetContentContainer() const {
    // Expects the chain item, layer node, container that AddItem builds. An item placed anywhere
    // else gets null, and its touch methods then do nothing.
    engine::Node* layer = GetParent();
    return layer ? dynamic_cast<ScrollableContentContainer*>(layer->GetParent()) : nullptr;
}

bool ScrollableContentItem::OnTouchBegan(const engine::Touch& touch) {
    moved_ = false;
    ScrollableContentContainer* container = GetContentContainer();
    if (!container) return false;
    for (const engine::NodePtr& child : GetChildren()) {
        // Children without a tag are passed over here, so a button needs a tag to be pressed at
        // all.
        if (child->GetTag() == engine::kNoTag || !child->IsVisible()) continue;
        if (!container->IsPointInNode(touch.location, child.get(), false)) continue;
        if (MyMenuItem* button = AsButton(child.get())) {
            if (!button->IsEnabled()) continue;
            button->Selected();
            OnMenuItemStateChanged(button);
            container->OnMenuItemTouched();
            return true;
        }
        // A tagged sprite does not take the touch, so a drag may start on it and scroll the list;
        // its tap is found on release. Other tagged nodes take the touch and keep the list from
        // scrolling.
        if (!IsSprite(child.get())) return true;
    }
    return false;
}

void ScrollableContentItem::OnTouchMoved(const engine::Touch& touch) {
    moved_ = true;
    ScrollableContentContainer* container = GetContentContainer();
    if (!container) return;
    for (const engine::NodePtr& child : GetChildren()) {
        MyMenuItem* button = AsButton(child.get());
        if (!button || !button->IsSelected() || !button->IsEnabled()) continue;
        if (container->IsPointInNode(touch.location, button, false)) continue;
        // Once the finger has left the button it stays unpressed, even if the finger comes back,
        // because nothing here selects it again.
        button->Unselected();
        OnMenuItemStateChanged(button);
    }
}

int ScrollableContentItem::OnTouchEnded(const engine::Touch& touch) {
    ScrollableContentContainer* container = GetContentContainer();
    if (!container) return engine::kNoTag;
    const float travelled = touch.location.Distance(touch.start);
    // A touch that moved still counts as a tap below the tolerance: with a tolerance of 20, a
    // travel of 12 is a tap and 20 is a drag. This holds back sprites only; a button still pressed
    // under the finger is reported however far the finger went.
    const bool drag = moved_ && travelled >= container->GetTapTolerance();
    for (const engine::NodePtr& child : GetChildren()) {
        if (!container->IsPointInNode(touch.location, child.get(), false)) continue;
        if (IsSprite(child.get()) && child->GetTag() != engine::kNoTag) {
            if (!drag) return child->GetTag();
            continue;
        }
        MyMenuItem* button = AsButton(child.get());
        if (button && button->IsSelected() && button->IsEnabled()) {
            // Let go before the tag is returned, so the button is already unpressed when the
            // container reports the tap.
            button->Unselected();
            OnMenuItemStateChanged(button);
            return button->GetTag();
        }
    }
    return engine::kNoTag;
}

// Finds the tagged sprite under a tap that the container handled as a scrolling touch, since such
// a touch never reaches OnTouchEnded. The container has checked the tolerance by then.
int ScrollableContentItem::HandleTouch(const engine::Touch& touch) {
    ScrollableContentContainer* container = GetContentContainer();
    if (!container) return engine::kNoTag;
    for (const engine::NodePtr& child : GetChildren()) {
        if (IsSprite(child.get()) && child->GetTag() != engine::kNoTag &&
            container->IsPointInNode(touch.location, child.get(), false)) {
            return child->GetTag();
        }
    }
    return engine::kNoTag;
}

// --- ScrollableContentContainer: set-up -------------------------------------------------------------------

bool ScrollableContentContainer::init() {
    if (!engine::ClippingRectNode::init()) return false;
    layerNode_ = Add(engine::Node::Make(), 0);
    // With no items this adds nothing; the call lets a concrete list supply its own buttons by
    // overriding CreateMenuItems.
    CreateMenuItems({}, GetMenuItemsZOrder());
    // Show returns at once on a visible container, so starting hidden is what lets the first Show
    // set up the update and the listener.
    SetVisible(false);
    return true;
}

void ScrollableContentContainer::CreateMenuItems(std::vector<std::shared_ptr<engine::MenuItem>> items, int z) {
    if (items.empty()) return;
    auto menu = engine::Menu::Create(std::move(items));
    if (!menu) return;
    menu->SetPosition(0, 0);
    // The container hands the buttons their touches itself.
    menu->SetEnabled(false);
    menu_ = Add(std::move(menu), z);
}

void ScrollableContentContainer::Show() {
    if (IsVisible()) return;
    SetVisible(true);
    ScheduleUpdate();
    ListenToTouches(*this, listener_);
}

void ScrollableContentContainer::Hide() {
    if (!IsVisible()) return;
    SetVisible(false);
    UnscheduleUpdate();
    focusing_ = false;
    // The end of a touch held now will not arrive once listening stops. Left set, its id would
    // make onTouchBegan refuse new touches and update() wait for a release.
    scrollingTouch_ = -1;
    StopListeningToTouches(listener_);
}

// --- Items ------------------------------------------------------------------------------------------------

void ScrollableContentContainer::AddItem(std::shared_ptr<ScrollableContentItem> item) {
    if (!item) return;
    const engine::Rect& region = GetClipRectangle();
    const float step = GetItemSpacing() + item->GetItemSize();
    const float n = static_cast<float>(items_.size());
    // Half a step comes before the first item, so the spacing is split evenly around each. With
    // size 90 and spacing 10 the items sit at 50, 150 and 250, counted from the left or from the
    // top, and the total of 300 matches GetLayerSize.
    const float along = step * 0.5f + step * n;
    if (direction_ == kHorizontal) {
        item->SetPosition(region.MinX() + along, region.MinY() + region.size.height * 0.5f);
    } else {
        item->SetPosition(region.MinX() + region.size.width * 0.5f, region.MinY() + region.size.height - along);
    }
    layerNode_->AddChild(item);
    items_.push_back(std::move(item));
}

// The items behind the removed one keep their positions. The list may hold the last reference, so
// the pointer should not be used after the call.
void ScrollableContentContainer::RemoveItem(ScrollableContentItem* item) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == item; });
    if (it == items_.end()) return;
    (*it)->RemoveFromParent();
    items_.erase(it);
}

void ScrollableContentContainer::RemoveAllItems() {
    for (const auto& item : items_) item->RemoveFromParent();
    items_.clear();
    // Touch, fling and glide belong to the old content and are dropped with it. The layer stays
    // where it was scrolled to; ResetLayerNodePosition brings it back to the start.
    scrollingTouch_ = -1;
    flingSpeed_ = 0.0f;
    dragged_ = moved_ = false;
    focusing_ = false;
    focusTarget_ = 0.0f;
}

ScrollableContentItem* ScrollableContentContainer::GetItem(int index) const {
    return index >= 0 && index < GetItemsCount() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Returns the first item added when several share the tag, and null when none has it.
ScrollableContentItem* ScrollableContentContainer::GetItemByTag(int tag) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i->GetTag() == tag; });
    return it == items_.end() ? nullptr : it->get();
}

void ScrollableContentContainer::AddChildToLayerNode(engine::NodePtr node, int z) {
    layerNode_->AddChild(std::move(node), z);
}

// --- Geometry ---------------------------------------------------------------------------------------------

float ScrollableContentContainer::GetLayerSize() const {
    float size = GetItemSpacing() * static_cast<float>(items_.size());
    for (const auto& item : items_) size += item->GetItemSize();
    return size;
}

float ScrollableContentContainer::GetLayerMaxOutDist() const {
    return items_.empty() ? 0.0f : items_.front()->GetItemSize() * kOutDistShare;
}

float ScrollableContentContainer::GetLayerScrollSpeed() const {
    if (items_.empty()) return 0.0f;
    const engine::Size region = GetClipRectangle().size;
    return direction_ == kVertical ? region.height * kVerticalSpeedShare : region.width * kHorizontalSpeedShare;
}

float ScrollableContentContainer::RegionLength() const {
    const engine::Size region = GetClipRectangle().size;
    return direction_ == kHorizontal ? region.width : region.height;
}

// Content exactly as long as the region does not scroll. The limits below are in order, low before
// high, only when this is true, which std::clamp needs.
bool ScrollableContentContainer::Scrolls() const { return GetLayerSize() > RegionLength(); }

// Horizontal content starts at the left and moves left to show more, so the layer goes negative;
// vertical content starts at the top and moves up, so it goes positive. Content of 1000 in a
// region of 400 rests within [-600, 0] or [0, 600].
float ScrollableContentContainer::RestLow() const {
    return direction_ == kHorizontal ? -(GetLayerSize() - RegionLength()) : 0.0f;
}

float ScrollableContentContainer::RestHigh() const {
    return direction_ == kHorizontal ? 0.0f : GetLayerSize() - RegionLength();
}

// Dragging, flinging and focusing may reach these wider limits; SpringBack then returns the layer
// to the rest limits. First items of 100 widen [-600, 0] to [-633, 33].
float ScrollableContentContainer::OutLow() const { return RestLow() - GetLayerMaxOutDist(); }
float ScrollableContentContainer::OutHigh() const { return RestHigh() + GetLayerMaxOutDist(); }

float ScrollableContentContainer::GetLayerPosition() const {
    const engine::Vec2 p = layerNode_->GetPosition();
    return direction_ == kHorizontal ? p.x : p.y;
}

void ScrollableContentContainer::SetLayerPosition(float p) {
    if (direction_ == kHorizontal) {
        layerNode_->SetPositionX(p);
    } else {
        layerNode_->SetPositionY(p);
    }
}

void ScrollableContentContainer::ResetLayerNodePosition() { SetLayerPosition(0.0f); }

// Straight-line distance, so movement across the axis also counts against a tap, while
// TravelAlongAxis keeps the sign and drives the scrolling.
float ScrollableContentContainer::Travel(const engine::Touch& touch) { return touch.location.Distance(touch.start); }

float ScrollableContentContainer::TravelAlongAxis(const engine::Touch& touch) const {
    const engine::Vec2 travel = touch.location - touch.start;
    return direction_ == kHorizontal ? travel.x : travel.y;
}

void ScrollableContentContainer::FocusItem(int index, bool animated) {
    const ScrollableContentItem* item = GetItem(index);
    if (!item) return;
    const engine::Rect& region = GetClipRectangle();
    float target = 0.0f;
    // A list that fits its region stays where it rests.
    if (Scrolls()) {
        target = direction_ == kHorizontal ? region.MinX() + region.size.width * 0.5f - item->GetPosition().x
                                           : region.size.height * kVerticalFocusShare - item->GetPosition().y;
        // Held to the overscroll limits, not the rest limits, so an item near an end may first go
        // past it and then spring back. In a region 400 wide starting at 0, an item at 50 asks for
        // 150, gets 33 with items of 100, and settles at 0.
        target = std::clamp(target, OutLow(), OutHigh());
    }
    if (animated) {
        // Only the target is stored; update() does the moving, so the container must be shown for
        // the glide to run.
        focusing_ = true;
        focusTarget_ = target;
    } else {
        SetLayerPosition(target);
    }
}

// Starts from the node's parent, so the layer node does not count as lying under itself.
bool ScrollableContentContainer::IsUnderLayerNode(const engine::Node* node) const {
    for (const engine::Node* up = node->GetParent(); up; up = up->GetParent()) {
        if (up == layerNode_) return true;
    }
    return false;
}

bool ScrollableContentContainer::IsPointInNode(engine::Vec2 point, const engine::Node* node,
                                               bool nearParentOnly) const {
    if (!node || !node->IsVisible()) return false;
    // The box starts in the parent's coordinates and is shifted step by step. A button at (10, 5)
    // in an item at (200, 0), with the layer at (-150, 0), comes to (60, 5) before the container's
    // parent is added. A direct child of the layer already has the layer's position from the
    // parent step.
    engine::Rect box = node->GetBoundingBox();
    const engine::Node* parent = node->GetParent();
    if (parent) box.origin += parent->GetPosition();
    if (!nearParentOnly) {
        // The layer node scrolls; what lies under it moves with it, once.
        if (IsUnderLayerNode(node) && parent != layerNode_) box.origin += layerNode_->GetPosition();
        if (GetParent()) box.origin += GetParent()->GetPosition();
    }
    return box.Contains(point);
}

// --- Per frame --------------------------------------------------------------------------------------------

void ScrollableContentContainer::update(float dt) {
    if (focusing_) {
        Glide(dt);
        return;
    }
    if (scrollingTouch_ != -1) {
        // The held time counts the whole touch and the still time only since the last move; both
        // feed the fling speed. Returning here keeps an earlier fling or a spring back from moving
        // the layer under the finger.
        heldTime_ += dt;
        stillTime_ += dt;
        return;
    }
    if (!Scrolls()) return;
    if (flingSpeed_ != 0.0f) {
        Fling(dt);
    } else {
        SpringBack(dt);
    }
}

void ScrollableContentContainer::Glide(float dt) {
    const float p = Approach(GetLayerPosition(), focusTarget_, kGlideSpeedFactor * GetLayerScrollSpeed() * dt);
    SetLayerPosition(p);
    if (p == focusTarget_) focusing_ = false;
}

void ScrollableContentContainer::Fling(float dt) {
    float p = GetLayerPosition() + flingSpeed_ * dt;
    // The direction is kept from before slowing, because the speed may reach 0 in this very frame
    // and the limit check still needs it.
    const float moving = flingSpeed_;
    flingSpeed_ = Approach(flingSpeed_, 0.0f, kFlingDeceleration * kScaleUnitFactor * dt);
    if (moving > 0.0f && p > OutHigh()) {
        p = OutHigh();
        // Stopping at the limit hands the layer to SpringBack on the next frame, as update()
        // flings only while the speed is not 0.
        flingSpeed_ = 0.0f;
    } else if (moving < 0.0f && p < OutLow()) {
        p = OutLow();
        flingSpeed_ = 0.0f;
    }
    SetLayerPosition(p);
}

void ScrollableContentContainer::SpringBack(float dt) {
    const float p = GetLayerPosition();
    const float step = GetLayerScrollSpeed() * dt;
    if (p < RestLow()) {
        SetLayerPosition(Approach(p, RestLow(), step));
    } else if (p > RestHigh()) {
        SetLayerPosition(Approach(p, RestHigh(), step));
    }
}

// --- Touches ----------------------------------------------------------------------------------------------

std::vector<engine::Node*> ScrollableContentContainer::ChildLists() {
    // The menu's buttons are children of the menu, not of the container, so it needs its own
    // entry. The layer node also appears among the container's children, but is passed over there,
    // being neither button nor item.
    std::vector<engine::Node*> lists{this, layerNode_};
    if (menu_) lists.push_back(menu_);
    return lists;
}

bool ScrollableContentContainer::PressButtonUnder(engine::Node* node, const engine::Touch& touch) {
    MyMenuItem* button = AsButton(node);
    if (!button || !button->IsEnabled() || !button->IsVisible()) return false;
    if (!IsPointInNode(touch.location, button, false)) return false;
    button->Selected();
    OnMenuItemTouched();
    return true;
}

bool ScrollableContentContainer::onTouchBegan(const engine::Touch& touch) {
    const engine::Rect& region = GetClipRectangle();
    const engine::Rect onScreen(ConvertToWorldSpace(region.origin), region.size);
    if (!onScreen.Contains(touch.location)) return false;
    moved_ = false;
    // One finger scrolls at a time; another touch is refused until the first ends.
    if (scrollingTouch_ != -1) return false;
    // The touch is accepted but does not scroll, so its moves and its end go to the children.
    if (OnTouchBeganForChildren(touch) || !AllowSwipeTouch()) return true;
    if (Scrolls()) {
        scrollingTouch_ = touch.id;
        heldTime_ = stillTime_ = 0.0f;
        dragged_ = false;
        layerPositionAtTouchBegan_ = GetLayerPosition();
    }
    return true;
}

bool ScrollableContentContainer::OnTouchBeganForChildren(const engine::Touch& touch) {
    for (engine::Node* list : ChildLists()) {
        // A copy: a press may change what the list holds.
        const std::vector<engine::NodePtr> children = list->GetChildren();
        for (const engine::NodePtr& child : children) {
            if (PressButtonUnder(child.get(), touch)) return true;
            auto* item = dynamic_cast<ScrollableContentItem*>(child.get());
            if (item && item->OnTouchBegan(touch)) return true;
        }
    }
    return false;
}

void ScrollableContentContainer::onTouchMoved(const engine::Touch& touch) {
    moved_ = true;
    if (touch.id != scrollingTouch_) {
        OnTouchMovedForChildren(touch);
        return;
    }
    dragged_ = true;
    stillTime_ = 0.0f;
    // Measured from where the touch began, not added move by move, so clamping loses nothing:
    // after a pull beyond the limit, the layer leaves it only when the finger has come back that
    // far.
    SetLayerPosition(std::clamp(layerPositionAtTouchBegan_ + TravelAlongAxis(touch), OutLow(), OutHigh()));
}

void ScrollableContentContainer::OnTouchMovedForChildren(const engine::Touch& touch) {
    for (engine::Node* list : ChildLists()) {
        const std::vector<engine::NodePtr> children = list->GetChildren();
        for (const engine::NodePtr& child : children) {
            MyMenuItem* button = AsButton(child.get());
            if (button && button->IsSelected() && button->IsEnabled() &&
                !IsPointInNode(touch.location, button, false)) {
                button->Unselected();
            }
            if (auto* item = dynamic_cast<ScrollableContentItem*>(child.get())) item->OnTouchMoved(touch);
        }
    }
}

void ScrollableContentContainer::onTouchEnded(const engine::Touch& touch) {
    // The container may go while a tap is handled (a list that closes its window).
    const engine::NodePtr keep = weak_from_this().lock();
    bool tapped = false;
    if (touch.id == scrollingTouch_) {
        // The still time counts twice, since the held time includes it, so a pause before release
        // weakens the fling. A travel of 200 in 0.4 s gives 500 a second; resting another 0.6 s
        // makes it 200 / 1.6 = 125. A touch with no frame in between gives 0 instead of a division
        // by zero.
        const float time = heldTime_ + stillTime_;
        flingSpeed_ = time > 0.0f ? TravelAlongAxis(touch) / time : 0.0f;
        scrollingTouch_ = -1;
        dragged_ = false;
    } else {
        tapped = OnTouchEndedForChildren(touch);
    }
    // One tap is reported once, however it was found.
    if (tapped) return;
    // A scrolling touch that hardly moved reaches HandleTouch as well, which is how sprites in a
    // scrolling list get their taps.
    if (moved_ && Travel(touch) >= GetTapTolerance()) return;
    HandleTouch(touch);
}

bool ScrollableContentContainer::OnTouchEndedForChildren(const engine::Touch& touch) {
    for (engine::Node* list : ChildLists()) {
        const std::vector<engine::NodePtr> children = list->GetChildren();
        for (const engine::NodePtr& child : children) {
            MyMenuItem* button = AsButton(child.get());
            if (button && button->IsSelected() && button->IsEnabled() && IsPointInNode(touch.location, button, false)) {
                // Unpressed before the report, because the handler may remove the button. The
                // copied list keeps the children alive until the loop is left.
                button->Unselected();
                OnItemTapped(button->GetTag(), nullptr);
                return true;
            }
            auto* item = dynamic_cast<ScrollableContentItem*>(child.get());
            if (!item) continue;
            const int tag = item->OnTouchEnded(touch);
            if (tag != engine::kNoTag) {
                OnItemTapped(tag, item);
                return true;
            }
        }
    }
    return false;
}

void ScrollableContentContainer::HandleTouch(const engine::Touch& touch) {
    // The menu is left out, as only tagged sprites and items are looked for here. The first hit
    // ends the search, so overlapping sprites give one report.
    for (engine::Node* list : {static_cast<engine::Node*>(this), layerNode_}) {
        const std::vector<engine::NodePtr> children = list->GetChildren();
        for (const engine::NodePtr& child : children) {
            if (IsSprite(child.get()) && child->GetTag() != engine::kNoTag &&
                IsPointInNode(touch.location, child.get(), true)) {
                OnItemTapped(child->GetTag(), nullptr);
                return;
            }
            auto* item = dynamic_cast<ScrollableContentItem*>(child.get());
            if (!item) continue;
            const int tag = item->HandleTouch(touch);
            if (tag != engine::kNoTag) {
                OnItemTapped(tag, item);
                return;
            }
        }
    }
}

void ScrollableContentContainer::MenuCallback(engine::Node* item) {
    // Null and other kinds of node are ignored, since both casts give null for them.
    if (IsSprite(item) || AsButton(item)) OnItemTapped(item->GetTag(), nullptr);
}
