#include "Coord3D.h"

#include <cmath>

TCoord3D::TCoord3D(const TCoord2D* aCoord, double aZ) {
  if (aCoord) {
    X = aCoord->X;
    Y = aCoord->Y;
    Z = aZ;
  }
}

TCoord3D::TCoord3D(TDStream& S) : TCoord2D(S) { Z = S.ReadValue<double>(); }

void TCoord3D::Store(TDStream& S) const {
  TCoord2D::Store(S);
  S.WriteValue(Z);
}

std::unique_ptr<TCoord2D> TCoord3D::Clone() const { return std::make_unique<TCoord3D>(*this); }

bool TCoord3D::IsZero() const { return ::IsZero(X) && ::IsZero(Y) && ::IsZero(Z); }

double TCoord3D::Magnitude() const { return std::sqrt(DotProduct(*this)); }

void TCoord3D::Normalize() {
  const double m = Magnitude();
  if (m > 0) {
    X /= m;
    Y /= m;
    Z /= m;
  }
}

std::unique_ptr<TCoord3D> TCoord3D::Add(const TCoord3D* V) const {
  if (!V) return std::make_unique<TCoord3D>(*this);
  return std::make_unique<TCoord3D>(X + V->X, Y + V->Y, Z + V->Z);
}

std::unique_ptr<TCoord3D> TCoord3D::Subtract(const TCoord3D* V) const {
  if (!V) return std::make_unique<TCoord3D>(*this);
  return std::make_unique<TCoord3D>(X - V->X, Y - V->Y, Z - V->Z);
}

std::unique_ptr<TCoord3D> TCoord3D::Multiply(double D) const { return std::make_unique<TCoord3D>(X * D, Y * D, Z * D); }

std::unique_ptr<TCoord3D> TCoord3D::Negate() const { return std::make_unique<TCoord3D>(-X, -Y, -Z); }

std::unique_ptr<TCoord3D> TCoord3D::Normalized() const {
  auto r = std::make_unique<TCoord3D>(*this);
  r->TCoord3D::Normalize();
  return r;
}

std::unique_ptr<TCoord3D> TCoord3D::CrossProduct(const TCoord3D& v) const {
  return std::make_unique<TCoord3D>(Y * v.Z - Z * v.Y, Z * v.X - X * v.Z, X * v.Y - Y * v.X);
}

std::unique_ptr<TCoord3D> TCoord3D::Divide(const TCoord3D& v) const {
  auto q = [](double a, double b) { return ::IsZero(b) ? 0.0 : a / b; };
  return std::make_unique<TCoord3D>(q(X, v.X), q(Y, v.Y), q(Z, v.Z));
}

double TCoord3D::DistanceTo(const TCoord3D& C) const {
  const double dx = X - C.X, dy = Y - C.Y, dz = Z - C.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool TCoord3D::Equals(const TCoord3D* P, std::uint8_t n) const {
  return P && DecimalRounder(n, std::fabs(X - P->X)) == 0 && DecimalRounder(n, std::fabs(Y - P->Y)) == 0 &&
         DecimalRounder(n, std::fabs(Z - P->Z)) == 0;
}

bool TCoord3D::Equals(double N) const { return IsEqual(X, N) && IsEqual(Y, N) && IsEqual(Z, N); }

RPoint3D Cross(const RPoint3D& A, const RPoint3D& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

double Dot(const RPoint3D& A, const RPoint3D& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
