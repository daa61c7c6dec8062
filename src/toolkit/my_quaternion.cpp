/*
 * Does the arithmetic of rotations held as w, x, y, z: products, conversions to and from matrices,
 * axes and angles, and smooth interpolation. Angles are in radians. Matrices hold the turned axes
 * in their columns, so in a product p * q the rotation q acts first. The methods that rotate or
 * convert expect unit length and do not normalise first. Conversions to and from axes, and to yaw,
 * pitch and roll, pass through a Matrix33. For a smooth path through several rotations,
 * Intermediate makes the control values that Squad blends, using Log and Exp.
 */
#include "toolkit/my_quaternion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;
// A direction shorter than this has no meaning of its own.
constexpr float kShortVector = 0.001f;
// Directions this close to opposite have no single shortest turn between them.
constexpr float kOpposite = 1e-6f;

// Rounding can push a cosine slightly past 1, where acos would give NaN.
float SafeAcos(float x) { return std::acos(std::clamp(x, -1.0f, 1.0f)); }

// The result lies from 0 up to, but not including, a full turn: minus a quarter turn becomes three
// quarters.
float WrapIntoTurn(float angle) {
    while (angle < 0.0f) angle += kTwoPi;
    while (angle >= kTwoPi) angle -= kTwoPi;
    return angle;
}

void NormalizeOrUp(Vector3& v) {
    if (v.Length() <= kShortVector) {
        v = {0.0f, 1.0f, 0.0f};
    } else {
        v.Normalize();
    }
}

}  // namespace

MyQuaternion MyQuaternion::operator*(const MyQuaternion& q) const {
    return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x};
}

// Turns v by two cross products instead of building a matrix. For a quarter turn about z, w and z
// are 0.7071; with v = (1, 0, 0), uv is (0, 0.7071, 0) and uuv is (-0.5, 0, 0), so the sum is (0,
// 1, 0).
Vector3 MyQuaternion::operator*(const Vector3& v) const {
    const Vector3 u{x, y, z};
    const Vector3 uv = u.Cross(v);
    const Vector3 uuv = u.Cross(uv);
    return v + uv * (2.0f * w) + uuv * 2.0f;
}

float MyQuaternion::Magnitude() const {
    const float norm = Norm();
    return norm > 0.0f ? std::sqrt(norm) : 0.0f;
}

MyQuaternion& MyQuaternion::Normalize() {
    const float length = Magnitude();
    // Zero length has no direction to keep, so it becomes the identity instead of a division by
    // zero.
    if (length == 0.0f) return *this = IDENTITY;
    return Scale(1.0f / length);
}

MyQuaternion& MyQuaternion::Scale(float s) {
    w *= s;
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

MyQuaternion MyQuaternion::Inverse() const {
    const float norm = Norm();
    // A zero quaternion has no inverse; ZERO is the answer for it.
    if (norm <= 0.0f) return ZERO;
    return UnitInverse() * (1.0f / norm);
}

// Undoes Log: x, y, z hold an axis times an angle, and w is ignored. For a tiny angle sine / angle
// is close to 1, so the vector part stays unscaled and a zero angle is never divided by.
MyQuaternion MyQuaternion::Exp() const {
    const float angle = std::sqrt(x * x + y * y + z * z);
    const float sine = std::sin(angle);
    MyQuaternion result{std::cos(angle), x, y, z};
    if (std::fabs(sine) >= ms_fEpsilon) {
        const float k = sine / angle;
        result.x *= k;
        result.y *= k;
        result.z *= k;
    }
    return result;
}

// Gives the axis times half the turning angle, with w at 0. A quarter turn about z has w and z at
// 0.7071, so angle is 0.7854, k is 1.1107 and the resulting z is 0.7854.
MyQuaternion MyQuaternion::Log() const {
    MyQuaternion result{0.0f, x, y, z};
    if (std::fabs(w) < 1.0f) {
        const float angle = SafeAcos(w);
        const float sine = std::sin(angle);
        if (std::fabs(sine) >= ms_fEpsilon) {
            const float k = angle / sine;
            result.x *= k;
            result.y *= k;
            result.z *= k;
        }
    }
    return result;
}

// The axis must have unit length, or the result will not.
void MyQuaternion::FromAngleAxis(float angle, const Vector3& axis) {
    const float half = 0.5f * angle;
    const float sine = std::sin(half);
    *this = {std::cos(half), axis.x * sine, axis.y * sine, axis.z * sine};
}

void MyQuaternion::SetRotateX(float angle) { *this = {std::cos(0.5f * angle), std::sin(0.5f * angle), 0.0f, 0.0f}; }
void MyQuaternion::SetRotateY(float angle) { *this = {std::cos(0.5f * angle), 0.0f, std::sin(0.5f * angle), 0.0f}; }
void MyQuaternion::SetRotateZ(float angle) { *this = {std::cos(0.5f * angle), 0.0f, 0.0f, std::sin(0.5f * angle)}; }

// The turn about z acts first, then x, then y. The product does not commute, so another order
// gives another orientation.
void MyQuaternion::SetRotateXYZ(float ax, float ay, float az) {
    MyQuaternion qx, qy, qz;
    qx.SetRotateX(ax);
    qy.SetRotateY(ay);
    qz.SetRotateZ(az);
    *this = qy * qx * qz;
}

// Both arguments are changed: each is normalised in place, or becomes (0, 1, 0) when too short to
// have a direction.
void MyQuaternion::GetRotationTo(Vector3& from, Vector3& to) {
    NormalizeOrUp(from);
    NormalizeOrUp(to);
    const float d = from.Dot(to);
    if (d >= 1.0f) {
        *this = IDENTITY;
        return;
    }
    // Has to be caught before the general case, where s would be near zero and 1 / s would blow
    // up.
    if (1.0f + d < kOpposite) {
        // Opposite directions: any half turn about an axis square to `from` will do.
        Vector3 axis = Vector3{1.0f, 0.0f, 0.0f}.Cross(from);
        // When `from` lies along x, the first cross product vanishes, so y serves instead.
        if (axis.Length() <= kShortVector) axis = Vector3{0.0f, 1.0f, 0.0f}.Cross(from);
        axis.Normalize();
        FromAngleAxis(kPi, axis);
        return;
    }
    // s is twice the cosine of half the angle, which saves any trigonometry. From x to y, d is 0
    // and s is 1.4142, so w and z both come out at 0.7071: a quarter turn about z.
    const float s = std::sqrt(2.0f * (1.0f + d));
    const Vector3 c = from.Cross(to) * (1.0f / s);
    *this = {0.5f * s, c.x, c.y, c.z};
}

void MyQuaternion::ToRotationMatrix(Matrix33& m) const {
    m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    m[0][1] = 2.0f * (x * y - w * z);
    m[0][2] = 2.0f * (x * z + w * y);
    m[1][0] = 2.0f * (x * y + w * z);
    m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    m[1][2] = 2.0f * (y * z - w * x);
    m[2][0] = 2.0f * (x * z - w * y);
    m[2][1] = 2.0f * (y * z + w * x);
    m[2][2] = 1.0f - 2.0f * (x * x + y * y);
}

// Writes all sixteen elements, with no translation, so m needs no earlier contents.
void MyQuaternion::ToRotationMatrix(Matrix44& m) const {
    Matrix33 r;
    ToRotationMatrix(r);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) m[row][col] = r[row][col];
        m[row][3] = 0.0f;
        m[3][row] = 0.0f;
    }
    m[3][3] = 1.0f;
}

void MyQuaternion::FromRotationMatrix(const Matrix33& m) {
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // The trace is 4w² - 1, so r is 2w and, in this branch, at least 1, which keeps the division
    // accurate.
    if (trace > 0.0f) {
        const float r = std::sqrt(trace + 1.0f);
        const float h = 0.5f / r;
        *this = {0.5f * r, (m[2][1] - m[1][2]) * h, (m[0][2] - m[2][0]) * h, (m[1][0] - m[0][1]) * h};
        return;
    }
    // With w small, start from the largest diagonal element so that r stays well away from zero. A
    // half turn about y has the diagonal (-1, 1, -1): i is 1, r is 2, and the result is y = 1 with
    // the rest 0.
    int i = 0;
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    // j and k follow i in cyclic order; swapping them would flip the sign of w.
    const int j = (i + 1) % 3, k = (j + 1) % 3;
    const float r = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
    const float h = 0.5f / r;
    float v[3];
    v[i] = 0.5f * r;
    v[j] = (m[j][i] + m[i][j]) * h;
    v[k] = (m[k][i] + m[i][k]) * h;
    *this = {(m[k][j] - m[j][k]) * h, v[0], v[1], v[2]};
}

void MyQuaternion::FromRotationMatrix(const Matrix44& m) {
    FromRotationMatrix(Matrix33{m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]});
}

void MyQuaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const float lengthSquared = x * x + y * y + z * z;
    if (lengthSquared > 0.0f) {
        angle = 2.0f * SafeAcos(w);
        const float k = 1.0f / std::sqrt(lengthSquared);
        axis = {x * k, y * k, z * k};
    } else {
        // No turn has no axis of its own, so x stands in to keep the axis at unit length.
        angle = 0.0f;
        axis = {1.0f, 0.0f, 0.0f};
    }
}

void MyQuaternion::FromAxes(const Vector3 axes[3]) { FromAxes(axes[0], axes[1], axes[2]); }

// The axes should be perpendicular, of unit length and right-handed, since they are read back as a
// rotation matrix.
void MyQuaternion::FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    Matrix33 m;
    m.FromAxes(xAxis, yAxis, zAxis);
    FromRotationMatrix(m);
}

void MyQuaternion::ToAxes(Vector3 axes[3]) const { ToAxes(axes[0], axes[1], axes[2]); }

void MyQuaternion::ToAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const {
    Matrix33 m;
    ToRotationMatrix(m);
    xAxis = m.GetColumn(0);
    yAxis = m.GetColumn(1);
    zAxis = m.GetColumn(2);
}

bool MyQuaternion::ToYawPitchRoll(float& yaw, float& pitch, float& roll, bool positiveAngles, bool wrapAngles) const {
    Matrix33 m;
    ToRotationMatrix(m);
    const bool unique = m.ToEulerAnglesYXZ(yaw, pitch, roll);
    // Angles are wrapped only when both flags are set; otherwise they stay as the matrix gave
    // them.
    if (positiveAngles && wrapAngles) {
        yaw = WrapIntoTurn(yaw);
        pitch = WrapIntoTurn(pitch);
        roll = WrapIntoTurn(roll);
    }
    return unique;
}

MyQuaternion MyQuaternion::Slerp(float t, const MyQuaternion& p, const MyQuaternion& q) {
    return SlerpExtraSpins(t, p, q, 0);
}

// At t = 0 the weights are 1 and 0. At t = 1 they are 0 and 1, or 0 and -1 for an odd number of
// spins, which is still the same rotation as q.
MyQuaternion MyQuaternion::SlerpExtraSpins(float t, const MyQuaternion& p, const MyQuaternion& q, int spins) {
    const float angle = SafeAcos(p.Dot(q));
    const float sine = std::sin(angle);
    // The weights divide by the sine, so equal or exactly opposite quaternions give p for every t.
    if (std::fabs(sine) < ms_fEpsilon) return p;
    const float phase = kPi * static_cast<float>(spins) * t;
    const float inverse = 1.0f / sine;
    return p * (std::sin((1.0f - t) * angle - phase) * inverse) + q * (std::sin(t * angle + phase) * inverse);
}

// When the steps from q0 to q1 and from q1 to q2 are equal, the logs cancel and both results are
// q1. q1 is read again after a is written, so a must be a different object.
void MyQuaternion::Intermediate(const MyQuaternion& q0, const MyQuaternion& q1, const MyQuaternion& q2, MyQuaternion& a,
                                MyQuaternion& b) {
    const MyQuaternion inverse1 = q1.UnitInverse();
    const MyQuaternion log0 = (q0.UnitInverse() * q1).Log();
    const MyQuaternion log2 = (inverse1 * q2).Log();
    const MyQuaternion l = (log0 - log2) * 0.25f;
    a = q1 * l.Exp();
    b = q1 * (-l).Exp();
}

MyQuaternion MyQuaternion::Squad(float t, const MyQuaternion& p, const MyQuaternion& a, const MyQuaternion& b,
                                 const MyQuaternion& q) {
    // The blend weight is 0 at both ends and 0.5 at t = 0.5, so the curve starts at p and ends at
    // q while a and b only bend the middle.
    return Slerp(2.0f * t * (1.0f - t), Slerp(t, p, q), Slerp(t, a, b));
}
