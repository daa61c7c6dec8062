/*
 * Does 3x3 matrix arithmetic, rotation conversions and decompositions. Vectors are columns, so A *
 * B applies B first. The decompositions work on a copy and apply the inverse of each rotation or
 * reflection to the factors they build up, so the product stays equal to the input. Singular
 * values come from Bidiagonalize(), then rounds of ClearZeroDiagonals() and GolubKahanStep() until
 * DiagonalizeBlock() can finish or nothing is left to clear. Eigenvectors come from Tridiagonal()
 * and then QLAlgorithm(), which needs the matrix the first one leaves behind.
 */
#include "toolkit/matrix33.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
// A rotation axis shorter than this is too noisy to normalise.
constexpr float kShortAxis = 0.001f;
// A diagonal entry of the bidiagonal form below this share of its largest entry counts as zero.
constexpr float kSvdZeroShare = 1e-6f;
// Serves both as the test for three equal roots and as the residual at which Newton's steps stop.
// It is absolute, which is why SpectralNorm() scales its matrix first.
constexpr float kCubicTolerance = 1e-6f;
constexpr int kCubicMaxSteps = 16;
constexpr int kQlMaxPasses = 32;

// Rounding can carry a cosine or sine a hair past +-1; the arc functions must not see that.
float SafeAcos(float x) { return std::acos(std::clamp(x, -1.0f, 1.0f)); }
float SafeAsin(float x) { return std::asin(std::clamp(x, -1.0f, 1.0f)); }

// Angles are in radians. A positive quarter turn takes y to z here, z to x in RotY and x to y in
// RotZ.
Matrix33 RotX(float t) {
    const float c = std::cos(t), s = std::sin(t);
    return {1, 0, 0, 0, c, -s, 0, s, c};
}
Matrix33 RotY(float t) {
    const float c = std::cos(t), s = std::sin(t);
    return {c, 0, s, 0, 1, 0, -s, 0, c};
}
Matrix33 RotZ(float t) {
    const float c = std::cos(t), s = std::sin(t);
    return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// The Euler angles of one order. b is the arc sine of `sinB`; away from the lock a and c come from two arc
// tangents, at the lock a takes the whole turn from the third (negated at -pi/2) and c is 0.
bool EulerAngles(float sinB, float aY, float aX, float cY, float cX, float lockY, float lockX, float& a, float& b,
                 float& c) {
    // Clamping makes a sine of 1 or more give exactly kHalfPi, so the plain comparisons below find
    // the lock. There only the sum or difference of the outer angles is defined: in XYZ order, a =
    // 0.3 and c = 0.2 at b = pi/2 come back as a = 0.5 and c = 0. False tells the caller that the
    // answer is one of many.
    b = SafeAsin(sinB);
    if (b < kHalfPi) {
        if (b > -kHalfPi) {
            a = std::atan2(aY, aX);
            c = std::atan2(cY, cX);
            return true;
        }
        a = -std::atan2(lockY, lockX);
        c = 0.0f;
        return false;
    }
    a = std::atan2(lockY, lockX);
    c = 0.0f;
    return false;
}

// --- Plane rotations of the singular value decomposition -------------------------------------------------
// G = [[c, -s], [s, c]] on the indices (i, j). L * B * R stays equal to the matrix being decomposed.

// B = G * B on rows i, j; L = L * G^T on columns i, j.
void RotateLeft(Matrix33& b, Matrix33& l, int i, int j, float c, float s) {
    // G^T * G is the identity, so L * B keeps its value. Both old entries are read before either
    // is written, since each new one needs both.
    for (int k = 0; k < 3; ++k) {
        const float bi = b[i][k], bj = b[j][k];
        b[i][k] = c * bi - s * bj;
        b[j][k] = s * bi + c * bj;
        const float li = l[k][i], lj = l[k][j];
        l[k][i] = c * li - s * lj;
        l[k][j] = s * li + c * lj;
    }
}

// B = B * G on columns i, j; R = G^T * R on rows i, j.
void RotateRight(Matrix33& b, Matrix33& r, int i, int j, float c, float s) {
    for (int k = 0; k < 3; ++k) {
        const float bi = b[k][i], bj = b[k][j];
        b[k][i] = c * bi + s * bj;
        b[k][j] = -s * bi + c * bj;
        const float ri = r[i][k], rj = r[j][k];
        r[i][k] = c * ri + s * rj;
        r[j][k] = -s * ri + c * rj;
    }
}

// Zeroes b[j][col] against the pivot b[i][col] by mixing rows i and j.
void ZeroByRows(Matrix33& b, Matrix33& l, int i, int j, int col) {
    // The pivot takes the length of the pair: 3 over 4 gives r = 5, c = 0.6, s = -0.8, hence 5 and
    // 0. The pivot row may lie below the cleared one, as in ClearZeroDiagonals(). With both
    // entries zero there is nothing to turn.
    const float r = std::hypot(b[i][col], b[j][col]);
    if (r == 0.0f) return;
    RotateLeft(b, l, i, j, b[i][col] / r, -b[j][col] / r);
    // Stored as an exact zero, because rounding could leave a crumb that later steps take for a
    // real entry.
    b[j][col] = 0.0f;
}

// Zeroes b[row][j] against the pivot b[row][i] by mixing columns i and j.
void ZeroByColumns(Matrix33& b, Matrix33& r, int row, int i, int j) {
    const float h = std::hypot(b[row][i], b[row][j]);
    if (h == 0.0f) return;
    // The sine is positive here and negative in ZeroByRows(), since RotateRight() applies G from
    // the other side.
    RotateRight(b, r, i, j, b[row][i] / h, b[row][j] / h);
    b[row][j] = 0.0f;
}

// A diagonal entry that is (nearly) zero stalls the shifted steps: drop it and rotate its row, or for the
// last one its column, clear, so that the form splits into blocks.
void ClearZeroDiagonals(Matrix33& b, Matrix33& l, Matrix33& r) {
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) largest = std::max(largest, std::fabs(b[i][j]));
    // Measured against the largest entry, so scaling the whole matrix does not change which
    // entries count as zero.
    const float zero = kSvdZeroShare * largest;
    if (std::fabs(b[0][0]) < zero && b[0][1] != 0.0f) {
        b[0][0] = 0.0f;
        // With b00 gone, row 0 holds only b01. Turning it into row 1 clears b01 but brings in a
        // share of b12 as b02, which the second call turns into row 2.
        ZeroByRows(b, l, 1, 0, 1);  // fills b02
        ZeroByRows(b, l, 2, 0, 2);
    }
    if (std::fabs(b[1][1]) < zero && b[1][2] != 0.0f) {
        b[1][1] = 0.0f;
        ZeroByRows(b, l, 2, 1, 2);
    }
    if (std::fabs(b[2][2]) < zero && b[1][2] != 0.0f) {
        b[2][2] = 0.0f;
        // Here column 2 holds only b12. Mixing it into column 1 brings a share of b01 into b02,
        // which the second call moves into column 0.
        ZeroByColumns(b, r, 1, 1, 2);  // fills b02
        ZeroByColumns(b, r, 0, 0, 2);
    }
}

// The tangent (sqrt(rho^2 + 4) + sign * rho) / 2, written so that neither sign loses digits.
float HalfRootTangent(float rho, float sign) {
    // The two roots multiply to 1 in size, so the small one is taken as a quotient instead of a
    // difference of near equals: rho = 3 with sign -1 gives 2 / (3.606 + 3) = 0.303.
    const float root = std::sqrt(rho * rho + 4.0f);
    const float signedRho = sign * rho;
    return signedRho >= 0.0f ? (root + signedRho) * 0.5f : 2.0f / (root - signedRho);
}

// Diagonalises the upper triangular block [[f, g], [0, h]] on rows and columns (i, i + 1) in closed form:
// G(left) * block * G(right) is diagonal.
void DiagonalizeBlock(Matrix33& b, Matrix33& l, Matrix33& r, int i) {
    const int j = i + 1;
    const float f = b[i][i], g = b[i][j], h = b[j][j];
    float cl, sl, cr, sr;
    // This form divides by neither f nor h. The off-diagonal entries vanish when left + right =
    // alpha and right - left = beta, which the half sum and half difference solve.
    if (f * h == 0.0f) {
        const float alpha = std::atan2(g, f + h), beta = std::atan2(g, f - h);
        const float left = (alpha - beta) * 0.5f, right = (alpha + beta) * 0.5f;
        cl = std::cos(left), sl = std::sin(left), cr = std::cos(right), sr = std::sin(right);
    } else {
        float t;
        // Both cases yield the positive root of t^2 - rho * t - 1 = 0 with rho = (f^2 + g^2 - h^2)
        // / (g * h), the tangent of the left angle. g is not 0 here, because the caller comes only
        // with an entry that is not negligible.
        if (i == 1) {
            t = HalfRootTangent((g * g + f * f - h * h) / (g * h), 1.0f);
        } else {
            t = HalfRootTangent((h * h - f * f - g * g) / (g * h), -1.0f);
        }
        // The right tangent follows from the left one by requiring the upper off-diagonal entry to
        // vanish. With f = g = h = 1, t = 1.618 and tr = -0.618.
        const float tr = (g - h * t) / f;
        cl = 1.0f / std::sqrt(1.0f + t * t), sl = t * cl;
        cr = 1.0f / std::sqrt(1.0f + tr * tr), sr = tr * cr;
    }
    RotateLeft(b, l, i, j, cl, sl);
    RotateRight(b, r, i, j, cr, sr);
    b[i][j] = 0.0f;
    b[j][i] = 0.0f;
}

// Householder reflection H = I - 2 v v^T / (v^T v) of the entries `idx` of a column (rows) or a row (columns),
// chosen so that H sends them onto their first index. A zero pivot's sign counts as negative.
struct Reflection {
    float v[3] = {};
    float scale = 0.0f;  // 2 / (v^T v); 0 means the identity

    Reflection(float x0, float x1, float x2) {
        const float norm = std::sqrt(x0 * x0 + x1 * x1 + x2 * x2);
        if (norm == 0.0f) return;
        // The norm is added with the sign of x0, so the two never cancel. For (3, 4, 0), v = (8,
        // 4, 0) and scale = 2 / 80, and the reflection gives (-5, 0, 0).
        v[0] = x0 + (x0 > 0.0f ? norm : -norm);
        v[1] = x1;
        v[2] = x2;
        scale = 2.0f / (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
};

// M = H * M over rows `first`.. (H acting on the rows), or M = M * H over columns `first`..
void ReflectRows(Matrix33& m, const Reflection& h, int first) {
    // v[0] belongs to row `first`, so with first = 1 the third entry of v goes unused. A
    // reflection is its own inverse: applying the same one to the rows of b and the columns of l
    // leaves l * b unchanged.
    if (h.scale == 0.0f) return;
    for (int col = 0; col < 3; ++col) {
        float dot = 0.0f;
        for (int k = first; k < 3; ++k) dot += h.v[k - first] * m[k][col];
        for (int k = first; k < 3; ++k) m[k][col] -= h.scale * dot * h.v[k - first];
    }
}
void ReflectColumns(Matrix33& m, const Reflection& h, int first) {
    if (h.scale == 0.0f) return;
    for (int row = 0; row < 3; ++row) {
        float dot = 0.0f;
        for (int k = first; k < 3; ++k) dot += h.v[k - first] * m[row][k];
        for (int k = first; k < 3; ++k) m[row][k] -= h.scale * dot * h.v[k - first];
    }
}

}  // namespace

Matrix33::Matrix33(const float entries[3][3]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m_[r][c] = entries[r][c];
}

Vector3 Matrix33::GetColumn(int column) const { return {m_[0][column], m_[1][column], m_[2][column]}; }

void Matrix33::SetColumn(int column, const Vector3& v) {
    m_[0][column] = v.x;
    m_[1][column] = v.y;
    m_[2][column] = v.z;
}

void Matrix33::FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    SetColumn(0, xAxis);
    SetColumn(1, yAxis);
    SetColumn(2, zAxis);
}

// Exact, without a tolerance; a matrix holding a NaN is unequal even to itself.
bool Matrix33::operator==(const Matrix33& other) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_[r][c] != other.m_[r][c]) return false;
    return true;
}

Matrix33 Matrix33::operator+(const Matrix33& other) const {
    Matrix33 sum;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) sum.m_[r][c] = m_[r][c] + other.m_[r][c];
    return sum;
}

Matrix33 Matrix33::operator-(const Matrix33& other) const {
    Matrix33 difference;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) difference.m_[r][c] = m_[r][c] - other.m_[r][c];
    return difference;
}

Matrix33 Matrix33::operator-() const { return *this * -1.0f; }

Matrix33 Matrix33::operator*(const Matrix33& other) const {
    Matrix33 product;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            product.m_[r][c] = m_[r][0] * other.m_[0][c] + m_[r][1] * other.m_[1][c] + m_[r][2] * other.m_[2][c];
    return product;
}

Vector3 Matrix33::operator*(const Vector3& v) const {
    return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z, m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
            m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
}

// Treats v as a row, which is the same as multiplying the transpose by the column v.
Vector3 operator*(const Vector3& v, const Matrix33& m) {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

Matrix33 Matrix33::operator*(float s) const {
    Matrix33 scaled;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) scaled.m_[r][c] = m_[r][c] * s;
    return scaled;
}

Matrix33 Matrix33::Transpose() const {
    Matrix33 t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t.m_[r][c] = m_[c][r];
    return t;
}

float Matrix33::Determinant() const {
    return m_[0][0] * (m_[1][1] * m_[2][2] - m_[1][2] * m_[2][1]) -
           m_[0][1] * (m_[1][0] * m_[2][2] - m_[1][2] * m_[2][0]) +
           m_[0][2] * (m_[1][0] * m_[2][1] - m_[1][1] * m_[2][0]);
}

bool Matrix33::Inverse(Matrix33& out, float tolerance) const {
    // Fills out with the transposed cofactors, then scales them by the determinant. out must not
    // be this matrix, whose entries are still being read. diag(2, 4, 5) gives cofactors 20, 10, 8
    // and a determinant of 40, hence 0.5, 0.25, 0.2.
    out[0][0] = m_[1][1] * m_[2][2] - m_[1][2] * m_[2][1];
    out[0][1] = m_[0][2] * m_[2][1] - m_[0][1] * m_[2][2];
    out[0][2] = m_[0][1] * m_[1][2] - m_[0][2] * m_[1][1];
    out[1][0] = m_[1][2] * m_[2][0] - m_[1][0] * m_[2][2];
    out[1][1] = m_[0][0] * m_[2][2] - m_[0][2] * m_[2][0];
    out[1][2] = m_[0][2] * m_[1][0] - m_[0][0] * m_[1][2];
    out[2][0] = m_[1][0] * m_[2][1] - m_[1][1] * m_[2][0];
    out[2][1] = m_[0][1] * m_[2][0] - m_[0][0] * m_[2][1];
    out[2][2] = m_[0][0] * m_[1][1] - m_[0][1] * m_[1][0];
    // Reuses the first column of cofactors. When the check below fails, out is left holding the
    // unscaled cofactors.
    const float det = m_[0][0] * out[0][0] + m_[0][1] * out[1][0] + m_[0][2] * out[2][0];
    if (std::fabs(det) <= tolerance) return false;
    out = out * (1.0f / det);
    return true;
}

Matrix33 Matrix33::Inverse(float tolerance) const {
    Matrix33 inverse = ZERO;
    Inverse(inverse, tolerance);
    return inverse;
}

void Matrix33::TensorProduct(const Vector3& u, const Vector3& v, Matrix33& out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r][c] = u[r] * v[c];
}

void Matrix33::Orthonormalize() {
    Vector3 x = GetColumn(0), y = GetColumn(1), z = GetColumn(2);
    // Gram-Schmidt: x keeps its direction, y loses its part along x, and z its parts along both.
    // Each column must be of unit length before the next uses it, or the wrong amount is
    // subtracted. The columns have to be independent. A mirroring matrix stays mirroring, which
    // QDUDecomposition() checks for.
    x.Normalize();
    y = y - x * x.Dot(y);
    y.Normalize();
    z = z - x * x.Dot(z) - y * y.Dot(z);
    z.Normalize();
    FromAxes(x, y, z);
}

void Matrix33::QDUDecomposition(Matrix33& q, Vector3& d, Vector3& u) const {
    q = *this;
    q.Orthonormalize();
    // Negating three columns flips the determinant's sign, so q becomes a proper rotation and the
    // mirroring moves into the signs of d.
    if (q.Determinant() < 0.0f) q = -q;
    // q^T * M is upper triangular. Its diagonal becomes d, and dividing each row by its diagonal
    // entry leaves ones on the diagonal of U, so only u01, u02 and u12 are stored. With r00 = 2
    // and r01 = 6, u01 = 3. Dependent columns would make a divisor 0.
    const Matrix33 r = q.Transpose() * *this;
    d = {r[0][0], r[1][1], r[2][2]};
    u = {r[0][1] / r[0][0], r[0][2] / r[0][0], r[1][2] / r[1][1]};
}

float Matrix33::SpectralNorm() const {
    // The norm is the square root of the largest eigenvalue of M^T * M. No entry of that product
    // is larger in size than its largest diagonal one, so no absolute values are needed.
    Matrix33 p = Transpose() * *this;
    float largest = 0.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) largest = std::max(largest, p[r][c]);
    if (largest <= 0.0f) return 0.0f;  // the zero matrix
    p = p * (1.0f / largest);
    // Coefficients of the characteristic polynomial x^3 + c2 * x^2 + c1 * x + c0: minus the
    // determinant, the sum of the principal 2x2 minors, and minus the trace. For diag(3, 1, 2) the
    // scaled eigenvalues are 1, 1/9 and 4/9, and sqrt(9 * 1) = 3.
    const float c[3] = {
        -p.Determinant(),
        p[0][0] * p[1][1] - p[0][1] * p[1][0] + p[0][0] * p[2][2] - p[0][2] * p[2][0] + p[1][1] * p[2][2] -
            p[1][2] * p[2][1],
        -(p[0][0] + p[1][1] + p[2][2]),
    };
    const float lambda = MaxCubicRoot(c);
    return std::sqrt(std::max(0.0f, largest * lambda));
}

float Matrix33::MaxCubicRoot(const float c[3]) {
    // Needs a cubic with real roots only, as a symmetric matrix gives. This quantity is then half
    // the sum of the squared differences of the roots: 1, 2, 3 give 36 - 33 = 3. Near 0 all of
    // them lie at their mean.
    if (c[2] * c[2] - 3.0f * c[1] <= kCubicTolerance) return -c[2] / 3.0f;  // a triple root
    // Above every root, so that Newton's steps come down onto the largest one.
    float x = std::max({std::fabs(c[2]) + 1.0f, std::fabs(c[1]) + 1.0f, std::fabs(c[0])});
    for (int step = 0; step < kCubicMaxSteps; ++step) {
        const float poly = c[0] + x * (c[1] + x * (c[2] + x));
        if (std::fabs(poly) <= kCubicTolerance) break;
        // Beyond the largest root the cubic rises and bends upwards, so a step does not jump past
        // that root. If the steps run out, the last x is returned.
        const float slope = 3.0f * x * x + 2.0f * c[2] * x + c[1];
        if (slope == 0.0f) break;
        x -= poly / slope;
    }
    return x;
}

void Matrix33::Bidiagonalize(Matrix33& b, Matrix33& l, Matrix33& r) {
    l = IDENTITY;
    r = IDENTITY;
    // Each reflection is built from entries the earlier ones have already changed, so the order is
    // fixed. The first clears b10 and b20; the second mixes only columns 1 and 2 to clear b02; the
    // third mixes only rows 1 and 2, where column 0 is already zero, to clear b21.
    const Reflection column0(b[0][0], b[1][0], b[2][0]);
    ReflectRows(b, column0, 0);
    ReflectColumns(l, column0, 0);
    const Reflection row0(b[0][1], b[0][2], 0.0f);
    ReflectColumns(b, row0, 1);
    ReflectRows(r, row0, 1);
    const Reflection column1(b[1][1], b[2][1], 0.0f);
    ReflectRows(b, column1, 1);
    ReflectColumns(l, column1, 1);
    // Replaces rounding residue with exact zeros, as the later steps assume an upper bidiagonal
    // form.
    b[1][0] = b[2][0] = b[0][2] = b[2][1] = 0.0f;
}

void Matrix33::GolubKahanStep(Matrix33& b, Matrix33& l, Matrix33& r) {
    // The eigenvalue of the trailing block of B^T B nearer to its last diagonal entry.
    const float t11 = b[0][1] * b[0][1] + b[1][1] * b[1][1];
    const float t12 = b[1][1] * b[1][2];
    const float t22 = b[1][2] * b[1][2] + b[2][2] * b[2][2];
    const float half = (t11 - t22) * 0.5f;
    const float root = std::hypot(half, t12);
    // Adding the root with the sign of half avoids cancellation. For t11 = 5, t12 = 2, t22 = 2:
    // half = 1.5, root = 2.5, and mu = 2 - 4 / 4 = 1; the block's other eigenvalue is 6.
    const float denominator = half + (half >= 0.0f ? root : -root);
    const float mu = denominator != 0.0f ? t22 - t12 * t12 / denominator : t22;

    // y and z are the first column of B^T * B - mu * I. Turning by it applies the shift without
    // forming that product, but fills b10.
    const float y = b[0][0] * b[0][0] - mu;
    const float z = b[0][0] * b[0][1];
    const float h = std::hypot(y, z);
    if (h != 0.0f) RotateRight(b, r, 0, 1, y / h, z / h);
    // Chase the bulge down and out.
    ZeroByRows(b, l, 0, 1, 0);
    // Clearing b10 has filled b02; clearing b02 fills b21, which the last call removes. The form
    // is upper bidiagonal again, with smaller off-diagonal entries as the rounds go on.
    ZeroByColumns(b, r, 0, 1, 2);
    ZeroByRows(b, l, 1, 2, 1);
}

void Matrix33::SingularValueDecomposition(Matrix33& l, Vector3& s, Matrix33& r) const {
    Matrix33 b = *this;
    Bidiagonalize(b, l, r);
    bool converged = false;
    for (int i = 0; i < ms_iSvdMaxIterations && !converged; ++i) {
        ClearZeroDiagonals(b, l, r);
        // An off-diagonal entry is negligible relative to its two diagonal neighbours. Once one of
        // the two is, the rest is a 2x2 block that the closed form finishes in one go.
        const bool first = std::fabs(b[0][1]) <= ms_fSvdEpsilon * (std::fabs(b[0][0]) + std::fabs(b[1][1]));
        const bool second = std::fabs(b[1][2]) <= ms_fSvdEpsilon * (std::fabs(b[1][1]) + std::fabs(b[2][2]));
        if (first && second) {
            converged = true;
        } else if (first) {
            DiagonalizeBlock(b, l, r, 1);
            converged = true;
        } else if (second) {
            DiagonalizeBlock(b, l, r, 0);
            converged = true;
        } else {
            GolubKahanStep(b, l, r);
        }
    }
    // Without convergence the diagonal is the best estimate there is.
    s = {b[0][0], b[1][1], b[2][2]};
    // Singular values are not negative: the sign moves into the matching row of r, which keeps l *
    // diag(s) * r the same. They are not sorted, and l and r may mirror.
    for (int i = 0; i < 3; ++i) {
        if (s[i] >= 0.0f) continue;
        s[i] = -s[i];
        for (int k = 0; k < 3; ++k) r[i][k] = -r[i][k];
    }
}

void Matrix33::SingularValueComposition(const Matrix33& l, const Vector3& s, const Matrix33& r) {
    Matrix33 scaled;
    // Scaling the rows of r is the same as multiplying by diag(s) from the left.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) scaled[row][col] = s[row] * r[row][col];
    *this = l * scaled;
}

void Matrix33::ToAxisAngle(Vector3& axis, float& angle) const {
    // A rotation's trace is 1 + 2 cos(angle), so a quarter turn has trace 1. The result lies in
    // [0, pi]; the axis carries the sense of the turn. Without a turn any axis would do, and x is
    // returned.
    const float trace = m_[0][0] + m_[1][1] + m_[2][2];
    angle = SafeAcos((trace - 1.0f) * 0.5f);
    if (angle <= 0.0f) {
        axis = {1.0f, 0.0f, 0.0f};
        return;
    }
    // For a rotation this is 2 sin(angle) times the axis, so it is short near 0 and near pi alike;
    // the angle tells the two apart below.
    const Vector3 skew{m_[2][1] - m_[1][2], m_[0][2] - m_[2][0], m_[1][0] - m_[0][1]};
    if (angle < kPi) {
        if (skew.Length() > kShortAxis) {
            axis = skew;
            axis.Normalize();
            return;
        }
        if (angle <= kHalfPi) {
            axis = {0.0f, 1.0f, 0.0f};
            return;
        }
        // Nearly a half turn: the skew part has rounded away, the diagonal still holds the axis.
    }
    // At a half turn M = 2 a a^T - I, so the sum under the root is 4 a_i^2 and the result is the
    // size of that component.
    auto component = [&](int i, int j, int k) {
        return 0.5f * std::sqrt(std::max(0.0f, m_[i][i] - m_[j][j] - m_[k][k] + 1.0f));
    };
    // Starting from the largest diagonal entry picks the largest component, which keeps the
    // divisor away from 0. The others follow from m_ij = 2 a_i a_j. For the axis (0.6, 0.8, 0),
    // m11 = 0.28 is largest, y = 0.5 * sqrt(2.56) = 0.8, h = 0.625 and x = 0.625 * 0.96 = 0.6.
    if (m_[0][0] >= m_[1][1] && m_[0][0] >= m_[2][2]) {
        axis.x = component(0, 1, 2);
        const float h = 0.5f / axis.x;
        axis.y = h * m_[0][1];
        axis.z = h * m_[0][2];
    } else if (m_[1][1] >= m_[2][2]) {
        axis.y = component(1, 0, 2);
        const float h = 0.5f / axis.y;
        axis.x = h * m_[0][1];
        axis.z = h * m_[1][2];
    } else {
        axis.z = component(2, 0, 1);
        const float h = 0.5f / axis.z;
        axis.x = h * m_[0][2];
        axis.y = h * m_[1][2];
    }
    // Short of a half turn the sense of the axis matters: keep the one the skew part points to.
    if (angle < kPi && axis.Dot(skew) < 0.0f) axis = -axis;
}

void Matrix33::FromAxisAngle(const Vector3& axis, float angle) {
    // Rodrigues' formula. The axis must already have unit length; any other length gives a matrix
    // that is no rotation.
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    *this = {c + t * x * x,     t * x * y - s * z, t * x * z + s * y, t * x * y + s * z, c + t * y * y,
             t * y * z - s * x, t * x * z - s * y, t * y * z + s * x, c + t * z * z};
}

// The letters name the factors from left to right. On a column vector the rightmost acts first, so
// here c turns about z, then b about y, then a about x.
void Matrix33::FromEulerAnglesXYZ(float a, float b, float c) { *this = RotX(a) * RotY(b) * RotZ(c); }
void Matrix33::FromEulerAnglesXZY(float a, float b, float c) { *this = RotX(a) * RotZ(b) * RotY(c); }
void Matrix33::FromEulerAnglesYXZ(float a, float b, float c) { *this = RotY(a) * RotX(b) * RotZ(c); }
void Matrix33::FromEulerAnglesYZX(float a, float b, float c) { *this = RotY(a) * RotZ(b) * RotX(c); }
void Matrix33::FromEulerAnglesZXY(float a, float b, float c) { *this = RotZ(a) * RotX(b) * RotY(c); }
void Matrix33::FromEulerAnglesZYX(float a, float b, float c) { *this = RotZ(a) * RotY(b) * RotX(c); }

bool Matrix33::ToEulerAnglesXYZ(float& a, float& b, float& c) const {
    // For XYZ, m02 = sin b, and each pair given to atan2 shares the factor cos b. Away from the
    // lock that factor is positive and drops out of the quotient. The last pair, m10 and m11,
    // holds the combined turn at the lock.
    return EulerAngles(m_[0][2], -m_[1][2], m_[2][2], -m_[0][1], m_[0][0], m_[1][0], m_[1][1], a, b, c);
}
bool Matrix33::ToEulerAnglesXZY(float& a, float& b, float& c) const {
    // In the orders XZY, YXZ and ZYX the middle angle's sine stands in the matrix negated, hence
    // the leading minus.
    return EulerAngles(-m_[0][1], m_[2][1], m_[1][1], m_[0][2], m_[0][0], m_[2][0], m_[2][2], a, b, c);
}
bool Matrix33::ToEulerAnglesYXZ(float& a, float& b, float& c) const {
    return EulerAngles(-m_[1][2], m_[0][2], m_[2][2], m_[1][0], m_[1][1], m_[0][1], m_[0][0], a, b, c);
}
bool Matrix33::ToEulerAnglesYZX(float& a, float& b, float& c) const {
    return EulerAngles(m_[1][0], -m_[2][0], m_[0][0], -m_[1][2], m_[1][1], m_[2][1], m_[2][2], a, b, c);
}
bool Matrix33::ToEulerAnglesZXY(float& a, float& b, float& c) const {
    return EulerAngles(m_[2][1], -m_[0][1], m_[1][1], -m_[2][0], m_[2][2], m_[0][2], m_[0][0], a, b, c);
}
bool Matrix33::ToEulerAnglesZYX(float& a, float& b, float& c) const {
    return EulerAngles(-m_[2][0], m_[1][0], m_[0][0], m_[2][1], m_[2][2], m_[1][2], m_[1][1], a, b, c);
}

bool Matrix33::EigenSolveSymmetric(float values[3], Vector3 vectors[3]) const {
    Matrix33 m = *this;
    float subd[3];
    // Only the diagonal and the entries above it are read, so the matrix has to be symmetric.
    // values[k] belongs to vectors[k], in no sorted order.
    m.Tridiagonal(values, subd);
    const bool converged = m.QLAlgorithm(values, subd);
    for (int k = 0; k < 3; ++k) vectors[k] = m.GetColumn(k);
    // Makes the vectors right-handed; a negated eigenvector still belongs to the same eigenvalue.
    if (vectors[0].Dot(vectors[1].Cross(vectors[2])) < 0.0f) vectors[2] = -vectors[2];
    return converged;
}

void Matrix33::Tridiagonal(float diag[3], float subd[3]) {
    const float a00 = m_[0][0], a01 = m_[0][1], a02 = m_[0][2];
    const float a11 = m_[1][1], a12 = m_[1][2], a22 = m_[2][2];
    diag[0] = a00;
    // subd[0] joins rows 0 and 1, subd[1] rows 1 and 2. The third slot is spare room that
    // QLAlgorithm() writes to while it rotates.
    subd[2] = 0.0f;
    if (std::fabs(a02) >= EPSILON) {
        // Reflects the last two axes so that a02 vanishes: a01 = 3 and a02 = 4 give length 5, a =
        // 0.6, b = 0.8 and subd[0] = 5. The reflection then replaces this matrix as the first set
        // of vectors.
        const float length = std::sqrt(a01 * a01 + a02 * a02);
        const float a = a01 / length, b = a02 / length;
        const float q = 2.0f * a * a12 + b * (a22 - a11);
        diag[1] = a11 + b * q;
        diag[2] = a22 - b * q;
        subd[0] = length;
        subd[1] = a12 - a * q;
        *this = {1, 0, 0, 0, a, b, 0, b, -a};
    } else {
        diag[1] = a11;
        diag[2] = a22;
        subd[0] = a01;
        subd[1] = a12;
        *this = IDENTITY;
    }
}

bool Matrix33::QLAlgorithm(float diag[3], float subd[3]) {
    for (int i0 = 0; i0 < 3; ++i0) {
        int pass = 0;
        for (; pass < kQlMaxPasses; ++pass) {
            // Finds the end m of the block starting at i0: the first subdiagonal entry too small
            // to change the sum of its neighbours in floating point. With m == i0, diag[i0] is
            // finished.
            int m = i0;
            for (; m <= 1; ++m) {
                const float sum = std::fabs(diag[m]) + std::fabs(diag[m + 1]);
                if (std::fabs(subd[m]) + sum == sum) break;
            }
            if (m == i0) break;

            // subd[i0] is not 0 here, or the search above would have stopped at i0. The shift is
            // the eigenvalue of the leading 2x2 block nearer diag[i0]; r takes the sign of g so
            // that their sum cannot cancel.
            float g = (diag[i0 + 1] - diag[i0]) / (2.0f * subd[i0]);
            float r = std::sqrt(g * g + 1.0f);
            g = diag[m] - diag[i0] + subd[i0] / (g + (g < 0.0f ? -r : r));
            float sine = 1.0f, cosine = 1.0f, p = 0.0f;
            for (int i = m - 1; i >= i0; --i) {
                const float f = sine * subd[i];
                const float b = cosine * subd[i];
                // Divides by the larger of the two, so the ratio stays within 1. f = 4 and g = 3
                // give a ratio of 0.75, r = 1.25, a length of 5, sine 0.8 and cosine 0.6.
                if (std::fabs(f) >= std::fabs(g)) {
                    cosine = g / f;
                    r = std::sqrt(cosine * cosine + 1.0f);
                    subd[i + 1] = f * r;
                    sine = 1.0f / r;
                    cosine *= sine;
                } else {
                    sine = f / g;
                    r = std::sqrt(sine * sine + 1.0f);
                    subd[i + 1] = g * r;
                    cosine = 1.0f / r;
                    sine *= cosine;
                }
                g = diag[i + 1] - p;
                r = (diag[i] - g) * sine + 2.0f * b * cosine;
                p = sine * r;
                diag[i + 1] = g + p;
                g = cosine * r - b;
                // The same rotation on columns i and i + 1 keeps the columns in step with the
                // diagonal, so that they end up as the eigenvectors.
                for (int k = 0; k < 3; ++k) {
                    const float next = m_[k][i + 1];
                    m_[k][i + 1] = sine * m_[k][i] + cosine * next;
                    m_[k][i] = cosine * m_[k][i] - sine * next;
                }
            }
            diag[i0] -= p;
            subd[i0] = g;
            subd[m] = 0.0f;
        }
        // The limit holds for each eigenvalue separately. On failure diag and the columns keep
        // their last estimates.
        if (pass == kQlMaxPasses) return false;
    }
    return true;
}
