/*
 * Runs the shared life of pooled objects: being readied, stepped each frame, placed, tested for
 * contact and handed back. Setup clears the state left by the last use and schedules update, which
 * caps the frame time, calls the subclass's Tick and sends a finished object to MoveToTrash;
 * Cleanup then takes its pictures off screen but keeps the base sprite for the next Setup. The
 * logical position and rotation are the source, and the setters push them to the sprite. Changing
 * them also marks the polygon corners stale, and GetCollisionPolygon rebuilds these on demand. The
 * contact tests read shapes placed around the centre of the sprite's box.
 */
#include "toolkit/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "toolkit/collision_box.h"
#include "toolkit/game_object_host.h"

namespace {

constexpr float kFullTurn = 360.0f;

// Cuts towards zero, not down: 3.7 becomes 3 and -3.7 becomes -3.
engine::Vec2 Truncated(engine::Vec2 p) { return {std::trunc(p.x), std::trunc(p.y)}; }

engine::Rect Window() { return engine::Director::Get().GetVisibleRect(); }

// Gives the getters that return a reference an empty list that outlives the call.
const std::vector<engine::Vec2>& NoPoints() {
    static const std::vector<engine::Vec2> kNone;
    return kNone;
}

// Nearest point of a rectangle to a point.
engine::Vec2 ClampInto(const engine::Rect& r, engine::Vec2 p) {
    // std::clamp needs its lower bound not above the upper, so the rectangle must not have a
    // negative size. A point already inside comes back unchanged.
    return {std::clamp(p.x, r.MinX(), r.MaxX()), std::clamp(p.y, r.MinY(), r.MaxY())};
}

// Compares squares to spare a root. A centre at (13, 4) beside a rectangle ending at x = 10 has
// its nearest point at (10, 4): 9 < 25, so radius 5 touches. A centre inside has distance 0. The
// test is strict: an edge exactly one radius away does not count.
bool CircleTouchesRect(engine::Vec2 centre, float radius, const engine::Rect& rect) {
    return (centre - ClampInto(rect, centre)).LengthSquared() < radius * radius;
}

// Two passes: first the distance from the centre to each edge, then whether the centre is inside.
// The corners may run in either direction, and the last joins the first.
bool CircleTouchesPolygon(engine::Vec2 c, float r, const std::vector<engine::Vec2>& p) {
    const std::size_t n = p.size();
    if (n == 0) return false;
    for (std::size_t k = 0; k < n; ++k) {
        const engine::Vec2 a = p[k], b = p[k == 0 ? n - 1 : k - 1];
        const engine::Vec2 edge = b - a;
        const float lengthSquared = edge.LengthSquared();
        // t is the place of the nearest point along the edge, 0 at a and 1 at b; clamping keeps it
        // on the segment. Two equal corners make an edge of no length, where t = 0 avoids dividing
        // by zero.
        const float t = lengthSquared > 0.0f ? std::clamp((c - a).Dot(edge) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        if ((a + edge * t - c).LengthSquared() < r * r) return true;
    }
    // The centre may lie deep inside, away from every edge: even-odd rule.
    bool inside = false;
    for (std::size_t k = 0; k < n; ++k) {
        const engine::Vec2 a = p[k], b = p[k == 0 ? n - 1 : k - 1];
        // Counts the edges crossed by a ray going right from the centre; an odd number means
        // inside. The first condition holds only when the edge's ends lie on different sides of
        // c.y, so b.y - a.y is not zero in the division.
        if ((c.y < a.y) != (c.y < b.y) && c.x < a.x + (c.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

// Bounds are inclusive: an area that only shares an edge with the window overlaps it.
bool Overlaps(const engine::Rect& a, const engine::Rect& window) {
    return a.MaxX() >= window.MinX() && a.MinX() <= window.MaxX() && a.MaxY() >= window.MinY() &&
           a.MinY() <= window.MaxY();
}

bool Inside(const engine::Rect& a, const engine::Rect& window) {
    return a.MinX() >= window.MinX() && a.MaxX() <= window.MaxX() && a.MinY() >= window.MinY() &&
           a.MaxY() <= window.MaxY();
}

}  // namespace

// --- Life cycle -------------------------------------------------------------------------------------------

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

bool GameObject::init() { return engine::Node::init(); }

// Resets the state of one use. Position, shape types and sizes, sprite and unique id carry over
// from the previous use, so a subclass has to set what must differ.
void GameObject::Setup(engine::Node* parent, int priority) {
    parentNode_ = parent;
    trashed_ = false;
    dead_ = false;
    ignoreCollisions_ = false;
    seenInScreen_ = false;
    totalTime_ = 0.0f;
    MarkPolygonsStale();

    // Written directly rather than through SetRotation, so the OnRotationUpdated hook does not run
    // while the object is still being readied.
    rotation_ = 0.0f;
    rotationSpeed_ = 0.0f;
    if (baseSprite_) baseSprite_->SetRotation(0.0f);

    if (priority != kNoUpdatePriority) ScheduleUpdate(priority);

    // The debug box is made anew at each Setup because Cleanup drops it.
    if (DoTick() && showCollisionBox_) {
        collisionBox_ = CollisionBox::create();
        if (collisionBox_) {
            collisionBox_->Show(this);
            GameObjectHost::Get().AddCollisionBox(*collisionBox_);
        }
    }
    // -1 means no id yet. Once given, the id stays through later trips to the pool, so it names
    // the object and not one use of it.
    if (uniqueId_ == -1) uniqueId_ = GameObjectHost::Get().GenGameObjectUniqueId();
}

// While the game is paused nothing advances, not even the total time. When DoTick is false, the
// dead flag and Tick are skipped, but the physics body is still followed and the off-screen check
// still applies.
void GameObject::update(float dt) {
    if (GameObjectHost::Get().IsGamePaused()) return;
    // After a long frame the object moves slower than real time instead of jumping: a 0.2 s frame
    // counts as 0.05 s.
    dt = std::min(dt, kMaxFrameTime);
    totalTime_ += dt;
    if (DoTick() && (dead_ || !Tick(dt))) {
        MoveToTrash();
        // Returns at once, because the object may have lost its last owner in MoveToTrash; no
        // member may be touched after it.
        return;
    }
    FollowPhysicsBody();
    // Tick or a hook may have handed the object back already, hence the trashed check. This stays
    // the last step for the same reason as the return above.
    if (autoTrashOffScreen_ && !trashed_ && IsPastLeftEdge()) MoveToTrash();
}

// Finds the right edge from the anchor. With width 40, anchor 0.5 and x = -30 the edge is at -30 -
// 20 + 40 = -10, so the object is past; a margin of 20 would keep it until the edge goes below
// -20.
bool GameObject::IsPastLeftEdge() const {
    const float width = GetSizeX();
    const float rightEdge = GetPositionX() - width * GetBaseSpriteAnchor().x + width;
    return rightEdge + offScreenMargin_ < 0.0f;
}

bool GameObject::Tick(float dt) {
    if (rotationSpeed_ == 0.0f) return true;
    // std::fmod keeps the sign of its first argument, so a backward turn can give -10, which
    // becomes 350 below. Forward, 350 + 20 gives 10.
    float r = std::fmod(GetRotation() + rotationSpeed_ * dt, kFullTurn);
    if (r < 0.0f) r += kFullTurn;
    // Adding a full turn to a tiny negative value can round to exactly 360; this keeps the result
    // below a full turn.
    if (r >= kFullTurn) r = 0.0f;
    SetRotation(r);
    return true;
}

// Does nothing on an object that is already trashed, which includes one that has never been
// through Setup, as trashed_ starts true.
void GameObject::MoveToTrash() {
    if (trashed_) return;
    // The pools may drop the last hold on this object while it is handed back.
    const engine::NodePtr keep = weak_from_this().lock();
    // trashed_ is still false here. Cleanup sets it, and the check that follows uses that to tell
    // whether the object was cleaned up during this call.
    GameObjectHost::Get().MoveToTrash(*this);
    // An object that no pool knows is cleaned up all the same, so that nothing of it stays on screen.
    if (!trashed_) Cleanup();
    trashed_ = true;
}

// Can be run again without harm to the state: each removal is guarded. A subclass that overrides
// MoveToTrash or Cleanup must still end with trashed_ set, or update would go on treating the
// object as live.
void GameObject::Cleanup() {
    UnscheduleUpdate();
    // The sprite's actions are stopped so that none carries over into the next use. baseSprite_
    // still holds the sprite after it leaves its parent.
    if (baseSprite_ && baseSprite_->GetParent()) {
        baseSprite_->StopAllActions();
        baseSprite_->RemoveFromParent();
    }
    if (collisionBox_) {
        collisionBox_->Hide();
        collisionBox_->RemoveFromParent();
        collisionBox_ = nullptr;
    }
    // Only the corner lists are emptied; type, radius, size and centre delta remain. A polygon
    // slot therefore still counts as a shape but has no corners until the subclass fills them in
    // again.
    for (CollisionShape& shape : shapes_) {
        shape.points.clear();
        shape.transformed.clear();
    }
    parentNode_ = nullptr;
    trashed_ = true;
}

std::size_t GameObject::CountHeldNodes() const {
    // A sprite with a parent is part of that parent's subtree, so it is left out here.
    const bool spriteOffScreen = baseSprite_ && !baseSprite_->GetParent();
    return CountSubtree() + (spriteOffScreen ? baseSprite_->CountSubtree() : 0);
}

void GameObject::Destroy() {
    if (!baseSprite_) return;
    baseSprite_->RemoveFromParent();
    baseSprite_ = nullptr;
}

// update checks the pause by itself, but the sprite's actions are run by the action manager and
// have to be paused there.
void GameObject::OnGamePaused(bool paused) {
    if (!baseSprite_ || baseSprite_->GetNumberOfRunningActions() == 0) return;
    auto& actions = engine::Director::Get().GetActionManager();
    if (paused) {
        actions.PauseTarget(baseSprite_.get());
    } else {
        actions.ResumeTarget(baseSprite_.get());
    }
}

// --- Position and rotation --------------------------------------------------------------------------------

void GameObject::SetPosition(engine::Vec2 position, bool wholeUnits) {
    SetPosition(position.x, position.y, wholeUnits);
}

// The old position is the one before this call, not the one of the last frame: two calls in a
// frame leave the first call's place in it. The relative offset is added after the cut, so it
// keeps its own fraction.
void GameObject::SetPosition(float x, float y, bool wholeUnits) {
    oldPosition_ = position_;
    position_ = {x, y};
    if (baseSprite_)
        baseSprite_->SetPosition(spriteRelativePosition_ + (wholeUnits ? Truncated(position_) : position_));
    OnPositionUpdated();
}

// Only the x half of the old position is updated; the y half keeps its earlier value.
void GameObject::SetPositionX(float x, bool wholeUnits) {
    oldPosition_.x = position_.x;
    position_.x = x;
    if (baseSprite_) baseSprite_->SetPositionX(spriteRelativePosition_.x + (wholeUnits ? std::trunc(x) : x));
    OnPositionUpdated();
}

void GameObject::SetPositionY(float y, bool wholeUnits) {
    oldPosition_.y = position_.y;
    position_.y = y;
    if (baseSprite_) baseSprite_->SetPositionY(spriteRelativePosition_.y + (wholeUnits ? std::trunc(y) : y));
    OnPositionUpdated();
}

// The sprite is put on whole units here, whichever way the position was last set.
void GameObject::SetSpriteRelativePosition(engine::Vec2 offset) {
    spriteRelativePosition_ = offset;
    if (baseSprite_) baseSprite_->SetPosition(offset + Truncated(position_));
    OnSpriteRelativePositionUpdated();
}

void GameObject::SetSpriteRelativePositionX(float x) {
    spriteRelativePosition_.x = x;
    if (baseSprite_) baseSprite_->SetPositionX(x + std::trunc(position_.x));
    OnSpriteRelativePositionUpdated();
}

void GameObject::SetSpriteRelativePositionY(float y) {
    spriteRelativePosition_.y = y;
    if (baseSprite_) baseSprite_->SetPositionY(y + std::trunc(position_.y));
    OnSpriteRelativePositionUpdated();
}

engine::Vec2 GameObject::GetBaseSpriteAnchor() const {
    return baseSprite_ ? baseSprite_->GetAnchorPoint() : engine::Vec2{};
}

// Steps back from the anchor to the lower left corner, then half the size in. At x = 100 with
// width 40 and anchor 0, the centre is at 120.
engine::Vec2 GameObject::GetSpriteCenteredPosition() const {
    if (!baseSprite_) return GetPosition();
    const float w = GetSizeX(), h = GetSizeY();
    const engine::Vec2 anchor = GetBaseSpriteAnchor();
    return {GetPositionX() - anchor.x * w + w * 0.5f, GetPositionY() - anchor.y * h + h * 0.5f};
}

float GameObject::GetFootPositionY() const {
    if (!baseSprite_) return GetPositionY();
    return GetPositionY() - GetSizeY() * GetBaseSpriteAnchor().y;
}

// Stores the angle as given; only Tick wraps it into one turn.
void GameObject::SetRotation(float degrees) {
    rotation_ = degrees;
    if (baseSprite_) baseSprite_->SetRotation(degrees);
    OnRotationUpdated();
}

// Cached corners contain the position, so an override of this hook has to call the base form, or
// polygon tests would use the old place.
void GameObject::OnPositionUpdated() { MarkPolygonsStale(); }
void GameObject::OnRotationUpdated() { MarkPolygonsStale(); }

// Only a move, a turn or a Setup leads here. A subclass that changes corners or the centre delta
// after the polygon was read must set the slot's stale flag itself.
void GameObject::MarkPolygonsStale() {
    for (CollisionShape& shape : shapes_) shape.stale = true;
}

// --- Size -------------------------------------------------------------------------------------------------

float GameObject::GetSizeX() const {
    return baseSprite_ ? baseSprite_->GetContentSize().width * baseSprite_->GetScaleX() : 0.0f;
}

float GameObject::GetSizeY() const {
    return baseSprite_ ? baseSprite_->GetContentSize().height * baseSprite_->GetScaleY() : 0.0f;
}

// A sprite of 30 by 40 gives sqrt(15² + 20²) = 25, while the inner radius is 20.
float GameObject::GetSpriteOuterRadius(const engine::Sprite* sprite) {
    if (!sprite) return 0.0f;
    const float w = sprite->GetContentSize().width * sprite->GetScaleX() * 0.5f;
    const float h = sprite->GetContentSize().height * sprite->GetScaleY() * 0.5f;
    return std::sqrt(w * w + h * h);
}

float GameObject::GetSpriteInnerRadius(const engine::Sprite* sprite) {
    if (!sprite) return 0.0f;
    return std::max(sprite->GetContentSize().width * sprite->GetScaleX(),
                    sprite->GetContentSize().height * sprite->GetScaleY()) *
           0.5f;
}

// --- Sprite frames ----------------------------------------------------------------------------------------

namespace {
// Asks whether the name exists first, so an unknown picture gives null, which the callers turn
// into size 0 or "not displayed".
engine::SpriteFramePtr FindFrame(const std::string& name) {
    auto& cache = engine::SpriteFrameCache::Get();
    return cache.Exists(name) ? cache.Find(name) : nullptr;
}
}  // namespace

float GameObject::GetSpriteFrameWidth(const std::string& frameName) {
    const engine::SpriteFramePtr frame = FindFrame(frameName);
    return frame ? frame->trimmedSize.width : 0.0f;
}

float GameObject::GetSpriteFrameHeight(const std::string& frameName) {
    const engine::SpriteFramePtr frame = FindFrame(frameName);
    return frame ? frame->trimmedSize.height : 0.0f;
}

bool GameObject::IsFrameDisplayed(const std::string& frameName) const {
    return IsFrameDisplayed(frameName, baseSprite_.get());
}

bool GameObject::IsFrameDisplayed(const std::string& frameName, const engine::Sprite* sprite) const {
    if (!sprite) return false;
    return IsFrameDisplayed(FindFrame(frameName), sprite);
}

bool GameObject::IsFrameDisplayed(const engine::SpriteFramePtr& frame) const {
    return IsFrameDisplayed(frame, baseSprite_.get());
}

bool GameObject::IsFrameDisplayed(const engine::SpriteFramePtr& frame, const engine::Sprite* sprite) const {
    // A null frame never matches, not even a sprite that has no frame itself.
    return sprite && frame && sprite->GetFrame() == frame;
}

// --- Screen -----------------------------------------------------------------------------------------------

bool GameObject::IsInScreen() {
    if (seenInScreen_) return true;
    const engine::Rect window = Window();
    // Latches: after the first hit the window is no longer asked until Setup clears the flag. Only
    // the position counts, not the sprite's size.
    if (window.Contains({GetPositionX(), GetPositionY()})) seenInScreen_ = true;
    return seenInScreen_;
}

bool GameObject::IsCollisionAreaInScreen(bool entirely) const {
    const engine::Rect window = Window();
    for (int i = 0; i < kCollisionShapeSlots; ++i) {
        const CollisionShapeType type = shapes_[static_cast<std::size_t>(i)].type;
        // The scan ends at the first slot that is neither circle nor rectangle, and the slots
        // before it decide. With no shape at all the answer is true for "entirely" and false for
        // "overlaps".
        if (type != CollisionShapeType::Circle && type != CollisionShapeType::Rectangle) return entirely;
        const engine::Rect area = GetCollisionRect(i);
        if (entirely && !Inside(area, window)) return false;
        if (!entirely && Overlaps(area, window)) return true;
    }
    return entirely;
}

// --- Collision shapes -------------------------------------------------------------------------------------

CollisionShape& GameObject::GetCollisionShape(int index) {
    // Clamps instead of failing, so an index out of range would reach the first or last slot. The
    // setters below check the index first so as not to overwrite those.
    return shapes_[static_cast<std::size_t>(std::clamp(index, 0, kCollisionShapeSlots - 1))];
}

// Leaves the slot's centre delta alone, so the delta may be set before or after the shape.
void GameObject::SetupCollisionShapeCircle(float radius, int index) {
    if (!IsValidSlot(index)) return;
    CollisionShape& shape = GetCollisionShape(index);
    shape.type = CollisionShapeType::Circle;
    shape.radius = radius;
}

void GameObject::SetupCollisionShapeRect(float width, float height, int index) {
    if (!IsValidSlot(index)) return;
    CollisionShape& shape = GetCollisionShape(index);
    shape.type = CollisionShapeType::Rectangle;
    shape.width = width;
    shape.height = height;
}

void GameObject::SetCollisionShapeCenterDelta(float dx, float dy, int index) {
    if (IsValidSlot(index)) GetCollisionShape(index).centerDelta = {dx, dy};
}

int GameObject::GetCollisionShapesCount() const {
    int count = 0;
    // Slots must be filled from 0 without gaps: with shapes in 0 and 2 only, the count is 1 and
    // slot 2 is never tested by IsCollidingWith.
    while (count < kCollisionShapeSlots && shapes_[static_cast<std::size_t>(count)].type != CollisionShapeType::None) {
        ++count;
    }
    return count;
}

CollisionShapeType GameObject::GetCollisionShapeType(int index) const {
    return IsValidSlot(index) ? shapes_[static_cast<std::size_t>(index)].type : CollisionShapeType::None;
}

engine::Vec2 GameObject::GetCollisionCenter(int index) const {
    const engine::Vec2 delta =
        IsValidSlot(index) ? shapes_[static_cast<std::size_t>(index)].centerDelta : engine::Vec2{};
    return GetSpriteCenteredPosition() + delta;
}

engine::Vec2 GameObject::GetPolygonCollisionCenterDelta(int index) const {
    return IsValidSlot(index) ? shapes_[static_cast<std::size_t>(index)].centerDelta : engine::Vec2{};
}

float GameObject::GetCollisionRadius(int index) const {
    if (!IsValidSlot(index)) return 0.0f;
    const CollisionShape& shape = shapes_[static_cast<std::size_t>(index)];
    return shape.type == CollisionShapeType::Circle ? shape.radius : (shape.width + shape.height) * 0.5f;
}

float GameObject::GetCollisionWidth(int index) const {
    if (!IsValidSlot(index)) return 0.0f;
    const CollisionShape& shape = shapes_[static_cast<std::size_t>(index)];
    return shape.type == CollisionShapeType::Circle ? 2.0f * shape.radius : shape.width;
}

float GameObject::GetCollisionHeight(int index) const {
    if (!IsValidSlot(index)) return 0.0f;
    const CollisionShape& shape = shapes_[static_cast<std::size_t>(index)];
    return shape.type == CollisionShapeType::Circle ? 2.0f * shape.radius : shape.height;
}

engine::Rect GameObject::GetCollisionRect(int index) const {
    if (!IsValidSlot(index)) return {};
    const CollisionShape& shape = shapes_[static_cast<std::size_t>(index)];
    const engine::Vec2 centre = GetCollisionCenter(index);
    switch (shape.type) {
        case CollisionShapeType::Circle:
            return {centre - engine::Vec2{shape.radius, shape.radius}, {2.0f * shape.radius, 2.0f * shape.radius}};
        case CollisionShapeType::Rectangle:
            return {centre - engine::Vec2{shape.width * 0.5f, shape.height * 0.5f}, {shape.width, shape.height}};
        case CollisionShapeType::Polygon:
        case CollisionShapeType::None:
            break;
    }
    // A polygon's box: its transformed corners, which already carry the sprite-centred position.
    const std::vector<engine::Vec2>& points = shape.stale ? NoPoints() : shape.transformed;
    // Being const, this method cannot rebuild stale corners. Until GetCollisionPolygon has run
    // since the last move, a polygon's box is empty and sits at the collision centre.
    if (points.empty()) return {centre, {}};
    // Starts from a real corner rather than from zero, which would wrongly stretch the box to the
    // origin. Corners (2, 3), (6, 4) and (4, 8) give a box at (2, 3) of size 4 by 5.
    engine::Vec2 lo = points.front(), hi = points.front();
    for (const engine::Vec2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

const std::vector<engine::Vec2>& GameObject::GetCollisionPolygon(int index) {
    if (!IsValidSlot(index)) return NoPoints();
    CollisionShape& shape = GetCollisionShape(index);
    // Several moves in a frame cost one rebuild at most, made when the corners are first asked
    // for.
    if (shape.stale) {
        shape.stale = false;
        const engine::Vec2 origin = GetPolygonSpriteCenteredPosition() + GetPolygonCollisionCenterDelta(index);
        shape.transformed.resize(shape.points.size());
        // Corners are stored relative to the origin: with the origin at (100, 50), the corner (-5,
        // 10) lands at (95, 60). The rotation is not applied here.
        for (std::size_t i = 0; i < shape.points.size(); ++i) shape.transformed[i] = origin + shape.points[i];
    }
    return shape.transformed;
}

namespace {

// Orders a pair so that the circle, when there is one, comes first.
struct ShapeRef {
    // Not const, since asking for a polygon may rebuild its corners. The object is borrowed for
    // the length of the test.
    GameObject* object;
    int index;
    CollisionShapeType type;
};

// The first argument must be a circle, as its radius is used as such; Touches sees to the order.
bool CircleTouches(const ShapeRef& circle, const ShapeRef& other) {
    const engine::Vec2 c = circle.object->GetCollisionCenter(circle.index);
    const float r = circle.object->GetCollisionRadius(circle.index);
    switch (other.type) {
        case CollisionShapeType::Circle:
            // Inclusive, unlike the tests against rectangles and polygons: radii 5 and 5 at
            // distance 10 touch.
            return c.Distance(other.object->GetCollisionCenter(other.index)) <=
                   r + other.object->GetCollisionRadius(other.index);
        case CollisionShapeType::Rectangle:
            return CircleTouchesRect(c, r, other.object->GetCollisionRect(other.index));
        case CollisionShapeType::Polygon:
            return CircleTouchesPolygon(c, r, other.object->GetCollisionPolygon(other.index));
        case CollisionShapeType::None:
            break;
    }
    return false;
}

// Rectangles and polygons, and two polygons, are never tested.
bool Touches(const ShapeRef& a, const ShapeRef& b) {
    if (a.type == CollisionShapeType::Circle) return CircleTouches(a, b);
    if (b.type == CollisionShapeType::Circle) return CircleTouches(b, a);
    if (a.type == CollisionShapeType::Rectangle && b.type == CollisionShapeType::Rectangle) {
        return a.object->GetCollisionRect(a.index).Intersects(b.object->GetCollisionRect(b.index));
    }
    return false;
}

}  // namespace

bool GameObject::IsCollidingWith(GameObject& other) {
    if (GetCollisionShapesCount() == 0 || other.GetCollisionShapesCount() == 0) return false;
    if (dead_ || other.dead_) return false;
    // Either object can refuse the contact, so both are asked.
    if (IgnoreCollision(other) || other.IgnoreCollision(*this)) return false;
    for (int i = 0; i < GetCollisionShapesCount(); ++i) {
        for (int j = 0; j < other.GetCollisionShapesCount(); ++j) {
            if (Touches({this, i, GetCollisionShapeType(i)}, {&other, j, other.GetCollisionShapeType(j)})) return true;
        }
    }
    return false;
}

// Tests against a bare area: there is no second object to ask, and IgnoreCollision is not
// consulted. Polygon shapes are passed over, so an object with nothing else never collides here.
bool GameObject::IsCollidingWith(const engine::Rect& rect) {
    if (GetCollisionShapesCount() == 0 || dead_) return false;
    for (int i = 0; i < GetCollisionShapesCount(); ++i) {
        switch (GetCollisionShapeType(i)) {
            case CollisionShapeType::Circle:
                if (CircleTouchesRect(GetCollisionCenter(i), GetCollisionRadius(i), rect)) return true;
                break;
            case CollisionShapeType::Rectangle:
                if (GetCollisionRect(i).Intersects(rect)) return true;
                break;
            case CollisionShapeType::Polygon:
            case CollisionShapeType::None:
                break;
        }
    }
    return false;
}
