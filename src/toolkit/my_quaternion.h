// A rotation quaternion (w the scalar part), with its algebra, conversions and spherical interpolation.
// Angles are radians.
#pragma once

#include "toolkit/matrix33.h"
#include "toolkit/matrix44.h"
#include "toolkit/vector3.h"

class MyQuaternion {
public:
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr MyQuaternion() = default;
    constexpr MyQuaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

    bool operator==(const MyQuaternion& q) const { return w == q.w && x == q.x && y == q.y && z == q.z; }

    // The Hamilton product.
    MyQuaternion operator*(const MyQuaternion& q) const;
    MyQuaternion& operator*=(const MyQuaternion& q) { return *this = *this * q; }
    MyQuaternion operator+(const MyQuaternion& q) const { return {w + q.w, x + q.x, y + q.y, z + q.z}; }
    MyQuaternion operator-(const MyQuaternion& q) const { return {w - q.w, x - q.x, y - q.y, z - q.z}; }
    MyQuaternion operator*(float s) const { return {w * s, x * s, y * s, z * s}; }
    friend MyQuaternion operator*(float s, const MyQuaternion& q) { return q * s; }
    MyQuaternion operator-() const { return {-w, -x, -y, -z}; }
    // The vector turned by this rotation.
    Vector3 operator*(const Vector3& v) const;

    float Dot(const MyQuaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    // The squared length.
    float Norm() const { return w * w + x * x + y * y + z * z; }
    float Magnitude() const;
    // A zero quaternion becomes the identity.
    MyQuaternion& Normalize();
    MyQuaternion& Scale(float s);
    // ZERO when the norm is not positive.
    MyQuaternion Inverse() const;
    // The conjugate, the inverse of a unit quaternion.
    MyQuaternion UnitInverse() const { return {w, -x, -y, -z}; }
    MyQuaternion Exp() const;
    MyQuaternion Log() const;

    // The axis is used as given: a unit axis gives a unit quaternion.
    void FromAngleAxis(float angle, const Vector3& axis);
    void SetRotateAxisAngle(const Vector3& axis, float angle) { FromAngleAxis(angle, axis); }
    void SetRotateX(float angle);
    void SetRotateY(float angle);
    void SetRotateZ(float angle);
    // qY(ay) * qX(ax) * qZ(az).
    void SetRotateXYZ(float ax, float ay, float az);
    // The shortest turn from `from` to `to`. Both are normalised in place; a near-zero vector becomes (0, 1, 0).
    void GetRotationTo(Vector3& from, Vector3& to);

    void ToRotationMatrix(Matrix33& m) const;
    // Writes the rotation part and makes the last row and column (0, 0, 0, 1).
    void ToRotationMatrix(Matrix44& m) const;
    void FromRotationMatrix(const Matrix33& m);
    // From the upper-left 3 x 3 part.
    void FromRotationMatrix(const Matrix44& m);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The axes are the columns of the rotation matrix.
    void FromAxes(const Vector3 axes[3]);
    void FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
    void ToAxes(Vector3 axes[3]) const;
    void ToAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const;
    // Yaw about Y, pitch about X, roll about Z; false at the gimbal lock. With both flags set every angle is
    // brought into [0, 2 pi).
    bool ToYawPitchRoll(float& yaw, float& pitch, float& roll, bool positiveAngles, bool wrapAngles) const;

    // Interpolation for t in [0, 1]. There is no flip onto the shorter arc; p is the answer where the
    // two are too close (or too opposite) for the arc to be measured.
    static MyQuaternion Slerp(float t, const MyQuaternion& p, const MyQuaternion& q);
    static MyQuaternion SlerpExtraSpins(float t, const MyQuaternion& p, const MyQuaternion& q, int spins);
    // The two squad control points a and b of q1 between q0 and q2.
    static void Intermediate(const MyQuaternion& q0, const MyQuaternion& q1, const MyQuaternion& q2, MyQuaternion& a,
                             MyQuaternion& b);
    static MyQuaternion Squad(float t, const MyQuaternion& p, const MyQuaternion& a, const MyQuaternion& b,
                              const MyQuaternion& q);

    static const MyQuaternion ZERO;
    static const MyQuaternion IDENTITY;
    static constexpr float ms_fEpsilon = 1e-3f;
};

inline constexpr MyQuaternion MyQuaternion::ZERO{0, 0, 0, 0};
inline constexpr MyQuaternion MyQuaternion::IDENTITY{1, 0, 0, 0};
