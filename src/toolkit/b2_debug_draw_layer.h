// A layer that draws the physics world's shapes, joints and boxes over the game, for debugging.
#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

// Draws the world's primitives as flat-coloured quads, scaled from metres to design units.
class GLESDebugDraw : public b2Draw {
public:
    explicit GLESDebugDraw(float pointsPerMetre);

    // The renderer and transform of the frame being drawn; nothing is drawn outside Begin and End.
    void Begin(engine::Renderer& renderer, const engine::Affine& transform);
    void End();

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    engine::Vec2 ToScreen(const b2Vec2& p) const;
    void Line(engine::Vec2 a, engine::Vec2 b, const b2Color& color);
    void Fill(engine::Vec2 bottomLeft, engine::Vec2 bottomRight, engine::Vec2 topLeft, engine::Vec2 topRight,
              const b2Color& color);
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const b2Color& color);

    float pointsPerMetre_;
    engine::TexturePtr white_;
    engine::Renderer* renderer_ = nullptr;
    engine::Affine transform_;
    float lineWidth_ = 1.0f;
};

class B2DebugDrawLayer : public engine::Node {
public:
    // The world must outlive the layer.
    static std::shared_ptr<B2DebugDrawLayer> create(b2World* world, float pointsPerMetre);

    B2DebugDrawLayer(b2World* world, float pointsPerMetre);
    ~B2DebugDrawLayer() override;
    bool init() override;
    void Draw(engine::Renderer& renderer, const engine::Affine& transform) override;

private:
    b2World* world_;
    float pointsPerMetre_;
    std::unique_ptr<GLESDebugDraw> debugDraw_;
};
