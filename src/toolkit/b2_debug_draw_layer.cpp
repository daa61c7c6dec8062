/*
 * Draws a physics world's debug view as coloured quads. The layer registers a GLESDebugDraw with
 * the world in init, and its Draw puts the world's DebugDraw between Begin and End. Within that
 * call Box2D calls back the shape methods, which turn metres into screen positions and all end in
 * Fill. Outside the pair there is no renderer, and Fill and Line do nothing.
 */
#include "toolkit/b2_debug_draw_layer.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Shapes, joints, bounding boxes, broad-phase pairs and centres of mass.
constexpr uint32 kDrawEverything =
    b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit | b2Draw::e_centerOfMassBit;
constexpr int kCircleSegments = 16;
constexpr float kFillAlpha = 0.5f;
constexpr float kAxisMetres = 0.4f;

std::uint8_t Channel(float c) {
    // Clamping comes first, since a value beyond 1 would wrap in eight bits; 0.5 gives 127.5,
    // which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

GLESDebugDraw::GLESDebugDraw(float pointsPerMetre) : pointsPerMetre_(pointsPerMetre) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One white texel serves every shape: Fill samples it at its centre and puts the colour in the
    // vertices.
    white_ = engine::Texture::FromImage(engine::Image::FromRgba(1, 1, white));
}

void GLESDebugDraw::Begin(engine::Renderer& renderer, const engine::Affine& transform) {
    renderer_ = &renderer;
    transform_ = transform;
    // One pixel wide whatever the window's scale.
    lineWidth_ = renderer.PixelsPerUnit() > 0.0f ? 1.0f / renderer.PixelsPerUnit() : 1.0f;
}

// The renderer is borrowed for one drawing pass only, so the pointer is dropped here.
void GLESDebugDraw::End() { renderer_ = nullptr; }

engine::Vec2 GLESDebugDraw::ToScreen(const b2Vec2& p) const {
    // Metres are scaled before the node's transform applies: at 32 points per metre, (2, 1)
    // becomes (64, 32) in the layer's own coordinates.
    return transform_.Apply({p.x * pointsPerMetre_, p.y * pointsPerMetre_});
}

void GLESDebugDraw::Fill(engine::Vec2 bottomLeft, engine::Vec2 bottomRight, engine::Vec2 topLeft, engine::Vec2 topRight,
                         const b2Color& color) {
    if (!renderer_) return;
    const std::uint8_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b), a = Channel(color.a);
    auto vertex = [&](engine::Vec2 p) { return engine::Vertex{p.x, p.y, 0.5f, 0.5f, r, g, b, a}; };
    renderer_->DrawQuad(white_.get(),
                        engine::Quad{{vertex(bottomLeft), vertex(bottomRight), vertex(topLeft), vertex(topRight)}});
}

// The fourth corner repeats the third, so the quad's second half has no area.
void GLESDebugDraw::Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const b2Color& color) {
    Fill(a, b, c, c, color);
}

void GLESDebugDraw::Line(engine::Vec2 a, engine::Vec2 b, const b2Color& color) {
    if (!renderer_) return;
    const engine::Vec2 along = b - a;
    const float length = along.Length();
    // A line without length has no direction, and the division below would be by zero.
    if (length == 0.0f) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 1 this is (0,
    // 0.5). The points are already transformed, so scaling the layer doesn't thicken its lines.
    const engine::Vec2 side = engine::Vec2{-along.y, along.x} * (0.5f * lineWidth_ / length);
    Fill(a - side, b - side, a + side, b + side, color);
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    // The modulo closes the outline: four vertices give 0-1, 1-2, 2-3 and 3-0.
    for (int32 i = 0; i < vertexCount; ++i)
        Line(ToScreen(vertices[i]), ToScreen(vertices[(i + 1) % vertexCount]), color);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    const b2Color fill(color.r, color.g, color.b, color.a * kFillAlpha);
    // A fan around vertex 0, which relies on the polygon being convex, as Box2D's are. Five
    // vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int32 i = 1; i + 1 < vertexCount; ++i)
        Triangle(ToScreen(vertices[0]), ToScreen(vertices[i]), ToScreen(vertices[i + 1]), fill);
    // The outline comes after the fill, to lie on top of it at the colour's full alpha.
    DrawPolygon(vertices, vertexCount, color);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    constexpr float step = 2.0f * std::numbers::pi_v<float> / kCircleSegments;
    for (int i = 0; i < kCircleSegments; ++i) {
        // Points are computed in metres around the centre, 22.5 degrees apart, and converted one
        // by one, so the circle follows any turn or stretch of the layer.
        const b2Vec2 a = center + radius * b2Vec2(std::cos(step * i), std::sin(step * i));
        const b2Vec2 b = center + radius * b2Vec2(std::cos(step * (i + 1)), std::sin(step * (i + 1)));
        Line(ToScreen(a), ToScreen(b), color);
    }
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    constexpr float step = 2.0f * std::numbers::pi_v<float> / kCircleSegments;
    const b2Color fill(color.r, color.g, color.b, color.a * kFillAlpha);
    for (int i = 0; i < kCircleSegments; ++i) {
        const b2Vec2 a = center + radius * b2Vec2(std::cos(step * i), std::sin(step * i));
        const b2Vec2 b = center + radius * b2Vec2(std::cos(step * (i + 1)), std::sin(step * (i + 1)));
        Triangle(ToScreen(center), ToScreen(a), ToScreen(b), fill);
    }
    DrawCircle(center, radius, color);
    // The radius along the body's axis makes the circle's rotation visible.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    Line(ToScreen(p1), ToScreen(p2), color);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    DrawSegment(xf.p, xf.p + kAxisMetres * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + kAxisMetres * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    const engine::Vec2 c = ToScreen(p);
    // `size` counts pixels, as lineWidth_ is one pixel in renderer units: at 2 pixels per unit,
    // size 5 gives h = 1.25, a square 2.5 units or 5 pixels wide.
    const float h = 0.5f * size * lineWidth_;
    Fill({c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x - h, c.y + h}, {c.x + h, c.y + h}, color);
}

std::shared_ptr<B2DebugDrawLayer> B2DebugDrawLayer::create(b2World* world, float pointsPerMetre) {
    return engine::Node::Make<B2DebugDrawLayer>(world, pointsPerMetre);
}

B2DebugDrawLayer::B2DebugDrawLayer(b2World* world, float pointsPerMetre)
    : world_(world), pointsPerMetre_(pointsPerMetre) {}

B2DebugDrawLayer::~B2DebugDrawLayer() {
    // The world holds a bare pointer to the drawer, which dies with this layer, so it is taken
    // back first. The world must therefore still exist here. After an init that failed there is
    // nothing to take back.
    if (world_ && debugDraw_) world_->SetDebugDraw(nullptr);
}

bool B2DebugDrawLayer::init() {
    // A failure leaves debugDraw_ null, and Draw uses it unchecked, so the layer may be drawn only
    // after this has returned true.
    if (!world_ || !engine::Node::init()) return false;
    debugDraw_ = std::make_unique<GLESDebugDraw>(pointsPerMetre_);
    debugDraw_->SetFlags(kDrawEverything);
    world_->SetDebugDraw(debugDraw_.get());
    return true;
}

void B2DebugDrawLayer::Draw(engine::Renderer& renderer, const engine::Affine& transform) {
    debugDraw_->Begin(renderer, transform);
    world_->DebugDraw();
    debugDraw_->End();
}
