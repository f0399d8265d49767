// Heap form of a 2D point: what entity collections own as vertices and grips
// and what the object stream writes as a record.
#pragma once

#include "Primitives.h"
#include "collections/Collections.h"

#include <memory>

class TCoord2D : public TObject {
 public:
  double X = 0;
  double Y = 0;

  TCoord2D() = default;
  TCoord2D(double anX, double anY) : X(anX), Y(anY) {}
  explicit TCoord2D(const RPoint2D& P) : X(P.X), Y(P.Y) {}
  TCoord2D(const TCoord2D& P) : TObject(), X(P.X), Y(P.Y) {}
  TCoord2D& operator=(const TCoord2D&) = delete;
  ~TCoord2D() override;

  // Loading constructor: two doubles, or two 4-byte singles in old layouts.
  explicit TCoord2D(TDStream& S);
  void Store(TDStream& S) const;

  virtual std::unique_ptr<TCoord2D> Clone() const;
  virtual bool IsZero() const;
  virtual void Normalize();

  // New objects, always of class TCoord2D.
  std::unique_ptr<TCoord2D> Add(const TCoord2D* V) const;
  std::unique_ptr<TCoord2D> Subtract(const TCoord2D* V) const;
  std::unique_ptr<TCoord2D> Multiply(double D) const;
  std::unique_ptr<TCoord2D> Negate() const;
  std::unique_ptr<TCoord2D> Normalized() const;
  std::unique_ptr<TCoord2D> GetMiddleTo(const TCoord2D& P) const;

  void Put(double anX, double anY) {
    X = anX;
    Y = anY;
  }
  void Put(const TCoord2D& P) {
    X = P.X;
    Y = P.Y;
  }
  void Put(const RPoint2D& P) {
    X = P.X;
    Y = P.Y;
  }
  void Translate(double aDX, double aDY) {
    X += aDX;
    Y += aDY;
  }
  void VectorShift(double aDistance, double anAngle);
  void RotateAbout(const TCoord2D& aCoord, double aAngle) { RotateAbout(aCoord.CoordToPoint(), aAngle); }
  void RotateAbout(const RPoint2D& aPoint, double aAngle);
  void Swap(TCoord2D& P);

  RPoint2D CoordToPoint() const { return {X, Y}; }
  double DistanceTo(const TCoord2D& C) const;
  double DistanceTo(const RPoint2D& P) const;
  double VectorLen(const TCoord2D& P) const { return DistanceTo(P); }
  double Magnitude() const;
  double DotProduct(const RPoint2D& V) const { return X * V.X + Y * V.Y; }
  double DotProduct(const TCoord2D& V) const { return X * V.X + Y * V.Y; }
  // Equal within 1e-6 per coordinate; false for nil.
  bool Equals(const TCoord2D* P) const;
  // Equal to n decimals: each difference rounds to 0.
  bool Equals(const TCoord2D* P, std::uint8_t n) const;
  double AngleTo(const TCoord2D& aCoord) const { return AngleTo(aCoord.CoordToPoint()); }
  double AngleTo(const RPoint2D& aPoint) const;
  TDirectionCode GetBearing(const TCoord2D& P) const;
  void GetMiddleTo(const TCoord2D& P, double& aX, double& aY) const;
};

// Direction angle from A to B in [0, 2*pi): straight up pi/2, straight down
// 3*pi/2, coincident points 0 (the convention of the line entity).
double DirectionAngle(double x0, double y0, double x1, double y1);

// Reads a 4-byte IEEE single and widens it (coordinates of old layouts).
double LoadSingleAsDouble(TDStream& S);

// Appends a coordinate to an owning collection; the collection owns it only
// once the insertion succeeded.
TCoord2D* AppendCoord(TDCollection& List, std::unique_ptr<TCoord2D> C);
inline TCoord2D* CoordAt(const TDCollection& List, int Index) { return static_cast<TCoord2D*>(List.At(Index)); }
