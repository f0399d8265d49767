// Affine transformation of entities for move, copy, mirror, scale and explode.
#include <cmath>

#include "EntityTypes.h"
#include "Geometry.h"

namespace host {
namespace {

double deg(double r) { return r * 180 / kPi; }
double rad(double d) { return d * kPi / 180; }

double norm_deg(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360;
  if (std::abs(a) < 1e-12 || std::abs(a - 360) < 1e-12) a = 0;
  return a;
}

void move_point(DbObject& o, int code, const Affine& m) {
  if (Group* g = o.get(code); g && g->kind == VKind::Point) {
    Point3 p = m.apply(g->pt());
    g->set_pt({p.x, p.y, g->dims == 2 ? g->z() : p.z});
  }
}

void scale_real(DbObject& o, int code, double f) {
  if (Group* g = o.get(code); g && g->kind == VKind::Real) g->v[0] *= f;
}

// The direction of the rotation angle (group 50, degrees) after the transformation.
double turned(double degrees, const Affine& m) {
  Point3 d = m.linear({std::cos(rad(degrees)), std::sin(rad(degrees)), 0});
  return norm_deg(deg(std::atan2(d.y, d.x)));
}

}  // namespace

void transform_line(DbObject& o, const Affine& m, bool) {
  move_point(o, 10, m);
  move_point(o, 11, m);
}

void transform_point(DbObject& o, const Affine& m, bool) { move_point(o, 10, m); }

void transform_circle(DbObject& o, const Affine& m, bool) {
  move_point(o, 10, m);
  scale_real(o, 40, m.scale());
}

void transform_corners(DbObject& o, const Affine& m, bool) {
  for (int c : {10, 11, 12, 13}) move_point(o, c, m);
}

void transform_polyline(DbObject& o, const Affine& m, bool) {
  move_point(o, 10, m);
  scale_real(o, 40, m.scale());
  scale_real(o, 41, m.scale());
}

void transform_vertex(DbObject& o, const Affine& m, bool) {
  move_point(o, 10, m);
  scale_real(o, 40, m.scale());
  scale_real(o, 41, m.scale());
  if (m.det() < 0)
    if (Group* b = o.get(42)) b->v[0] = -b->v[0];
}

void transform_nothing(DbObject&, const Affine&, bool) {}

void transform_text(DbObject& o, const Affine& m, bool mirror_text) {
  double s = m.scale();
  double rot = o.real(50);
  Point3 dir = m.linear({std::cos(rad(rot)), std::sin(rad(rot)), 0});
  move_point(o, 10, m);
  move_point(o, 11, m);
  scale_real(o, 40, s);
  double angle = deg(std::atan2(dir.y, dir.x));
  if (m.det() < 0) {
    if (mirror_text) {
      // The text reads mirrored: upside down along the mirrored direction.
      std::int64_t flags = o.integer(71) ^ 4;
      o.set(Group::integer(71, flags));
    } else if (dir.x < -1e-12 || (std::abs(dir.x) <= 1e-12 && dir.y < 0)) {
      // Kept readable: the text runs along whichever direction reads left to right.
      angle += 180;
    }
  }
  o.set(Group::real(50, norm_deg(angle)));
}

void transform_insert(DbObject& o, const Affine& m, bool) {
  double rot = rad(o.real(50));
  double sx = o.real(41, 1), sy = o.real(42, 1);
  Point3 dx = m.linear({std::cos(rot), std::sin(rot), 0});
  Point3 dy = m.linear({-std::sin(rot), std::cos(rot), 0});
  double lx = std::hypot(dx.x, dx.y), ly = std::hypot(dy.x, dy.y);
  move_point(o, 10, m);
  o.set(Group::real(50, norm_deg(deg(std::atan2(dx.y, dx.x)))));
  o.set(Group::real(41, sx * lx));
  o.set(Group::real(42, (m.det() < 0 ? -sy : sy) * ly));
  if (o.get(43)) scale_real(o, 43, std::sqrt(lx * ly));
}

void transform_lwpolyline(DbObject& o, const Affine& m, bool) {
  double s = m.scale();
  bool flip = m.det() < 0;
  for (Group& g : o.groups) {
    if (g.code == 10 && g.kind == VKind::Point) {
      Point3 p = m.apply({g.v[0], g.v[1], 0});
      g.v[0] = p.x;
      g.v[1] = p.y;
    } else if ((g.code == 40 || g.code == 41 || g.code == 43) && g.kind == VKind::Real) {
      g.v[0] *= s;
    } else if (g.code == 42 && flip && g.kind == VKind::Real) {
      g.v[0] = -g.v[0];
    }
  }
  if (Group* e = o.get(38))
    e->v[0] += m.g;
  else if (m.g != 0)
    o.groups.push_back(Group::real(38, m.g));
}

void transform_arc(DbObject& o, const Affine& m, bool) {
  double a0 = turned(o.real(50), m), a1 = turned(o.real(51), m);
  move_point(o, 10, m);
  scale_real(o, 40, m.scale());
  if (m.det() < 0) std::swap(a0, a1);  // a mirrored arc runs the other way round
  o.set(Group::real(50, a0));
  o.set(Group::real(51, a1));
}

namespace {

bool transform_one(DbObject& o, const Affine& m, bool mirror_text) {
  const EntityType* t = entity_type(o.type);
  if (!t || !t->transform) return false;
  t->transform(o, m, mirror_text);
  return true;
}

}  // namespace

double Affine::scale() const { return std::sqrt(std::abs(det())); }

Affine Affine::translation(const Point3& v) {
  Affine m;
  m.c = v.x;
  m.f = v.y;
  m.g = v.z;
  return m;
}

Affine Affine::mirror(const Point3& p1, const Point3& p2) {
  double dx = p2.x - p1.x, dy = p2.y - p1.y;
  double len2 = dx * dx + dy * dy;
  Affine m;
  if (len2 == 0) return m;
  double ux = dx * dx / len2, uy = dy * dy / len2, uxy = dx * dy / len2;
  m.a = 2 * ux - 1;
  m.b = 2 * uxy;
  m.d = 2 * uxy;
  m.e = 2 * uy - 1;
  m.c = p1.x - (m.a * p1.x + m.b * p1.y);
  m.f = p1.y - (m.d * p1.x + m.e * p1.y);
  return m;
}

Affine Affine::scaling(const Point3& base, double k) {
  Affine m;
  m.a = k;
  m.e = k;
  m.c = base.x * (1 - k);
  m.f = base.y * (1 - k);
  return m;
}

Affine Affine::rotation(const Point3& base, double angle) {
  Affine m;
  double c = std::cos(angle), s = std::sin(angle);
  m.a = c;
  m.b = -s;
  m.d = s;
  m.e = c;
  m.c = base.x - (c * base.x - s * base.y);
  m.f = base.y - (s * base.x + c * base.y);
  return m;
}

Affine Affine::then(const Affine& n) const {
  Affine r;
  r.a = n.a * a + n.b * d;
  r.b = n.a * b + n.b * e;
  r.c = n.a * c + n.b * f + n.c;
  r.d = n.d * a + n.e * d;
  r.e = n.d * b + n.e * e;
  r.f = n.d * c + n.e * f + n.f;
  r.g = g + n.g;
  return r;
}

bool can_transform(const DbObject& o) {
  const EntityType* t = entity_type(o.type);
  return t && t->transform;
}

void transform_xdata(XDataList& xdata, const Affine& m) {
  double s = m.scale();
  for (XApp& x : xdata)
    for (Group& g : x.groups) {
      if (g.kind == VKind::Point && (g.code == 1011 || g.code == 1012 || g.code == 1013)) {
        Point3 p = g.code == 1011 ? m.apply(g.pt()) : m.linear(g.pt());
        if (g.code == 1013) {
          double len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
          if (len > 0) p = {p.x / len, p.y / len, p.z / len};
        }
        g.set_pt(p);
      } else if ((g.code == 1041 || g.code == 1042) && g.kind == VKind::Real) {
        g.v[0] *= s;
      }
    }
}

bool transform_entity(Drawing& d, std::uint32_t id, const Affine& m, bool mirror_text) {
  if (!can_transform(d.obj(id))) return false;
  transform_one(d.obj(id), m, mirror_text);
  transform_xdata(d.obj(id).xdata, m);
  DbObject& o = d.obj(id);
  const std::vector<std::uint32_t>& list =
      o.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(o.block)].entities;
  for (std::size_t i = o.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i) {
    transform_one(d.obj(list[i]), m, mirror_text);
    transform_xdata(d.obj(list[i]).xdata, m);
  }
  return true;
}

}  // namespace host
