// The collision shapes a game object can carry: up to three circles, rectangles or polygons, each placed
// relative to the centre of the object's picture.
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"

enum class CollisionShapeType { None = 0, Circle = 1, Rectangle = 2, Polygon = 3 };

struct CollisionShape {
    CollisionShapeType type = CollisionShapeType::None;
    engine::Vec2 centerDelta;  // from the object's sprite-centred position
    float radius = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<engine::Vec2> points;       // corners relative to the shape's centre, in order
    std::vector<engine::Vec2> transformed;  // the corners in the parent's space, made again when stale
    bool stale = false;
};

constexpr int kCollisionShapeSlots = 3;
using CollisionShapes = std::array<CollisionShape, kCollisionShapeSlots>;
