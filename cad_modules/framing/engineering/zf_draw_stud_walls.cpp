// The panel's ends and the walls that meet it: end studs, junction studs where another wall butts
// into the panel, studs beside a meeting wall, the end clearances and junctions, and the
// "panel build" record that the panel detailing reads.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "draw_stud_helpers.h"
#include "framing/settings/panel_records.h"
#include "zf_draw_stud.h"

namespace {

using draw_stud_helpers::field;

// Fields 5 and 6 of the wall's "panel code" joined. The build record keeps its junction fields
// unquoted, so a wall without a code stands there as "NA", as a panel end with no wall does.
std::string wall_code(const sds_name ent) {
  const std::string code = read_kept_record(ent, "panel code", describe_panel(ent), record_need::optional).text;
  // A meeting wall not coded yet (no record, or one that ends before its label) stands as "NA".
  std::string joined = draw_stud_helpers::trailing_field(code, 5) + draw_stud_helpers::trailing_field(code, 6);
  return joined.find_first_not_of(' ') == std::string::npos ? "NA" : joined;
}

// By value: std::quoted would be the better match for a text that is not const.
std::string quoted(std::string text) { return "\"" + text + "\""; }

}  // namespace

// One stud starting at the frame's start and one ending at its end (at an end cut at an angle,
// where its shorter face ends).
void zf_draw_stud::place_end_studs() {
  try_place_stud_at(stud_text_, "E", stud_start(), false);
  try_place_stud_at(stud_text_, "E", stud_end(), true);
}

// Another wall panel whose centre line, lengthened at both ends by this panel's thickness,
// crosses this panel's centre line.
void zf_draw_stud::find_meeting_walls(std::vector<meeting_wall>& walls) const {
  walls.clear();
  const double thickness = sds_distance(corner1_, corner2_);
  sds_point s;
  sds_polar(line_start_, sds_angle(line_end_, line_start_), 1000, s);
  for (int i = 0; i < count_; ++i) {
    meeting_wall m;
    sds_point p, q, hit, c[4], f1, f2;
    if (!entity_at(i, m.ent) || !has_xdata(m.ent, "panel load") || get_member_end_points(m.ent, p, q) != RTNORM)
      continue;
    if (m.ent[0] == panel_[0] && m.ent[1] == panel_[1]) continue;
    // The walls of a mitred corner end on the mitre: neither crosses the other's frame.
    if (mitred_with(m.ent)) continue;
    sds_point p2, q2;
    sds_polar(p, sds_angle(q, p), thickness, p2);
    sds_polar(q, sds_angle(p, q), thickness, q2);
    if (sds_inters(p2, q2, line_start_, line_end_, 1, hit) != RTNORM) continue;
    if (get_entity_corners(m.ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    if (sds_inters(c[0], c[2], line_start_, line_end_, 0, f1) != RTNORM ||
        sds_inters(c[1], c[3], line_start_, line_end_, 0, f2) != RTNORM)
      continue;
    std::memcpy(m.first_corner, c[0], sizeof(sds_point));
    const double d1 = sds_distance(s, f1) - 1000, d2 = sds_distance(s, f2) - 1000;
    m.near_face = std::min(d1, d2);
    m.far_face = std::max(d1, d2);
    walls.push_back(m);
  }
}

bool zf_draw_stud::mitred_with(const sds_name ent) const {
  const std::size_t self = plan_.index_of(panel_), other = plan_.index_of(ent);
  if (self >= plan_.walls.size() || other >= plan_.walls.size()) return false;
  for (const bool at_start : {true, false}) {
    const wall_ends::end_fit fit = wall_ends::fit_end(plan_.walls, self, at_start, stud_width_, mm(10));
    if (fit.how == wall_ends::meeting::mitred && fit.other == static_cast<int>(other)) return true;
  }
  return false;
}

void zf_draw_stud::place_junction_studs() {
  if (wall_type_number() != 1 || load_option(4) != "3" || junction_text_.empty()) return;
  const double half = member_width(junction_text_) * 0.5;
  std::vector<meeting_wall> walls;
  find_meeting_walls(walls);
  // Beside the end studs, never in their place: a wall butting in at a frame's end has the end
  // stud and the junction stud beside it.
  const double first = frame_start() + stud_width_ + half, last = frame_end() - stud_width_ - half;
  for (const meeting_wall& m : walls) {
    const double c = (m.near_face + m.far_face) * 0.5;
    double x = c < first ? first : c;
    if (last <= std::max(first, c)) x = last;
    draw_junction_stud(face_side(m.first_corner), x);
    add_hold_down(x);
  }
}

// A junction stud stands across the wall with its web on one face and its flanges reaching the
// other, so the butting wall can be fixed to it.
void zf_draw_stud::draw_junction_stud(const std::string& face, double x) {
  const double jw = member_width(junction_text_), d = sds_distance(corner1_, corner2_);
  const std::string kind = face == "NS" ? "N" : "I";
  const double theta = face == "NS" ? sds_angle(corner2_, corner1_) : sds_angle(corner1_, corner2_);
  const double forward = sds_angle(line_start_, line_end_);
  sds_point m, p[6];
  sds_polar(line_start_, theta + std::numbers::pi, d * 0.5, m);
  sds_polar(m, forward, x - jw * 0.5, p[0]);
  sds_polar(p[0], forward, jw, p[3]);
  sds_polar(p[0], theta, d, p[1]);
  sds_polar(p[3], theta, d, p[4]);
  sds_polar(p[1], forward, d * 0.25, p[2]);
  sds_polar(p[4], forward + std::numbers::pi, d * 0.25, p[5]);
  const sds_point outline[6] = {{p[2][0], p[2][1], p[2][2]}, {p[1][0], p[1][1], p[1][2]}, {p[0][0], p[0][1], p[0][2]},
                                {p[3][0], p[3][1], p[3][2]}, {p[4][0], p[4][1], p[4][2]}, {p[5][0], p[5][1], p[5][2]}};
  make_stud_entity(outline, 0, junction_text_, kind);
  array_zones_.add_labelled_ordered("", x - jw * 0.5, x + jw * 0.5);
  stud_zones_.add_labelled_ordered("", x - jw * 0.5, x + jw * 0.5);
}

void zf_draw_stud::place_meeting_wall_studs() {
  if (wall_type_number() != 1 || load_option(4) == "3") return;
  const std::string mode = load_option(4);
  const double t = mm(wall_number(trace_record_, "panel trace", 11, "plaster stud increase"));
  std::vector<meeting_wall> walls;
  find_meeting_walls(walls);
  for (const meeting_wall& m : walls) {
    place_partition_studs(mode, std::max(frame_start(), m.near_face - t), std::min(frame_end(), m.far_face + t));
    record_meeting_wall(m.ent, m.near_face, m.far_face);
  }
}

void zf_draw_stud::place_partition_studs(const std::string& mode, double from, double to) {
  const double w = stud_width_;
  if (mode == "1" || mode == "2") {
    if (!opening_covers(from, from - w)) try_place_stud(stud_text_, "P", mode == "1" ? -from : from - w);
    if (!opening_covers(to, to + w)) try_place_stud(stud_text_, "P", mode == "1" ? to : -(to + w));
  } else if (mode == "0") {
    const double x = (from + to) * 0.5 - w * 0.5;
    if (!opening_covers(x, x)) try_place_stud(stud_text_, "P", x);
  }
}

void zf_draw_stud::record_meeting_wall(const sds_name wall, double a, double b) {
  const std::string code = wall_code(wall);
  const double e = (a + b) * 0.5, m = mm(300);
  if (e < m)
    start_junction_ = code;
  else if (e > panel_length_ - m)
    end_junction_ = code;
  else
    junction_positions_ += format_real(e / units_per_mm_, 2, 0) + " ";
}

// Every wall of the selection in plan with the openings that stand in it, for the end clearances
// of each panel of the run.
void zf_draw_stud::read_plan_walls() {
  std::vector<std::pair<long, long>> entities;
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    if (entity_at(i, ent)) entities.emplace_back(ent[0], ent[1]);
  }
  plan_ = read_wall_plan(entities, units_per_mm_);
  plan_walls_read_ = true;
}

// Where the frame stands in from the wall's ends: set by the wall met at each end (the face of a
// wall it butts into, the outer or inner face at a corner, the end of the piece it abuts), which
// both walls of a corner work out alike so that the two frames neither clash nor gap. The
// system's least end clearance holds at a free end only: at a wall it would open a gap.
void zf_draw_stud::find_end_clearances() {
  const double minimum = build_settings_.empty() ? 0 : mm(require_number(build_settings_record_, 21, kNotNegative));
  if (!plan_walls_read_) read_plan_walls();
  const std::size_t self = plan_.index_of(panel_);
  start_clearance_ = wall_ends::end_clearance(plan_.walls, self, true, stud_width_, mm(10), minimum) / units_per_mm_;
  end_clearance_ = wall_ends::end_clearance(plan_.walls, self, false, stud_width_, mm(10), minimum) / units_per_mm_;
  start_cut_ = wall_ends::fit_end(plan_.walls, self, true, stud_width_, mm(10)).cut() / units_per_mm_;
  end_cut_ = wall_ends::fit_end(plan_.walls, self, false, stud_width_, mm(10)).cut() / units_per_mm_;
}

void zf_draw_stud::find_end_junctions() {
  sds_point ps, pe;
  sds_polar(line_start_, sds_angle(line_end_, line_start_), stud_width_, ps);
  sds_polar(line_end_, sds_angle(line_start_, line_end_), stud_width_, pe);
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    sds_point c[4];
    if (!entity_at(i, ent) || (ent[0] == panel_[0] && ent[1] == panel_[1]) || !has_xdata(ent, "panel code")) continue;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    for (auto [point, junction] : {std::pair{ps, &start_junction_}, std::pair{pe, &end_junction_}}) {
      sds_point q, k[4];
      std::memcpy(q, point, sizeof(sds_point));
      std::memcpy(k, c, sizeof(k));
      if (is_point_inside_quad(k[0], k[1], k[3], k[2], q)) *junction = wall_code(ent);
    }
  }
}

void zf_draw_stud::write_panel_build() {
  std::string record = format_real(start_clearance_, 2, 1) + " " + format_real(end_clearance_, 2, 1);
  for (int n = 2; n <= 5; ++n) record += " " + quoted(field(stud_summary_, n));
  record += " " + start_junction_ + " " + end_junction_ + " " + quoted(junction_positions_) + " " +
            quoted(truss_positions_) + " " + quoted(floor_positions_) + " X EOL";
  if (field(record, 12) == "EOL")
    set_xdata_text(panel_, "panel build", record);
  else
    sds_alert("Error in Panel Build Data...");
}
