#include "Coord2D.h"

#include "parser/FlagManager.h"

#include <cmath>
#include <numbers>

TCoord2D::~TCoord2D() = default;

TCoord2D::TCoord2D(TDStream& S) {
  if (TFlagManager::UseSingles()) {
    X = LoadSingleAsDouble(S);
    Y = LoadSingleAsDouble(S);
  } else {
    X = S.ReadValue<double>();
    Y = S.ReadValue<double>();
  }
}

void TCoord2D::Store(TDStream& S) const {
  S.WriteValue(X);
  S.WriteValue(Y);
}

double LoadSingleAsDouble(TDStream& S) { return double(S.ReadValue<float>()); }

TCoord2D* AppendCoord(TDCollection& List, std::unique_ptr<TCoord2D> C) {
  TCoord2D* Added = C.get();
  List.Insert(std::move(C));
  return Added;
}

std::unique_ptr<TCoord2D> TCoord2D::Clone() const { return std::make_unique<TCoord2D>(X, Y); }

bool TCoord2D::IsZero() const { return ::IsZero(X) && ::IsZero(Y); }

void TCoord2D::Normalize() {
  const double m = Magnitude();
  if (m > 0) {
    X /= m;
    Y /= m;
  }
}

std::unique_ptr<TCoord2D> TCoord2D::Add(const TCoord2D* V) const {
  if (!V) return std::make_unique<TCoord2D>(X, Y);
  return std::make_unique<TCoord2D>(X + V->X, Y + V->Y);
}

std::unique_ptr<TCoord2D> TCoord2D::Subtract(const TCoord2D* V) const {
  if (!V) return std::make_unique<TCoord2D>(X, Y);
  return std::make_unique<TCoord2D>(X - V->X, Y - V->Y);
}

std::unique_ptr<TCoord2D> TCoord2D::Multiply(double D) const { return std::make_unique<TCoord2D>(X * D, Y * D); }

std::unique_ptr<TCoord2D> TCoord2D::Negate() const { return std::make_unique<TCoord2D>(-X, -Y); }

std::unique_ptr<TCoord2D> TCoord2D::Normalized() const {
  auto r = std::make_unique<TCoord2D>(X, Y);
  r->TCoord2D::Normalize();
  return r;
}

std::unique_ptr<TCoord2D> TCoord2D::GetMiddleTo(const TCoord2D& P) const {
  auto r = std::make_unique<TCoord2D>();
  GetMiddleTo(P, r->X, r->Y);
  return r;
}

void TCoord2D::VectorShift(double aDistance, double anAngle) {
  X += std::cos(anAngle) * aDistance;
  Y += std::sin(anAngle) * aDistance;
}

void TCoord2D::RotateAbout(const RPoint2D& aPoint, double aAngle) {
  RPoint2D p{X, Y};
  p.RotateAbout(aPoint, aAngle);
  X = p.X;
  Y = p.Y;
}

void TCoord2D::Swap(TCoord2D& P) {
  std::swap(X, P.X);
  std::swap(Y, P.Y);
}

double TCoord2D::DistanceTo(const TCoord2D& C) const { return std::hypot(X - C.X, Y - C.Y); }

double TCoord2D::DistanceTo(const RPoint2D& P) const { return std::hypot(X - P.X, Y - P.Y); }

double TCoord2D::Magnitude() const { return std::sqrt(X * X + Y * Y); }

bool TCoord2D::Equals(const TCoord2D* P) const { return P && IsEqual(X, P->X) && IsEqual(Y, P->Y); }

bool TCoord2D::Equals(const TCoord2D* P, std::uint8_t n) const {
  return P && DecimalRounder(n, std::fabs(X - P->X)) == 0 && DecimalRounder(n, std::fabs(Y - P->Y)) == 0;
}

double DirectionAngle(double x0, double y0, double x1, double y1) {
  const double A = y1 - y0, B = x0 - x1;
  const bool n = A > 0, s = A < 0, e = B<0, w = B> 0;
  if (n && !e && !w) return std::numbers::pi / 2;
  if (s && !e && !w) return 3 * std::numbers::pi / 2;
  if (!n && !s && !e && !w) return 0;
  double a = std::atan(-A / B);
  if (w)
    a += std::numbers::pi;
  else if (s)
    a += 2 * std::numbers::pi;
  return a;
}

double TCoord2D::AngleTo(const RPoint2D& aPoint) const { return DirectionAngle(X, Y, aPoint.X, aPoint.Y); }

TDirectionCode TCoord2D::GetBearing(const TCoord2D& P) const {
  TDirectionCode c = P.Y >= Y ? dirN : dirS;
  c |= P.X >= X ? dirE : dirW;
  return c;
}

void TCoord2D::GetMiddleTo(const TCoord2D& P, double& aX, double& aY) const {
  aX = std::min(X, P.X) + std::fabs(X - P.X) / 2;
  aY = std::min(Y, P.Y) + std::fabs(Y - P.Y) / 2;
}
