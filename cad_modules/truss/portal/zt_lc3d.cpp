// The portal-frame building drawing: plan grid, outlines, gridlines, dimensions and the 3D frame.
#include "zt_lc3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/reference_views.h"
#include "host/sds.h"
#include "truss/portal/lch_records.h"
#include "truss/support/support_routines.h"

namespace {

// Field n of a record of the building's system file or settings as it stands, refused naming the
// record when it is cut before it; a record the file has not given (yet) holds none.
std::string lc3d_field(const std::string& record, int n, const std::string& what) {
  if (record_field_count(record) == 0) return {};
  return kept_record_of(record, "portal building record", "the portal building").field(n, what);
}

// The linetypes the building is drawn in, loaded from the host's linetype definitions when the
// drawing lacks them, as a CAD program loads a linetype a drawing is to use: a drawing never names
// a linetype its table does not hold.
void load_building_linetypes() {
  for (const char* name : {"Hidden", "dashdot", "Dot"}) {
    sds_resbuf* found = sds_tblsearch("LTYPE", name, 0);
    if (found) {
      sds_relrb(found);
      continue;
    }
    sds_command(RTSTR, "linetype", RTSTR, "load", RTSTR, name, RTSTR, "", RTSTR, "", 0);
  }
}

using point = zt_lc3d::point;

constexpr const char* kScrew = "Tek #12x20mm";
constexpr const char* kLayerNames[] = {"lchm_column",  "lchm_rafter", "lchm_king",    "lchm_tie",    "lchm_collar",
                                       "lchm_stump",   "lchm_bearer", "lchm_joist",   "lch_outline", "lch_roofline",
                                       "lch_gridline", "lch_dim",     "lchm_mullion", "lch_plate",   "lchm_rsheet"};
constexpr int kMaxPortals = 52;  // the gridline labels "A" to "AZ"

double rad(double degrees) { return degrees * std::numbers::pi / 180; }
point polar(point p, double angle, double distance) {
  return {p.x + distance * std::cos(rad(angle)), p.y + distance * std::sin(rad(angle)), p.z};
}
point along_x(point p, double d) { return {p.x + d, p.y, p.z}; }
point along_y(point p, double d) { return {p.x, p.y + d, p.z}; }
point mid(point a, point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }
double plan_distance(point a, point b) { return std::hypot(b.x - a.x, b.y - a.y); }
double direction(point a, point b) { return std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi; }
// A count of pieces: a whole quotient stays whole, whatever the last bits of the division.
double pieces(double total, double each) { return std::ceil(total / each - 1e-9); }
std::string whole(double value) { return format_real(value, 2, 0); }

void as_array(point p, sds_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

void make(sds_resbuf* list) {
  sds_entmake(list);
  sds_relrb(list);
}

void make_polyline(const std::vector<point>& vertices, const char* layer, int colour, bool closed, double elevation,
                   double thickness, const char* linetype = nullptr) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer, 62, colour, 0);
  sds_resbuf* tail = list;
  auto append = [&](sds_resbuf* more) {
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = more;
  };
  if (linetype) append(sds_buildlist(6, linetype, 0));
  append(sds_buildlist(90, static_cast<int>(vertices.size()), 70, closed ? 1 : 0, 38, elevation, 39, thickness, 0));
  for (const point& v : vertices) {
    sds_point p;
    as_array(v, p);
    append(sds_buildlist(10, p, 40, 0.0, 41, 0.0, 0));
  }
  make(list);
}

void make_line(point a, point b, const char* layer, int colour, const char* linetype) {
  sds_point p, q;
  as_array(a, p);
  as_array(b, q);
  make(sds_buildlist(RTDXF0, "LINE", 8, layer, 62, colour, 6, linetype, 10, p, 11, q, 0));
}

void make_circle(point c, double radius, const char* layer, int colour, double thickness = 0) {
  sds_point p;
  as_array(c, p);
  make(sds_buildlist(RTDXF0, "CIRCLE", 8, layer, 62, colour, 10, p, 40, radius, 39, thickness, 0));
}

void make_text(const char* justification, point at, double height, const char* rotation, const std::string& text,
               const std::string& layer, int colour) {
  sds_point p;
  as_array(at, p);
  sds_command(RTSTR, "text", RTSTR, justification, RTPOINT, p, RTREAL, height, RTSTR, rotation, RTSTR, text.c_str(), 0);
  set_last_entity_properties(layer, "continuous", colour);
}

void tag(const char* app, const std::string& text) { set_xdata_on_last_entity(app, text); }

void tag_part(const char* part, const char* count) {
  tag("lch_part", part);
  tag("lch_screw", kScrew);
  tag("lch_sqty", count);
}

}  // namespace

zt_lc3d::zt_lc3d() : layers_(std::begin(kLayerNames), std::end(kLayerNames)) { get_sysvar_real("dimtxt", text_height); }

zt_lc3d& zt_lc3d::instance() {
  static zt_lc3d one;
  return one;
}

std::string zt_lc3d::read_system_file(const record_file_text& file) {
  portal_record.clear();
  roof_record.clear();
  batten_record.clear();
  ridge_record.clear();
  const std::string cladding = lc3d_field(settings, 2, "cladding");
  // The fields each record must hold, and the range of each number the build reads: the lengths
  // the roof is divided by are at least 1 mm (a smaller one would draw a sheet line or capping
  // piece per fraction of a mm), and no length, spacing or size lies beyond 100 m, the mass of a
  // member beyond 500 kg/m or a count of screws beyond 1000: such a value is no value of a building.
  struct number_rule {
    int field;
    number_range range;
  };
  auto take = [](const library_record& r, int fields, std::initializer_list<number_rule> numbers, std::string& why) {
    double v = 0;
    if (!has_fields(r, fields, why)) return false;
    for (const number_rule& n : numbers)
      if (!record_number(r, n.field, v, why, n.range)) return false;
    return true;
  };
  // Sub-field k of a bracketed or quoted field, with its range, named as the field's own part.
  auto take_part = [](const library_record& r, int field, int k, const char* name, number_range range,
                      std::string& why) {
    const std::string group = lc3d_field(r.text, field, "field " + std::to_string(field));
    const library_record words{r.path, r.line, lc3d_field(r.text, 0, "keyword") + " " + group};
    double v = 0;
    if (record_number(words, k + 1, v, why, range)) return true;
    const std::string word = kept_record_of(words.text, "portal building record", r.path).trailing_field(k + 1);
    why = r.path + ", line " + std::to_string(r.line) + ": the " + name + " of the " +
          lc3d_field(r.text, 0, "keyword") + " record (field " + std::to_string(field) + ", \"" + group + "\") is " +
          (word.empty() ? std::string("missing")
                        : "\"" + word + "\", not a number from " + range_end_text(range.least) + " to " +
                              range_end_text(range.most));
    return false;
  };
  constexpr double kLongest = 100000;
  const number_range piece{1, kLongest}, distance{-kLongest, kLongest}, screws{0, 1000};
  std::string why;
  // A record given twice for the same thing would be taken in its first copy by one step and in
  // its last by another: the settings, their limits and the portal member once, a wind speed,
  // cladding, batten and ridge capping once for each name.
  static const std::pair<const char*, std::vector<int>> kOnce[] = {
      {"LCH_SET", {}},   {"LCH_MIN_MAX", {}}, {"LCH_PORTAL", {}}, {"AVAILABLE_WIND", {1}},
      {"LCH_ROOF", {1}}, {"LCH_BATTEN", {1}}, {"LCH_RIDGE", {1}}};
  for (const auto& [keyword, names] : kOnce)
    if (!records_once(library_records(file, {keyword, true}), names, why)) return why;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const library_record r = library_record_at(file, i);
    // A line may hold the keyword alone; its name is then none.
    const std::string tag0 = lc3d_field(r.text, 0, "keyword"),
                      name = record_field_count(r.text) > 1 ? lc3d_field(r.text, 1, "name") : std::string();
    if (tag0 == "LCH_SET" || tag0 == "LCH_MIN_MAX" || tag0 == "AVAILABLE_WIND") {
      // The settings and their limits a system brings, and its wind speeds: numbers after the
      // settings' system and cladding names, each a number as a whole.
      for (int n = tag0 == "LCH_SET" ? 3 : 1; n < record_field_count(r.text); ++n) {
        double v = 0;
        if (!record_number(r, n, v, why)) return why;
      }
    } else if (tag0 == "LCH_PORTAL") {
      // The mass per metre (for the material report), the longest member in metres, and the
      // section: depth, flange, lip and thickness.
      if (!take(r, 8, {{5, {0.01, 500}}, {6, {0.1, 100}}}, why) || !take_part(r, 7, 0, "depth", {1, 2000}, why) ||
          !take_part(r, 7, 1, "flange width", {1, 1000}, why) || !take_part(r, 7, 2, "lip", {0, 500}, why) ||
          !take_part(r, 7, 4, "thickness", {0.1, 50}, why))
        return why;
      portal_record = r.text;
    } else if (tag0 == "LCH_ROOF" && name == cladding) {
      if (!take(r, 13,
                {{2, piece},
                 {3, distance},
                 {5, distance},
                 {6, distance},
                 {7, distance},
                 {8, piece},
                 {10, screws},
                 {11, screws}},
                why))
        return why;
      roof_record = r.text;
    } else if (tag0 == "LCH_BATTEN" && name == lc3d_field(roof_record, 4, "batten")) {
      if (!take(r, 8, {}, why) || !take_part(r, 7, 1, "batten depth", {0, 1000}, why)) return why;
      batten_record = r.text;
    } else if (tag0 == "LCH_RIDGE" && name == lc3d_field(roof_record, 12, "ridge capping")) {
      if (!take(r, 3, {{2, piece}}, why)) return why;
      ridge_record = r.text;
      return {};
    }
  }
  // The record missing is named: the cladding's, else the ridge capping its cladding names.
  return "the system file " + file.path + " has no " +
         (roof_record.empty() ? "LCH_ROOF record of the cladding \"" + cladding + "\""
                              : "LCH_RIDGE record \"" + lc3d_field(roof_record, 12, "ridge capping") + "\"");
}

void zt_lc3d::read_numbers() {
  // The building's settings read whole: a size, slope or spacing that is no number is refused
  // naming the settings record and the field, never built at its leading digits.
  const kept_record kept = kept_record_of(settings, lch::kSettingsApp, "the portal settings");
  auto number = [&](int n, const char* name) { return kept.number(n, name); };
  length = number(4, "length");
  width = number(5, "width");
  floor_height = number(6, "floor height");
  ceiling_height = number(7, "ceiling height");
  gable_overhang = eave_overhang = number(8, "overhang");
  slope = number(9, "roof slope");
  portal_spacing = number(10, "portal spacing");
  joist_spacing = number(11, "joist spacing");
  bearer_spacing = number(12, "bearer spacing");
  const std::string section = lc3d_field(portal_record, 7, "section");
  // The section (field 7, "89 41 11 1.5 1.2"); an unset size is 0, which the grid refuses.
  const std::string section_where = "the portal record's section (field 7)";
  depth = field_or_unset(section, 0, section_where, "depth");
  flange = field_or_unset(section, 1, section_where, "flange");
  lip = field_or_unset(section, 2, section_where, "lip");
  thickness = field_or_unset(section, 4, section_where, "thickness");
  max_member = field_or_unset(portal_record, 6, "the portal record", "longest member") * 1000;
  bottom_left = {centre.x - length / 2, centre.y - width / 2, 0};
  top_left = {centre.x - length / 2, centre.y + width / 2, 0};
  bottom_right = {centre.x + length / 2, centre.y - width / 2, 0};
  top_right = {centre.x + length / 2, centre.y + width / 2, 0};
}

std::string zt_lc3d::fit_grid() {
  read_numbers();
  auto roof = [&](int n) { return field_or_unset(roof_record, n, "the roof sheet record", "a value"); };
  if (depth <= 0 || flange <= 0 || thickness <= 0) return "the system's member section has no size";
  if (roof(2) <= 0 || roof(8) <= 0 || field_or_unset(ridge_record, 2, "the ridge record", "capping length") <= 0)
    return "the system's sheet cover width, batten spacing or capping length is 0";
  if (portal_spacing <= 0 || joist_spacing <= 0 || bearer_spacing <= 0) return "a member spacing is 0";
  if (slope <= 0 || slope >= 90) return "the roof slope must lie between 0 and 90 degrees";
  const double a = length - 4 * flange, c = width - 2 * depth;
  if (a <= 0 || c <= 0) return "the building is too small for its members";
  const double n = pieces(a, portal_spacing);
  if (n + 1 > kMaxPortals) return "the building would need more than 52 portal frames";
  portal_spacing = a / n;
  portal_count = n + 1;
  bearer_bays = pieces(c, bearer_spacing);
  bearer_spacing = c / bearer_bays;
  joists_per_bay = pieces(portal_spacing, joist_spacing);
  joist_spacing = portal_spacing / joists_per_bay;

  portals = {0};
  for (int i = 0; i <= static_cast<int>(n); ++i) portals.push_back(2 * flange + i * portal_spacing);
  portals.push_back(length);
  bearers = {0};
  for (int j = 0; j <= static_cast<int>(bearer_bays); ++j) bearers.push_back(depth / 2 + flange + j * bearer_spacing);
  bearers.push_back(width);

  splices = {0};
  const double s = std::min(length, max_member);
  if (s >= length) {
    splices.push_back(length);
    return {};
  }
  // Each cut is the last portal within one member length of the previous cut; a bay longer than
  // a member leaves no such portal.
  for (double reach = s;;) {
    double cut = splices.back();
    for (double x : portals)
      if (x <= reach) cut = std::max(cut, x);
    if (cut <= splices.back()) return "a bay is longer than the system's longest member";
    splices.push_back(cut);
    if (cut >= length) return {};
    reach = cut + s;
  }
}

bool zt_lc3d::draw_building(std::string record) {
  settings = std::move(record);
  std::string why;
  const std::string system = lc3d_field(settings, 1, "system");
  const record_file_text file = lch::system_file(system);
  if (!file.sound())
    why = "the system file " + (file.path.empty() ? lch::system_file_path(system) + " cannot be read" : file.refusal());
  else
    why = read_system_file(file);
  if (why.empty())
    why = portal_record.empty() ? "the system file " + file.path + " has no LCH_PORTAL record" : fit_grid();
  if (!why.empty()) {
    sds_printf("\nThe building cannot be drawn: %s...\n", why.c_str());
    return false;
  }
  {
    owned_selection all;
    if (all.select("x", "", "") == RTNORM) erase_selection(all.name());
  }
  load_building_linetypes();
  draw_plan();
  draw_portals();
  draw_end_mullions();
  draw_eave_ties();
  draw_centre_ties();
  if (floor_height > 0) draw_floor();
  draw_roof();
  sds_command(RTSTR, "zoom", RTSTR, "e", 0);
  sds_command(RTSTR, "view", RTSTR, "s", RTSTR, "design", 0);
  return true;
}

void zt_lc3d::draw_plan() {
  const char* outline = kLayerNames[8];
  const char* roofline = kLayerNames[9];
  make_polyline({bottom_left, top_left, top_right, bottom_right}, outline, 70, true, 0, 0);
  const point rbl = along_x(along_y(bottom_left, -eave_overhang), -gable_overhang),
              rtl = along_x(along_y(top_left, eave_overhang), -gable_overhang),
              rtr = along_x(along_y(top_right, eave_overhang), gable_overhang),
              rbr = along_x(along_y(bottom_right, -eave_overhang), gable_overhang);
  make_polyline({rbl, rtl, rtr, rbr}, roofline, 4, true, 0, 0, "Hidden");
  set_xdata_on_last_entity("LCH_Roofline", settings);
  make_line(mid(rbl, rtl), mid(rbr, rtr), roofline, 4, "Hidden");
  draw_gridlines();
  draw_dimensions();
}

void zt_lc3d::draw_gridlines() {
  const double t = text_height;
  const char* grid = kLayerNames[10];
  std::vector<std::string> labels;
  fill_view_names(labels);
  // One gridline: a dash-dot line out from the building and a labelled bubble at its end.
  auto gridline = [&](point from, double angle, const std::string& label, const char* rotation) {
    const point p1 = polar(from, angle, 2 * t + eave_overhang), p2 = polar(p1, angle, 3 * t),
                bubble = polar(p2, angle, 1.25 * t);
    make_line(p1, p2, grid, 30, "dashdot");
    make_circle(bubble, 1.25 * t, grid, 30);
    make_text("m", bubble, 1.25 * t, rotation, label, grid, 2);
  };
  auto spacing = [&](point a, point b, double angle, const char* rotation) {
    make_line(a, b, grid, 30, "dashdot");
    make_text("m", polar(mid(a, b), angle, t), t, rotation, whole(plan_distance(a, b)), grid, 50);
  };
  const std::size_t np = portals.size(), nb = bearers.size();
  for (std::size_t i = 1; i + 1 < np; ++i) gridline(along_x(top_left, portals[i]), 90, labels[i - 1], "0");
  for (std::size_t i = 1; i + 2 < np; ++i)
    spacing(along_y(along_x(top_left, portals[i]), 5 * t + eave_overhang),
            along_y(along_x(top_left, portals[i + 1]), 5 * t + eave_overhang), 90, "0");
  for (std::size_t j = 1; j + 1 < nb; ++j)
    gridline(along_y(top_left, -bearers[j]), 180, format_integer(static_cast<int>(j), 2, 0), "90");
  for (std::size_t j = 1; j + 2 < nb; ++j)
    spacing(along_x(along_y(top_left, -bearers[j]), -(5 * t + eave_overhang)),
            along_x(along_y(top_left, -bearers[j + 1]), -(5 * t + eave_overhang)), 180, "90");
}

void zt_lc3d::draw_dimensions() {
  const double t = text_height;
  auto dimension = [](point a, point b, point line) {
    sds_point p, q, l;
    as_array(a, p);
    as_array(b, q);
    as_array(line, l);
    sds_command(RTSTR, "dim1", RTSTR, "align", RTPOINT, p, RTPOINT, q, RTPOINT, l, RTSTR, "", 0);
    set_last_entity_properties("lch_dim", "continuous", 256);
  };
  dimension(along_x(bottom_right, 5 * t + gable_overhang), along_x(top_right, 5 * t + gable_overhang),
            along_x(bottom_right, 7 * t + gable_overhang));
  dimension(along_y(bottom_left, -(5 * t + eave_overhang)), along_y(bottom_right, -(5 * t + eave_overhang)),
            along_y(bottom_right, -(7 * t + eave_overhang)));
}

// ---------------------------------------------------------------- primitives

void zt_lc3d::draw_member(point p1, point p2, double angle, double member_length, double level, int colour, int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  const double T = thickness, f = direction(p1, p2);
  const point A = polar(polar(p1, angle, T / 2), f, T / 2), B1 = polar(A, angle, flange - T),
              C1 = polar(B1, f, lip - T / 2), D1 = polar(A, f, depth - T), E1 = polar(D1, angle, flange - T),
              F1 = polar(E1, f + 180, lip - T / 2);
  const std::string& name = layers_[static_cast<std::size_t>(layer)];
  make_polyline({C1, B1, A, D1, E1, F1}, name.c_str(), colour, false, level, member_length);
  set_xdata_on_last_entity(name, portal_record);
}

void zt_lc3d::rotate_last(const char* axis, point p, double level, double angle) {
  sds_point at = {p.x, p.y, level};
  sds_command(RTSTR, "rotate3d", RTSTR, "l", RTSTR, "", RTSTR, axis, RT3DPOINT, at, RTREAL, angle, 0);
}

void zt_lc3d::draw_plate(point p1, point p2, double angle, double level, double height) {
  make_polyline({polar(p1, angle, thickness / 2), polar(p2, angle, thickness / 2)}, kLayerNames[13], 70, false, level,
                height);
}

void zt_lc3d::draw_holddown(point p, double a1, double a2) {
  const double D = depth, T = thickness;
  const point Q = polar(polar(p, a1, 2.5), a2, 1.5 * T), R1 = along_y(Q, D - 5), R2 = polar(Q, a2, D - 5);
  make_polyline({R1, Q, R2}, kLayerNames[13], 40, false, T / 2, -(D - 5));
  rotate_last("x", Q, T / 2, 90);
  tag_part("Holddown Bracket", "2");
  make_circle(polar(polar(p, a1, D / 2), a2, D / 2), 7.0, kLayerNames[13], 30, T);
  tag("lch_part", floor_height > 0 ? "M12 x 125mm Coach Bolts" : "M12 x 100mm Dyna Bolts");
  tag("lch_sqty", "1");
}

void zt_lc3d::draw_member_label(point p, double a1, double a2, double member_length, const std::string& label) {
  const double t = text_height;
  const point Q = polar(polar(p, a1, member_length / 2), a2, 0.8 * t + flange);
  const std::string rotation = format_real(readable_angle(rad(a1)), 2, 3);
  make_text("m", Q, 0.8 * t, rotation.c_str(), label + "-" + whole(member_length), "lch_" + label + "text", 50);
}

void zt_lc3d::tag_screws_per_bearer(int per_piece) {
  tag("lch_screw", kScrew);
  tag("lch_sqty", whole(per_piece * (static_cast<double>(bearers.size()) - 2)));
}

void zt_lc3d::tag_screws_per_bay(int per_piece, double piece_length) {
  tag("lch_screw", kScrew);
  tag("lch_sqty", whole(per_piece * pieces(piece_length, portal_spacing)));
}

// A piece of a member along the building: drawn upright, turned to run along +x, screwed at every
// portal it crosses and labelled with its length.
void zt_lc3d::draw_long_member(point p, double angle, double piece, double level, int colour, int layer,
                               const char* label) {
  draw_member(p, along_x(p, 1000), angle, piece, level, colour, layer);
  rotate_last("y", p, level, 90);
  tag_screws_per_bay(4, piece);
  draw_member_label(p, 0, angle, piece, label);
}

// ---------------------------------------------------------------- the frame

void zt_lc3d::draw_portals() {
  const double D = depth, B = flange, T = thickness, H = eave_level(), s = slope, ov = eave_overhang;
  for (std::size_t i = 1; i + 1 < portals.size(); ++i) {
    const point A = along_y(along_x(bottom_left, portals[i]), B), Bt = along_y(along_x(top_left, portals[i]), -B);
    // Columns, each followed by its hold-down.
    for (double side : {1.0, -1.0}) {
      const point p1 = along_x(A, side * T / 2);
      draw_member(p1, along_x(Bt, side * T / 2), side > 0 ? 0 : 180, H, 0, 210, 0);
      draw_holddown(p1, 90, side > 0 ? 0 : 180);
    }
    for (double side : {1.0, -1.0}) {
      const point p1 = along_x(Bt, side * T / 2);
      draw_member(p1, along_x(A, side * T / 2), side > 0 ? 0 : 180, H, 0, 210, 0);
      draw_holddown(along_y(p1, -D), 90, side > 0 ? 180 : 0);
    }
    // The collar across the building at eave level, its web hanging down.
    const point A1 = along_y(A, D), B1 = along_y(Bt, -D);
    for (double side : {1.0, -1.0}) {
      const point p1 = along_x(A1, side * T / 2);
      draw_member(p1, along_x(B1, side * T / 2), side > 0 ? 0 : 180, plan_distance(A1, B1), H, 210, 4);
      rotate_last("x", p1, H, -90);
    }
    // The king post.
    const point K = along_y(mid(A, Bt), -D / 2);
    const double king = plan_distance(A, Bt) / 2 * std::tan(rad(s)) - std::tan(rad(s)) * D / 2;
    for (double side : {1.0, -1.0})
      draw_member(along_x(K, side * T / 2), along_x(Bt, side * T / 2), side > 0 ? 0 : 180, king, H, 80, 2);
    // The rafters, turned up to the slope from each side.
    const point A2 = along_y(A, -(ov + B)), B2 = along_y(Bt, ov + B);
    const double R = ((width + 2 * ov) / 2) / std::cos(rad(s)) - std::tan(rad(s)) * D,
                 G = D / std::cos(rad(s)) + H - std::tan(rad(s)) * (ov + B);
    for (double side : {1.0, -1.0}) {
      const point p1 = along_x(A2, side * T / 2);
      draw_member(p1, along_x(B2, side * T / 2), side > 0 ? 0 : 180, R, G, 210, 1);
      rotate_last("x", p1, G, s - 90);
      draw_member_label(p1, 90, side > 0 ? 180 : 0, R, "R");
    }
    for (double side : {1.0, -1.0}) {
      const point p1 = along_x(B2, side * T / 2);
      draw_member(p1, along_x(A2, side * T / 2), side > 0 ? 0 : 180, R, G, 210, 1);
      rotate_last("x", p1, G, 90 - s);
      draw_member_label(p1, 270, side > 0 ? 180 : 0, R, "R");
    }
    // Knee, apex and king-post foot plates.
    const point knee1 = along_x(A, -T / 2), knee2 = along_x(Bt, -T / 2);
    draw_plate(knee1, along_y(knee1, 2 * D), 0, H - D, 2 * D);
    tag_part("150x150x1.0mm Plate", "12");
    draw_plate(knee2, along_y(knee2, -2 * D), 0, H - D, 2 * D);
    tag_part("150x150x1.0mm Plate", "12");
    const point M = mid(A, Bt), apex1 = along_x(along_y(M, D), -T / 2), apex2 = along_x(along_y(M, -D), -T / 2);
    draw_plate(apex1, apex2, 0, D / std::cos(rad(s)) + plan_distance(Bt, apex1) * std::tan(rad(s)) + H - 2 * D, 2 * D);
    tag_part("150x150x1.0mm Plate", "12");
    draw_plate(along_x(along_y(M, D / 2), -T / 2), along_x(along_y(M, -D / 2), -T / 2), 0, H - D, 2 * D);
    tag_part("150x75x1.0mm Plate", "8");
  }
}

void zt_lc3d::draw_end_mullions() {
  const double D = depth, B = flange, T = thickness, H = eave_level();
  for (std::size_t j = 2; j + 3 <= bearers.size(); ++j) {
    for (const point base : {along_y(along_x(bottom_left, 2 * B), bearers[j] - D / 2),
                             along_y(along_x(bottom_right, -2 * B), bearers[j] - D / 2)}) {
      point minus1, minus2;
      for (double side : {1.0, -1.0}) {
        const point p1 = along_x(base, side * T / 2), p2 = along_y(p1, D);
        draw_member(p1, p2, side > 0 ? 0 : 180, H - D, 0, 80, 12);
        draw_holddown(p1, 90, side > 0 ? 0 : 180);
        minus1 = p1;
        minus2 = p2;
      }
      const point M = mid(minus1, minus2);
      draw_plate(along_y(M, D / 2), along_y(M, -D / 2), 0, H - 2 * D, 2 * D);
      tag_part("150x75x1.0mm Plate", "8");
    }
  }
}

void zt_lc3d::draw_eave_ties() {
  const double level = eave_level() - std::tan(rad(slope)) * flange;
  for (std::size_t k = 0; k + 1 < splices.size(); ++k) {
    const double l = splices[k + 1] - splices[k];
    const struct {
      point p;
      double angle;
    } ties[] = {{along_x(along_y(bottom_left, flange), splices[k]), 270},
                {along_x(along_y(top_left, -flange), splices[k]), 90}};
    for (const auto& tie : ties) draw_long_member(tie.p, tie.angle, l, level, 50, 3, "T");
  }
}

void zt_lc3d::draw_centre_ties() {
  const double level = eave_level() + depth;
  for (std::size_t k = 0; k + 1 < splices.size(); ++k) {
    const double l = splices[k + 1] - splices[k];
    const point p = along_x(along_y(bottom_left, width / 2 - depth / 2), splices[k]);
    const struct {
      point p;
      double angle;
    } ties[] = {{p, 270}, {along_y(p, depth), 90}};
    for (const auto& tie : ties) draw_long_member(tie.p, tie.angle, l, level, 50, 3, "T");
  }
}

// ---------------------------------------------------------------- the floor

void zt_lc3d::draw_floor() {
  draw_portal_joists();
  draw_joists();
  draw_stumps();
  draw_bearers();
}

void zt_lc3d::draw_joist_text(double x, const char* suffix) {
  make_text("mr", along_y(along_x(bottom_left, x), -5 * text_height), text_height, "90", whole(x - 2 * flange) + suffix,
            "lch_jtext", 50);
}

void zt_lc3d::draw_portal_joists() {
  const double T = thickness, B = flange, F = floor_height;
  for (std::size_t i = 1; i + 1 < portals.size(); ++i) {
    draw_joist_text(portals[i], "----");
    const struct { double x, angle; } joists[] = {{portals[i] - (T / 2 + B), 180}, {portals[i] + T / 2 + B, 0}};
    for (const auto& j : joists) {
      const point p1 = along_x(bottom_left, j.x);
      draw_member(p1, along_y(p1, 100), j.angle, width, F, 150, 7);
      rotate_last("x", p1, F, -90);
      tag_screws_per_bearer(4);
    }
  }
}

void zt_lc3d::draw_joists() {
  if (joists_per_bay <= 1) return;
  for (std::size_t i = 1; i + 3 <= portals.size(); ++i) {
    for (int k = 1; k < static_cast<int>(joists_per_bay); ++k) {
      const double x = portals[i] + k * joist_spacing;
      draw_joist_text(x, "-");
      const point p1 = along_x(bottom_left, x);
      for (double angle : {180.0, 0.0}) {
        draw_member(p1, along_y(p1, 100), angle, width, floor_height, 150, 7);
        rotate_last("x", p1, floor_height, -90);
        tag_screws_per_bearer(4);
      }
    }
  }
}

void zt_lc3d::draw_stumps() {
  for (std::size_t i = 2; i + 3 <= portals.size(); ++i)
    for (std::size_t j = 2; j + 3 <= bearers.size(); ++j) {
      const point P = along_y(along_x(bottom_left, portals[i]), bearers[j] - depth / 2);
      for (double angle : {180.0, 0.0}) {
        draw_member(P, along_y(P, 100), angle, floor_height, 0, 80, 5);
        draw_holddown(P, 90, angle);
        tag_screws_per_bearer(8);
      }
    }
}

void zt_lc3d::draw_bearers() {
  const double level = floor_height - depth;
  for (std::size_t j = 1; j + 1 < bearers.size(); ++j)
    for (std::size_t k = 0; k + 1 < splices.size(); ++k) {
      const double l = splices[k + 1] - splices[k];
      const point p = along_x(along_y(bottom_left, bearers[j] - depth / 2), splices[k]);
      const struct {
        point p;
        double angle;
      } pair[] = {{p, 270}, {along_y(p, depth), 90}};
      for (const auto& b : pair) draw_long_member(b.p, b.angle, l, level, 150, 6, "B");
    }
}

// ---------------------------------------------------------------- the roof

void zt_lc3d::draw_roof() {
  count_batten_rows();
  draw_roof_sheets();
  draw_sheet_lines();
  draw_sheet_labels();
  draw_ridge();
}

void zt_lc3d::count_batten_rows() {
  auto roof = [&](int n) { return field_or_unset(roof_record, n, "the roof sheet record", "a value"); };
  const double r = (width / 2 + eave_overhang) / std::cos(rad(slope));
  batten_rows = std::max(2.0, pieces(r - (roof(7) + roof(5) + roof(6)), roof(8)) + 2);
}

void zt_lc3d::draw_roof_sheets() {
  auto roof = [&](int n) { return field_or_unset(roof_record, n, "the roof sheet record", "a value"); };
  const double s = slope, ov = eave_overhang, ovg = gable_overhang, projection = roof(3);
  const double b =
      field_or_unset(lc3d_field(batten_record, 7, "section"), 1, "the batten record's field 7", "batten depth");
  const double G = eave_level() + (depth + b) / std::cos(rad(s)) - (projection + ov) * std::tan(rad(s));
  const double q = (width / 2 + ov + projection) / std::cos(rad(s));
  const struct {
    point left, right;
    double outward, turn;
  } sides[] = {{along_y(bottom_left, -(projection + ov)), along_y(bottom_right, -(projection + ov)), 270, s - 90},
               {along_y(top_left, projection + ov), along_y(top_right, projection + ov), 90, 90 - s}};
  for (const auto& side : sides) {
    const point e1 = along_x(side.left, -ovg), e2 = along_x(side.right, ovg);
    make_polyline({e1, e2, polar(e2, side.outward, 20), polar(e1, side.outward, 20)}, kLayerNames[14], 40, true, G, q);
    tag("lchm_rsheet", roof_record);
    tag("lchm_id", "RS");
    rotate_last("x", e1, G, side.turn);
    const double sheets = pieces(plan_distance(e1, e2), roof(2));
    tag("lchm_qty", whole(sheets));
    tag("lch_screw", lc3d_field(roof_record, 9, "screw"));
    tag("lch_sqty", whole(roof(10) * sheets + (batten_rows - 1) * roof(11) * sheets));
  }
}

void zt_lc3d::draw_sheet_lines() {
  const double cover = field_or_unset(roof_record, 2, "the roof sheet record", "cover width");
  const double n = pieces(length + 2 * gable_overhang, cover);
  for (int k = 1; k < static_cast<int>(n); ++k)
    make_line(along_x(along_y(bottom_left, -eave_overhang), -gable_overhang + k * cover),
              along_x(along_y(top_left, eave_overhang), -gable_overhang + k * cover), "lch_rstext", 4, "Dot");
}

void zt_lc3d::draw_sheet_labels() {
  auto roof = [&](int n) { return field_or_unset(roof_record, n, "the roof sheet record", "a value"); };
  const double sheets = pieces(length + 2 * gable_overhang, roof(2));
  const double sheet = (width / 2 + eave_overhang + roof(3)) / std::cos(rad(slope));
  const std::string text = "-- Roof Sheet " + whole(sheets) + " @ " + whole(sheet) + "mm --";
  const point right = mid(bottom_right, top_right);
  for (const point corner : {bottom_left, top_left})
    make_text("m", mid(right, corner), text_height, "0", text, "lch_rstext", 50);
}

void zt_lc3d::draw_ridge() {
  const double s = slope, ovg = gable_overhang;
  const double b =
      field_or_unset(lc3d_field(batten_record, 7, "section"), 1, "the batten record's field 7", "batten depth");
  const point C0 = along_x(mid(bottom_left, top_left), -ovg), P1 = polar(C0, 90 - s, 200), P0 = along_x(P1, 30),
              P3 = polar(C0, s + 270, 200), P4 = along_x(P3, 30);
  const double level = (depth + b) / std::cos(rad(s)) + std::tan(rad(s)) * width / 2 + 50 + eave_level();
  make_polyline({P0, P1, C0, P3, P4}, "lch_ridge", 22, false, level, length + 2 * ovg);
  rotate_last("y", C0, level, 90);
  const std::string piece = lc3d_field(ridge_record, 2, "capping length");
  const double count = pieces(length + 2 * ovg, field_or_unset(ridge_record, 2, "the ridge record", "capping length"));
  tag("lch_screw", lc3d_field(ridge_record, 1, "screw"));
  tag("lch_sqty", whole(count));
  make_text("m", along_y(mid(bottom_left, top_right), 350), text_height, "0",
            "Ridge " + whole(count) + " @ " + piece + "mm", "lch_rstext", 50);
}
