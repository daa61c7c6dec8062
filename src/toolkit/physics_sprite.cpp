/*
 * Keeps a sprite and a Box2D body in step in both directions. Visit pulls the body's place and
 * turn into the node before drawing, and SetPosition pushes a new place to the body; both convert
 * by the scale given to Bind.
 */
#include "toolkit/physics_sprite.h"

#include <numbers>

#include <box2d/box2d.h>

#include "engine/texture.h"

namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}

std::shared_ptr<PhysicsSprite> PhysicsSprite::Create(const std::string& file) {
    if (!engine::SpriteFrameCache::Get().Exists(file)) return nullptr;
    auto sprite = Make<PhysicsSprite>();
    sprite->SetPicture(file);
    return sprite;
}

std::shared_ptr<PhysicsSprite> PhysicsSprite::CreateWithFrameName(const std::string& frameName) {
    engine::SpriteFramePtr frame = engine::SpriteFrameCache::Get().Find(frameName);
    if (!frame) return nullptr;
    auto sprite = Make<PhysicsSprite>();
    sprite->SetFrame(std::move(frame));
    return sprite;
}

void PhysicsSprite::Bind(b2Body* body, float pointsPerMetre) {
    body_ = body;
    pointsPerMetre_ = pointsPerMetre;
    FollowBody();
}

void PhysicsSprite::FollowBody() {
    if (!body_ || pointsPerMetre_ <= 0.0f) return;
    const b2Vec2 at = body_->GetPosition();
    // The base version is called because this class's SetPosition would write the place back to
    // the body. At 32 points per metre a body at (2, 3) lands on (64, 96).
    engine::Sprite::SetPosition({at.x * pointsPerMetre_, at.y * pointsPerMetre_});
    // The body turns counter-clockwise in radians, a node clockwise in degrees.
    SetRotation(-body_->GetAngle() * kDegreesPerRadian);
}

void PhysicsSprite::SetPosition(engine::Vec2 position) {
    engine::Sprite::SetPosition(position);
    // The body keeps its angle. Box2D does not allow this call while the world is stepping.
    if (body_ && pointsPerMetre_ > 0.0f)
        body_->SetTransform(b2Vec2(position.x / pointsPerMetre_, position.y / pointsPerMetre_), body_->GetAngle());
}

void PhysicsSprite::Visit(engine::Renderer& renderer, const engine::Affine& parentTransform) {
    FollowBody();
    engine::Sprite::Visit(renderer, parentTransform);
}
