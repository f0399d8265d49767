// Vectors and 4x4 matrices of 32-bit floats for the frame geometry of the XML import: a point is a
// row vector (x, y, z, 1) and M maps v to v*M, so A*B applies A first, then B.
#pragma once

#include <array>

#include "vectors/ValidPlaneVertices.h"

using TVector = TVec3f;

struct TMatrix {
  std::array<std::array<float, 4>, 4> m{};  // all zero
  static TMatrix Identity();
  static TMatrix Translation(const TVector& t);
};

TMatrix operator*(const TMatrix& a, const TMatrix& b);
TVector Transform(const TVector& v, const TMatrix& m);
// The inverse as the adjoint over the determinant; the identity when the determinant's
// magnitude is below 1e-40.
TMatrix Inverse(const TMatrix& m);

TVector Cross(const TVector& a, const TVector& b);
TVector Normalised(const TVector& v);
