// The game object's physics sprites: a base sprite bound to a body of the game's physics world, its hit test and
// its overlap test, fixture by fixture.
#include <box2d/box2d.h>

#include "toolkit/b2_shape_cache.h"
#include "toolkit/game_object.h"
#include "toolkit/game_object_host.h"
#include "toolkit/physics_sprite.h"

namespace {

// The shape of a picture's body is named as the picture without its extension. A name whose only dot opens or
// ends it is taken whole.
std::string ShapeName(const std::string& name) {
    // Cuts at the first dot, not the last: "ship.big.png" gives "ship".
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return name;
    return name.substr(0, dot);
}

float CachePointsPerMetre() {
    // Binding a sprite and converting a touched point both take their scale from here, so that the
    // bodies and the hit test agree.
    const B2ShapeCache& cache = B2ShapeCache::Get();
    return cache.GetPtmRatio() * cache.GetRatioFactor();
}

// Whether the two fixtures' shapes touch, each placed by its body.
bool FixturesTouch(const b2Fixture& a, const b2Fixture& b) {
    const b2Transform& ta = a.GetBody()->GetTransform();
    const b2Transform& tb = b.GetBody()->GetTransform();
    const b2Shape::Type kindA = a.GetType(), kindB = b.GetType();
    b2Manifold manifold;
    // Box2D's mixed routine wants the polygon first, so the circle-polygon case swaps the shapes
    // and their transforms together. The manifold is only asked whether it holds a contact point,
    // so the swap cannot show in the answer. Edges and chains count as not touching.
    if (kindA == b2Shape::e_circle && kindB == b2Shape::e_circle)
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(a.GetShape()), ta,
                         static_cast<const b2CircleShape*>(b.GetShape()), tb);
    else if (kindA == b2Shape::e_polygon && kindB == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(a.GetShape()), ta,
                                  static_cast<const b2CircleShape*>(b.GetShape()), tb);
    else if (kindA == b2Shape::e_circle && kindB == b2Shape::e_polygon)
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(b.GetShape()), tb,
                                  static_cast<const b2CircleShape*>(a.GetShape()), ta);
    else if (kindA == b2Shape::e_polygon && kindB == b2Shape::e_polygon)
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(a.GetShape()), ta,
                          static_cast<const b2PolygonShape*>(b.GetShape()), tb);
    else
        return false;
    return manifold.pointCount > 0;
}

}  // namespace

PhysicsSprite* GameObject::GetBaseSpriteAsPhysicsSprite() const {
    return dynamic_cast<PhysicsSprite*>(GetBaseSprite());
}

b2Body* GameObject::GetB2Body() const {
    const PhysicsSprite* sprite = GetBaseSpriteAsPhysicsSprite();
    return sprite ? sprite->GetB2Body() : nullptr;
}

std::shared_ptr<PhysicsSprite> GameObject::CreatePhysicsSpriteWithFileName(const std::string& file) {
    std::shared_ptr<PhysicsSprite> sprite = PhysicsSprite::Create(file);
    // The sprite is returned even when setup made no body for it, and nothing here makes it the
    // base sprite, which is the one GetB2Body() looks at.
    SetupPhysicsSprite(sprite.get(), file);
    return sprite;
}

std::shared_ptr<PhysicsSprite> GameObject::CreatePhysicsSpriteWithFrameName(const std::string& frameName) {
    std::shared_ptr<PhysicsSprite> sprite = PhysicsSprite::CreateWithFrameName(frameName);
    SetupPhysicsSprite(sprite.get(), frameName);
    return sprite;
}

void GameObject::SetupPhysicsSprite(PhysicsSprite* sprite, const std::string& name) {
    b2World* world = GameObjectHost::Get().GetPhysicsWorld();
    // Checked before CreateBody, so that an early return leaves no stray body in the world.
    if (!sprite || name.empty() || !world) return;
    const std::string shape = ShapeName(name);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    // The body holds a bare pointer to this object, which does not keep the object alive.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* body = world->CreateBody(&definition);
    const B2ShapeCache& cache = B2ShapeCache::Get();
    cache.AddFixturesToBody(body, shape);
    // Fixtures and anchor are looked up under the same shape name; the two have to match for the
    // picture to lie over its shape.
    sprite->SetAnchorPoint(cache.AnchorPointForShape(shape));
    sprite->Bind(body, CachePointsPerMetre());
}

bool GameObject::IsPointInPhysicsSprite(engine::Vec2 point) const {
    const b2Body* body = GetB2Body();
    const float pointsPerMetre = CachePointsPerMetre();
    if (!body || pointsPerMetre <= 0.0f) return false;
    // The shift changes only the local copy of the point. The circle around the object then
    // rejects distant points cheaply, even where a fixture reaches beyond it. At 32 points per
    // metre, (64, 96) is tested as (2, 3).
    point.x -= GameObjectHost::Get().GetDesktopHorizontalOffset();
    if ((point - GetPosition()).Length() > GetOuterRadius()) return false;
    const b2Vec2 metres(point.x / pointsPerMetre, point.y / pointsPerMetre);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetShape()->TestPoint(body->GetTransform(), metres)) return true;
    return false;
}

bool GameObject::IsPhysicsSpriteOverlap(const GameObject& other) const {
    const PhysicsSprite* mine = GetBaseSpriteAsPhysicsSprite();
    const PhysicsSprite* theirs = other.GetBaseSpriteAsPhysicsSprite();
    return mine && theirs && IsPhysicsSpriteOverlap(mine, theirs);
}

bool GameObject::IsPhysicsSpriteOverlap(const PhysicsSprite* a, const PhysicsSprite* b) const {
    if (!a || !b || !a->GetB2Body() || !b->GetB2Body()) return false;
    // Sprites farther apart than their half diagonals cannot touch.
    const float reach = GetSpriteOuterRadius(a) + GetSpriteOuterRadius(b);
    // The distance uses the sprites' positions, while FixturesTouch uses the bodies' transforms.
    // With radii 30 and 20, a distance of 60 ends the test here without looking at a fixture.
    if ((a->GetPosition() - b->GetPosition()).Length() > reach) return false;
    for (const b2Fixture* fa = a->GetB2Body()->GetFixtureList(); fa; fa = fa->GetNext())
        for (const b2Fixture* fb = b->GetB2Body()->GetFixtureList(); fb; fb = fb->GetNext())
            if (FixturesTouch(*fa, *fb)) return true;
    return false;
}

GameLayer* GameObject::GetGameLayer(int tag) { return GameObjectHost::Get().GetGameLayer(tag); }

void GameObject::FollowPhysicsBody() {
    PhysicsSprite* sprite = GetBaseSpriteAsPhysicsSprite();
    if (!sprite || !sprite->GetB2Body()) return;
    // The sprite has to follow the body first, because the object's position is then worked out
    // from the sprite: a sprite at (100, 50) with a relative position of (10, 0) puts the object
    // at (90, 50).
    sprite->FollowBody();
    oldPosition_ = position_;
    position_ = sprite->GetPosition() - spriteRelativePosition_;
    rotation_ = sprite->GetRotation();
    // A turn on the spot changes rotation_ but does not call OnPositionUpdated().
    if (position_ != oldPosition_) OnPositionUpdated();
}
