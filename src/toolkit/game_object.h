// The base of every pooled, short-lived thing on the farm: drops, collectors, flying heads, hams, popcorn,
// pick-ups, zomboxes and the effects. An object is made once, readied by Setup each time it is taken from a
// pool, ticked once a frame by its own update, and handed back through MoveToTrash when its Tick says it is
// done, when an owner marks it dead, or when it has left the screen on the left.
//
// The object's position is a logical one, in its parent's space, and is not the node's own position: the base
// sprite follows it. GetPosition and SetPosition here hide the node's.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "toolkit/collision_shape.h"

class b2Body;
class CollisionBox;
class GameLayer;
class MyAnimate;
class PhysicsSprite;

class GameObject : public engine::Node {
public:
    // The priority that means "no per-frame update".
    static constexpr int kNoUpdatePriority = -2147483647;
    // No frame steps an object by more than this, however long the frame took.
    static constexpr float kMaxFrameTime = 0.05f;

    GameObject();
    ~GameObject() override;

    bool init() override;
    void update(float dt) override;

    // --- Life cycle -------------------------------------------------------------------------------------
    // Readies the object for use; subclass forms call it first. `parent` is where the base sprite lives.
    virtual void Setup(engine::Node* parent, int priority);
    // Undoes Setup; the pool owner calls it when it takes the object back. Subclasses remove their own
    // pictures first and then call this.
    virtual void Cleanup();
    // Takes the base sprite off screen and lets it go.
    virtual void Destroy();
    // The subclass's step; false asks for the object to be handed back. The base turns the object by its
    // rotation speed.
    virtual bool Tick(float dt);
    // False: the update neither ticks nor ends a dead object, and Setup makes no debug box.
    virtual bool DoTick() { return true; }
    // Hands the object back, once.
    virtual void MoveToTrash();
    virtual void OnGamePaused(bool paused);

    bool IsA(const std::string& name) const { return name == typeName_; }
    bool IsTrashed() const { return trashed_; }
    bool IsDead() const { return dead_; }
    void SetDead(bool dead) { dead_ = dead; }
    int GetType() const { return type_; }
    void SetType(int type) { type_ = type; }
    int GetSubtype() const { return subtype_; }
    void SetSubtype(int subtype) { subtype_ = subtype; }
    int GetUniqueId() const { return uniqueId_; }
    float GetTotalTime() const { return totalTime_; }
    engine::Node* GetParentNode() const { return parentNode_; }

    void SetAutoTrashOffScreen(bool on) { autoTrashOffScreen_ = on; }
    bool IsAutoTrashOffScreen() const { return autoTrashOffScreen_; }
    void SetOffScreenMargin(float margin) { offScreenMargin_ = margin; }
    void SetShowCollisionBox(bool show) { showCollisionBox_ = show; }
    CollisionBox* GetCollisionBox() const { return collisionBox_.get(); }

    // --- Sprite -----------------------------------------------------------------------------------------
    virtual engine::Sprite* GetBaseSprite() const { return baseSprite_.get(); }
    // The object holds the sprite until Destroy.
    void SetBaseSprite(engine::SpritePtr sprite) { baseSprite_ = std::move(sprite); }
    // The nodes the object holds: its own and, while it is off screen, its base sprite's.
    std::size_t CountHeldNodes() const;

    // --- Physics sprites: a base sprite bound to a body of the game's physics world -----------------------
    // The base sprite when it is a physics sprite, and its body.
    virtual PhysicsSprite* GetBaseSpriteAsPhysicsSprite() const;
    virtual b2Body* GetB2Body() const;
    // Made from the picture and given a body shaped as the picture's name says; none when the picture does
    // not exist. The caller makes it the base sprite.
    virtual std::shared_ptr<PhysicsSprite> CreatePhysicsSpriteWithFileName(const std::string& file);
    virtual std::shared_ptr<PhysicsSprite> CreatePhysicsSpriteWithFrameName(const std::string& frameName);
    // A dynamic body in the world, with the fixtures of the shape named by `name` up to its first dot, and this
    // object as its user. Nothing without a sprite, a name or a world.
    void SetupPhysicsSprite(PhysicsSprite* sprite, const std::string& name);
    // Whether a point lies in one of the body's fixtures.
    virtual bool IsPointInPhysicsSprite(engine::Vec2 point) const;
    // Whether any fixture of one body touches one of the other's.
    virtual bool IsPhysicsSpriteOverlap(const GameObject& other) const;
    virtual bool IsPhysicsSpriteOverlap(const PhysicsSprite* a, const PhysicsSprite* b) const;
    // The game scene's layer of that tag; none in this game, which makes no game scene.
    static GameLayer* GetGameLayer(int tag);

    // --- Position and rotation, in the parent's space -----------------------------------------------------
    // With `wholeUnits`, the sprite is placed on whole units (cut towards zero); the position keeps its fraction.
    virtual void SetPosition(engine::Vec2 position, bool wholeUnits);
    virtual void SetPosition(float x, float y, bool wholeUnits);
    virtual void SetPositionX(float x, bool wholeUnits);
    virtual void SetPositionY(float y, bool wholeUnits);
    virtual void SetSpriteRelativePosition(engine::Vec2 offset);
    virtual void SetSpriteRelativePositionX(float x);
    virtual void SetSpriteRelativePositionY(float y);
    engine::Vec2 GetSpriteRelativePosition() const { return spriteRelativePosition_; }
    virtual engine::Vec2 GetPosition() const { return position_; }
    virtual float GetPositionX() const { return position_.x; }
    virtual float GetPositionY() const { return position_.y; }
    virtual engine::Vec2 GetOldPosition() const { return oldPosition_; }
    virtual float GetOldPositionX() const { return oldPosition_.x; }
    virtual float GetOldPositionY() const { return oldPosition_.y; }
    // The centre of the base sprite's box; the position without a sprite.
    virtual engine::Vec2 GetSpriteCenteredPosition() const;
    virtual engine::Vec2 GetPolygonSpriteCenteredPosition() const { return GetSpriteCenteredPosition(); }
    // The bottom edge of the base sprite.
    virtual float GetFootPositionY() const;

    // Degrees, clockwise.
    virtual void SetRotation(float degrees);
    virtual float GetRotation() const { return rotation_; }
    virtual void SetRotationSpeed(float degreesPerSecond) { rotationSpeed_ = degreesPerSecond; }
    virtual float GetRotationSpeed() const { return rotationSpeed_; }

    // --- Size: the base sprite's, scaled; 0 without one ---------------------------------------------------
    virtual float GetSizeX() const;
    virtual float GetSizeY() const;
    // Half the scaled diagonal.
    virtual float GetOuterRadius() const { return GetSpriteOuterRadius(baseSprite_.get()); }
    // The larger of the half sizes.
    virtual float GetInnerRadius() const { return GetSpriteInnerRadius(baseSprite_.get()); }
    static float GetSpriteOuterRadius(const engine::Sprite* sprite);
    static float GetSpriteInnerRadius(const engine::Sprite* sprite);

    // --- Sprite frames --------------------------------------------------------------------------------------
    static float GetSpriteFrameWidth(const std::string& frameName);
    static float GetSpriteFrameHeight(const std::string& frameName);
    // Whether the sprite (the base sprite when none is given) shows that picture now.
    bool IsFrameDisplayed(const std::string& frameName) const;
    bool IsFrameDisplayed(const std::string& frameName, const engine::Sprite* sprite) const;
    bool IsFrameDisplayed(const engine::SpriteFramePtr& frame) const;
    bool IsFrameDisplayed(const engine::SpriteFramePtr& frame, const engine::Sprite* sprite) const;

    // --- Frame animations on a sprite, found by action tag (also inside a repeat without end) ------------
    static MyAnimate* GetSpriteMyAnimate(const engine::Sprite* sprite, int tag);
    static void SetSpriteAnimCurrentFrame(const engine::Sprite* sprite, int tag, int frame, float elapsed);
    // -1 when the sprite runs no such animation.
    static int GetSpriteAnimCurrentFrame(const engine::Sprite* sprite, int tag);

    // --- Screen ---------------------------------------------------------------------------------------------
    // True once the position has been inside the window since the last Setup.
    bool IsInScreen();
    // Entirely: every shape lies in the window. Otherwise: some shape overlaps it.
    bool IsCollisionAreaInScreen(bool entirely) const;

    // --- Collision shapes ------------------------------------------------------------------------------------
    void SetupCollisionShapeCircle(float radius, int index);
    void SetupCollisionShapeRect(float width, float height, int index);
    void SetCollisionShapeCenterDelta(float dx, float dy, int index);

    // The leading slots that hold a shape; a slot after an empty one is ignored.
    virtual int GetCollisionShapesCount() const;
    virtual CollisionShapeType GetCollisionShapeType(int index) const;
    virtual engine::Vec2 GetCollisionCenter(int index) const;
    virtual engine::Rect GetCollisionRect(int index) const;
    // The polygon's corners in the parent's space.
    virtual const std::vector<engine::Vec2>& GetCollisionPolygon(int index);
    virtual float GetCollisionRadius(int index) const;
    virtual float GetCollisionWidth(int index) const;
    virtual float GetCollisionHeight(int index) const;
    virtual engine::Vec2 GetPolygonCollisionCenterDelta(int index) const;
    virtual bool IsCollidingWith(GameObject& other);
    virtual bool IsCollidingWith(const engine::Rect& rect);
    virtual bool IgnoreCollision(const GameObject& other) const { return ignoreCollisions_; }
    void SetIgnoreCollisions(bool ignore) { ignoreCollisions_ = ignore; }

protected:
    virtual void OnPositionUpdated();
    virtual void OnRotationUpdated();
    virtual void OnSpriteRelativePositionUpdated() {}

    // A slot of this object's shapes, for subclasses that fill in a polygon (again after every Setup).
    CollisionShape& GetCollisionShape(int index);
    // The base sprite's anchor, or (0, 0) without one.
    engine::Vec2 GetBaseSpriteAnchor() const;

private:
    // The base sprite's body moved it: the object takes its place and turn.
    void FollowPhysicsBody();
    void MarkPolygonsStale();
    bool IsPastLeftEdge() const;
    static bool IsValidSlot(int index) { return index >= 0 && index < kCollisionShapeSlots; }

    int type_ = -1;
    int subtype_ = -1;
    std::string typeName_ = "GameObject";
    engine::Vec2 position_;
    float rotation_ = 0.0f;
    engine::SpritePtr baseSprite_;
    engine::Node* parentNode_ = nullptr;
    engine::Vec2 spriteRelativePosition_;
    float rotationSpeed_ = 0.0f;
    engine::Vec2 oldPosition_;
    bool trashed_ = true;
    bool dead_ = false;
    CollisionShapes shapes_;
    bool ignoreCollisions_ = false;
    bool autoTrashOffScreen_ = true;
    float offScreenMargin_ = 0.0f;
    bool showCollisionBox_ = false;
    std::shared_ptr<CollisionBox> collisionBox_;
    bool seenInScreen_ = false;
    float totalTime_ = 0.0f;
    int uniqueId_ = -1;
};

using GameObjectPtr = std::shared_ptr<GameObject>;
