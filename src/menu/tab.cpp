/*
 * Moves a content node behind a clipping window and shares out touches between dragging and the
 * nodes on the panel. A touch that begins on a tagged sprite or a usable button belongs to that
 * child; elsewhere it can start a drag, which sets the content's position directly and leaves a
 * velocity when it ends. The per-frame update then plays the fling out and springs the content
 * back between its ends. A panel has to be initialised before use and starts hidden; Show starts
 * its updates and touches, Hide stops them.
 */
#include "menu/tab.h"

#include <algorithm>
#include <cmath>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/touch_listening.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace {

// The panel's own menu draws above its content.
constexpr int kZMenu = 101;
constexpr int kZLayerNode = 0;

// The cast gives null for a null node or another type, so GetTag is not reached for those.
bool IsTaggedSprite(const engine::Node* node) {
    return dynamic_cast<const engine::Sprite*>(node) && node->GetTag() != engine::kNoTag;
}

}  // namespace

// Sets the direction to horizontal, so a vertical panel must call SetScrollDirection afterwards.
// The content node is made before CreateMenuItems, so an override can already fill it.
bool Tab::initWithParams(int tabId) {
    if (!init()) return false;
    tabId_ = tabId;
    scrollDirection_ = kHorizontal;
    velocity_ = 0.0f;
    isAutoScrolling_ = false;
    autoScrollTarget_ = 0.0f;
    layerNode_ = Add(std::make_shared<engine::Node>(), kZLayerNode);
    SetVisible(false);
    MenuItems items;
    CreateMenuItems(items);
    // With no items menu_ stays null, and callers of GetMenu must allow for that.
    if (!items.empty()) {
        auto menu = engine::Menu::Create(std::move(items));
        menu->SetPosition(0.0f, 0.0f);
        menu_ = Add(std::move(menu), kZMenu);
    }
    return true;
}

// The listener was set up with a reference to this panel, so it must not outlive it.
Tab::~Tab() { StopListeningToTouches(touchListener_); }

void Tab::Show() {
    // A second Show without a Hide between them must not schedule or listen again.
    if (IsVisible()) return;
    SetVisible(true);
    ScheduleUpdate();
    ListenToTouches(*this, touchListener_);
}

void Tab::Hide() {
    SetVisible(false);
    UnscheduleUpdate();
    isAutoScrolling_ = false;
    // The end of a drag that was under way never reaches a hidden panel; held on to, it would refuse every
    // later touch.
    dragTouch_.reset();
    StopListeningToTouches(touchListener_);
}

// --- Scroll state -----------------------------------------------------------------------------------------

float Tab::GetLayerPosition() const {
    // Any direction other than vertical reads x, the same choice SetLayerPosition and
    // GetWindowLength make.
    return scrollDirection_ == kVertical ? layerNode_->GetPosition().y : layerNode_->GetPosition().x;
}

void Tab::SetLayerPosition(float position) {
    if (scrollDirection_ == kVertical)
        layerNode_->SetPositionY(position);
    else
        layerNode_->SetPositionX(position);
}

float Tab::GetWindowLength() const {
    return scrollDirection_ == kVertical ? GetClipRectangle().size.height : GetClipRectangle().size.width;
}

// The comparison is strict: content exactly as long as the window does not scroll. When this
// holds, length minus window is above zero, which StepFling relies on for its limits.
bool Tab::Scrolls() {
    return (scrollDirection_ == kHorizontal || scrollDirection_ == kVertical) && GetLayerSize() > GetWindowLength();
}

void Tab::ResetLayerNodePosition() {
    if (scrollDirection_ == kHorizontal || scrollDirection_ == kVertical) SetLayerPosition(0.0f);
}

void Tab::ResetScrollState() {
    dragTouch_.reset();
    velocity_ = 0.0f;
    isAutoScrolling_ = false;
    autoScrollTarget_ = 0.0f;
}

void Tab::AutoScrollTo(float target) {
    autoScrollTarget_ = target;
    isAutoScrolling_ = true;
}

// --- Per frame --------------------------------------------------------------------------------------------

void Tab::update(float dt) {
    // One mover at a time: a glide comes first, then a finger, then the fling. While a finger
    // holds the content only the two clocks run here, since onTouchMoved sets the position.
    if (isAutoScrolling_) {
        StepAutoScroll(dt);
        return;
    }
    if (dragTouch_) {
        dragTime_ += dt;
        dragIdleTime_ += dt;
        return;
    }
    if (scrollDirection_ != kHorizontal && scrollDirection_ != kVertical) return;
    if (!Scrolls()) {
        // Content that fits the window stands at its start, also after a refill of a scrolled page.
        SetLayerPosition(0.0f);
        return;
    }
    StepFling(dt);
}

// Works on x whatever the scroll direction. The last step is cut to the target so that the glide
// ends exactly there: at -290 with a target of -300 and a step of 24, x would reach -314 and is
// set to -300. A glide that starts on its target ends in its first frame.
void Tab::StepAutoScroll(float dt) {
    const float step = 2.0f * GetLayerScrollSpeed() * dt;
    float x = layerNode_->GetPosition().x;
    if (x < autoScrollTarget_) {
        x += step;
        if (x >= autoScrollTarget_) {
            x = autoScrollTarget_;
            isAutoScrolling_ = false;
        }
    } else {
        x -= step;
        if (x <= autoScrollTarget_) {
            x = autoScrollTarget_;
            isAutoScrolling_ = false;
        }
    }
    layerNode_->SetPositionX(x);
}

// With content 1000 long, a window of 400 and 50 to spare, range is 600: horizontal positions may
// run from -650 to 50, vertical ones from -50 to 650. Without velocity the content is drawn back
// to between -600 and 0, or 0 and 600.
void Tab::StepFling(float dt) {
    const float length = GetLayerSize();
    const float window = GetWindowLength();
    const float out = GetLayerMaxOutDist();
    const float range = length - window;
    const bool vertical = scrollDirection_ == kVertical;
    const float deceleration = kFlingDeceleration * S() * dt;
    const float position = GetLayerPosition();
    // Horizontal content runs from 0 down to -range, vertical from 0 up to range; both may go `out` beyond.
    const float low = vertical ? -out : -(range + out);
    const float high = vertical ? range + out : out;
    if (velocity_ > 0.0f) {
        float next = position + velocity_ * dt;
        // Stopping at zero keeps the braking from turning the fling round. At 900 units a second
        // and S() of 1 it lasts 0.6 s.
        velocity_ = std::max(velocity_ - deceleration, 0.0f);
        if (next > high) {
            velocity_ = 0.0f;
            next = high;
        }
        SetLayerPosition(next);
    } else if (velocity_ < 0.0f) {
        float next = position + velocity_ * dt;
        velocity_ = std::min(velocity_ + deceleration, 0.0f);
        if (next < low) {
            velocity_ = 0.0f;
            next = low;
        }
        SetLayerPosition(next);
    } else {
        // The spring takes over once the velocity is zero. Each step is cut at the nearer end, so
        // the content comes to rest there instead of swinging across it.
        const float spring = GetLayerScrollSpeed() * dt;
        const float start = 0.0f;
        const float end = vertical ? range : -range;
        const float lowEnd = std::min(start, end);
        const float highEnd = std::max(start, end);
        if (position < lowEnd)
            SetLayerPosition(std::min(position + spring, lowEnd));
        else if (position > highEnd)
            SetLayerPosition(std::max(position - spring, highEnd));
    }
}

// --- Touches ----------------------------------------------------------------------------------------------

bool Tab::onTouchBegan(const engine::Touch& touch) {
    // Returning false leaves the touch to others. Returning true claims it even where no drag can
    // start, so that onTouchEnded still hears of it and can treat it as a tap.
    if (!GetClipRectangle().Contains(touch.GetLocation())) return false;
    hasMoved_ = false;
    // One finger drags at a time; a second one is refused until the first has ended.
    if (dragTouch_) return false;
    if (OnTouchBeganForChildren(touch)) return true;
    if (!AllowSwipeTouch()) return true;
    if (Scrolls()) {
        dragTouch_ = touch.id;
        dragTime_ = dragIdleTime_ = 0.0f;
        dragStartPosition_ = GetLayerPosition();
    }
    return true;
}

// The position comes from the whole way since the touch began, not from the last step: a drag
// begun at -100 with the finger 30 further right gives -70. A finger that pulls past the limit
// must therefore come back as far before the content follows again.
void Tab::onTouchMoved(const engine::Touch& touch) {
    hasMoved_ = true;
    if (dragTouch_ != touch.id) {
        OnTouchMovedForChildren(touch);
        return;
    }
    dragIdleTime_ = 0.0f;
    const bool vertical = scrollDirection_ == kVertical;
    const engine::Vec2 moved = touch.GetLocation() - touch.GetStartLocation();
    const float range = GetLayerSize() - GetWindowLength();
    const float out = GetLayerMaxOutDist();
    const float position = (vertical ? moved.y : moved.x) + dragStartPosition_;
    const float low = vertical ? -out : -(range + out);
    const float high = vertical ? range + out : out;
    SetLayerPosition(std::clamp(position, low, high));
}

// A drag of 120 units over 0.3 s whose last 0.1 s was still counts as 0.4 s and flings at 300
// units a second. The clocks advance in update, so a drag that ends before any frame has passed
// has no time and leaves no velocity.
void Tab::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 start = touch.GetStartLocation();
    const engine::Vec2 end = touch.GetLocation();
    if (dragTouch_ == touch.id) {
        const bool vertical = scrollDirection_ == kVertical;
        const float from = vertical ? start.y : start.x;
        const float to = vertical ? end.y : end.x;
        // A finger that rested before it let go flings slower.
        const float time = dragTime_ + dragIdleTime_;
        velocity_ = time > 0.0f ? std::fabs(to - from) / time : 0.0f;
        if (to < from) velocity_ = -velocity_;
        dragTouch_.reset();
    } else {
        OnTouchEndedForChildren(touch);
    }
    // Checked for drags as well, so a short slip of the finger still taps the sprite under it.
    if (end.Distance(start) < kTapDistance || !hasMoved_) HandleTouch(touch);
}

// --- The panel's own buttons --------------------------------------------------------------------------------

void Tab::MenuCallback(engine::Node* sender) {
    if (dynamic_cast<engine::Sprite*>(sender) || dynamic_cast<MyMenuItem*>(sender)) HandleTouch(sender->GetTag());
}

void Tab::MenuOnSelectedCallback(engine::Node* sender) {
    // Only buttons with these tags make the click here.
    constexpr int kClickingTags[] = {125, 126};
    auto* button = dynamic_cast<MyMenuItem*>(sender);
    if (!button) return;
    for (int tag : kClickingTags)
        if (button->GetTag() == tag) PlaySound("tap_button");
}

// --- Children ---------------------------------------------------------------------------------------------

bool Tab::IsPointInNode(engine::Vec2 point, const engine::Node* node, bool throughParent) const {
    // The anchor places the box around the reference point: a node 200 wide at scale 0.5 with
    // anchor 0.5 and reference x 300 covers 250 to 350, edges included. Only the direct parent's
    // position is added; its scale and rotation are not taken into account.
    const engine::Size size = node->GetContentSize();
    const float w = size.width * node->GetScaleX();
    const float h = size.height * node->GetScaleY();
    const engine::Vec2 anchor = node->GetAnchorPoint();
    engine::Vec2 reference = node->GetPosition();
    if (const engine::Node* parent = node->GetParent()) {
        reference = reference + parent->GetPosition();
        if (!throughParent) reference = reference + layerNode_->GetPosition();
    }
    const float left = reference.x - w * anchor.x;
    const float bottom = reference.y - h * anchor.y;
    return point.x >= left && point.x <= left + w && point.y >= bottom && point.y <= bottom + h;
}

// The panel's own children come before the content, so they win where both lie under the finger.
// The walk is one level deep: children of those nodes are not tested.
bool Tab::OnTouchBeganForChildren(const engine::Touch& touch) {
    if (OnTouchBeganForChildren(touch, GetChildren())) return true;
    return OnTouchBeganForChildren(touch, layerNode_->GetChildren());
}

void Tab::OnTouchMovedForChildren(const engine::Touch& touch) {
    OnTouchMovedForChildren(touch, GetChildren());
    OnTouchMovedForChildren(touch, layerNode_->GetChildren());
}

void Tab::OnTouchEndedForChildren(const engine::Touch& touch) {
    OnTouchEndedForChildren(touch, GetChildren());
    OnTouchEndedForChildren(touch, layerNode_->GetChildren());
}

// The content's list is fetched after the panel's own children have been handled, so it already
// shows any change their handler made.
void Tab::HandleTouch(const engine::Touch& touch) {
    HandleTouch(touch, GetChildren());
    HandleTouch(touch, layerNode_->GetChildren());
}

// The first hit in list order takes the touch. A tagged sprite does nothing yet, since it acts
// when the tap ends; a button is marked selected, which the move and end handlers look for.
bool Tab::OnTouchBeganForChildren(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes) {
    const engine::Vec2 point = touch.GetLocation();
    for (const auto& node : nodes) {
        if (!node) continue;
        if (IsTaggedSprite(node.get()) && IsPointInNode(point, node.get(), true)) return true;
        auto* button = dynamic_cast<MyMenuItem*>(node.get());
        if (button && button->IsEnabled() && button->IsVisible() && IsPointInNode(point, button, false)) {
            button->Selected();
            PlaySound("tap_button");
            return true;
        }
    }
    return false;
}

// Sliding off a button cancels it for good: coming back does not select it again, so its release
// does nothing.
void Tab::OnTouchMovedForChildren(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes) {
    for (const auto& node : nodes) {
        auto* button = dynamic_cast<MyMenuItem*>(node.get());
        if (button && button->IsEnabled() && button->IsSelected() && !IsPointInNode(touch.GetLocation(), button, false))
            button->Unselected();
    }
}

void Tab::OnTouchEndedForChildren(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes) {
    // Copied: the tag's handling may rebuild the content.
    const auto walk = nodes;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& node : walk) {
        auto* button = dynamic_cast<MyMenuItem*>(node.get());
        if (button && button->IsEnabled() && button->IsSelected() &&
            IsPointInNode(touch.GetLocation(), button, false)) {
            // Unselected before its tag is handled, because the handler may take the button out of
            // the panel. The walk then ends, so one release presses at most one button of the
            // list.
            button->Unselected();
            HandleTouch(button->GetTag());
            return;
        }
    }
}

void Tab::HandleTouch(const engine::Touch& touch, const std::vector<engine::NodePtr>& nodes) {
    // Copied, as above.
    const auto walk = nodes;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& node : walk) {
        if (node && IsTaggedSprite(node.get()) && IsPointInNode(touch.GetLocation(), node.get(), true)) {
            HandleTouch(node->GetTag());
            return;
        }
    }
}
