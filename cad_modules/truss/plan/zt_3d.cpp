// The 3D view of a truss layout: each truss line's members as boxes of 3D faces.
#include "truss/plan/zt_3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/truss_settings.h"

namespace {

using std::numbers::pi;

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A number of the line's extended data, as text or as a real, read whole; 0 when absent. One that
// is no number or given twice is refused naming the line.
double xdata_number(const sds_name line, const char* app) {
  return read_kept_number(line, app, describe_entity(line, "the truss line"), record_need::optional);
}

// The point moved `by` from `from` away from `toward` (a negative `by` moves it towards it).
void beyond(const sds_point from, const sds_point toward, double by, sds_point out) {
  sds_point f = {from[0], from[1], 0};
  sds_polar(f, sds_angle(toward, f), by, out);
}

void towards(const sds_point from, const sds_point to, double by, sds_point out) {
  sds_point f = {from[0], from[1], 0};
  sds_polar(f, sds_angle(f, to), by, out);
}

double tan_deg(double degrees) { return std::tan(degrees * pi / 180); }
double cos_deg(double degrees) { return std::cos(degrees * pi / 180); }
double sin_deg(double degrees) { return std::sin(degrees * pi / 180); }

}  // namespace

void zt_3d::run_t3d() {
  zt_3d view;
  view.build();
  sds_redraw(nullptr, 1);
}

void zt_3d::build() {
  sds_prompt("\n3D Creation in Progress...Please Wait...\n");
  sds_regapp("zt_3d");
  int lunits = 2, luprec = 0;
  get_drawing_units(unit_, lunits, luprec);
  owned_selection model;
  if (model.select("X", "POLYLINE,3DFACE", "zt_3d*") == RTNORM && !model.empty()) {
    erase_selection(model.name());
  } else if (trusses_.select("X", "LINE", "zt_ty") == RTNORM && !trusses_.empty()) {
    owned_selection eave_lines;
    if (eave_lines.select("X", "LINE", "zt_eave") == RTNORM)
      for (long i = 0; i < eave_lines.count(); ++i) {
        sds_name line;
        eave e;
        if (eave_lines.at(i, line) && line_ends(line, e.a, e.b)) eaves_.push_back(e);
      }
    zt_ref().assign_reference_views(trusses_.name(), views_);
    sds_name first;
    std::string system;
    if (trusses_.at(0, first))
      system = read_kept_record(first, "zt_sy", describe_entity(first, "the truss line"), record_need::optional).text;
    read_sizes(system);
    for (long i = 0; i < trusses_.count(); ++i) {
      sds_name line;
      if (!trusses_.at(i, line)) continue;
      truss t;
      read_truss(line, t);
      sds_point at = {0, 0, 0}, mapped = {0, 0, 0};
      if (static_cast<std::size_t>(i) < views_.size() && views_.get(static_cast<std::size_t>(i), at, mapped) == 5100) {
        t.v[0] = mapped[0] - at[0];
        t.v[1] = mapped[1] - at[1];
      }
      draw_standard(t);
      draw_parallel(t);
      draw_half(t);
      draw_truncated(t);
      draw_half_truncated(t);
      draw_jack_or_hip(t);
    }
  }
  sds_prompt("\n3D Creation Now Complete...\n");
}

void zt_3d::read_truss(const sds_name line, truss& t) const {
  line_ends(line, t.p, t.q);
  if (!get_xdata_point(line, t.s, 1011, "tstart")) std::copy(t.p, t.p + 3, t.s);
  if (!get_xdata_point(line, t.e, 1011, "tend")) std::copy(t.q, t.q + 3, t.e);
  t.s[2] = t.e[2] = 0;
  t.type = read_kept_record(line, "zt_ty", describe_entity(line, "the truss line"), record_need::optional).text;
  t.type = upper(t.type);
  t.rl = xdata_number(line, "zt_rl") * unit_;
  t.toe = xdata_number(line, "zt_toe") * unit_;
  const double h = xdata_number(line, "zt_hi");
  t.height = (h == 0 ? 10000 : h) * unit_;
  t.pitch = xdata_number(line, "zt_pi");
  t.ceiling = xdata_number(line, "zt_ceiling");
  t.side = xdata_number(line, "zt_or") + (holds(t.type, "RH") ? pi : 0);
}

// The first "T3D" line of the system file (lines read to 1510 characters), else the built-in sizes.
void zt_3d::read_sizes(const std::string& system) {
  std::vector<std::string> lines;
  if (system.empty() || !zelttruss::read_system_lines(system, lines)) return;
  for (std::string line : lines) {
    line.resize(std::min<std::size_t>(line.size(), 1510));
    if (line.rfind("T3D", 0) != 0) continue;
    const kept_record sizes = kept_record_of(line, "T3D", "the system file " + system);
    for (int k = 0; k < 4; ++k) sizes_[k] = sizes.number(k + 1, "size " + std::to_string(k + 1));
    return;
  }
}

double zt_3d::eave_overhang(const sds_point p, const sds_point q) {
  const double run = sds_angle(p, q);
  for (eave& e : eaves_) {
    if (e.used) continue;
    if (!(sds_distance(e.a, p) < 5 || sds_distance(e.b, p) < 5) || !angles_parallel(sds_angle(e.a, e.b), run, 1))
      continue;
    e.used = true;
    const double length = sds_distance(e.a, e.b);
    if (length >= 5) return length;
  }
  return 0;
}

void zt_3d::make_face(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4) const {
  sds_point p1 = {c1[0], c1[1], c1[2]}, p2 = {c2[0], c2[1], c2[2]}, p3 = {c3[0], c3[1], c3[2]},
            p4 = {c4[0], c4[1], c4[2]};
  resbuf_owner list(
      sds_buildlist(RTDXF0, "3DFACE", 8, "3d_truss", 62, colour_, 10, p1, 11, p2, 12, p3, 13, p4, 70, 0, 0), sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) set_xdata_on_last_entity("zt_3d", "1");
}

namespace {

// The six faces of a solid of two end pairs (a1, a2 at one end, b1, b2 at the other), each pair
// with its lower and upper height.
struct solid_end {
  sds_point on, off;  // on the member's line, and moved its width aside
  double low, up;
};

}  // namespace

void zt_3d::box(const truss& t, const sds_point a, double za, const sds_point b, double zb, double slope) const {
  const double rise = depth_ / cos_deg(slope);
  post(t, a, b, za, zb, za + rise, zb + rise);
}

// One solid: the footprint from a (its view offset added) to b, `width_` to the side o.
void zt_3d::post(const truss& t, const sds_point a, const sds_point b, double low_a, double low_in, double up_a,
                 double up_in) const {
  solid_end ends[2];
  const double* at[2] = {a, b};
  const double lows[2] = {low_a, low_in}, ups[2] = {up_a, up_in};
  for (int k = 0; k < 2; ++k) {
    sds_point on = {at[k][0] + t.v[0], at[k][1] + t.v[1], 0}, off;
    sds_polar(on, t.side, width_, off);
    std::copy(on, on + 3, ends[k].on);
    std::copy(off, off + 3, ends[k].off);
    ends[k].low = lows[k];
    ends[k].up = ups[k];
  }
  auto at_z = [](const sds_point p, double z, sds_point out) {
    out[0] = p[0];
    out[1] = p[1];
    out[2] = z;
  };
  sds_point c[8];  // lower a-on, b-on, b-off, a-off, then the upper ones
  at_z(ends[0].on, ends[0].low, c[0]);
  at_z(ends[1].on, ends[1].low, c[1]);
  at_z(ends[1].off, ends[1].low, c[2]);
  at_z(ends[0].off, ends[0].low, c[3]);
  at_z(ends[0].on, ends[0].up, c[4]);
  at_z(ends[1].on, ends[1].up, c[5]);
  at_z(ends[1].off, ends[1].up, c[6]);
  at_z(ends[0].off, ends[0].up, c[7]);
  make_face(c[0], c[1], c[2], c[3]);  // lower
  make_face(c[4], c[5], c[6], c[7]);  // upper
  make_face(c[0], c[1], c[5], c[4]);  // the side on the line
  make_face(c[3], c[2], c[6], c[7]);  // the opposite side
  make_face(c[0], c[3], c[7], c[4]);  // the end at a
  make_face(c[1], c[2], c[6], c[5]);  // the end at b
}

void zt_3d::use_sizes(int colour, int first) {
  colour_ = colour;
  depth_ = sizes_[first] * unit_;
  width_ = sizes_[first + 1] * unit_;
}

bool zt_3d::pitched(const truss& t) {
  if (t.pitch > 0 && t.pitch < 90) return true;
  if (!unpitched_said_)
    sds_printf("\nA %s truss with a pitch of %g degrees cannot be drawn by its pitch: left out of the 3D view...\n",
               t.type.c_str(), t.pitch);
  unpitched_said_ = true;
  return false;
}

// ---- members

void zt_3d::flat_bottom_chord(const truss& t) const {
  if (t.ceiling == 0) box(t, t.p, t.rl, t.q, t.rl, 0);
}

// The post at a truss end (`at`, its span point `span_point`) a depth towards `toward`: on the
// ceiling line, up to the roof line, at most the truss's height.
void zt_3d::end_post_at(const truss& t, const sds_point at, const sds_point toward, const sds_point span_point) const {
  const double d = sds_distance(span_point, at), tb = tan_deg(t.ceiling), ta = tan_deg(t.pitch);
  sds_point inner;
  towards(at, toward, depth_, inner);
  const double low = t.rl + tb * d;
  post(t, at, inner, low, low + tb * depth_, std::min(t.rl + t.height, t.rl + t.toe + ta * d),
       std::min(t.rl + t.height, t.rl + t.toe + ta * (d + depth_)));
}

void zt_3d::start_post(const truss& t) const { end_post_at(t, t.p, t.q, t.s); }

void zt_3d::end_post(const truss& t) const { end_post_at(t, t.q, t.p, t.e); }

void zt_3d::full_height_post(const truss& t, const sds_point at, const sds_point toward) const {
  sds_point inner;
  towards(at, toward, depth_, inner);
  post(t, at, inner, t.rl, t.rl, t.rl + t.height, t.rl + t.height);
}

// The lower face of a rafter at the point `overhang` beyond the truss end `end`: the roof line
// rises from the toe height at the span point.
double zt_3d::top_height(const truss& t, const sds_point span_point, const sds_point end, double overhang) const {
  return t.rl + t.toe + (sds_distance(span_point, end) - overhang) * tan_deg(t.pitch) - depth_ / cos_deg(t.pitch);
}

namespace {

// A saddle's ends stop where its roof line leaves the toe height: its span points move in.
void trim_saddle(sds_point p, sds_point s, sds_point q, sds_point e, double toe, double pitch, bool both_ends) {
  const double c = toe / sin_deg(pitch);
  if (sds_distance(s, p) < c) {
    sds_point np, ns;
    towards(p, q, c, np);
    towards(s, q, c, ns);
    std::copy(np, np + 3, p);
    std::copy(ns, ns + 3, s);
  }
  if (both_ends && c > sds_distance(e, q)) {
    sds_point nq, ne;
    towards(q, p, c, nq);
    towards(e, p, c, ne);
    std::copy(nq, nq + 3, q);
    std::copy(ne, ne + 3, e);
  }
}

}  // namespace

void zt_3d::draw_standard(truss t) {
  const std::string& y = t.type;
  if (holds(y, "TRUNC") || holds(y, "HALF") ||
      !(y == "STD" || y == "DUTCH" || y == "GABLE" || y == "GIRDER" || y == "SADDLE" || y == "RADIAL"))
    return;
  if (holds(y, "SADDLE") && !pitched(t)) return;
  use_sizes(60, 0);
  if (holds(y, "SADDLE")) trim_saddle(t.p, t.s, t.q, t.e, t.toe, t.pitch, true);
  flat_bottom_chord(t);
  sds_point m;
  mid_point(t.s, t.e, m);
  if (t.ceiling != 0) {
    const double tb = tan_deg(t.ceiling), zm = t.rl + tb * sds_distance(t.s, t.e) / 2;
    box(t, t.p, t.rl + tb * sds_distance(t.s, t.p), m, zm, t.ceiling);
    box(t, t.q, t.rl + tb * sds_distance(t.e, t.q), m, zm, t.ceiling);
  }
  const double op = y == "SADDLE" ? t.toe / sin_deg(t.pitch) : eave_overhang(t.p, t.q);
  const double oq = y == "SADDLE" ? t.toe / sin_deg(t.pitch) : eave_overhang(t.q, t.p);
  sds_point x, z;
  beyond(t.p, t.q, op, x);
  beyond(t.q, t.p, oq, z);
  const double zm = t.rl + t.toe + sds_distance(t.s, t.e) / 2 * tan_deg(t.pitch) - depth_ / cos_deg(t.pitch);
  box(t, x, top_height(t, t.s, t.p, op), m, zm, t.pitch);
  box(t, z, top_height(t, t.e, t.q, oq), m, zm, t.pitch);
  start_post(t);
  end_post(t);
}

void zt_3d::draw_parallel(const truss& t) {
  if (t.type != "PARRALEL") return;
  use_sizes(80, 0);
  flat_bottom_chord(t);
  box(t, t.p, t.rl + t.height - depth_, t.q, t.rl + t.height - depth_, 0);
  full_height_post(t, t.q, t.p);
  full_height_post(t, t.p, t.q);
}

void zt_3d::draw_half(truss t) {
  if (!holds(t.type, "HALF") || holds(t.type, "TRUNC")) return;
  if (holds(t.type, "SADDLE") && !pitched(t)) return;
  use_sizes(70, 0);
  const bool saddle = holds(t.type, "SADDLE");
  if (saddle) trim_saddle(t.p, t.s, t.q, t.e, t.toe, t.pitch, false);
  flat_bottom_chord(t);
  if (t.ceiling != 0) {
    const double tb = tan_deg(t.ceiling), zp = t.rl + tb * sds_distance(t.s, t.p);
    box(t, t.p, zp, t.q, zp + tb * sds_distance(t.p, t.q), t.ceiling);
  }
  const double op = saddle ? t.toe / sin_deg(t.pitch) : eave_overhang(t.p, t.q);
  const double oq = saddle ? 0 : eave_overhang(t.q, t.p);
  sds_point x, z;
  beyond(t.p, t.q, op, x);
  beyond(t.q, t.p, oq, z);
  const double zx = top_height(t, t.s, t.p, op);
  box(t, x, zx, z, zx + sds_distance(x, z) * tan_deg(t.pitch), t.pitch);
  start_post(t);
  // The high end's post follows the roof line, whatever the height.
  const double eq = sds_distance(t.e, t.q), tb = tan_deg(t.ceiling), ta = tan_deg(t.pitch);
  sds_point inner;
  towards(t.q, t.p, depth_, inner);
  const double low = t.rl + tb * eq, up = t.rl + t.toe + ta * eq;
  post(t, t.q, inner, low, low - tb * depth_, up, up - ta * depth_);
}

void zt_3d::draw_truncated(truss t) {
  if (!holds(t.type, "TRUNC") || holds(t.type, "HALF") || !pitched(t)) return;
  use_sizes(80, 0);
  if (holds(t.type, "SADDLE")) trim_saddle(t.p, t.s, t.q, t.e, t.toe, t.pitch, true);
  flat_bottom_chord(t);
  const double ta = tan_deg(t.pitch);
  const double r_flat = (t.height - t.toe) / ta;
  sds_point p1, q1;
  towards(t.s, t.q, std::max(r_flat, sds_distance(t.s, t.p)), p1);
  towards(t.e, t.p, std::max(r_flat, sds_distance(t.e, t.q)), q1);
  box(t, p1, t.rl + t.height - depth_, q1, t.rl + t.height - depth_, 0);
  const double op = t.type == "SADDLE" ? t.toe / sin_deg(t.pitch) : eave_overhang(t.p, t.q);
  const double oq = t.type == "SADDLE" ? t.toe / sin_deg(t.pitch) : eave_overhang(t.q, t.p);
  sds_point x, z, xp, zq;
  beyond(t.p, t.q, op, x);
  beyond(t.q, t.p, oq, z);
  const double r = t.height / ta, zx = top_height(t, t.s, t.p, op), zz = top_height(t, t.e, t.q, oq);
  towards(t.s, t.q, r, xp);
  towards(t.e, t.p, r, zq);
  if (sds_distance(t.s, t.p) < r) box(t, x, zx, xp, zx + sds_distance(x, xp) * ta, t.pitch);
  if (sds_distance(t.e, t.q) < r) box(t, z, zz, zq, zz + sds_distance(z, zq) * ta, t.pitch);
  start_post(t);
  end_post(t);
}

void zt_3d::draw_half_truncated(truss t) {
  if (!holds(t.type, "TRUNC") || !holds(t.type, "HALF") || !pitched(t)) return;
  use_sizes(80, 0);
  if (holds(t.type, "SADDLE")) trim_saddle(t.p, t.s, t.q, t.e, t.toe, t.pitch, false);
  flat_bottom_chord(t);
  const double ta = tan_deg(t.pitch);
  sds_point p1;
  towards(t.s, t.q, std::max(sds_distance(t.s, t.p), (t.height - t.toe) / ta), p1);
  box(t, p1, t.rl + t.height - depth_, t.q, t.rl + t.height - depth_, 0);
  const double o = t.type == "SADDLE" ? t.toe / sin_deg(t.pitch) : eave_overhang(t.p, t.q);
  sds_point x, z;
  beyond(t.p, t.q, o, x);
  const double r = t.height / ta, zx = top_height(t, t.s, t.p, o);
  towards(t.s, t.q, r, z);
  if (sds_distance(t.s, t.p) < r) box(t, x, zx, z, zx + sds_distance(x, z) * ta, t.pitch);
  start_post(t);
  full_height_post(t, t.q, t.p);
}

void zt_3d::draw_jack_or_hip(truss t) {
  if (!holds(t.type, "JACK") && !holds(t.type, "HIP")) return;
  use_sizes(155, 2);
  const double o = eave_overhang(t.p, t.q);
  // A hip's box is centred on the hip line.
  if (holds(t.type, "HIP")) {
    sds_point p = {t.p[0], t.p[1], 0}, q = {t.q[0], t.q[1], 0};
    sds_polar(p, t.side + pi, width_ / 2, t.p);
    sds_polar(q, t.side + pi, width_ / 2, t.q);
  }
  sds_point x, z;
  beyond(t.p, t.q, o, x);
  towards(t.q, t.p, 0.707 * width_, z);
  const double zx = top_height(t, t.s, t.p, o);
  box(t, x, zx, z, zx + sds_distance(x, z) * tan_deg(t.pitch), t.pitch);
}
