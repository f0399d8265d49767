#include "truss_cad.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/drawing/sheet_entities.h"
#include "truss/model/truss_geometry.h"
#include "truss/support/support_routines.h"

using truss_sheet::attach;
using truss_sheet::make_circle;
using truss_sheet::make_polyline;
using truss_sheet::make_text;
using truss_sheet::mid;
using truss_sheet::polar_degrees;
using truss_sheet::text_style;

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Field n of a record that must hold more than n fields for the step.
void require_fields(const std::vector<std::string>& fields, std::size_t n, const char* step) {
  if (fields.size() < n) throw record_error(std::string(step) + ": the geometry data has too few fields");
}

// Where the vertical line through p meets the line through e and f (e unchanged when they are
// parallel, as a plumb cut at the end of a vertical member is).
void plumb_end(const sds_point p, sds_point e, const sds_point f) {
  const double dx = f[0] - e[0];
  if (std::abs(dx) < 1e-12) return;
  const double y = e[1] + (p[0] - e[0]) * (f[1] - e[1]) / dx;
  e[0] = p[0];
  e[1] = y;
}

const char* const kMemberApps[] = {"truss bchord", "truss tchord", "truss hchord", "truss rchord", "truss wchord"};

}  // namespace

bool failing_status(const std::string& status) {
  const char c = status.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(status[0])));
  return c == 'F' || c == 'S';
}

// The truss's records as the sheet reads their numbers: whole, refused naming the truss and the
// member or joint, never drawn by their leading digits or as none.
kept_record sheet_member_record(const truss_globals& t, const std::string& record, const char* app, int i) {
  return kept_record_of(record, "member",
                        "truss " + t.truss_label + ", member " + std::to_string(i + 1) + " (" + app + ")");
}

kept_record sheet_joint_record(const truss_globals& t, const std::string& record, int i) {
  return kept_record_of(record, "joint fixing", "truss " + t.truss_label + ", joint " + std::to_string(i + 1));
}

double sheet_web_inset(const truss_globals& t) {
  require_fields(t.geometry_fields, 20, "web inset");
  // The field's first word is the inset ("50 20").
  double inset = 0;
  if (const std::string why =
          number_refusal(t.geometry_fields[19].substr(0, t.geometry_fields[19].find(' ')), inset, kNotNegative);
      !why.empty())
    throw record_error("truss " + t.truss_label + ": the geometry data has a field 19 (web inset, \"" +
                       t.geometry_fields[19] + "\") that" + why);
  return inset;
}

// The fixing's radius; its count is read too where the count is drawn.
double sheet_fixing_radius(const kept_record& joint) {
  const double r = joint.number(7, "radius", kNotNegative);
  if (!(r > 1)) return r;
  joint.number(9, "count", kNotNegative);
  return r;
}

bool fixing_count_shown(std::string record, bool& below) {
  record = trimmed(record);
  if (upper(record.substr(0, 3)) == "BOX") return false;
  // A joint whose count (field 9) is its least (field 5) shows none.
  const double count = kept_record_of(record, "joint fixing", "the joint").number(9, "count", kNotNegative);
  double least = 0;
  if (number_refusal(kept_record_of(record, "joint fixing", "the joint").field(5, "least count"), least).empty() &&
      least == count)
    return false;
  below = !record.empty() && std::toupper(static_cast<unsigned char>(record.back())) == 'B';
  return true;
}

int member_colour_number(const std::string& code) {
  if (code.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    const int numbers[] = {256, 60, 140, 201, 85, 31};
    if (c >= 'A' && c <= 'F') return numbers[c - 'A'];
  }
  // A record that gives no colour ("x", "-", or none) draws in the layer's; any other is a whole
  // number (a colour index, or a number the host reads as one).
  if (code.empty() || code == "x" || code == "X" || code == "-") return 0;
  return static_cast<int>(number_or_refuse(code, "the member's material record", "the colour (field 5)", {-1e6, 1e6}));
}

void truss_cad::set_truss_extents(const truss_globals& t) {
  left_x = t.top_left_end.x;
  bottom_y = std::min({t.bottom_left.y, t.bottom_right.y, t.bottom_apex.y, t.top_left_end.y, t.top_right_end.y});
  const double top = std::max({t.plateau_left.y, t.plateau_right.y, t.top_left_end.y, t.top_right_end.y});
  width = t.top_right_end.x - left_x;
  height = top - bottom_y;
}

void truss_cad::to_sheet(const truss_globals& t, truss_point p, sds_point out) const {
  out[0] = p.x * t.drawing_unit_factor + offset[0];
  out[1] = p.y * t.drawing_unit_factor + offset[1];
  out[2] = 0;
}

bool truss_cad::draw_truss(truss_globals& t, int index) {
  if (t.output_mode == 9) return true;
  // Every number the sheet draws by is read before anything is drawn, so that a refused record
  // leaves no sheet half drawn.
  require_fields(t.geometry_fields, 20, "members");
  sheet_web_inset(t);
  const member_table* all[] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members,
                               &t.rail_members, &t.web_members};
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < all[k]->count(); ++i)
      sheet_member_record(t, all[k]->get_member(i).name1, kMemberApps[k], i).number(1, "section depth", kNotNegative);
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    truss_point p;
    std::string record;
    t.joint_nodes.get_node(i, p, record);
    sheet_fixing_radius(sheet_joint_record(t, record, i));
  }
  cutting.build_cutting_list(t);

  // Appending finds the last sheet of the drawing and starts a new one after it, with a text size
  // and placement of its own.
  if (t.output_mode == 3) {
    reuse_sheet_in_view(t, index);
  } else {
    if (t.output_mode == 4) find_last_sheet(t);
    start_next_sheet(t, index);
  }
  cutting.build_cutting_list(t);
  draw_members(t);
  draw_members_list(t);
  draw_pitch_markers(t);
  draw_truss_label(t);
  draw_fastener_note(t);
  draw_notch_note(t);
  draw_dimensions(t);
  draw_fixings(t);
  // A screw no place holds goes to the shop as drawn: the drafter is told where it stands.
  for (const std::string& screw : t.unplaced_screws)
    sds_printf("\nTruss %s: the %s cannot stand whole in the members it joins clear of their ends...\n",
               t.truss_label.c_str(), screw.c_str());
  draw_parts_list(t);
  draw_end_texts(t);
  draw_holes(t);
  renumber_views();
  cutting.build_cutting_list(t);
  return true;
}

// ---- members

void truss_cad::draw_members(const truss_globals& t) {
  const std::vector<std::string>& geometry = t.geometry_fields;
  require_fields(geometry, 20, "members");
  const double inset = sheet_web_inset(t);
  const member_table* tables[] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members,
                                  &t.rail_members, &t.web_members};
  for (int k = 0; k < 5; ++k) draw_member_kind(t, *tables[k], kMemberApps[k], k == 4 ? inset : 0);
  draw_supports(t);
}

void truss_cad::draw_member_kind(const truss_globals& t, const member_table& members, const char* app, double inset) {
  const double f = t.drawing_unit_factor;
  for (int i = 0; i < members.count(); ++i) {
    const member_table::member m = members.get_member(i);
    std::string record = m.name1;
    sds_point p1, p2, q1, q2;
    to_sheet(t, m.start, p1);
    to_sheet(t, m.end, p2);
    const double w = sheet_member_record(t, record, app, i).number(1, "section depth", kNotNegative) * f,
                 a = sds_angle(p1, p2);
    sds_polar(p1, a + std::numbers::pi / 2, w, q1);
    sds_polar(p2, a + std::numbers::pi / 2, w, q2);
    sds_point q1_far, q2_far;
    std::copy(q2, q2 + 3, q1_far);
    std::copy(q1, q1 + 3, q2_far);
    if (m.flag1 == 1) plumb_end(p1, q1, q1_far);
    if (m.flag2 == 1) plumb_end(p2, q2, q2_far);
    const kept_record member = sheet_member_record(t, record, app, i);
    const int colour = member_colour_number(member.field(5, "colour"));
    sds_name outline;
    if (!make_polyline({p1, q1, q2, p2}, "Truss_member", colour, true, outline)) continue;
    attach(outline, {{app, record}});
    draw_member_text(t, p1, p2, members, i, -1, record);
    if (upper(member.field(17, "doubled")) != "D") continue;
    // The second piece, its corners moved the inset along the member towards the other end.
    const double back = a + std::numbers::pi;
    sds_point s1, s2, r1, r2;
    sds_polar(p1, a, inset * f, s1);
    sds_polar(p2, back, inset * f, s2);
    sds_polar(q1, a, inset * f, r1);
    sds_polar(q2, back, inset * f, r2);
    set_record_field(record, "B", 17);
    sds_name second;
    if (!make_polyline({s1, r1, r2, s2}, "Truss_member", colour, true, second)) continue;
    attach(second, {{app, record}});
    const std::string handle = draw_member_text(t, r1, r2, members, i, 1, record);
    hatch_member(t, second, handle);
  }
}

std::string truss_cad::draw_member_text(const truss_globals& t, const sds_point a, const sds_point b,
                                        const member_table& members, int i, int side, const std::string& record) {
  sds_name outline;
  std::string handle;
  if (sds_entlast(outline) == RTNORM) get_entity_string(outline, handle, 5);
  if (!handle.empty()) sds_regapp(handle.c_str());
  if (members.line_length(i) < 200) return handle;
  const std::string full = kept_record_of(record, "member", "truss " + t.truss_label).field(18, "label");
  const std::size_t dash = full.find('-');
  std::string shown = dash == std::string::npos ? full : full.substr(dash + 1);
  if (side == 1 && !shown.empty()) shown = next_piece_label(shown);
  const double angle = sds_angle(a, b);
  sds_point at, centre;
  mid(a, b, centre);
  sds_polar(centre, angle + side * std::numbers::pi / 2, 0.75 * text_size, at);
  sds_name made;
  if (!make_text(at, shown, {"Truss_text", text_size, 3, 4, 0, std::fmod(readable_angle(angle), 360.0)}, made))
    return handle;
  attach(made, {{"member text", full}});
  if (!handle.empty()) attach(made, {{handle, handle}});
  return handle;
}

void truss_cad::hatch_member(const truss_globals& t, const sds_name outline, const std::string& handle) {
  const std::vector<std::string>& geometry = t.geometry_fields;
  require_fields(geometry, 15, "hatching");
  if (geometry[14].rfind('1', 0) != 0) return;
  sds_name before, hatch;
  sds_entlast(before);
  if (sds_command(RTSTR, "hatch", RTSTR, "sqdots", RTREAL, 25 * t.drawing_unit_factor, RTSHORT, 45, RTENAME, outline,
                  RTSTR, "", 0) != RTNORM)
    return;
  if (sds_entlast(hatch) != RTNORM || (hatch[0] == before[0] && hatch[1] == before[1]) || handle.empty()) return;
  set_xdata_text(hatch, handle, handle);
}

void truss_cad::draw_supports(const truss_globals& t) {
  for (int s = 0; s < t.bearing_members.node_count(); ++s) {
    truss_point at;
    std::string label;
    t.bearing_members.get_node(s, at, label);
    const std::string code = upper(label);
    if (code != "FFR" && code != "RFR") continue;
    sds_point p, v[4];
    to_sheet(t, at, p);
    const double angles[] = {240, 300, 30, 330};
    for (int k = 0; k < 4; ++k) polar_degrees(p, angles[k], 0.8 * text_size, v[k]);
    sds_name made;
    const bool drawn = code == "FFR" ? make_polyline({p, v[0], v[1], p, v[2], v[3]}, "Support_point", 3, true, made)
                                     : make_polyline({p, v[0], v[1]}, "Support_point", 3, true, made);
    if (drawn) attach(made, {{"zt_support", code}});
  }
}

void truss_cad::draw_end_texts(const truss_globals& t) {
  const struct {
    int mark;
    truss_point end;
    double dx;
    int horizontal;
  } ends[] = {{t.no_left_overhang, t.bottom_left, -25, 2}, {t.no_right_overhang, t.bottom_right, 25, 0}};
  for (const auto& e : ends) {
    if (e.mark != 1) continue;
    sds_point at;
    to_sheet(t, {e.end.x + e.dx, e.end.y}, at);
    sds_name made;
    if (make_text(at, "BT", {"Truss_text", text_size, 3, e.horizontal, 1}, made)) attach(made, {{"member text", "BT"}});
  }
}

// ---- dimensions, pitch markers, fixings and holes

void truss_cad::draw_dimensions(const truss_globals& t) {
  const struct {
    const char* before;
    const char* after;
    double height;
    int horizontal;
    double rotation;
    const char* side;
  } kinds[] = {{"", "--", 1.2, 2, 90, "B"},
               {"--", "", 1.1, 0, 90, "T"},
               {"", "--", 1.1, 2, 0, "L"},
               {"--", "", 1.1, 0, 0, "R"},
               {"", "b--", 1.1, 2, 90, nullptr}};
  for (int k = 0; k < 5; ++k) {
    if (k == 4) {
      const std::vector<std::string>& geometry = t.geometry_fields;
      if (geometry.size() < 34 || geometry[33].rfind('1', 0) != 0) continue;
    }
    const member_table& table = t.dimension_tables[static_cast<std::size_t>(k)];
    for (int i = 0; i < table.node_count(); ++i) {
      truss_point p;
      std::string label;
      table.get_node(i, p, label);
      sds_point at;
      to_sheet(t, p, at);
      const std::string d = format_length_text(label, t.lunits, t.luprec);
      sds_name made;
      const auto& s = kinds[k];
      if (!make_text(at, s.before + d + s.after,
                     {"Truss_dimension", s.height * text_size, 61, s.horizontal, 2, s.rotation}, made))
        continue;
      if (s.side) attach(made, {{"Truss dims", s.side}});
    }
  }
}

void truss_cad::draw_pitch_markers(const truss_globals& t) {
  if (t.drawing_unit_factor != 1 || t.truss_type >= 6) return;
  if (t.left_pitch >= 5) draw_left_pitch_marker(t.left_pitch, t);
  if (t.right_pitch >= 5) draw_right_pitch_marker(t.right_pitch, t);
}

namespace {

// The triangle and its four texts: the run, the rise beside its side, the slope beside its edge
// and the pitch below.
void pitch_texts(const sds_point a, const sds_point c, const sds_point rise_a, const sds_point rise_b, double rise_side,
                 const sds_point slope_a, const sds_point slope_b, double slope_side, double slope_rotation, double p,
                 double t) {
  sds_name made;
  const text_style style{"Pitch_marker", t, 61, 4, 0};
  sds_point run_mid, at;
  mid(a, c, run_mid);
  polar_degrees(run_mid, 270, 0.75 * t, at);
  make_text(at, "1000", style, made);
  const double tangent = std::tan(p * kRadiansPerDegree);
  mid(rise_a, rise_b, at);
  polar_degrees(at, rise_side, 0.75 * t, at);
  text_style rise = style;
  rise.rotation = 90;
  make_text(at, format_real(tangent * 1000, 2, 0), rise, made);
  mid(slope_a, slope_b, at);
  polar_degrees(at, slope_side, 0.75 * t, at);
  text_style slope = style;
  slope.rotation = slope_rotation;
  make_text(at, format_real(1000 / std::cos(p * kRadiansPerDegree), 2, 0), slope, made);
  polar_degrees(run_mid, 270, 2.25 * t, at);
  make_text(at, "Pitch = " + format_real(p, 2, 3) + "%%D", style, made);
}

}  // namespace

void truss_cad::draw_left_pitch_marker(double p, const truss_globals& t) {
  const double s = text_size;
  const sds_point a = {t.sheet_x0 + 3 * s, t.sheet_y0 + 7 * s, 0}, c = {a[0] + 15 * s, a[1], 0},
                  d = {c[0], c[1] + 15 * s * std::tan(p * kRadiansPerDegree), 0};
  sds_name made;
  make_polyline({a, c, d}, "Pitch_marker", 3, true, made);
  pitch_texts(a, c, c, d, 0, a, d, p + 90, p, p, s);
}

void truss_cad::draw_right_pitch_marker(double p, const truss_globals& t) {
  const double s = text_size;
  const sds_point a = {t.sheet_x0 + 22 * s, t.sheet_y0 + 7 * s, 0}, c = {a[0] + 15 * s, a[1], 0},
                  d = {a[0], a[1] + 15 * s * std::tan(p * kRadiansPerDegree), 0};
  sds_name made;
  make_polyline({a, c, d}, "Pitch_marker", 3, true, made);
  pitch_texts(a, c, a, d, 180, d, c, 90 - p, -p, p, s);
}

void truss_cad::draw_fixings(const truss_globals& t) {
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    truss_point p;
    std::string record;
    t.joint_nodes.get_node(i, p, record);
    const double r = sheet_fixing_radius(sheet_joint_record(t, record, i));
    if (!(r > 1)) continue;
    sds_point at;
    to_sheet(t, p, at);
    sds_name made;
    if (make_circle(at, r * t.drawing_unit_factor, "Truss_part", made)) attach(made, {{"Truss Fixing", record}});
    draw_fixing_quantity(t, at, record);
  }
}

void truss_cad::draw_fixing_quantity(const truss_globals& t, const sds_point at, std::string record) {
  const double d = 1.5 * t.top_chord_depth * t.drawing_unit_factor;
  bool below = false;
  if (!fixing_count_shown(record, below)) return;
  const double q = kept_record_of(record, "joint fixing", "the joint").number(9, "count", kNotNegative);
  sds_point p;
  polar_degrees(at, below ? 270 : 90, d, p);
  const std::string count = format_real(q, 2, 0);
  sds_name made;
  if (make_text(p, count, {"Truss_text", 0.8 * text_size, 3, 4, 0}, made)) attach(made, {{"fixing qty", count}});
}

void truss_cad::draw_holes(const truss_globals& t) {
  const std::vector<std::string>& geometry = t.geometry_fields;
  require_fields(geometry, 34, "holes");
  if (geometry[33].size() < 2 || geometry[33][1] != '1') return;
  for (int i = 0; i < t.marked_holes.node_count(); ++i) {
    truss_point p;
    std::string label;
    t.marked_holes.get_node(i, p, label);
    sds_point at;
    to_sheet(t, p, at);
    sds_name made;
    if (make_circle(at, 6 * t.drawing_unit_factor, "Truss_part", made)) attach(made, {{"Truss Fixing", label}});
  }
}
