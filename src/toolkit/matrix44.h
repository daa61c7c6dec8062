// A 4 x 4 transform; the quaternion maths reads and writes its rotation part.
#pragma once

struct Matrix44 {
    float m[4][4] = {};

    constexpr Matrix44() = default;
    constexpr Matrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

    constexpr float* operator[](int row) { return m[row]; }
    constexpr const float* operator[](int row) const { return m[row]; }
    constexpr bool operator==(const Matrix44& o) const {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (m[r][c] != o.m[r][c]) return false;
        return true;
    }

    static const Matrix44 ZERO;
    static const Matrix44 IDENTITY;
};

inline constexpr Matrix44 Matrix44::ZERO{};
inline constexpr Matrix44 Matrix44::IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
