// Vectors and matrices of the frame geometry.
#include "FrameGeometry.h"

#include <cmath>

TMatrix TMatrix::Identity() {
  TMatrix r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

TMatrix TMatrix::Translation(const TVector& t) {
  TMatrix r = Identity();
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

TMatrix operator*(const TMatrix& a, const TMatrix& b) {
  TMatrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

TVector Transform(const TVector& v, const TMatrix& m) {
  const double in[4] = {v.x, v.y, v.z, 1};
  double out[3];
  for (int j = 0; j < 3; ++j) out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
  return {out[0], out[1], out[2]};
}

namespace {
// The determinant of the 3x3 minor that leaves out row r and column c.
double Minor(const TMatrix& a, int r, int c) {
  double s[3][3];
  for (int i = 0, ii = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0, jj = 0; j < 4; ++j) {
      if (j == c) continue;
      s[ii][jj++] = a.m[i][j];
    }
    ++ii;
  }
  return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
         s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
}
}  // namespace

TMatrix Inverse(const TMatrix& a) {
  double det = 0;
  for (int j = 0; j < 4; ++j) det += ((j % 2) ? -1.0 : 1.0) * a.m[0][j] * Minor(a, 0, j);
  if (std::fabs(det) < 1e-40) return TMatrix::Identity();
  TMatrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[j][i] = (((i + j) % 2) ? -1.0 : 1.0) * Minor(a, i, j) / det;
  return r;
}

TVector Cross(const TVector& a, const TVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

TVector Normalised(const TVector& v) {
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len == 0) return v;
  return {v.x / len, v.y / len, v.z / len};
}
