// The members of the braces drawn on a wall (straps, K-braces and X-braces in ten layouts) and of
// the bath rails along it, with their fixings and notes.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

void copy_point(const sds_point from, sds_point to) { set_xy(to, from[0], from[1]); }

// The whole number of fixings a brace's fixing text names, at least 1.
int count_after_dash(const std::string& text, const std::string& where) {
  return static_cast<int>(fixing_count(text, where));
}

}  // namespace

// ---- dispatch ----

void zf_panel_create::add_braces() {
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    sds_point c10, c11, c12, c13;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    // A brace's records read whole: one given twice is refused naming the brace.
    const std::string name = describe_entity(ent, "the brace");
    const kept_record brace_record = read_kept_record(ent, "panel brace", name, record_need::optional);
    const kept_record bdata_record = read_kept_record(ent, "panel bdata", name, record_need::optional);
    if (!brace_record.present || !bdata_record.present) continue;
    const std::string& brace = brace_record.text;
    const std::string& bdata = bdata_record.text;
    if (get_entity_corners(ent, c10, c11, c12, c13) != RTNORM) continue;
    if (is_inside_outline(frame_outline, c10) != 1 && is_inside_outline(frame_outline, c13) != 1) continue;
    double s1 = distance_along_frame(frame_outline, c10, 1), s2 = distance_along_frame(frame_outline, c12, 1);
    order_and_scale_pair(s1, s2, u);
    const std::string kind = brace_record.field(2, "brace kind"), style = brace_record.field(3, "brace style");
    if (kind == "STRAP")
      add_strap_brace(brace, bdata, s1, s2);
    else if (kind == "SOLID" && style == "1")
      add_kbrace_to_noggins(brace, s1, s2);
    else if (kind == "SOLID" && style == "2")
      add_kbrace_stepped(brace, s1, s2);
    else if (kind == "SOLID" && style == "3")
      add_kbrace_middle_bay(brace, s1, s2);
    else if (kind == "SOLID" && style == "4")
      add_kbrace_single_bay(brace, s1, s2);
    else if (kind == "SOLID" && style == "5")
      add_kbrace_stud_to_stud(brace, s1, s2);
    else if (kind == "XBRACE" && style == "6")
      add_xbrace_stud_to_stud(brace, s1, s2);
    else if (kind == "XBRACE" && style == "7")
      add_xbrace_stepped(brace, s1, s2);
    else if (kind == "SOLID" && style == "8")
      add_kbrace_centred(brace, s1, s2);
    else if (kind == "XBRACE" && style == "9")
      add_xbrace_centred(brace, s1, s2);
  }
}

// ---- shared pieces ----

// The studs on either side of the brace: the right edge of the nearest stud at or before s1 + w and
// the left edge of the nearest at or after s2 - w. False when either is missing.
static bool snap_to_studs(const zf_panel_create& p, double& s1, double& s2) {
  const double w = field_value_at(p.materials, kStud);
  std::string face;
  double a = 0, b = 0;
  if (p.find_stud_left_of(a, face, s1 + w) != RTNORM || p.find_stud_right_of(b, face, s2 - w) != RTNORM) return false;
  s1 = a;
  s2 = b;
  return true;
}

void zf_panel_create::add_kbrace_member(sds_point a, sds_point b) {
  a[2] = b[2] = 0;
  sds_point ca, cb;
  copy_point(a, ca);
  copy_point(b, cb);
  extend_segment_by_field4(ca, cb, materials, kKBrace);
  shift_segment_by_half_width(ca, cb, materials, kKBrace);
  if (cb[1] - ca[1] > 4 * field_value_at(materials, kKBrace))
    members.add_member_points(ca, cb, materials.at(kKBrace), "X");
}

std::vector<double> zf_panel_create::noggin_heights_at(double x, int flag) const {
  const double lower = flag == 0 ? field4_value_at(materials, kNoggin) : 0;
  std::vector<double> heights;
  for (std::size_t i = 0; i < noggin_lines.count(); ++i) {
    sds_point right, left;
    noggin_lines.get_segment(i, right, left);
    if (left[0] < x && x < right[0]) heights.push_back(right[1] - lower);
  }
  return heights;
}

std::vector<double> zf_panel_create::stud_edge_positions(double s1, double s2) const {
  std::vector<double> positions{s1};
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double c = studs.centre_at(i);
    if (c > s1 && c < s2) {
      double a, b;
      studs.edges_at(i, a, b);
      positions.push_back(a);
      positions.push_back(b);
    }
  }
  positions.push_back(s2);
  return positions;
}

std::vector<double> zf_panel_create::stud_centres(double s1, double s2) const {
  const double w = field_value_at(materials, kStud);
  std::vector<double> centres{s1 - w / 2, s2 + w / 2};
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double c = studs.centre_at(i);
    if (c > s1 && c < s2) centres.push_back(c);
  }
  sort_real_array(centres);
  return centres;
}

int zf_panel_create::orient_positions(std::vector<double>& positions) const {
  if (positions.empty()) throw std::out_of_range("brace positions: empty list");
  if ((positions.front() + positions.back()) / 2 > length / 2) {
    std::reverse(positions.begin(), positions.end());
    return -1;
  }
  return 1;
}

int zf_panel_create::orient_pair(double& s1, double& s2) const {
  if ((s1 + s2) / 2 > length / 2) {
    std::swap(s1, s2);
    return -1;
  }
  return 1;
}

std::string zf_panel_create::fixing_part_record(const std::string& brace) {
  const std::string fixing = kept(brace, "panel brace").field(8, "fixing");
  std::string record = lookup_component(fixing);
  set_record_field(record, whole(count_after_dash(fixing, frame_label())), 5);
  return record;
}

void zf_panel_create::add_crossing_parts(const sds_point a, const sds_point b, const std::string& record) {
  if (record.size() <= 2) return;
  std::string part = record;
  set_record_field(part, whole(count_after_dash(record, frame_label())), 5);
  sds_point pa, pb;
  copy_point(a, pa);
  copy_point(b, pb);
  for (std::size_t i = 0; i < members.count(); ++i) {
    sds_point s, e, cut;
    std::string material;
    members.get_member(i, s, e, material);
    if (!is_stud_kind(kept(material, "member material").field(0, "member kind"))) continue;
    double angle = sds_angle(s, e) + kPi / 2, offset = material_number(material, 4);
    sds_polar(s, angle, offset, s);
    sds_polar(e, angle, offset, e);
    if (sds_inters(pa, pb, s, e, 1, cut) == RTNORM) parts.add_point(cut[0], cut[1], part);
  }
}

int zf_panel_create::next_kbrace_limit(const sds_point p, int d, double& limit) const {
  const double kw = field_value_at(materials, kKBrace), w = field_value_at(materials, kStud);
  sds_point c, f, cut, top_a, top_b;
  set_xy(c, p[0] + (d == 1 ? 2 * w : -2 * w), p[1] + 4 * kw);
  copy_point(local_outline.p[2], top_a);
  copy_point(local_outline.p[3], top_b);
  perpendicular_foot(c, top_a, top_b, f);
  limit = f[1];
  int lowered = 0;
  for (std::size_t i = 0; i < noggin_lines.count(); ++i) {
    sds_point s, e;
    noggin_lines.get_segment(i, s, e);
    if (sds_inters(c, f, s, e, 1, cut) == RTNORM && cut[1] - kw / 2 < limit) {
      limit = cut[1] - kw / 2;
      lowered = 1;
    }
  }
  return lowered;
}

// ---- straps ----

void zf_panel_create::add_strap_fitting(const std::string& brace, const sds_point p1, const sds_point p2, int side) {
  const std::string record = lookup_component(kept(brace, "panel brace").field(13, "fixing part"));
  if (record.size() <= 1) return;
  const double sw = field_value_at(materials, kStrapBrace);
  const double angle = sds_angle(p1, p2);
  sds_point at;
  sds_polar(p1, angle, 0.1 * sds_distance(p1, p2), at);
  sds_polar(at, angle + side * kPi / 2, sw / 2, at);
  parts.add_point(at[0], at[1], record);
}

void zf_panel_create::add_double_brace_note(const std::string& bdata, double s1, double s2) {
  if (kept(bdata, "panel bdata").field(0, "strap count") == "1") return;
  notes.push_back(whole((s1 + s2) / 2) + " 0 T 0 \"'NOTE: Double Brace'\"");
}

void zf_panel_create::add_strap_brace(const std::string& brace, const std::string& bdata, double s1, double s2) {
  if (!snap_to_studs(*this, s1, s2)) return;
  const double w = field_value_at(materials, kStud);
  s1 -= w / 2;
  s2 += w / 2;
  if (s1 == 0 || s2 == 0) return;
  double t1 = 0, t2 = 0;
  if (top_line_height_at(t1, s1, 0) != RTNORM || top_line_height_at(t2, s2, 0) != RTNORM) return;
  sds_point pa, pb, pc, pd;
  set_xy(pa, s1, t1);
  set_xy(pb, s2, t2);
  set_xy(pc, s1, 0);
  set_xy(pd, s2, 0);
  shift_segment_by_half_width(pc, pb, materials, kStrapBrace);
  shift_segment_by_half_width(pa, pd, materials, kStrapBrace);
  const std::string record = materials.at(kStrapBrace) + " X " + kept(brace, "panel brace").field(8, "fixing");
  const double straps = kept(bdata, "panel bdata").number(0, "strap count");
  for (int i = 0; i < straps; ++i) {
    add_strap_fitting(brace, pc, pb, +1);
    add_strap_fitting(brace, pd, pa, -1);
    members.add_member_points(pc, pb, record, "X");
    members.add_member_points(pa, pd, record, "X");
  }
  add_double_brace_note(bdata, s1, s2);
}

// ---- K-braces climbing between noggins ----

void zf_panel_create::add_kbrace_to_noggins(const std::string& brace, double s1, double s2) {
  if (!snap_to_studs(*this, s1, s2)) return;
  const double k3 = field3_value_at(materials, kKBrace), bp4 = field4_value_at(materials, kBottomPlate);
  const double tp4 = field4_value_at(materials, kTopPlate);
  const std::string part = lookup_component(kept(brace, "panel brace").field(8, "fixing"));
  const std::vector<double> c = stud_centres(s1, s2);
  sds_point p, q;
  set_xy(p, local_outline.p[0][0] + c.at(0) + k3, local_outline.p[0][1] + bp4);
  std::size_t i = 1;
  int d = 1;
  double limit = 0;
  int r = next_kbrace_limit(p, d, limit);
  while (r == 1) {
    set_xy(q, c.at(i), limit - k3);
    add_kbrace_member(p, q);
    parts.add_point(p[0], p[1], part);
    parts.add_point(q[0], q[1], part);
    const double before = p[1];
    copy_point(q, p);
    p[1] += 2 * k3;
    // Each turn must climb: a brace that stays at one noggin (no brace width or inset) would
    // turn at it for ever.
    if (!(p[1] > before)) refuse("a K-brace climbing between noggins does not rise");
    if (i == 0)
      d = 1;
    else if (i == c.size() - 1)
      d = -1;
    i += d;
    r = next_kbrace_limit(p, d, limit);
  }
  double top = 0;
  const double qx = d > 0 ? c.at(i) - k3 : c.at(i) + k3;
  if (top_line_height_at(top, qx, 0) != RTNORM) return;
  double qy = top - tp4;
  lower_by_plate_noggin(qy);
  set_xy(q, qx, qy);
  add_kbrace_member(p, q);
  parts.add_point(p[0], p[1], part);
  parts.add_point(q[0], q[1], part);
}

void zf_panel_create::add_kbrace_middle_bay(const std::string& brace, double s1, double s2) {
  const double w = field_value_at(materials, kStud), m = (s1 + s2) / 2;
  std::string face;
  if (find_stud_left_of(s1, face, m) != RTNORM || find_stud_right_of(s2, face, m) != RTNORM) return;
  s1 -= w / 2;
  s2 += w / 2;
  const std::string part = lookup_component(kept(brace, "panel brace").field(8, "fixing"));
  sds_point p1, p2;
  set_xy(p1, s1, 100);
  p2[0] = s2;
  p2[2] = 0;
  for (double h : noggin_heights_at((s1 + s2) / 2, 1)) {
    p2[1] = h - 100;
    add_kbrace_member(p1, p2);
    parts.add_point(p1[0], p1[1], part);
    parts.add_point(p2[0], p2[1], part);
    set_xy(p1, p2[0], h + 66);
    p2[0] = p2[0] == s2 ? s1 : s2;
  }
  double top = 0;
  if (top_line_height_at(top, p2[0], 0) != RTNORM) return;
  p2[1] = top - 100;
  parts.add_point(p1[0], p1[1], part);
  parts.add_point(p2[0], p2[1], part);
  add_kbrace_member(p1, p2);
}

void zf_panel_create::add_kbrace_single_bay(const std::string& brace, double s1, double s2) {
  if (!snap_to_studs(*this, s1, s2)) return;
  const int d = orient_pair(s1, s2);
  const double k3 = field3_value_at(materials, kKBrace), tp4 = field4_value_at(materials, kTopPlate);
  const std::string part = fixing_part_record(brace);
  double y = field4_value_at(materials, kBottomPlate);
  sds_point a, b;
  auto bay = [&]() {
    parts.add_point(a[0], a[1], part);
    parts.add_point(b[0], b[1], part);
    add_crossing_parts(a, b, part);
    add_kbrace_member(a, b);
  };
  for (double h : noggin_heights_at((s1 + s2) / 2, 0)) {
    set_xy(a, s1 + k3 * d, y);
    set_xy(b, s2 - k3 * d, h);
    bay();
    y = h;
  }
  double top = 0;
  const double bx = s2 - k3 * d;
  if (top_line_height_at(top, bx, 0) != RTNORM) return;
  double by = top - tp4;
  lower_by_plate_noggin(by);
  set_xy(a, s1 + k3 * d, y);
  set_xy(b, bx, by);
  bay();
}

// ---- pair walks: one bay per noggin height, then one to the top ----

namespace {

enum bay_position { near_edge, far_edge, near_centre, far_centre };

// How a pair-walk layout places its ends. K-braces use the near-lower and far-upper ends only.
struct walk_style {
  bool cross;                          // X-brace: both diagonals of each bay
  double start_k3, start_bp4;          // start y = start_bp4 x Bp4 + start_k3 x k3
  bay_position first_near, first_far;  // lower ends of the first bay
  bay_position near, far;              // lower ends of the other bays
  bay_position upper_near, upper_far;  // upper ends of the noggin bays
  double upper_k3, next_k3;            // upper end at h + upper_k3 x k3; next y = h + next_k3 x k3
  bay_position last_near, last_far;    // lower ends of the last bay
  bay_position last_upper_near, last_upper_far;
  bool last_t_bp4;  // the last bay's upper ends stand Bp4 + k3 below the top, else Tp4
};

}  // namespace

static void walk_pairs(zf_panel_create& p, const std::string& brace, double s1, double s2, const walk_style& st) {
  if (!snap_to_studs(p, s1, s2)) return;
  const double w = field_value_at(p.materials, kStud), k3 = field3_value_at(p.materials, kKBrace);
  const double bp4 = field4_value_at(p.materials, kBottomPlate), tp4 = field4_value_at(p.materials, kTopPlate);
  std::vector<double> pos = p.stud_edge_positions(s1, s2);
  const std::vector<double> heights = p.noggin_heights_at((s1 + s2) / 2, 0);
  const int d = p.orient_positions(pos);
  const std::string part = p.fixing_part_record(brace);
  std::size_t k = 0;
  auto x_of = [&](bay_position at) {
    switch (at) {
      case near_edge: return pos.at(k) + k3 * d;
      case far_edge: return pos.at(k + 1) - k3 * d;
      case near_centre: return pos.at(k) - d * w / 2;
      default: return pos.at(k + 1) + d * w / 2;
    }
  };
  auto part_at = [&](const sds_point pt) { p.parts.add_point(pt[0], pt[1], part); };
  // One bay from its lower ends to its upper ends.
  auto bay = [&](sds_point nl, sds_point fu, sds_point fl, sds_point nu) {
    if (!st.cross) {
      part_at(nl);
      part_at(fu);
      p.add_kbrace_member(nl, fu);
      return;
    }
    part_at(nl);
    part_at(fu);
    part_at(fl);
    part_at(nu);
    sds_point cut;
    if (sds_inters(nl, fu, fl, nu, 1, cut) == RTNORM) part_at(cut);
    p.add_kbrace_member(nl, fu);
    p.add_kbrace_member(fl, nu);
  };
  double y = st.start_bp4 * bp4 + st.start_k3 * k3;
  bool first = true;
  for (double h : heights) {
    sds_point nl, fu, fl, nu;
    const double uy = h + st.upper_k3 * k3;
    nl[0] = x_of(first ? st.first_near : st.near), nl[1] = y, nl[2] = 0;
    fl[0] = x_of(first ? st.first_far : st.far), fl[1] = y, fl[2] = 0;
    fu[0] = x_of(st.upper_far), fu[1] = uy, fu[2] = 0;
    nu[0] = x_of(st.upper_near), nu[1] = uy, nu[2] = 0;
    bay(nl, fu, fl, nu);
    y = h + st.next_k3 * k3;
    first = false;
    k += 2;
    if (k + 1 >= pos.size()) k = 0;
  }
  const double t = st.last_t_bp4 ? bp4 + k3 : tp4;
  sds_point nl, fu, fl, nu;
  double top_far = 0, top_near = 0;
  fu[0] = x_of(st.last_upper_far);
  nu[0] = x_of(st.last_upper_near);
  if (p.top_line_height_at(top_far, fu[0], 0) != RTNORM) return;
  if (st.cross && p.top_line_height_at(top_near, nu[0], 0) != RTNORM) return;
  fu[1] = top_far - t;
  p.lower_by_plate_noggin(fu[1]);
  nu[1] = top_near - t;
  fu[2] = nu[2] = 0;
  nl[0] = x_of(st.last_near), nl[1] = y, nl[2] = 0;
  fl[0] = x_of(st.last_far), fl[1] = y, fl[2] = 0;
  bay(nl, fu, fl, nu);
}

void zf_panel_create::add_kbrace_stepped(const std::string& brace, double s1, double s2) {
  walk_pairs(*this, brace, s1, s2,
             {false, 0, 1, near_edge, far_edge, near_edge, far_edge, near_edge, far_edge, 0, 0, near_edge, far_edge,
              near_edge, far_edge, false});
}

void zf_panel_create::add_kbrace_stud_to_stud(const std::string& brace, double s1, double s2) {
  walk_pairs(*this, brace, s1, s2,
             {false, 0, 1, near_edge, far_edge, near_centre, far_centre, near_centre, far_centre, -1, 1, near_centre,
              far_centre, near_edge, far_edge, false});
}

void zf_panel_create::add_kbrace_centred(const std::string& brace, double s1, double s2) {
  walk_pairs(*this, brace, s1, s2,
             {false, 1, 1, near_centre, far_centre, near_centre, far_centre, near_centre, far_centre, -1, 1,
              near_centre, far_centre, near_centre, far_centre, true});
}

void zf_panel_create::add_xbrace_stepped(const std::string& brace, double s1, double s2) {
  walk_pairs(*this, brace, s1, s2,
             {true, 0, 1, near_edge, far_edge, near_edge, far_edge, near_edge, far_edge, 0, 0, near_edge, far_edge,
              near_edge, far_edge, false});
}

void zf_panel_create::add_xbrace_stud_to_stud(const std::string& brace, double s1, double s2) {
  walk_pairs(*this, brace, s1, s2,
             {true, 0, 1, near_edge, far_edge, near_centre, far_centre, near_centre, far_centre, -1, 1, near_centre,
              far_centre, near_edge, far_edge, false});
}

void zf_panel_create::add_xbrace_centred(const std::string& brace, double s1, double s2) {
  walk_pairs(*this, brace, s1, s2,
             {true, 1, 1, near_centre, far_centre, near_centre, far_centre, near_centre, far_centre, -1, 1, near_centre,
              far_centre, near_centre, far_centre, true});
}

// ---- bath rails ----

void zf_panel_create::add_bath_rails() {
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    const kept_record record =
        read_kept_record(ent, "panel bath", describe_entity(ent, "the bath"), record_need::optional);
    if (!record.present) continue;
    // The rail's height, read whole before it is laid along each side.
    record.number(0, "height");
    const std::string bath = record.field(0, "height");
    sds_point c10 = {0, 0, 0}, c11 = {0, 0, 0}, c12 = {0, 0, 0}, c13 = {0, 0, 0};
    get_entity_corners(ent, c10, c11, c12, c13);
    add_bath_rail(c10, c12, c11, bath);
    add_bath_rail(c11, c13, c10, bath);
    add_bath_rail(c10, c11, c12, bath);
    add_bath_rail(c12, c13, c10, bath);
  }
}

void zf_panel_create::add_bath_rail(const sds_point a, const sds_point b, const sds_point r, const std::string& bath) {
  const double angle = sds_angle(r, a), w = field_value_at(materials, kStud);
  sds_point pa, pb;
  sds_polar(a, sds_angle(a, b), u, pa);
  sds_polar(b, sds_angle(b, a), u, pb);
  std::string side;
  double da = side_distance(frame_outline, pa, angle, u, side);
  double db = side_distance(frame_outline, pb, angle, u, side);
  order_and_scale_pair(da, db, u);
  if (db == 0) return;
  std::string face;
  double left = 0, right = 0;
  if (find_stud_left_of(left, face, da + 2 * w) != RTNORM || find_stud_right_of(right, face, db - 2 * w) != RTNORM)
    return;
  left -= w;
  right += w;
  const double y = number_or_refuse(bath, frame_label(), "the bath rail height");
  members.add_member(left, y, right, y, materials.at(kBath), "X");
  notes.push_back(whole((left + right) / 2) + " " + whole(y + field_value_at(materials, kBath) / 2) + " M 0 \"" + side +
                  "\"");
}
