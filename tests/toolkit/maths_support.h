// Shared helpers of the maths tests: seeded random inputs and tolerant comparisons.
#pragma once

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "toolkit/matrix33.h"
#include "toolkit/my_quaternion.h"
#include "toolkit/vector3.h"

namespace maths_test {

constexpr float kPi = 3.14159265358979f;

// The seed is fixed, so a failing input comes back on the next run. Every helper draws from the
// one engine, which means that an added or removed draw changes all the inputs after it.
class Random {
public:
    explicit Random(unsigned seed = 20240611u) : engine_(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
    Vector3 Direction() {
        // Points are drawn in a cube and kept only inside the unit ball, so that the corners are
        // not favoured; about half are kept. Very short vectors are drawn again, because
        // normalizing them would magnify rounding.
        for (;;) {
            Vector3 v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
            if (v.Length() > 0.1f && v.Length() <= 1.0f) {
                v.Normalize();
                return v;
            }
        }
    }
    Matrix33 Any(float range = 10.0f) {
        Matrix33 m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r][c] = Uniform(-range, range);
        return m;
    }
    Matrix33 Rotation() {
        Matrix33 m;
        m.FromAxisAngle(Direction(), Uniform(-kPi, kPi));
        return m;
    }
    MyQuaternion UnitQuaternion() {
        // Normalizing a point of the four-dimensional cube gives unit length, but the turns are
        // not evenly spread.
        MyQuaternion q{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        return q.Normalize();
    }

private:
    std::mt19937 engine_;
};

inline float LargestEntry(const Matrix33& m) {
    // fmax passes over a NaN and returns its other argument, so a NaN entry does not show up in
    // this result.
    float largest = 0.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) largest = std::fmax(largest, std::fabs(m[r][c]));
    return largest;
}

// Entry by entry within `tolerance` of the larger matrix's scale.
inline ::testing::AssertionResult Near(const Matrix33& a, const Matrix33& b, float tolerance) {
    // The scale is at least 1, so the tolerance is absolute for small matrices. With a largest
    // entry of 100, a tolerance of 1e-3 allows 0.1.
    const float scale = std::fmax(1.0f, std::fmax(LargestEntry(a), LargestEntry(b)));
    // The comparison is written as a negated <= so that a NaN entry counts as a mismatch.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(a[r][c] - b[r][c]) <= tolerance * scale))
                return ::testing::AssertionFailure() << "entry " << r << c << ": " << a[r][c] << " vs " << b[r][c];
    return ::testing::AssertionSuccess();
}

// Unlike the matrix version this tolerance is absolute; a caller with large vectors scales it.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
    return ::testing::AssertionSuccess();
}

// Equal as rotations: q and -q are the same turn.
inline ::testing::AssertionResult SameRotation(const MyQuaternion& a, const MyQuaternion& b, float tolerance) {
    // For unit quaternions this is the cosine of half the angle between the two turns. It is flat
    // near 1: a tolerance of 1e-4 still lets through about 0.028 radians.
    const float dot = std::fabs(a.Dot(b));
    if (std::fabs(dot - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w
                                         << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult Orthogonal(const Matrix33& m, float tolerance) {
    // This makes the columns unit length and perpendicular. A reflection passes too, so handedness
    // needs a determinant check.
    return Near(m.Transpose() * m, Matrix33::IDENTITY, tolerance);
}

}  // namespace maths_test
