// A 2D coordinate with a height: the points of 3D lines and planes.
#pragma once

#include "Coord2D.h"

class TCoord3D : public TCoord2D {
 public:
  double Z = 0;

  TCoord3D() = default;
  TCoord3D(double aX, double aY, double aZ) : TCoord2D(aX, aY), Z(aZ) {}
  // A nil coordinate gives (0, 0, 0).
  TCoord3D(const TCoord2D* aCoord, double aZ);
  TCoord3D(const RPoint2D& aPoint, double aZ) : TCoord2D(aPoint), Z(aZ) {}
  explicit TCoord3D(const RPoint2D& aPoint) : TCoord2D(aPoint) {}
  explicit TCoord3D(const RPoint3D& aPoint) : TCoord2D(aPoint.X, aPoint.Y), Z(aPoint.Z) {}
  TCoord3D(const TCoord3D& aCoord) : TCoord2D(aCoord), Z(aCoord.Z) {}
  // Loading constructor: the 2D body, then Z as a double (never a single).
  explicit TCoord3D(TDStream& S);
  void Store(TDStream& S) const;

  static std::unique_ptr<TCoord3D> UnitX() { return std::make_unique<TCoord3D>(1, 0, 0); }
  static std::unique_ptr<TCoord3D> UnitY() { return std::make_unique<TCoord3D>(0, 1, 0); }
  static std::unique_ptr<TCoord3D> UnitZ() { return std::make_unique<TCoord3D>(0, 0, 1); }
  static std::unique_ptr<TCoord3D> Right() { return std::make_unique<TCoord3D>(1, 0, 0); }
  static std::unique_ptr<TCoord3D> Left() { return std::make_unique<TCoord3D>(-1, 0, 0); }
  static std::unique_ptr<TCoord3D> Up() { return std::make_unique<TCoord3D>(0, 1, 0); }
  static std::unique_ptr<TCoord3D> Down() { return std::make_unique<TCoord3D>(0, -1, 0); }
  static std::unique_ptr<TCoord3D> Forward() { return std::make_unique<TCoord3D>(0, 0, 1); }
  static std::unique_ptr<TCoord3D> Backward() { return std::make_unique<TCoord3D>(0, 0, -1); }

  using TCoord2D::Add;
  using TCoord2D::DistanceTo;
  using TCoord2D::Equals;
  using TCoord2D::Put;
  using TCoord2D::Subtract;
  using TCoord2D::Translate;

  std::unique_ptr<TCoord2D> Clone() const override;
  bool IsZero() const override;
  void Normalize() override;

  // New objects; a nil V gives a copy.
  std::unique_ptr<TCoord3D> Add(const TCoord3D* V) const;
  std::unique_ptr<TCoord3D> Subtract(const TCoord3D* V) const;
  std::unique_ptr<TCoord3D> Multiply(double D) const;
  std::unique_ptr<TCoord3D> Negate() const;
  std::unique_ptr<TCoord3D> Normalized() const;
  std::unique_ptr<TCoord3D> CrossProduct(const TCoord3D& aVector) const;
  // Component-wise quotient; 0 where the divisor component is zero.
  std::unique_ptr<TCoord3D> Divide(const TCoord3D& aVector) const;

  void Put(const TCoord3D& Item) {
    X = Item.X;
    Y = Item.Y;
    Z = Item.Z;
  }
  void Put(double aX, double aY, double aZ) {
    X = aX;
    Y = aY;
    Z = aZ;
  }
  void Translate(double aDX, double aDY, double aDZ) {
    X += aDX;
    Y += aDY;
    Z += aDZ;
  }

  RPoint3D CoordToPoint() const { return {X, Y, Z}; }
  double DistanceTo(const TCoord3D& C) const;
  double DotProduct(const TCoord3D& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
  double Magnitude() const;
  bool Equals(const TCoord3D* P) const { return Equals(P, CoordDecimals); }
  bool Equals(const TCoord3D* P, std::uint8_t n) const;
  // Every coordinate within 1e-6 of N.
  bool Equals(double N) const;
};

// Value helpers for 3D vector arithmetic on coordinates.
RPoint3D Cross(const RPoint3D& A, const RPoint3D& B);
double Dot(const RPoint3D& A, const RPoint3D& B);
