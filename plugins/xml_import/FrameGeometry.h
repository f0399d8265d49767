// Vectors and 4x4 matrices of doubles for the frame geometry of the XML import: a point is a row
// vector (x, y, z, 1) and M maps v to v*M, so A*B applies A first, then B. Doubles, because a
// site's coordinates reach far from the datum: in 32-bit floats identical walls 100 m away got
// sticks a few thousandths of a millimetre off, enough to change their cut lengths.
#pragma once

#include <array>

#include "vectors/ValidPlaneVertices.h"

using TVector = TVec3d;

struct TMatrix {
  std::array<std::array<double, 4>, 4> m{};  // all zero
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
