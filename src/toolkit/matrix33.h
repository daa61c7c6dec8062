// A 3 x 3 float matrix for rotations and linear maps, with the decompositions the rotation maths needs.
// Stored row by row, element [row][column]; it acts on column vectors (M * v). Angles are radians.
#pragma once

#include "toolkit/vector3.h"

class Matrix33 {
public:
    // Zero-filled.
    constexpr Matrix33() = default;
    explicit Matrix33(const float entries[3][3]);
    constexpr Matrix33(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                       float m22)
        : m_{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}

    constexpr float* operator[](int row) { return m_[row]; }
    constexpr const float* operator[](int row) const { return m_[row]; }
    // All nine entries in storage order.
    operator float*() { return &m_[0][0]; }
    operator const float*() const { return &m_[0][0]; }

    Vector3 GetColumn(int column) const;
    void SetColumn(int column, const Vector3& v);
    // The three axes become the columns.
    void FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);

    bool operator==(const Matrix33& other) const;
    bool operator!=(const Matrix33& other) const { return !(*this == other); }
    Matrix33 operator+(const Matrix33& other) const;
    Matrix33 operator-(const Matrix33& other) const;
    Matrix33 operator-() const;
    Matrix33 operator*(const Matrix33& other) const;
    Vector3 operator*(const Vector3& v) const;
    Matrix33 operator*(float s) const;
    friend Vector3 operator*(const Vector3& v, const Matrix33& m);  // the row vector v times m
    friend Matrix33 operator*(float s, const Matrix33& m) { return m * s; }

    Matrix33 Transpose() const;
    float Determinant() const;
    // Out receives the adjugate, divided by the determinant unless |det| <= tolerance (then false).
    bool Inverse(Matrix33& out, float tolerance = 1e-6f) const;
    // The inverse, or the adjugate of a singular matrix.
    Matrix33 Inverse(float tolerance = 1e-6f) const;
    static void TensorProduct(const Vector3& u, const Vector3& v, Matrix33& out);

    // Gram-Schmidt on the columns, in place.
    void Orthonormalize();
    // this = Q * diag(D) * U, with Q a rotation and U the unit upper triangular shear (U01, U02, U12).
    void QDUDecomposition(Matrix33& q, Vector3& d, Vector3& u) const;
    float SpectralNorm() const;
    // The largest root of x^3 + c[2] x^2 + c[1] x + c[0], for polynomials whose roots are all real.
    static float MaxCubicRoot(const float c[3]);

    // this = L * diag(S) * R, with L and R orthogonal and S >= 0.
    void SingularValueDecomposition(Matrix33& l, Vector3& s, Matrix33& r) const;
    void SingularValueComposition(const Matrix33& l, const Vector3& s, const Matrix33& r);
    // The steps of the decomposition; b = L * B * R is kept throughout.
    static void Bidiagonalize(Matrix33& b, Matrix33& l, Matrix33& r);
    static void GolubKahanStep(Matrix33& b, Matrix33& l, Matrix33& r);

    void ToAxisAngle(Vector3& axis, float& angle) const;
    void FromAxisAngle(const Vector3& axis, float angle);

    // this = RA(a) * RB(b) * RC(c) for the order ABC of the name.
    void FromEulerAnglesXYZ(float a, float b, float c);
    void FromEulerAnglesXZY(float a, float b, float c);
    void FromEulerAnglesYXZ(float a, float b, float c);
    void FromEulerAnglesYZX(float a, float b, float c);
    void FromEulerAnglesZXY(float a, float b, float c);
    void FromEulerAnglesZYX(float a, float b, float c);
    // The angles of the same order; false at the gimbal lock, where c is 0 and a carries the whole turn.
    bool ToEulerAnglesXYZ(float& a, float& b, float& c) const;
    bool ToEulerAnglesXZY(float& a, float& b, float& c) const;
    bool ToEulerAnglesYXZ(float& a, float& b, float& c) const;
    bool ToEulerAnglesYZX(float& a, float& b, float& c) const;
    bool ToEulerAnglesZXY(float& a, float& b, float& c) const;
    bool ToEulerAnglesZYX(float& a, float& b, float& c) const;

    // Eigenvalues and a right-handed set of unit eigenvectors of a symmetric matrix; false when it did not converge.
    bool EigenSolveSymmetric(float values[3], Vector3 vectors[3]) const;
    // Reduces this symmetric matrix to tridiagonal form; this becomes the reflection that does it.
    void Tridiagonal(float diag[3], float subd[3]);
    // Diagonalises the tridiagonal form, folding the rotations into this matrix's columns.
    bool QLAlgorithm(float diag[3], float subd[3]);

    static const Matrix33 ZERO;
    static const Matrix33 IDENTITY;
    static constexpr float EPSILON = 1e-6f;
    static constexpr float ms_fSvdEpsilon = 1e-4f;
    static constexpr int ms_iSvdMaxIterations = 32;

private:
    float m_[3][3] = {};
};

inline constexpr Matrix33 Matrix33::ZERO{};
inline constexpr Matrix33 Matrix33::IDENTITY{1, 0, 0, 0, 1, 0, 0, 0, 1};
