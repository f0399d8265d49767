// Row-vector matrix algebra in single precision.
#include "VectorGeometry.h"

#include <cmath>
#include <numbers>

TMatrix4f IdentityMatrix() {
  TMatrix4f m{};
  for (int i = 0; i < 4; ++i) m[i][i] = 1;
  return m;
}

TMatrix4f CreateTranslationMatrix(const TVector3f& V) {
  TMatrix4f m = IdentityMatrix();
  m[3] = {V.x, V.y, V.z, 1};
  return m;
}

TMatrix4f CreateRotationMatrixZ(float Angle) {
  const float s = std::sin(Angle), c = std::cos(Angle);
  TMatrix4f m = IdentityMatrix();
  m[0][0] = c;
  m[0][1] = s;
  m[1][0] = -s;
  m[1][1] = c;
  return m;
}

// The rows are those of the column-vector rotation by Angle, so a row vector turns by -Angle
// (clockwise looking down the axis).
TMatrix4f CreateRotationMatrix(const TVector3f& Axis, float Angle) {
  const float s = std::sin(Angle), c = std::cos(Angle), t = 1 - c;
  const TVector3f a = VectorNormalize(Axis);
  TMatrix4f m = IdentityMatrix();
  m[0][0] = t * a.x * a.x + c;
  m[0][1] = t * a.x * a.y - a.z * s;
  m[0][2] = t * a.z * a.x + a.y * s;
  m[1][0] = t * a.x * a.y + a.z * s;
  m[1][1] = t * a.y * a.y + c;
  m[1][2] = t * a.y * a.z - a.x * s;
  m[2][0] = t * a.z * a.x - a.y * s;
  m[2][1] = t * a.y * a.z + a.x * s;
  m[2][2] = t * a.z * a.z + c;
  return m;
}

TMatrix4f MatrixMultiply(const TMatrix4f& M1, const TMatrix4f& M2) {
  TMatrix4f r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[i][j] += M1[i][k] * M2[k][j];
  return r;
}

// Gauss-Jordan elimination with partial pivoting, in double for the working values.
TMatrix4f MatrixInvert(const TMatrix4f& M) {
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = M[i][j];
      a[i][j + 4] = i == j ? 1 : 0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (std::fabs(a[pivot][col]) < 1e-12) return IdentityMatrix();
    if (pivot != col)
      for (int j = 0; j < 8; ++j) std::swap(a[col][j], a[pivot][j]);
    const double p = a[col][col];
    for (int j = 0; j < 8; ++j) a[col][j] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
    }
  }
  TMatrix4f inv;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) inv[i][j] = float(a[i][j + 4]);
  return inv;
}

TVector3f VectorTransform(const TVector3f& V, const TMatrix4f& M) {
  const float v[4] = {V.x, V.y, V.z, 1};
  float r[3] = {0, 0, 0};
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 4; ++k) r[j] += v[k] * M[k][j];
  return {r[0], r[1], r[2]};
}

TVector3f VectorSubtract(const TVector3f& A, const TVector3f& B) { return {A.x - B.x, A.y - B.y, A.z - B.z}; }

TVector3f VectorCrossProduct(const TVector3f& A, const TVector3f& B) {
  return {A.y * B.z - A.z * B.y, A.z * B.x - A.x * B.z, A.x * B.y - A.y * B.x};
}

float VectorDotProduct(const TVector3f& A, const TVector3f& B) { return A.x * B.x + A.y * B.y + A.z * B.z; }

TVector3f VectorNormalize(const TVector3f& V) {
  const float len = std::sqrt(VectorDotProduct(V, V));
  if (len == 0) return V;
  return {V.x / len, V.y / len, V.z / len};
}

float AbsVectorAngle(const TVector3f& V, int Plane) {
  const float first = Plane == 0 ? V.y : V.x;
  const float second = Plane == 2 ? V.y : V.z;
  constexpr float pi = std::numbers::pi_v<float>;
  if (first == 0) {
    if (second > 0) return pi / 2;
    if (second < 0) return 3 * pi / 2;
    return 0;
  }
  if (second == 0) return first > 0 ? 0 : pi;
  float a = std::atan(second / first);
  if (first < 0)
    a += pi;
  else if (second < 0)
    a += 2 * pi;
  return a;
}
