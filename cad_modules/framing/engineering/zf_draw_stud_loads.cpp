// Point loads on the top plate: the plate's moment capacities from the section calculator, the
// roof trusses (girders at once) and floor members bearing on a load-bearing panel, the load
// combinations of each design-code family, and the studs placed under loads beyond the reach of
// the plate.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/design_code_names.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "draw_stud_helpers.h"
#include "framing/engineering/member_records.h"
#include "framing/settings/panel_records.h"
#include "gui/Dialogs.h"
#include "zf_draw_stud.h"

namespace {

using draw_stud_helpers::field;

bool selects(const std::string& code, const std::string& key) { return upper(code).compare(0, key.size(), key) == 0; }
bool drops_wind(const std::string& code) { return !code.empty() && code.back() == 'D'; }

double largest(double c1, double c2, double c3, double c4) { return std::max(std::max(c1, c2), std::max(c3, c4)); }

// The distance from a stud at which a point load p on a plate span h between studs reaches the
// plate's moment capacity m: the smaller root of p x (h - x) / h = m. Without a load, or with a
// capacity no load position reaches, the whole half span is within reach.
double reach_of(double p, double h, double m) {
  if (p == 0) return h / 2;
  const double ph = p * h;
  const double disc = std::max(0.0, ph * ph - 4 * p * m * h);
  return (ph - std::sqrt(disc)) / (2 * p);
}

}  // namespace

// ---- Top plate ------------------------------------------------------------------------------

void zf_draw_stud::check_top_plate(std::string line) {
  if (!top_plate_text_.empty() || load_type_ != "L") return;
  const std::size_t at = line.find("T_PLATE"), name_at = line.find(field(material_, 1));
  if (at == std::string::npos || at < 6 || name_at == std::string::npos || name_at < 6) return;
  top_plate_text_ = line.substr(at);
  const std::string shape = field(top_plate_text_, 10), dimensions = field(top_plate_text_, 11);
  const std::string member = field(load_record_, 6) + " " + field(load_record_, 6) + " 1 1";
  VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
  // Under a code the section calculator does not hold the plate has no capacity.
  std::string code;
  if (calculator_design_code(design_code_, code))
    section_code_(code.c_str(), shape.c_str(), dimensions.c_str(), member.c_str(), &properties, &capacities);
  const std::string result = capacities.text ? capacities.text : "";
  VdTextFree(&properties);
  VdTextFree(&capacities);
  const char option = field(trace_record_, 7).empty() ? ' ' : field(trace_record_, 7)[0];
  const double factor = option == '1' ? 3 : option == '2' ? 2 : 1;
  top_plate_positive_ = record_number(result, 6) * factor;
  top_plate_negative_ = record_number(result, 8) * factor;
}

// ---- Trusses and floor members --------------------------------------------------------------

void zf_draw_stud::apply_point_loads() {
  if (load_type_ != "L") return;
  collect_truss_loads();
  collect_floor_loads();
}

void zf_draw_stud::collect_truss_loads() {
  std::vector<double> positions;
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    double d = 0;
    if (!entity_at(i, ent) || is_bearing_truss(ent) != RTNORM || truss_bearing_position(i, ent, d) != RTNORM) continue;
    place_girder_studs(ent, d);
    positions.push_back(d);
  }
  place_cripples_under_trusses(positions);
  place_truss_load_studs(positions);
}

int zf_draw_stud::is_bearing_truss(const sds_name ent) const {
  double level = 0;
  const double h = wall_height();
  // A truss line's type and level, read whole (the level a real or a number text, as the truss
  // layouts keep it); a line without both bears on no wall.
  if (!has_xdata(ent, "zt_ty") || !has_xdata(ent, "zt_rl")) return -5002;
  const std::string line = describe_entity(ent, "the truss line");
  const std::string type = upper(read_kept_record(ent, "zt_ty", line).text);
  level = read_kept_number(ent, "zt_rl", line);
  for (const char* skipped : {"CEIL", "HIP", "OUT"})
    if (type.find(skipped) != std::string::npos) return -5002;
  return base_level_ + 100 < level && level < base_level_ + h + 100 ? RTNORM : -5002;
}

int zf_draw_stud::truss_line(int i, const sds_name ent, sds_point p1, sds_point p2) {
  get_member_end_points(ent, p1, p2);
  // The truss's bearing offsets (its property record's field 30) and its orientation, read whole: a
  // line without them bears where it is drawn.
  const std::string line = describe_entity(ent, "the truss line");
  // (The truss layout keeps an empty property record where its system has no layout line: none.)
  const std::vector<std::string> props = get_xdata_texts(ent, "zt_prop");
  if (props.size() == 1 && trimmed(props[0]).empty()) return RTNORM;
  const kept_record prop = read_kept_record(ent, "zt_prop", line, record_need::optional);
  bool oriented = false;
  const double angle = read_kept_number(ent, "zt_or", line, record_need::optional, {}, &oriented);
  if (!prop.present || !oriented) return RTNORM;
  offset_points(i, p1, p2);
  const kept_record offsets = prop.group(30, "bearing offsets");
  const double a = offsets.number(0, "first offset");
  double b = offsets.field_count() > 1 ? offsets.number(1, "second offset") : 0;
  if (b == 0) b = a;
  sds_point t1, t2, hit;
  sds_polar(p1, angle, b, t1);
  sds_polar(p2, angle, b, t2);
  if (sds_inters(t1, t2, ref_line_start_, ref_line_end_, 1, hit) == RTNORM)
    truss_positions_ += format_real(sds_distance(ref_line_start_, hit) / units_per_mm_, 2, 0) + " ";
  sds_polar(p1, angle, a, p1);
  sds_polar(p2, angle, a, p2);
  return RTNORM;
}

int zf_draw_stud::truss_bearing_position(int i, const sds_name ent, double& d) {
  sds_point p1, p2, hit;
  truss_line(i, ent, p1, p2);
  if (sds_inters(p1, p2, ref_line_start_, ref_line_end_, 1, hit) != RTNORM) return -5002;
  d = sds_distance(ref_line_start_, hit);
  return d != 0 && sds_distance(p1, p2) > mm(1000) ? RTNORM : -5002;
}

void zf_draw_stud::place_girder_studs(const sds_name ent, double d) {
  std::string type =
      upper(read_kept_record(ent, "zt_ty", describe_entity(ent, "the truss line"), record_need::optional).text);
  if (type.size() < 6 || type.compare(type.size() - 6, 6, "GIRDER") != 0) return;
  if (load_option(1) == "0")
    place_girder_single(d);
  else
    place_girder_pair(d);
}

void zf_draw_stud::place_girder_pair(double d) {
  const double w = stud_width_, x = mm(hold_down_field(8));
  if (opening_covers(d - w / 2, d + w / 2)) {
    warn_girder_on_opening(d);
    return;
  }
  if (try_place_stud(stud_text_, "T", d - w / 2) == 0) draw_stud("T", stud_text_, -(d + w / 2));
  add_girder_hold_down(d - w / 2 - x);
  add_girder_hold_down(d + w / 2 + x);
}

void zf_draw_stud::place_girder_single(double d) {
  const double w = stud_width_, x = mm(hold_down_field(8));
  if (opening_covers(d - w, d + w)) {
    warn_girder_on_opening(d);
    return;
  }
  try_place_stud(stud_text_, "T", d);
  try_place_stud(stud_text_, "T", -d);
  add_girder_hold_down(d - x);
  add_girder_hold_down(d + x);
}

void zf_draw_stud::add_girder_hold_down(double x) {
  if (std::find(hold_downs_.begin(), hold_downs_.end(), x) == hold_downs_.end()) hold_downs_.push_back(x);
}

void zf_draw_stud::warn_girder_on_opening(double d) {
  sds_point at;
  sds_polar(line_start_, sds_angle(line_start_, line_end_), d, at);
  mark_point(at, 1);
  gui::MessageBox(std::string("A girder truss was found landing on an opening...") +
                      "\nCurrently this software does not design" + " openings\nfor this heavy point load..." +
                      "\nA professional engineers advise should be sort...",
                  get_dialog_title(), gui::MB_OK | gui::MB_ICONERROR | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
}

void zf_draw_stud::collect_floor_loads() {
  std::vector<double> positions;
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    double d = 0;
    if (!entity_at(i, ent) || is_bearing_floor_member(ent) != RTNORM) continue;
    if (floor_member_position(i, ent, d) == RTNORM) positions.push_back(d);
  }
  place_floor_load_studs(positions);
}

int zf_draw_stud::is_bearing_floor_member(const sds_name ent) const {
  const double h = wall_height();
  const double top = base_level_ + h;
  if (!has_xdata(ent, "zeltfloor") || !has_xdata(ent, "zf_member")) return -5002;
  const std::string name = describe_entity(ent, "the floor member");
  const double t = read_kept_record(ent, "zeltfloor", name).number(13, "floor datum") -
                   read_kept_record(ent, "zf_member", name).number(11, "height");
  return t != 0 && top - 100 < t && t < top + 100 ? RTNORM : -5002;
}

int zf_draw_stud::floor_member_position(int i, const sds_name ent, double& d) {
  sds_point p1, p2, hit;
  get_member_end_points(ent, p1, p2);
  offset_points(i, p1, p2);
  if (sds_inters(p1, p2, ref_line_start_, ref_line_end_, 1, hit) != RTNORM) return -5002;
  d = sds_distance(ref_line_start_, hit);
  if (d == 0) return -5002;
  floor_positions_ += format_real(d / units_per_mm_, 2, 0) + " ";
  return sds_distance(p1, p2) > mm(1000) ? RTNORM : -5002;
}

// ---- Load combinations ----------------------------------------------------------------------

void zf_draw_stud::combine_loads_default(const std::string& code, double& down, double& up, double g, double q,
                                         double s, double wu, double wd) {
  const double c3 = drops_wind(code) ? 0 : 1.2 * g + 0.4 * q + wd;
  down = largest(1.2 * g + 1.5 * q, 1.2 * g + 0.4 * q + 1.5 * s, c3, 1.2 * g + 1.5 * 1.1);
  up = 0.9 * g + wu;
}

void zf_draw_stud::combine_loads_bs5950(const std::string& code, double& down, double& up, double g, double q, double s,
                                        double wu, double wd) {
  if (!selects(code, "BS5950")) return;
  const double c3 = drops_wind(code) ? 0 : 1.4 * g + 0.8 * q + wd;
  down = largest(1.4 * g + 1.6 * q, 1.4 * g + 0.8 * q + 1.6 * s, c3, 1.4 * g + 1.6 * 0.9);
  up = 1.0 * g + wu;
}

void zf_draw_stud::combine_loads_sasfa(const std::string& code, double& down, double& up, double g, double q, double s,
                                       double wu, double wd) {
  if (!selects(code, "SASFA")) return;
  down = largest(1.2 * g + 1.6 * q, 1.2 * g + 0.4 * q + 1.6 * s, 1.2 * g + 1.3 * wd, 1.2 * g + 1.6 * 1.1);
  up = 0.9 * g + 1.3 * wu;
}

void zf_draw_stud::combine_loads_russia(const std::string& code, double& down, double& up, double g, double q, double s,
                                        double wu, double wd) {
  if (!selects(code, "RUSSIA")) return;
  down = largest(1.05 * g + 1.3 * q, 1.05 * g + 1.05 * q + 1.6 * s, 1.05 * g + 1.6 * wd, 1.05 * g + 1.6 * 1.1);
  up = 0.9 * g + 1.3 * wu;
}

void zf_draw_stud::combine_loads_env(const std::string& code, double& down, double& up, double g, double q, double s,
                                     double wu, double wd) {
  if (!selects(code, "ENV")) return;
  const double c3 = drops_wind(code) ? 0 : 1.35 * g + 0.8 * q + wd;
  down = largest(1.35 * g + 1.5 * q, 1.35 * g + 0.75 * q + 1.5 * s, c3, 1.35 * g + 1.5 * 1.1);
  up = 0.8 * g + wu;
}

void zf_draw_stud::combine_loads_aisi_csa(const std::string& code, double& down, double& up, double g, double q,
                                          double s, double wu) {
  // A set naming the same method otherwise (the trusses' "ANSI S100-07 LSD") is that method's: its
  // plate's capacities are worked by it.
  std::string method;
  if (!calculator_design_code(code, method)) method.clear();
  if (selects(code, "AISI S100-2007 LSD") || selects(code, "AISI S100-2007 LRFD") || method == "AISI S100-07 LSD" ||
      method == "AISI S100-07 LRFD") {
    down = largest(1.2 * g + 1.6 * q, 1.2 * g + 0.5 * q + 1.6 * s, 1.2 * g + 1.6 * q + 0.5 * s, 1.2 * g + 1.6 * 1.1);
    up = 1.6 * g + wu;
  } else if (selects(code, "AISI S100-2007 ASD") || method == "AISI S100-07 ASD") {
    down = largest(1.0 * g + 1.0 * q, 1.0 * g + 0.7 * q + 1.0 * s, 1.0 * g + 1.0 * q + 0.7 * s, 1.0 * g + 1.1);
    up = 1.0 * g + wu;
  } else if (selects(code, "CSA S136-2007")) {
    down =
        largest(1.25 * g + 1.5 * q, 1.25 * g + 0.5 * q + 1.5 * s, 1.25 * g + 1.5 * q + 0.5 * s, 1.25 * g + 1.5 * 1.1);
    up = 1.4 * g + wu;
  }
}

// ---- Studs under point loads ----------------------------------------------------------------

void zf_draw_stud::point_load_reach(int n, int floor, double& reach) const {
  if (n < 1) {
    reach = 9999;
    return;
  }
  // The group the code frame writes may stop before the snow and the floor's live load: none there.
  const kept_record loads =
      panel_load_group(kept_record_of(load_record_, "panel load", wall_), panel_records::load::kGroupUpliftValues);
  const auto value = [&](int n, const char* name) { return loads.field_count() > n ? loads.number(n, name) : 0.0; };
  const double g = value(3, "dead load"), wu = value(5, "wind uplift"), wd = value(6, "downward wind"),
               s = value(7, "snow load");
  const double q = value(4, "roof live load") + (floor == 1 ? value(10, "floor live load") : 0);
  double down = 0, up = 0;
  combine_loads_default(design_code_, down, up, g, q, s, wu, wd);
  combine_loads_bs5950(design_code_, down, up, g, q, s, wu, wd);
  combine_loads_sasfa(design_code_, down, up, g, q, s, wu, wd);
  combine_loads_russia(design_code_, down, up, g, q, s, wu, wd);
  combine_loads_env(design_code_, down, up, g, q, s, wu, wd);
  combine_loads_aisi_csa(design_code_, down, up, g, q, s, wu);
  const double length = panel_length_ / units_per_mm_, h = stud_spacing_ / units_per_mm_;
  const double xa = reach_of(down * length / n, h, top_plate_positive_);
  const double xb = reach_of(up * length / n, h, top_plate_negative_);
  reach = 2.5 * std::max(xa, xb);
}

void zf_draw_stud::place_truss_load_studs(const std::vector<double>& positions) {
  double reach = 0;
  point_load_reach(static_cast<int>(positions.size()), 0, reach);
  const double limit = wall_number(trace_record_, "panel trace", 13, "truss load reach");
  if (limit != 9999 && limit <= reach) reach = limit;
  place_point_load_studs(positions, "T", reach);
}

void zf_draw_stud::place_floor_load_studs(const std::vector<double>& positions) {
  double reach = 0;
  point_load_reach(static_cast<int>(positions.size()), 1, reach);
  const double limit = wall_number(trace_record_, "panel trace", 14, "floor load reach");
  if (limit != 9999 && limit <= reach) reach = limit;
  place_point_load_studs(positions, "F", reach);
}

// Loads within reach of the ordinary studs need nothing more.
void zf_draw_stud::place_point_load_studs(const std::vector<double>& positions, const std::string& kind, double reach) {
  if (reach >= (stud_spacing_ * 0.5) / units_per_mm_) return;
  if (load_field7_ == "0" || load_field7_ == "1") load_studs_single(positions, kind, reach);
  if (load_field7_ == "2" || load_field7_ == "3") load_studs_boxed(positions, kind, reach);
  if (load_field7_ == "4" || load_field7_ == "5") load_studs_pair(positions, kind, reach);
}

void zf_draw_stud::load_studs_single(const std::vector<double>& positions, const std::string& kind, double reach) {
  const double sgn = load_option(3) == "1" ? -1 : 1;
  for (double p : positions)
    if (!stud_clash(p - reach, p) && !opening_covers(p, p)) try_place_stud(stud_text_, kind, p * sgn);
}

void zf_draw_stud::load_studs_boxed(const std::vector<double>& positions, const std::string& kind, double reach) {
  for (double p : positions) {
    if (stud_clash(p - reach, p + reach) || opening_covers(p - reach, p + reach)) continue;
    if (try_place_stud(stud_text_, kind, p) == 0) draw_stud(kind, stud_text_, -(p + stud_width_));
  }
}

void zf_draw_stud::load_studs_pair(const std::vector<double>& positions, const std::string& kind, double reach) {
  for (double p : positions) {
    if (stud_clash(p - reach, p + reach) || opening_covers(p - reach, p + reach)) continue;
    try_place_stud(stud_text_, kind, p);
    draw_stud(kind, stud_text_, -p);
  }
}

// ---- Cripples under trusses over openings ----------------------------------------------------

bool zf_draw_stud::stud_within(double lo, double hi) const {
  for (std::size_t i = 0; i < array_zones_.count(); ++i)
    if (array_zones_.first[i] <= hi && array_zones_.second[i] >= lo) return true;
  return false;
}

// The head carries the truss, but only through the stud between it and the top plate: a cripple
// off the truss leaves the plate to carry it to the next one. It faces away from the nearer stud
// beside it, so no bay beside it is narrower than a flange (no stud stands within one of the
// truss), and the other way where it does not fit so; the common studs then fill the bays either
// side as they would.
void zf_draw_stud::place_cripples_under_trusses(const std::vector<double>& positions) {
  const double w = stud_width_;
  for (double p : positions) {
    if (!opening_covers(p, p) || stud_within(p - w, p + w)) continue;
    double before = -1, after = -1;
    for (std::size_t i = 0; i < array_zones_.count(); ++i) {
      const double s = std::min(array_zones_.first[i], array_zones_.second[i]),
                   e = std::max(array_zones_.first[i], array_zones_.second[i]);
      if (e < p && (before < 0 || p - e < before)) before = p - e;
      if (s > p && (after < 0 || s - p < after)) after = s - p;
    }
    const bool forward_first = after < 0 || (before >= 0 && before <= after);
    for (const bool forward : {forward_first, !forward_first}) {
      if (forward ? !opening_covers(p, p + w) : !opening_covers(p - w, p)) continue;
      if (try_place_stud(stud_text_, "S", forward ? p : -p) == 0) break;
    }
  }
}

// ---- Top plate under trusses between studs ------------------------------------------------------

namespace {

// The section the top plate bends in under a load from above: laid on its web, a lipped channel
// bends about the axis along its web (the calculator's channel on its side).
std::string plate_bending_shape(const std::string& shape) { return shape == "LC" ? "LE" : shape; }

std::string three(double v) { return format_real(v, 2, 3); }

// The plate's largest utilisation (percent) under a moment m (N mm, negative for uplift) with a
// shear v (N) beside it, each of `plates` plates taking its share: bending, shear and the two
// together by the section calculator's compliance check against `capacities`.
double plate_utilisation(const std::string& code, const std::string& capacities, double m, double v, double plates) {
  const std::string mt = format_real(m / plates, 2, 6), vt = format_real(v / plates, 2, 6);
  VdText ratios = VD_TEXT_INIT, governing = VD_TEXT_INIT;
  const double u = VdComplyExact(code.c_str(), capacities.c_str(), "",
                                 (vt + " " + vt + " 0 " + mt + " " + mt + " " + mt + " " + mt + " " + mt).c_str(),
                                 &ratios, &governing);
  VdTextFree(&ratios);
  VdTextFree(&governing);
  return u == VD_FAILED ? std::numeric_limits<double>::infinity() : u;
}

}  // namespace

void zf_draw_stud::check_plate_under_trusses() {
  if (load_type_ != "L") return;
  const std::string label = field(code_record_, 5) + field(code_record_, 6);
  std::vector<plate_load> loads;
  bool failed = false;
  for (const panel_truss_point& point : read_panel_truss_points(panel_, describe_panel(panel_))) {
    plate_load l;
    l.x = mm(point.values[0]);
    // A truss beyond the frame's ends bears on the wall it meets; one over an opening on its head.
    if (l.x < frame_start() || l.x > frame_end() || opening_covers(l.x, l.x)) continue;
    bool on_stud = false;
    for (std::size_t i = 0; i < array_zones_.count(); ++i) {
      const double s = std::min(array_zones_.first[i], array_zones_.second[i]),
                   e = std::max(array_zones_.first[i], array_zones_.second[i]);
      // (A truss the stud update set a stud at stands on its face, to the records' rounding.)
      if (s - mm(0.01) <= l.x && l.x <= e + mm(0.01)) on_stud = true;
      if (e < l.x && (l.left < 0 || e > l.left)) l.left = e;
      if (s > l.x && (l.right < 0 || s < l.right)) l.right = s;
    }
    if (on_stud) continue;
    for (int k = 0; k < 5; ++k) l.loads[k] = point.values[static_cast<std::size_t>(k) + 1];
    std::string truss = point.label;
    if (truss.empty()) truss = "a truss";
    l.at =
        "Panel " + label + ": the top plate under " + truss + " at " + format_real(l.x / units_per_mm_, 2, 0) + " mm";
    if (l.left < 0 || l.right < 0) {
      plate_failures_.push_back(l.at + " has no stud on one side to span to");
      failed = true;
      continue;
    }
    // The family's combinations of the reaction; the wind uplift is a magnitude, which the dead
    // load holds down: with it turned against the dead load the uplift combination is the net
    // hold-down.
    const double g = l.loads[0], q = l.loads[1], wu = l.loads[2], wd = l.loads[3], sn = l.loads[4];
    double hold = 0;
    combine_loads_default(design_code_, l.down, hold, g, q, sn, -wu, wd);
    combine_loads_bs5950(design_code_, l.down, hold, g, q, sn, -wu, wd);
    combine_loads_sasfa(design_code_, l.down, hold, g, q, sn, -wu, wd);
    combine_loads_russia(design_code_, l.down, hold, g, q, sn, -wu, wd);
    combine_loads_env(design_code_, l.down, hold, g, q, sn, -wu, wd);
    combine_loads_aisi_csa(design_code_, l.down, hold, g, q, sn, -wu);
    l.up = -hold;
    loads.push_back(l);
  }
  for (const plate_load& l : loads) {
    const std::size_t before = plate_failures_.size();
    check_plate_span(l, loads);
    failed = failed || plate_failures_.size() > before;
  }
  if (failed)
    set_xdata_text(panel_, panel_records::kPlateFailed, "Top Plate Failed for " + plate_failures_.back());
  else if (has_xdata(panel_, panel_records::kPlateFailed))
    clear_xdata(panel_, panel_records::kPlateFailed);
}

namespace {

// Moment under the load at `at` and the larger end shear of a simple span `l` carrying point loads
// p (N) at a (mm from its start); each load's sign is its sense.
void span_actions(const std::vector<std::pair<double, double>>& loads, double l, double at, double& m, double& v) {
  double start = 0, end = 0;
  for (const auto& [a, p] : loads) start += p * (l - a) / l, end += p * a / l;
  m = start * at;
  for (const auto& [a, p] : loads)
    if (a < at) m -= p * (at - a);
  v = std::max(std::fabs(start), std::fabs(end));
}

}  // namespace

void zf_draw_stud::check_plate_span(const plate_load& load, const std::vector<plate_load>& all) {
  const double g = load.loads[0], q = load.loads[1], wu = load.loads[2], wd = load.loads[3], s = load.loads[4];
  const double a = (load.x - load.left) / units_per_mm_, b = (load.right - load.x) / units_per_mm_, l = a + b;
  // Every truss between the same two studs loads the span: their downward cases together, and
  // their net uplifts together (a truss held down helps none of it).
  std::vector<std::pair<double, double>> downs, ups;
  int others = 0;
  for (const plate_load& o : all) {
    if (o.left != load.left || o.right != load.right) continue;
    others += &o != &load;
    const double at = (o.x - o.left) / units_per_mm_;
    downs.push_back({at, o.down * 1000});
    if (o.up > 0) ups.push_back({at, -o.up * 1000});
  }
  // The plate spans between the faces of the studs either side; a second top plate carries half.
  const std::string flag = field(trace_record_, 7);
  const double plates = !flag.empty() && flag.back() == '1' && flag[0] == '1' ? 2 : 1;
  const std::string shape = plate_bending_shape(field(top_plate_text_, 10));
  const std::string span = format_real(l, 2, 6), member = span + " " + span + " 1 1";
  VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
  std::string code;
  const int status = calculator_design_code(design_code_, code)
                         ? section_code_(code.c_str(), shape.c_str(), field(top_plate_text_, 11).c_str(),
                                         member.c_str(), &properties, &capacities)
                         : VD_NO_MEMBER_CHECK;
  const std::string caps = status == VD_OK && capacities.text ? capacities.text : "";
  VdTextFree(&properties);
  VdTextFree(&capacities);
  double m = 0, v = 0;
  span_actions(downs, l, a, m, v);
  double u = caps.empty() ? std::numeric_limits<double>::infinity() : plate_utilisation(code, caps, m, v, plates);
  // Under a net uplift (Wu beyond the dead load that holds it) the plate bends the other way.
  if (!ups.empty() && !caps.empty()) {
    double m_up = 0, v_up = 0;
    span_actions(ups, l, a, m_up, v_up);
    const double u_up = plate_utilisation(code, caps, m_up, v_up, plates);
    if (u_up > u) u = u_up, m = m_up, v = v_up;
  }
  const bool passes = u <= 100;
  const std::string with = others > 0 ? " (with " + format_real(others, 2, 0) + " more truss in the span)" : "";
  sds_prompt(("\nTop Plate Check for " + load.at + with + ": G Q Wu Wd S " + three(g) + " " + three(q) + " " +
              three(wu) + " " + three(wd) + " " + three(s) + " kN, P* " + three(load.down) + " uplift " +
              three(load.up) + " kN, a " + format_real(a, 2, 1) + " b " + format_real(b, 2, 1) + " mm, plates " +
              format_real(plates, 2, 0) + ", " + shape + ", M* " + three(m / 1e6) + " kNm V* " + three(v / 1000) +
              " kN, " + format_real(u, 2, 1) + " % " + (passes ? "Pass" : "Fails") + "\n")
                 .c_str());
  if (!passes)
    plate_failures_.push_back(load.at + with + ", between studs " + format_real(l, 2, 0) + " mm apart: P* " +
                              three(load.down) + " kN gives M* " + three(m / 1e6) + " kNm and V* " + three(v / 1000) +
                              " kN, " + format_real(u, 2, 0) + " % of the plate");
}
