// Points, sizes, rectangles, colours and 2D affine transforms, in design units with y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A plain pair of floats, used for points and offsets alike and passed by value. Equality compares
// the floats exactly, so two results that differ only by rounding are not equal.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // `s` must not be zero: nothing checks it, and the float division would give infinities or
    // NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector, negative when clockwise, zero
    // when they are parallel: (1, 0) with (0, 1) gives 1.
    constexpr float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    float Distance(Vec2 o) const { return (*this - o).Length(); }
    // A zero vector stays zero instead of becoming NaN through 0 / 0. (3, 4) has length 5 and
    // gives (0.6, 0.8).
    Vec2 Normalized() const {
        const float len = Length();
        return len > 0.0f ? *this / len : Vec2{};
    }
    // Angle of the vector in radians, counter-clockwise from +x.
    float Angle() const { return std::atan2(y, x); }
    // Turns counter-clockwise, as y points up: (1, 0) by a quarter turn has c = 0 and s = 1 and
    // lands on (0, 1), within rounding.
    Vec2 Rotated(float radians) const {
        const float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // `t` is not clamped, so values outside 0 to 1 run on past the ends. From (0, 0) to (10, 20),
    // 0.25 gives (2.5, 5).
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 ToVec2() const { return {width, height}; }
};

struct Rect {
    Vec2 origin;  // lower-left corner
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float MinX() const { return origin.x; }
    constexpr float MinY() const { return origin.y; }
    // The far edges are derived, not stored, and rely on a size that is not negative: with a
    // negative width MaxX lies left of MinX and Contains is false for every point.
    constexpr float MaxX() const { return origin.x + size.width; }
    constexpr float MaxY() const { return origin.y + size.height; }
    constexpr float MidX() const { return origin.x + size.width * 0.5f; }
    constexpr float MidY() const { return origin.y + size.height * 0.5f; }
    constexpr Vec2 Center() const { return {MidX(), MidY()}; }

    // Edges count as inside.
    constexpr bool Contains(Vec2 p) const { return p.x >= MinX() && p.x <= MaxX() && p.y >= MinY() && p.y <= MaxY(); }
    // Rectangles that share only an edge intersect.
    constexpr bool Intersects(const Rect& o) const {
        return !(MaxX() < o.MinX() || o.MaxX() < MinX() || MaxY() < o.MinY() || o.MaxY() < MinY());
    }
    // An empty rectangle still counts as a point at its origin: a default Rect joined with (10,
    // 10, 5, 5) gives (0, 0, 15, 15). Start a running union from the first real rectangle, not
    // from a default one.
    Rect Union(const Rect& o) const {
        const float x0 = std::min(MinX(), o.MinX()), y0 = std::min(MinY(), o.MinY());
        const float x1 = std::max(MaxX(), o.MaxX()), y1 = std::max(MaxY(), o.MaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Rectangles that are apart give a zero side, never a negative one. (0, 0, 2, 2) with (5, 0,
    // 2, 2) has x0 = 5 and x1 = 2, so the width is 0 while the height stays 2; either side being
    // zero means no area.
    Rect Intersection(const Rect& o) const {
        const float x0 = std::max(MinX(), o.MinX()), y0 = std::max(MinY(), o.MinY());
        const float x1 = std::min(MaxX(), o.MaxX()), y1 = std::min(MaxY(), o.MaxY());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B White() { return {255, 255, 255}; }
    static constexpr Color3B Black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Parses "#rrggbb" at compile time, so palettes read like the art's own notes.
constexpr Color3B Hex(const char (&s)[8]) {
    // Letters are tested from the highest character code down, since in ASCII the digits come
    // before the capitals and those before the small letters. 'f' gives 15 and 'C' gives 12; the
    // characters must be hex digits, as nothing checks them.
    auto nibble = [](char c) -> std::uint8_t {
        return static_cast<std::uint8_t>(c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0');
    };
    // The pairs start at 1, 3 and 5 to step over the leading '#'. "ff" is 15 * 16 + 15 = 255.
    auto byte = [&](int i) -> std::uint8_t { return static_cast<std::uint8_t>(nibble(s[i]) * 16 + nibble(s[i + 1])); };
    return {byte(1), byte(3), byte(5)};
}

// | a c tx |
// | b d ty |   applied to column vectors (x, y, 1).
struct Affine {
    // The defaults form the identity, which is why an empty initializer is enough in Identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine Identity() { return {}; }
    static constexpr Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform after `inner`: result(p) == this->Apply(inner.Apply(p)).
    constexpr Affine operator*(const Affine& inner) const {
        // The inner translation passes through this transform's linear part before the outer one
        // is added, so order matters: doubling after a move by 3 moves by 6, a move by 3 after
        // doubling moves by 3.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Affine Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity keeps the numbers
        // finite but does not undo it. Only a determinant of exactly zero is caught.
        if (det == 0.0f) return Identity();
        const float inv = 1.0f / det;
        // Doubling with tx = 6 has det 4, so the scale becomes 0.5 and tx becomes -12 * 0.25 = -3:
        // 5 goes to 16, and 16 * 0.5 - 3 is 5 again.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // Gives the upright box around the moved corners. All four are needed, since a rotation can
    // make any of them the outermost; a unit square turned by 45 degrees gives a box about 1.41
    // wide.
    Rect ApplyToRect(const Rect& r) const {
        const Vec2 p[4] = {Apply({r.MinX(), r.MinY()}), Apply({r.MaxX(), r.MinY()}), Apply({r.MinX(), r.MaxY()}),
                           Apply({r.MaxX(), r.MaxY()})};
        // Starting from a corner rather than from zero keeps the origin out of the box.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float DegreesToRadians(float deg) { return deg * kPi / 180.0f; }
constexpr float RadiansToDegrees(float rad) { return rad * 180.0f / kPi; }

}  // namespace engine
