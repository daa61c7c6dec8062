/*
 * Tests the matrix routines mostly by taking a matrix apart, putting it back together and
 * comparing the result with the input, which needs no table of expected factors. The inputs are
 * seeded random matrices plus hand-picked awkward ones, and a few small cases with exact answers
 * pin down signs, order and what is returned on failure. Where several factorings are equally
 * right, as at gimbal lock or a half turn, the rebuilt matrix is compared and not the factors.
 */
#include "toolkit/matrix33.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "maths_support.h"

namespace {

using maths_test::kPi;
using maths_test::Near;
using maths_test::Orthogonal;
using maths_test::Random;

Matrix33 Diagonal(float a, float b, float c) { return {a, 0, 0, 0, b, 0, 0, 0, c}; }

// Matrices that stress the decompositions: singular of every rank, repeated and tiny singular values,
// blocks that are already split, large entries, and plenty of plain random ones.
std::vector<Matrix33> HardMatrices() {
    // The generator is local with a fixed seed, so each call returns the same list and the tests
    // that use it see the same matrices.
    Random random(7);
    std::vector<Matrix33> ms = {
        Matrix33::ZERO,
        Matrix33::IDENTITY,
        Diagonal(-2, 1, 3),
        Diagonal(0, 0, 5),
        Diagonal(5, 0, 0),
        Diagonal(0, 5, 0),
        Diagonal(2, 2, 2),
        {1, 0, 0, 0, 1, 1, 0, 0, 0},
        {1, 0, 0, 0, 0, 1, 0, 0, 0},
        {0, 1, 0, 0, 0, 1, 0, 0, 0},
        {1, 2, 3, 1, 2, 3, 4, 5, 6},  // two equal rows
        {1, 2, 3, 2, 4, 6, 3, 6, 9},  // rank 1
        {1, 2, 0, 3, 4, 0, 0, 0, 5},  // upper block on its own
        {5, 0, 0, 0, 1, 2, 0, 3, 4},  // lower block on its own
        {1e-7f, 1, 0, 0, 1e-7f, 1, 0, 0, 1e-7f},
        {1, 1, 0, 0, 1e-8f, 1, 0, 0, 1},
        {101, 99, 100, 98, 102, 100, 100, 101, 99},
    };
    for (int i = 0; i < 200; ++i) ms.push_back(random.Any());
    // Entries close to 100 with a spread of 1 give one singular value near 300 and two small ones,
    // so errors relative to the large one can swamp the rest.
    for (int i = 0; i < 50; ++i) {
        Matrix33 m = random.Any(1.0f);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r][c] += 100.0f;
        ms.push_back(m);
    }
    for (int i = 0; i < 50; ++i) {
        // Rank 2: the third column a mix of the first two.
        Matrix33 m = random.Any();
        const float a = random.Uniform(-2, 2), b = random.Uniform(-2, 2);
        m.SetColumn(2, m.GetColumn(0) * a + m.GetColumn(1) * b);
        ms.push_back(m);
    }
    for (int i = 0; i < 50; ++i) {
        // Rank 1.
        Matrix33 m;
        // The product of two vectors has one nonzero singular value, the product of their lengths,
        // here 0.1 to 10.
        Matrix33::TensorProduct(random.Direction() * random.Uniform(0.1f, 10), random.Direction(), m);
        ms.push_back(m);
    }
    for (int i = 0; i < 50; ++i) {
        // Rotations scaled unevenly, some singular values repeated.
        const float s = random.Uniform(0.5f, 3);
        // Rotating on either side leaves the singular values alone, so they stay s, s and the
        // third number.
        ms.push_back(random.Rotation() * Diagonal(s, s, random.Uniform(0, 3)) * random.Rotation());
    }
    return ms;
}

TEST(Matrix33, SingularValueDecompositionMultipliesBack) {
    for (const Matrix33& m : HardMatrices()) {
        Matrix33 l, r;
        Vector3 s;
        m.SingularValueDecomposition(l, s, r);
        SCOPED_TRACE(::testing::Message()
                     << m[0][0] << " " << m[0][1] << " " << m[0][2] << " / " << m[1][0] << " " << m[1][1] << " "
                     << m[1][2] << " / " << m[2][0] << " " << m[2][1] << " " << m[2][2]);
        // Only orthogonality is asked for; either factor may contain a reflection, as the signed
        // diagonal below shows.
        EXPECT_TRUE(Orthogonal(l, 1e-4f));
        EXPECT_TRUE(Orthogonal(r, 1e-4f));
        EXPECT_GE(s.x, 0.0f);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_GE(s.z, 0.0f);
        Matrix33 back;
        back.SingularValueComposition(l, s, r);
        // The iteration stops once an off-diagonal entry is below 1e-4 of its neighbours.
        EXPECT_TRUE(Near(back, m, 1e-3f));
    }
}

TEST(Matrix33, SingularValuesOfASignedDiagonal) {
    Matrix33 l, r;
    Vector3 s;
    // The values come out non-negative and in the diagonal's order, not sorted. The signs go into
    // the side factors: -1 * 2 * 1 = -2 in the first place and -1 * 1 * -1 = 1 in the second.
    Diagonal(-2, 1, 3).SingularValueDecomposition(l, s, r);
    EXPECT_EQ(s, Vector3(2, 1, 3));
    EXPECT_EQ(l, Diagonal(-1, -1, 1));
    EXPECT_EQ(r, Diagonal(1, -1, 1));
}

TEST(Matrix33, SpectralNormIsTheLargestSingularValue) {
    EXPECT_FLOAT_EQ(Diagonal(3, -4, 1).SpectralNorm(), 4.0f);
    // This matrix times its transpose is diag(1, 2, 0), so the largest singular value is the
    // square root of 2.
    EXPECT_NEAR(Matrix33(1, 0, 0, 0, 1, 1, 0, 0, 0).SpectralNorm(), std::sqrt(2.0f), 1e-5f);
    EXPECT_EQ(Matrix33::ZERO.SpectralNorm(), 0.0f);
    for (const Matrix33& m : HardMatrices()) {
        Matrix33 l, r;
        Vector3 s;
        m.SingularValueDecomposition(l, s, r);
        // The decomposition does not sort its values, so the largest has to be picked out.
        const float largest = std::fmax(s.x, std::fmax(s.y, s.z));
        // Newton's steps crawl onto a double root, so a repeated largest value comes out within about 0.2 %.
        EXPECT_NEAR(m.SpectralNorm(), largest, 2e-3f * std::fmax(1.0f, largest));
    }
}

TEST(Matrix33, MaxCubicRootFindsTheLargestRoot) {
    struct Case {
        float c0, c1, c2, root;
    };
    const Case cases[] = {
        {-0.09f, 0.73f, -1.6f, 0.9f},  // (x - 0.2)(x - 0.5)(x - 0.9)
        {-6, 11, -6, 3},               // (x - 1)(x - 2)(x - 3): 1 is a root too, but not the largest
        {-1, 3, -3, 1},                // (x - 1)^3
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Coefficients go from the constant term upwards and the leading 1 is implied: x^3 + c2
        // x^2 + c1 x + c0. For the second row, x = 3 gives 27 - 54 + 33 - 6 = 0.
        const float coefficients[3] = {c.c0, c.c1, c.c2};
        EXPECT_NEAR(Matrix33::MaxCubicRoot(coefficients), c.root, 1e-4f) << c.c0 << " " << c.c1 << " " << c.c2;
    }
    Random random(3);
    for (int i = 0; i < 200; ++i) {
        const float a = random.Uniform(0, 3), b = random.Uniform(0, 3), c = random.Uniform(0, 3);
        // The polynomial is multiplied out from three chosen roots. Random roots can lie close
        // together, where Newton's method slows down, hence a wider tolerance than in the table.
        const float coefficients[3] = {-a * b * c, a * b + b * c + a * c, -(a + b + c)};
        EXPECT_NEAR(Matrix33::MaxCubicRoot(coefficients), std::fmax(a, std::fmax(b, c)), 2e-2f);
    }
}

TEST(Matrix33, InverseAndItsSingularCase) {
    Random random(5);
    for (int i = 0; i < 200; ++i) {
        const Matrix33 m = random.Any();
        Matrix33 inverse;
        // Matrices refused at this tolerance are skipped, as there is no inverse to multiply by.
        if (!m.Inverse(inverse, 1e-3f)) continue;
        EXPECT_TRUE(Near(m * inverse, Matrix33::IDENTITY, 1e-3f));
        EXPECT_NEAR(m.Determinant(), (m.Transpose()).Determinant(), 1e-3f * std::fabs(m.Determinant()) + 1e-3f);
    }
    const Matrix33 twoEqualRows{1, 2, 3, 1, 2, 3, 4, 5, 7};
    Matrix33 out;
    EXPECT_FALSE(twoEqualRows.Inverse(out, 1e-6f));
    // The adjugate: the matrix times it is det * I, here 0.
    EXPECT_TRUE(Near(twoEqualRows * out, Matrix33::ZERO, 1e-6f));
    // On failure the output is still written, with the adjugate left undivided. Its first entry is
    // 2 * 7 - 3 * 5 = -1.
    EXPECT_EQ(out, Matrix33(-1, 1, 0, 5, -5, 0, -3, 3, 0));
    // The overload that returns a matrix hands back the same adjugate with no sign of failure, so
    // a caller who must know needs the bool version.
    EXPECT_EQ(twoEqualRows.Inverse(1e-6f), out);
}

TEST(Matrix33, QduAndGramSchmidtRebuildTheMatrix) {
    Random random(11);
    for (int i = 0; i < 300; ++i) {
        const Matrix33 m = random.Any();
        // Near-singular matrices are left out, since their columns are too close to dependent to
        // be orthogonalized accurately.
        if (std::fabs(m.Determinant()) < 1e-2f) continue;
        Matrix33 q;
        Vector3 d, u;
        m.QDUDecomposition(q, d, u);
        EXPECT_TRUE(Orthogonal(q, 1e-4f));
        // Q is a proper rotation, so the sign of the determinant has to be carried by d: the
        // product of d's entries is the determinant of m.
        EXPECT_NEAR(q.Determinant(), 1.0f, 1e-4f);
        // u holds the entries above the unit diagonal, row by row: (0,1), (0,2) and (1,2).
        const Matrix33 shear{1, u.x, u.y, 0, 1, u.z, 0, 0, 1};
        EXPECT_TRUE(Near(q * Diagonal(d.x, d.y, d.z) * shear, m, 1e-3f));

        Matrix33 orthonormal = m;
        orthonormal.Orthonormalize();
        EXPECT_TRUE(Orthogonal(orthonormal, 1e-4f));
        // The first column is only rescaled, never turned, so its dot product with the original is
        // the original's length. That length can reach about 17, which is why the tolerance is
        // widened.
        EXPECT_NEAR(orthonormal.GetColumn(0).Dot(m.GetColumn(0)), m.GetColumn(0).Length(), 1e-4f * 30);
    }
}

// Pairs the two conversions of one axis order, so that one test body can run over all six. Both
// pointers in a row must belong to the same order, or the round trip compares unrelated angles.
struct EulerOrder {
    const char* name;
    void (Matrix33::*from)(float, float, float);
    bool (Matrix33::*to)(float&, float&, float&) const;
};

const EulerOrder kOrders[] = {
    {"XYZ", &Matrix33::FromEulerAnglesXYZ, &Matrix33::ToEulerAnglesXYZ},
    {"XZY", &Matrix33::FromEulerAnglesXZY, &Matrix33::ToEulerAnglesXZY},
    {"YXZ", &Matrix33::FromEulerAnglesYXZ, &Matrix33::ToEulerAnglesYXZ},
    {"YZX", &Matrix33::FromEulerAnglesYZX, &Matrix33::ToEulerAnglesYZX},
    {"ZXY", &Matrix33::FromEulerAnglesZXY, &Matrix33::ToEulerAnglesZXY},
    {"ZYX", &Matrix33::FromEulerAnglesZYX, &Matrix33::ToEulerAnglesZYX},
};

TEST(Matrix33, EulerAnglesSurviveTheRoundTripInEveryOrder) {
    Random random(13);
    for (const EulerOrder& order : kOrders) {
        SCOPED_TRACE(order.name);
        for (int i = 0; i < 300; ++i) {
            // The ranges pick the one triple that extraction can return. A middle angle of 2 would
            // build the same matrix as pi - 2, about 1.14, with both outer angles moved by pi, and
            // the comparison would fail on a correct result.
            const float a = random.Uniform(-3.1f, 3.1f), b = random.Uniform(-1.5f, 1.5f),
                        c = random.Uniform(-3.1f, 3.1f);
            Matrix33 m;
            (m.*order.from)(a, b, c);
            float a2, b2, c2;
            ASSERT_TRUE((m.*order.to)(a2, b2, c2));
            EXPECT_NEAR(a2, a, 1e-3f);
            EXPECT_NEAR(b2, b, 1e-3f);
            EXPECT_NEAR(c2, c, 1e-3f);
        }
    }
}

TEST(Matrix33, EulerAnglesAtTheGimbalLockRebuildTheMatrix) {
    Random random(17);
    for (const EulerOrder& order : kOrders) {
        SCOPED_TRACE(order.name);
        // With the middle angle at a quarter turn the outer two act about the same line, so only
        // their sum or difference can be recovered. Extraction then returns false, sets the third
        // angle to 0 and puts the whole turn into the first.
        for (float b : {kPi / 2, -kPi / 2}) {
            for (int i = 0; i < 50; ++i) {
                Matrix33 m;
                (m.*order.from)(random.Uniform(-3.1f, 3.1f), b, random.Uniform(-3.1f, 3.1f));
                // The third angle starts at 1 so that the 0 expected below proves it was written.
                float a2, b2, c2 = 1.0f;
                EXPECT_FALSE((m.*order.to)(a2, b2, c2));
                EXPECT_EQ(c2, 0.0f);
                EXPECT_FALSE(std::isnan(a2) || std::isnan(b2));
                Matrix33 back;
                (back.*order.from)(a2, b2, c2);
                EXPECT_TRUE(Near(back, m, 1e-4f)) << "b = " << b;
            }
        }
    }
}

TEST(Matrix33, EulerAnglesOfKnownTurns) {
    Matrix33 m;
    m.FromEulerAnglesYXZ(0.3f, 0.2f, 0.1f);
    float a, b, c;
    EXPECT_TRUE(m.ToEulerAnglesYXZ(a, b, c));
    EXPECT_NEAR(a, 0.3f, 1e-6f);
    EXPECT_NEAR(b, 0.2f, 1e-6f);
    EXPECT_NEAR(c, 0.1f, 1e-6f);

    m.FromEulerAnglesXYZ(0, kPi / 2, 0);
    EXPECT_FALSE(m.ToEulerAnglesXYZ(a, b, c));
    EXPECT_EQ(c, 0.0f);
}

TEST(Matrix33, AxisAngleRoundTripIncludingHalfTurns) {
    Vector3 axis;
    float angle;
    // No turn has no axis of its own; the x axis is returned, so callers still get a unit vector.
    Matrix33::IDENTITY.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3(1, 0, 0));

    Random random(19);
    // Angles near pi are the hard ones: the antisymmetric part of the matrix shrinks with the
    // sine, to about 1e-4 at pi - 1e-4, and says little about the axis. At 0.01 the cosine is
    // within 5e-5 of 1, which leaves few digits for the angle.
    std::vector<float> angles = {kPi, kPi - 1e-4f, kPi - 1e-3f, kPi - 0.01f, 2.0f, 1e-2f};
    for (int i = 0; i < 100; ++i) angles.push_back(random.Uniform(0.01f, kPi));
    for (float turn : angles) {
        for (int i = 0; i < 20; ++i) {
            Matrix33 m;
            m.FromAxisAngle(random.Direction(), turn);
            m.ToAxisAngle(axis, angle);
            EXPECT_FALSE(std::isnan(angle) || std::isnan(axis.x) || std::isnan(axis.y) || std::isnan(axis.z));
            EXPECT_NEAR(axis.Length(), 1.0f, 1e-3f);
            // The matrix is compared and not the axis, because at a half turn an axis and its
            // opposite describe the same rotation.
            Matrix33 back;
            back.FromAxisAngle(axis, angle);
            EXPECT_TRUE(Near(back, m, 2e-3f)) << "angle " << turn;
        }
    }
}

TEST(Matrix33, EigenSolveSymmetricGivesARightHandedEigenbasis) {
    Random random(23);
    std::vector<Matrix33> ms = {Diagonal(3, 1, 2), Diagonal(2, 2, 2), Matrix33::ZERO};
    for (int i = 0; i < 200; ++i) {
        const Matrix33 a = random.Any();
        // A matrix plus its transpose is symmetric, which the solver requires.
        ms.push_back(a + a.Transpose());
    }
    for (const Matrix33& m : ms) {
        float values[3];
        Vector3 vectors[3];
        EXPECT_TRUE(m.EigenSolveSymmetric(values, vectors));
        // Checks m * v = value * v for each pair, with the tolerance scaled by hand because the
        // vector comparison is absolute.
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(
                Near(m * vectors[k], vectors[k] * values[k], 1e-3f * std::fmax(1.0f, maths_test::LargestEntry(m))));
        Matrix33 basis;
        basis.FromAxes(vectors[0], vectors[1], vectors[2]);
        EXPECT_TRUE(Orthogonal(basis, 1e-4f));
        // Flipping one eigenvector keeps it an eigenvector but mirrors the basis, so orthogonality
        // alone would not catch a left-handed result.
        EXPECT_GT(basis.Determinant(), 0.0f);
    }
    float values[3];
    Vector3 vectors[3];
    Diagonal(3, 1, 2).EigenSolveSymmetric(values, vectors);
    // A diagonal input keeps its order: the eigenvalues are not sorted, and vectors[k] belongs to
    // values[k].
    EXPECT_EQ(values[0], 3.0f);
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_EQ(values[2], 2.0f);
    EXPECT_EQ(vectors[0], Vector3(1, 0, 0));
    EXPECT_EQ(vectors[1], Vector3(0, 1, 0));
    EXPECT_EQ(vectors[2], Vector3(0, 0, 1));
}

TEST(Matrix33, ProductsActOnColumnAndRowVectors) {
    const Matrix33 m{1, 2, 3, 4, 5, 6, 7, 8, 10};
    const Vector3 v{1, -1, 2};
    // The first entry is 1 * 1 - 1 * 2 + 2 * 3 = 5. Small whole numbers are exact in float, so
    // plain equality works here.
    EXPECT_EQ(m * v, Vector3(5, 11, 19));
    EXPECT_EQ(v * m, m.Transpose() * v);
    EXPECT_EQ((m * Matrix33::IDENTITY), m);
    EXPECT_EQ(m - m, Matrix33::ZERO);
    EXPECT_EQ(-m + m, Matrix33::ZERO);
    EXPECT_EQ(2.0f * m, m + m);
    // Expanding along the first row gives 1 * 2 - 2 * (-2) + 3 * (-3) = -3.
    EXPECT_FLOAT_EQ(m.Determinant(), -3.0f);
}

}  // namespace
