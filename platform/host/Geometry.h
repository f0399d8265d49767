// Geometry of the host: the SDS point functions, the outlines of entities that selections test
// against, and the transformation of entities (move, copy, mirror, scale, insert).
#pragma once

#include <numbers>
#include <vector>

#include "Database.h"
#include "View.h"

namespace host {

inline constexpr double kPi = std::numbers::pi;

// Tolerance of the on-segment test of sds_inters: a crossing counts as on a segment when its
// parameter along the segment lies within [-1e-10, 1 + 1e-10] (a share of the segment's length,
// so the same for drawings in millimetres or in metres).
constexpr double kIntersTolerance = 1e-10;

double angle_of(const Point3& a, const Point3& b);     // in the XY plane, radians in [0, 2pi)
double distance_of(const Point3& a, const Point3& b);  // 3D
Point3 polar_of(const Point3& base, double angle, double dist);
// The crossing of the lines (or, with on_segments, the segments) from1-to1 and from2-to2 in the
// XY plane (z interpolated along the first). False when they are parallel or the crossing lies
// off a segment.
bool intersect(const Point3& f1, const Point3& t1, const Point3& f2, const Point3& t2, bool on_segments, Point3& out);

struct CircleShape {
  Point3 centre;
  double radius = 0;
};

// What an entity covers in the XY plane: chains of segments, closed areas whose inside counts
// (traces, solids, faces and the boxes of texts), circles (their curve), and single points.
struct Shape {
  std::vector<std::vector<Point3>> chains;
  std::vector<std::vector<Point3>> areas;
  std::vector<CircleShape> circles;
  std::vector<Point3> points;
  bool empty() const { return chains.empty() && areas.empty() && circles.empty() && points.empty(); }
  Extents extents() const;
};

Shape entity_shape(const Drawing& d, std::uint32_t id);

// The x and y axes of the object coordinate system of an extrusion direction (the arbitrary axis
// rule of DXF), in which circles, arcs, traces, solids and light polylines keep their points.
void ocs_axes(const Point3& normal, Point3& ax, Point3& ay);

// Tests of a shape against selection regions (XY plane).
bool shape_inside_polygon(const Shape& s, const std::vector<Point3>& polygon);
bool shape_crosses_polygon(const Shape& s, const std::vector<Point3>& polygon);  // inside or crossing
bool shape_crosses_fence(const Shape& s, const std::vector<Point3>& fence);
bool shape_near_point(const Shape& s, const Point3& p, double tolerance);

// A 2D affine transformation with a z shift: x' = a x + b y + c, y' = d x + e y + f, z' = z + g.
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0, g = 0;
  Point3 apply(const Point3& p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f, p.z + g}; }
  Point3 linear(const Point3& v) const { return {a * v.x + b * v.y, d * v.x + e * v.y, v.z}; }
  double det() const { return a * e - b * d; }
  double scale() const;  // the length factor (square root of |det|)
  static Affine translation(const Point3& v);
  static Affine mirror(const Point3& p1, const Point3& p2);
  static Affine scaling(const Point3& base, double factor);
  static Affine rotation(const Point3& base, double angle);
  Affine then(const Affine& next) const;  // this first, then next
};

// Moves an entity's geometry (and its sub-entities' when it has any) and its extended-data
// positions (1011 moved, 1012 and 1013 turned, 1041 and 1042 scaled). False for an entity type
// whose geometry the host does not know; the entity is left unchanged then.
bool transform_entity(Drawing& d, std::uint32_t id, const Affine& m, bool mirror_text);
bool can_transform(const DbObject& o);
void transform_xdata(XDataList& xdata, const Affine& m);

}  // namespace host
