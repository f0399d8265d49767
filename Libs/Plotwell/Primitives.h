// Plain value types and free numeric routines of the 2D CAD engine: points,
// boxes, segments, infinite lines, hit results and the tolerances everything
// compares with. World units are millimetres, y points up, angles are radians.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCoord2D;

// A distance that has not been found yet.
inline constexpr double MaxDistance = 1.7e308;

// Number of decimals used wherever coordinates, side values and projection
// parameters are compared or rounded.
inline constexpr std::uint8_t CoordDecimals = 5;

// abs(A - B) < 1e-6.
bool IsEqual(double A, double B);
// abs(X) < 0.001: much coarser than IsEqual.
bool IsZero(double X);
bool IsInteger(double X);
// Rounds to Decimals places, halves away from zero.
double DecimalRounder(std::uint8_t Decimals, double Value);
double IncrementAngle(double Angle, double Degrees);
double AngleToQuadrant1(double Angle);
// Makes a direction readable (never upside down).
double ConfineAngle(double Angle, bool& Flipped);
int StringToCaseSelect(std::string_view Selector, const std::vector<std::string>& Options, int Default);

// Fixed-point text with the given number of decimals, "." as separator, the
// decimal digits rounded half away from zero as the formatting routine of the
// stored texts does ("%.2f" of 0.125 is "0.13").
std::string FormatFixed(double Value, int Decimals);

// General text of a number with up to 15 significant digits, as property
// fields show values ("1.5", "2E-5").
std::string FloatToStr(double Value);
// Locale-free conversion of a whole text (surrounding blanks allowed).
bool TextToFloat(std::string_view Text, double& Value);

// The shell's imperial-units switch (lengths shown and typed as feet-inch
// text), set by the application; texts are metric until it is set.
struct TImperialText {
  bool (*UseImperial)() = nullptr;
  bool Active() const { return UseImperial && UseImperial(); }
};
TImperialText& ImperialText();

struct RPoint2D {
  double X = 0;
  double Y = 0;

  static const RPoint2D Zero, One, UnitX, UnitY;

  static RPoint2D Create(double X, double Y) { return {X, Y}; }
  // "x,y": each half converted as a number; the point starts at (0, 0) and a
  // half that does not convert leaves what was set before it.
  static RPoint2D Create(std::string_view Text);

  bool operator==(const RPoint2D& Q) const { return X == Q.X && Y == Q.Y; }
  RPoint2D operator+(const RPoint2D& Q) const { return {X + Q.X, Y + Q.Y}; }
  RPoint2D operator-(const RPoint2D& Q) const { return {X - Q.X, Y - Q.Y}; }
  RPoint2D operator*(double D) const { return {X * D, Y * D}; }
  RPoint2D operator-() const { return {-X, -Y}; }

  double DistanceTo(const RPoint2D& Q) const;
  double VectorLen(const RPoint2D& Q) const { return DistanceTo(Q); }
  double Magnitude() const;
  double DotProduct(const RPoint2D& Q) const { return X * Q.X + Y * Q.Y; }
  void Normalize();
  void Put(double aX, double aY) {
    X = aX;
    Y = aY;
  }
  void Translate(const RPoint2D& Q) {
    X += Q.X;
    Y += Q.Y;
  }
  void RotateAbout(const RPoint2D& Centre, double Angle);
  void VectorShift(double Distance, double Angle);
  std::string AsMetricText() const;
  std::string AsText() const;
};

using RPointArray = std::vector<RPoint2D>;

struct RPoint3D {
  double X = 0;
  double Y = 0;
  double Z = 0;

  static const RPoint3D Zero, One, UnitX, UnitY, UnitZ, Up, Down, Right, Left, Forward, Backward;

  static RPoint3D Create(double X, double Y, double Z) { return {X, Y, Z}; }
  RPoint3D operator+(const RPoint3D& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z}; }
  RPoint3D operator-(const RPoint3D& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z}; }
  RPoint3D operator*(double D) const { return {X * D, Y * D, Z * D}; }
  double DotProduct(const RPoint3D& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z; }
};

// Outcode bits of a point relative to a box.
enum TOutPos : std::uint8_t { opTop = 1, opLeft = 2, opBottom = 4, opRight = 8 };
using TOutCode = std::uint8_t;

// Compass bits of a direction.
enum TDirection : std::uint8_t { dirN = 1, dirS = 2, dirE = 4, dirW = 8 };
using TDirectionCode = std::uint8_t;

enum class THitType : std::uint8_t { htMiss, htEdge, htInside, htGrip, htIntGrip };

using TPercentage = double;

// Axis-aligned box; Top is the largest y. All four fields NaN = empty box.
struct TBox {
  double Left, Top, Right, Bottom;

  static TBox Empty();
  static TBox Create(double Left, double Top, double Right, double Bottom) { return {Left, Top, Right, Bottom}; }

  RPoint2D TopLeft() const { return {Left, Top}; }
  RPoint2D TopRight() const { return {Right, Top}; }
  RPoint2D BottomLeft() const { return {Left, Bottom}; }
  RPoint2D BottomRight() const { return {Right, Bottom}; }
  void SetTopLeft(const RPoint2D& P) {
    Left = P.X;
    Top = P.Y;
  }
  void SetBottomRight(const RPoint2D& P) {
    Right = P.X;
    Bottom = P.Y;
  }

  bool Valid() const;
  double Width() const;
  double Height() const;
  double Area() const;
  bool InBox(const RPoint2D& P) const { return InBox(P.X, P.Y); }
  bool InBox(double X, double Y) const;
  TOutCode PositionCode(const RPoint2D& P) const;
  bool Overlaps(const TBox& Other) const;
  bool IsOutsideOf(const TBox& Other) const;
  void Combine(const TBox& Other);
  bool UnionBox(TBox& Target, const TBox& Other) const;
  void Grow(double D);
  void GrowPercent(TPercentage P);
  void ReOrder();
};

struct RLineSegment2D {
  RPoint2D StartPoint;
  RPoint2D EndPoint;

  static RLineSegment2D Create(const RPoint2D& S, const RPoint2D& E) { return {S, E}; }
  RPoint2D GetMiddle() const;
  void VectorShift(double Distance, double Angle);
  // Cohen-Sutherland: false when the segment lies wholly outside the box,
  // otherwise true with the segment cut down to the part inside.
  bool Clip(const TBox& Box);
  bool ClipLine(TOutCode Sides, const TBox& Box, RPoint2D& P) const;
};

// Crossing of the segment (x0,y0)-(x1,y1) with the first box side named in Sides.
bool ClipSegmentSide(const RPoint2D& P0, const RPoint2D& P1, TOutCode Sides, const TBox& Box, RPoint2D& P);

// An infinite line through two distinct points.
struct RLine2D {
  RPoint2D P1;
  RPoint2D P2;

  static RLine2D Create(const RPoint2D& P, double AngleInDegrees);
  static RLine2D Create(const RPoint2D& A, const RPoint2D& B) { return {A, B}; }
  bool TryGetIntersection(const RLine2D& Other, RPoint2D& P) const;
  std::unique_ptr<TCoord2D> Intersection(const RLine2D& Other) const;
};
