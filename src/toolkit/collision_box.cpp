#include "toolkit/collision_box.h"

#include <algorithm>

#include "toolkit/game_object.h"

namespace {

constexpr engine::Color4B kShapeColour{255, 51, 51, 102};

engine::Vertex Corner(const engine::Affine& transform, engine::Vec2 p) {
    const engine::Vec2 at = transform.Apply(p);
    return {at.x, at.y, 0.0f, 0.0f, kShapeColour.r, kShapeColour.g, kShapeColour.b, kShapeColour.a};
}

// Corners in the renderer's order: bottom left, bottom right, top left, top right.
void DrawBox(engine::Renderer& renderer, const engine::Affine& transform, const engine::Rect& r) {
    engine::Quad quad{{Corner(transform, {r.MinX(), r.MinY()}), Corner(transform, {r.MaxX(), r.MinY()}),
                       Corner(transform, {r.MinX(), r.MaxY()}), Corner(transform, {r.MaxX(), r.MaxY()})}};
    renderer.DrawQuad(nullptr, quad);
}

// A fan of triangles from the first corner, each a quad whose last two corners coincide.
void DrawPolygon(engine::Renderer& renderer, const engine::Affine& transform, const std::vector<engine::Vec2>& points) {
    const std::size_t n = std::min(points.size(), CollisionBox::kMaxPolygonPoints);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const engine::Vertex last = Corner(transform, points[i + 1]);
        engine::Quad quad{{Corner(transform, points[0]), Corner(transform, points[i]), last, last}};
        renderer.DrawQuad(nullptr, quad);
    }
}

}  // namespace

std::shared_ptr<CollisionBox> CollisionBox::create() { return Make<CollisionBox>(); }

void CollisionBox::Draw(engine::Renderer& renderer, const engine::Affine& transform) {
    if (!owner_) return;
    const int count = owner_->GetCollisionShapesCount();
    for (int i = 0; i < count; ++i) {
        switch (owner_->GetCollisionShapeType(i)) {
            case CollisionShapeType::Polygon:
                DrawPolygon(renderer, transform, owner_->GetCollisionPolygon(i));
                break;
            case CollisionShapeType::Circle:
            case CollisionShapeType::Rectangle:
                DrawBox(renderer, transform, owner_->GetCollisionRect(i));
                break;
            case CollisionShapeType::None:
                return;
        }
    }
}
