// A sprite bound to a body of the physics world: it is drawn where the body is, turned as the body is turned, and
// placing it moves the body. The body belongs to its world; the sprite only points at it.
#pragma once

#include <memory>
#include <string>

#include "engine/sprite.h"

class b2Body;

class PhysicsSprite : public engine::Sprite {
public:
    // None when the picture does not exist.
    static std::shared_ptr<PhysicsSprite> Create(const std::string& file);
    static std::shared_ptr<PhysicsSprite> CreateWithFrameName(const std::string& frameName);

    // `pointsPerMetre` turns the body's metres into design units; the sprite takes the body's place at once.
    void Bind(b2Body* body, float pointsPerMetre);
    b2Body* GetB2Body() const { return body_; }
    float GetPointsPerMetre() const { return pointsPerMetre_; }

    // The body's place and turn, in design units and clockwise degrees, taken into the node.
    void FollowBody();
    // Moves the body too.
    void SetPosition(engine::Vec2 position) override;
    using engine::Sprite::SetPosition;
    void Visit(engine::Renderer& renderer, const engine::Affine& parentTransform) override;

private:
    b2Body* body_ = nullptr;
    float pointsPerMetre_ = 1.0f;
};

using PhysicsSpritePtr = std::shared_ptr<PhysicsSprite>;
