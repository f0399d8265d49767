// Single-precision vectors (and a double one) and 4 x 4 matrices for row vectors: a point is transformed as v x M,
// and the product M1 x M2 applies M1 first. Angles are in radians.
#pragma once

#include <array>

struct TVec3f {
  float x = 0, y = 0, z = 0;
};
using TVector3f = TVec3f;
// Double precision, for coordinates far from the datum (a float keeps 1/128 mm at 100 m).
struct TVec3d {
  double x = 0, y = 0, z = 0;
};

// Rows X, Y, Z, W; the translation is in row W.
using TMatrix4f = std::array<std::array<float, 4>, 4>;

TMatrix4f IdentityMatrix();
TMatrix4f CreateTranslationMatrix(const TVector3f& V);
// Turns a row vector by Angle about Z, from +X towards +Y.
TMatrix4f CreateRotationMatrixZ(float Angle);
// Rotation about an axis through the origin (the axis need not be of unit length).
TMatrix4f CreateRotationMatrix(const TVector3f& Axis, float Angle);
TMatrix4f MatrixMultiply(const TMatrix4f& M1, const TMatrix4f& M2);
// The inverse; the identity for a singular matrix.
TMatrix4f MatrixInvert(const TMatrix4f& M);
// The point V (w = 1) transformed by M.
TVector3f VectorTransform(const TVector3f& V, const TMatrix4f& M);

TVector3f VectorSubtract(const TVector3f& A, const TVector3f& B);
TVector3f VectorCrossProduct(const TVector3f& A, const TVector3f& B);
float VectorDotProduct(const TVector3f& A, const TVector3f& B);
// The vector scaled to length 1; the zero vector stays zero.
TVector3f VectorNormalize(const TVector3f& V);

// The angle in [0, 2 pi) of V projected on a coordinate plane (0: y then z; 1: x then z; 2: x then
// y), from the first component's axis towards the second's; 0 for a zero projection.
float AbsVectorAngle(const TVector3f& V, int Plane);
