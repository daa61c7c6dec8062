/*
 * Tests the quaternion type against independent ways of reaching the same rotation: matrices,
 * axes, angle and axis, and Euler angles. Most tests loop over random unit quaternions or
 * directions, and fixed cases cover the places where the formulas break down, such as zero length,
 * half turns, equal keys and opposite directions. Results are mostly compared as rotations within
 * a tolerance, because q and -q turn a vector the same way; exact equality is kept for cases with
 * one defined answer.
 */
#include "toolkit/my_quaternion.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "maths_support.h"

namespace {

using maths_test::kPi;
using maths_test::Near;
using maths_test::Random;
using maths_test::SameRotation;

// One NaN or infinity spoils the whole quaternion, so all four parts are looked at.
bool IsFinite(const MyQuaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Unit quaternions, with the awkward ones first: half turns (w = 0) and near-identities.
std::vector<MyQuaternion> Rotations() {
    std::vector<MyQuaternion> qs = {MyQuaternion::IDENTITY,
                                    {0, 1, 0, 0},
                                    {0, 0, 1, 0},
                                    {0, 0, 0, 1},
                                    MyQuaternion{0, 1, 1, 0}.Normalize(),
                                    MyQuaternion{1, 1e-4f, 0, 0}.Normalize(),
                                    MyQuaternion{-1, 0, 0, 0}};
    // A fixed seed gives the same 300 rotations in each run, so a failure can be repeated.
    Random random(29);
    for (int i = 0; i < 300; ++i) qs.push_back(random.UnitQuaternion());
    return qs;
}

TEST(MyQuaternion, MatrixConversionRoundTrips) {
    for (const MyQuaternion& q : Rotations()) {
        Matrix33 m;
        q.ToRotationMatrix(m);
        EXPECT_TRUE(maths_test::Orthogonal(m, 1e-5f));
        MyQuaternion back;
        back.FromRotationMatrix(m);
        // The sign of q is lost in the matrix, so the way back can only promise the same rotation.
        EXPECT_TRUE(SameRotation(back, q, 1e-5f));

        // Starting from zeros shows that the conversion itself writes the 1 in the corner.
        Matrix44 m4 = Matrix44::ZERO;
        q.ToRotationMatrix(m4);
        EXPECT_EQ(m4[3][3], 1.0f);
        EXPECT_EQ(m4[0][3], 0.0f);
        MyQuaternion back4;
        back4.FromRotationMatrix(m4);
        // Exact equality: the 4 x 4 form must give the very same result as the 3 x 3 one, not just
        // a close one.
        EXPECT_EQ(back4, back);

        Vector3 axes[3];
        q.ToAxes(axes);
        MyQuaternion fromAxes;
        fromAxes.FromAxes(axes);
        EXPECT_TRUE(SameRotation(fromAxes, q, 1e-5f));
    }
}

TEST(MyQuaternion, ProductsComposeRotations) {
    Random random(31);
    for (int i = 0; i < 200; ++i) {
        const MyQuaternion p = random.UnitQuaternion(), q = random.UnitQuaternion();
        Matrix33 mp, mq, mpq;
        p.ToRotationMatrix(mp);
        q.ToRotationMatrix(mq);
        (p * q).ToRotationMatrix(mpq);
        // The product follows matrix order, so p * q turns by q first and then by p.
        EXPECT_TRUE(Near(mpq, mp * mq, 1e-5f));

        const Vector3 v{random.Uniform(-5, 5), random.Uniform(-5, 5), random.Uniform(-5, 5)};
        EXPECT_TRUE(Near(p * v, mp * v, 1e-4f));
        EXPECT_TRUE(SameRotation(p * p.Inverse(), MyQuaternion::IDENTITY, 1e-5f));
        // The two inverses agree because p has unit length; for other lengths the shorter form
        // lacks the division by the squared length.
        EXPECT_TRUE(SameRotation(p.UnitInverse(), p.Inverse(), 1e-5f));
    }
    MyQuaternion quarter;
    quarter.SetRotateZ(kPi / 2);
    EXPECT_TRUE(Near(quarter * Vector3(1, 0, 0), Vector3(0, 1, 0), 1e-6f));
}

TEST(MyQuaternion, DegenerateLengths) {
    MyQuaternion zero = MyQuaternion::ZERO;
    // A zero quaternion has no inverse and no direction. Inverse answers with zero again, while
    // Normalize falls back to the identity, so neither gives NaN.
    EXPECT_EQ(MyQuaternion::ZERO.Inverse(), MyQuaternion::ZERO);
    EXPECT_EQ(zero.Normalize(), MyQuaternion::IDENTITY);
    EXPECT_EQ(MyQuaternion::ZERO.Magnitude(), 0.0f);
    MyQuaternion q{2, 0, 0, 0};
    EXPECT_EQ(q.Scale(0.5f), MyQuaternion::IDENTITY);
}

TEST(MyQuaternion, AngleAxisRoundTrips) {
    // Starts at a value the call can't return, so the check for 0 proves that the angle was
    // written.
    float angle = -1.0f;
    Vector3 axis;
    MyQuaternion::IDENTITY.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // The identity has no axis of its own; the x axis stands in, so callers still get a unit
    // vector.
    EXPECT_EQ(axis, Vector3(1, 0, 0));

    // A scalar part rounded a hair past 1 must not give NaN.
    MyQuaternion{1.0000001f, 1e-4f, 0, 0}.ToAngleAxis(angle, axis);
    EXPECT_FALSE(std::isnan(angle));

    Random random(37);
    for (int i = 0; i < 300; ++i) {
        const Vector3 direction = random.Direction();
        // Keeps clear of 0 and a full turn, where the axis can't be recovered. Turns beyond half a
        // circle must come back as they were, not as the shorter turn about the opposite axis.
        const float turn = random.Uniform(0.01f, 2 * kPi - 0.01f);
        MyQuaternion q;
        q.FromAngleAxis(turn, direction);
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, turn, 1e-3f);
        EXPECT_TRUE(Near(axis, direction, 1e-4f));
    }
}

TEST(MyQuaternion, SlerpEndsAndDegenerateArcs) {
    Random random(41);
    for (const MyQuaternion& p : Rotations()) {
        const MyQuaternion q = random.UnitQuaternion();
        // Skips arcs too short for these checks. The absolute value treats q and -q alike, and the
        // limit of 1 keeps a rounded dot product inside the range of acos.
        if (std::acos(std::fmin(1.0f, std::fabs(p.Dot(q)))) > 0.01f) {
            EXPECT_TRUE(SameRotation(MyQuaternion::Slerp(0, p, q), p, 1e-6f));
            EXPECT_TRUE(SameRotation(MyQuaternion::Slerp(1, p, q), q, 1e-5f));
            const MyQuaternion mid = MyQuaternion::Slerp(random.Uniform(0, 1), p, q);
            EXPECT_NEAR(mid.Magnitude(), 1.0f, 1e-4f);
        }
        // The same key twice, or its opposite: no arc to follow, and never NaN.
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
            EXPECT_EQ(MyQuaternion::Slerp(t, p, p), p);
            // Both ends name the same rotation, so the first key is returned unchanged for any t.
            EXPECT_EQ(MyQuaternion::Slerp(t, p, -p), p);
            EXPECT_EQ(MyQuaternion::SlerpExtraSpins(t, p, p, 2), p);
            EXPECT_TRUE(IsFinite(MyQuaternion::Squad(t, p, p, -p, p)));
        }
    }
}

TEST(MyQuaternion, SlerpFollowsTheArc) {
    MyQuaternion from, to, quarter;
    from.SetRotateZ(0);
    to.SetRotateZ(kPi / 2);
    quarter.SetRotateZ(kPi / 4);
    EXPECT_TRUE(SameRotation(MyQuaternion::Slerp(0.5f, from, to), quarter, 1e-6f));
    // One extra spin goes the whole way round in between and still lands on the ends.
    EXPECT_TRUE(SameRotation(MyQuaternion::SlerpExtraSpins(1, from, to, 1), to, 1e-5f));
    EXPECT_TRUE(SameRotation(MyQuaternion::SlerpExtraSpins(0, from, to, 1), from, 1e-6f));
}

TEST(MyQuaternion, SquadPassesThroughItsEnds) {
    Random random(43);
    for (int i = 0; i < 100; ++i) {
        const MyQuaternion q0 = random.UnitQuaternion(), q1 = random.UnitQuaternion(), q2 = random.UnitQuaternion();
        MyQuaternion a, b;
        // Gives the two inner control points that Squad takes between its ends q1 and q2. They
        // shape the curve but must not move the ends.
        MyQuaternion::Intermediate(q0, q1, q2, a, b);
        EXPECT_TRUE(IsFinite(a) && IsFinite(b));
        EXPECT_TRUE(SameRotation(MyQuaternion::Squad(0, q1, a, b, q2), q1, 1e-5f));
        EXPECT_TRUE(SameRotation(MyQuaternion::Squad(1, q1, a, b, q2), q2, 1e-4f));
    }
}

TEST(MyQuaternion, ExpUndoesLog) {
    Random random(47);
    for (int i = 0; i < 200; ++i) {
        MyQuaternion q;
        q.FromAngleAxis(random.Uniform(0.1f, 2 * kPi - 0.1f), random.Direction());
        EXPECT_TRUE(SameRotation(q.Log().Exp(), q, 1e-5f));
    }
}

TEST(MyQuaternion, RotationBetweenDirections) {
    Vector3 from{2, 0, 0}, to{0, 3, 0};
    MyQuaternion q;
    q.GetRotationTo(from, to);
    // The call normalises both arguments in place: (2, 0, 0) has become (1, 0, 0). Pass copies
    // where the lengths still matter.
    EXPECT_EQ(from, Vector3(1, 0, 0));
    EXPECT_EQ(to, Vector3(0, 1, 0));
    MyQuaternion quarter;
    quarter.SetRotateZ(kPi / 2);
    EXPECT_TRUE(SameRotation(q, quarter, 1e-6f));

    Random random(53);
    for (int i = 0; i < 200; ++i) {
        Vector3 a = random.Direction() * 3.0f, b = random.Direction();
        // Every fifth pair points exactly apart.
        if (i % 5 == 0) b = -a;
        q.GetRotationTo(a, b);
        EXPECT_TRUE(IsFinite(q));
        EXPECT_NEAR(q.Magnitude(), 1.0f, 1e-4f);
        // Holds for an input of length 3 only because a was normalised by the call. For opposite
        // directions many half turns are right, so just the effect on a is checked, not the
        // quaternion.
        EXPECT_TRUE(Near(q * a, b, 1e-3f));
    }

    Vector3 tiny{0, 0, 1e-4f}, up{0, 1, 0};
    // Too short to have a usable direction, so it takes over the other vector and no turn is
    // needed.
    q.GetRotationTo(tiny, up);
    EXPECT_EQ(tiny, up);
    EXPECT_EQ(q, MyQuaternion::IDENTITY);
}

TEST(MyQuaternion, YawPitchRollStaysInRadians) {
    MyQuaternion q;
    q.SetRotateY(-0.5f);
    float yaw, pitch, roll;
    EXPECT_TRUE(q.ToYawPitchRoll(yaw, pitch, roll, false, false));
    EXPECT_NEAR(yaw, -0.5f, 1e-6f);
    EXPECT_TRUE(q.ToYawPitchRoll(yaw, pitch, roll, true, true));
    // Wrapping adds a full turn to the negative yaw: -0.5 + 6.2832 = 5.7832. Angles already at
    // zero stay there.
    EXPECT_NEAR(yaw, 5.7832f, 1e-4f);
    EXPECT_EQ(pitch, 0.0f);
    EXPECT_EQ(roll, 0.0f);

    // Wrapped or not, the angles name the same rotation.
    Random random(59);
    for (int i = 0; i < 200; ++i) {
        const MyQuaternion r = random.UnitQuaternion();
        // Fatal on failure, because the angles are used right below.
        ASSERT_TRUE(r.ToYawPitchRoll(yaw, pitch, roll, true, true));
        EXPECT_GE(yaw, 0.0f);
        EXPECT_LT(yaw, 2 * kPi);
        Matrix33 m, back;
        r.ToRotationMatrix(m);
        back.FromEulerAnglesYXZ(yaw, pitch, roll);
        EXPECT_TRUE(Near(back, m, 1e-4f));
    }
}

TEST(MyQuaternion, SingleAxisTurnsCompose) {
    Random random(61);
    for (int i = 0; i < 100; ++i) {
        const float ax = random.Uniform(-3, 3), ay = random.Uniform(-3, 3), az = random.Uniform(-3, 3);
        MyQuaternion q;
        q.SetRotateXYZ(ax, ay, az);
        Matrix33 m, expected;
        q.ToRotationMatrix(m);
        // The Euler call takes yaw first, so the angles are passed as y, x, z. Both sides stand
        // for the same product of turns, Y * X * Z.
        expected.FromEulerAnglesYXZ(ay, ax, az);
        EXPECT_TRUE(Near(m, expected, 1e-5f));

        MyQuaternion byAxis;
        byAxis.SetRotateAxisAngle(Vector3(1, 0, 0), ax);
        MyQuaternion x;
        x.SetRotateX(ax);
        EXPECT_TRUE(SameRotation(byAxis, x, 1e-6f));
    }
}

}  // namespace
