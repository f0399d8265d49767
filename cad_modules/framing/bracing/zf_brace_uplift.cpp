#include "zf_brace_uplift.h"

#include <algorithm>
#include <array>
#include <memory>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "framing/engineering/brace_hold_downs.h"
#include "framing/engineering/wall_uplift.h"
#include "framing/settings/panel_records.h"
#include "zf_brace_rack.h"

namespace {

using brace_helpers::copy;
using brace_helpers::set_length;

bool inside(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4, const sds_point p) {
  sds_point q[4], t;
  copy(c1, q[0]), copy(c2, q[1]), copy(c4, q[2]), copy(c3, q[3]), copy(p, t);
  return is_point_inside_quad(q[0], q[1], q[2], q[3], t) == 1;
}

}  // namespace

zf_brace_uplift::zf_brace_uplift() : brace_plan_sheet(kLayer, kTitle) {}

double zf_brace_uplift::opening_uplift(const std::string& load_group, double width, double wall_mass, double height,
                                       const std::string& design_code) {
  const double half = width / 2;
  const double dead_line = brace_helpers::field(load_group, 0);
  const double wind_up_line = brace_helpers::field(load_group, 2);
  const double dead = (dead_line + wall_mass * height * 0.001 + 0.06 * height * 0.001) * half * 0.001;
  const double wind = wind_up_line * half * 0.001;
  return -wall_hold_down_load(design_code, dead, wind);
}

double zf_brace_uplift::brace_end_uplift(double resistance, double h, double l, double net_load, double lifted) {
  if (!(l > 0)) return 0;
  return (resistance * h / l - zf_brace_rack::holding_force(net_load, 0, l, lifted)) / 1000;
}

int zf_brace_uplift::run() {
  if (!start()) {
    finish();
    return -5002;
  }
  for (long i = 0, n = set_length(panels); i < n; ++i) {
    sds_name panel;
    if (sds_ssname(panels, i, panel) != RTNORM) continue;
    // The wall's records, loads and tie-downs as the engineering kept them, read whole: one given
    // twice is refused naming the wall.
    const std::string wall = describe_panel(panel);
    const kept_record code_record = read_kept_record(panel, "panel code", wall, record_need::optional),
                      load_record = read_kept_record(panel, "panel load", wall, record_need::optional);
    if (!code_record.present || !load_record.present || !in_view(panel)) continue;
    const std::string &code = code_record.text, &load = load_record.text;
    const std::string trace = read_kept_record(panel, "panel trace", wall, record_need::optional).text;
    panel_load_group(read_panel_load(panel, wall), panel_records::load::kGroupUpliftValues);
    wall_tie_downs tie_downs;
    tie_downs.places = read_panel_hold_downs(panel, wall);
    tie_downs.trusses = truss_uplifts(read_panel_uplift_points(panel, wall), design_code);
    const std::array<double, 2> ends = read_panel_build_ends(panel, wall);
    const double height = panel_mean_height(code, wall);
    sds_point c1, c2, c3, c4;
    get_entity_corners(panel, c1, c2, c3, c4);
    copy_entity(panel);
    tie_downs.net_load = net_hold_down_load(code, load, height, design_code, wall);
    tie_downs.frame_start = ends[0];
    tie_downs.frame_length = sds_distance(c1, c3) / unit_factor() - ends[0] - ends[1];
    for (double p : tie_downs.places) tie_downs.text += " " + format_real(p, 2, 0);
    draw_braces_of(c1, c2, c3, c4, height, tie_downs,
                   zf_brace_rack::hold_down_reach(trace.empty() ? std::string() : brace_helpers::text(trace, 0),
                                                  brace_helpers::text(load, 2)));
    draw_openings_of(c1, c2, c3, c4, code, load, height, tie_downs);
  }
  draw_legend();
  write_title();
  finish();
  return RTNORM;
}

void zf_brace_uplift::draw_braces_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                                     double height, const wall_tie_downs& wall, double reach) {
  sds_point s1, s3;
  copy(c1, s1), copy(c3, s3);
  for (long i = 0, n = set_length(braces); i < n; ++i) {
    sds_name brace;
    sds_point b1, b2, b3, b4, m1, m2;
    if (sds_ssname(braces, i, brace) != RTNORM) continue;
    const std::string name = describe_entity(brace, "the brace");
    const kept_record bdata = read_kept_record(brace, "panel bdata", name, record_need::optional);
    if (!bdata.present || get_entity_corners(brace, b1, b2, b3, b4) != RTNORM) continue;
    // A brace belongs to the panel its long sides lie in, as on the bracing plan.
    mid_point(b1, b3, m1);
    mid_point(b2, b4, m2);
    if (!inside(c1, c2, c3, c4, m1) && !inside(c1, c2, c3, c4, m2)) continue;
    copy_entity(brace);
    const double resistance = bdata.number(0, "count") * bdata.number(1, "rating");
    const double l = get_member_length(brace) / unit_factor();
    // Signed along the panel, as the racking measures them: an end past the panel's start is not
    // mirrored onto a hold-down inside it.
    sds_point e1, e2;
    get_trace_end_midpoints(brace, e1, e2);
    const double a = position_along(s1, s3, e1) / unit_factor(), b = position_along(s1, s3, e2) / unit_factor();
    sds_point at;
    double degrees = 0;
    label_point(c1, c2, c4, b1, b3, at, degrees);
    // A brace without a hold-down at both ends (as the racking counts them) has no hold-down to
    // carry a force: the plan says so rather than give it one.
    if (!zf_brace_rack::held_down(wall.text, a, b, reach)) {
      label_text(at, degrees, kNoHoldDown);
      continue;
    }
    // As the racking rates it: the hold-down carries its tie-down's uplift, the trusses' included.
    const double lifted =
        zf_brace_rack::end_uplift(wall.places, a, b, wall.frame_start, wall.frame_length, wall.net_load, wall.trusses);
    double value = brace_end_uplift(resistance, height, l, wall.net_load, lifted);
    if (value <= 0) continue;
    if (!decimal_units()) value *= kKipPerKilonewton;
    label(at, degrees, value);
  }
}

void zf_brace_uplift::draw_openings_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                                       const std::string& code, const std::string& load, double height,
                                       const wall_tie_downs& wall) {
  const bool internal = brace_helpers::text(code, 7) == "I";
  const double wall_mass =
      kept_record_of(load, "panel load", "the wall")
          .number(internal ? 12 : 11, internal ? "internal cladding mass" : "external cladding mass");
  const std::vector<double>& positions = wall.places;
  // Each tie-down's force as the stud update checks it: the wall's net uplift from halfway to its
  // neighbours, or the trusses over the length it holds at their places, whichever is larger.
  const std::vector<double> forces =
      frame_tie_down_forces(positions, wall.frame_start, wall.frame_length, -wall.net_load, wall.trusses);
  for (long i = 0, n = set_length(openings); i < n; ++i) {
    sds_name opening;
    std::string record;
    sds_point o1, o2, o3, o4;
    if (sds_ssname(openings, i, opening) != RTNORM) continue;
    // The opening's record read whole, its load group's G and Wu numbers by the rule.
    const kept_record kept =
        read_kept_record(opening, "panel opening", describe_entity(opening, "the opening"), record_need::optional);
    if (!kept.present || get_entity_corners(opening, o1, o2, o3, o4) != RTNORM) continue;
    record = kept.text;
    const kept_record group = kept.group(8, "load group");
    group.number(0, "G");
    group.number(2, "Wu");
    sds_point centre, q[4];
    mid_point(o1, o4, centre);
    copy(c1, q[0]), copy(c2, q[1]), copy(c4, q[2]), copy(c3, q[3]);
    if (is_point_inside_quad(q[0], q[1], q[2], q[3], centre) != 1) continue;
    copy_entity(opening);
    sds_point f1, f3, s1, s3;
    copy(c1, s1), copy(c3, s3);
    perpendicular_foot(o1, s1, s3, f1);
    perpendicular_foot(o3, s1, s3, f3);
    const double a = std::min(sds_distance(c1, f1), sds_distance(c1, f3)) / unit_factor(),
                 b = std::max(sds_distance(c1, f1), sds_distance(c1, f3)) / unit_factor();
    // The tie-downs nearest to the opening's two sides carry it. Without tie-downs, its sides carry
    // its own share, or the trusses standing over it by the same lever rule, whichever is larger.
    double uplift = 0;
    if (positions.empty()) {
      uplift = opening_uplift(brace_helpers::text(record, 8), sds_distance(o1, o3) / unit_factor(), wall_mass, height,
                              design_code);
      for (double side : frame_tie_down_forces({a, b}, a, b - a, 0, wall.trusses))
        uplift = std::max(uplift, side / 1000);
    } else {
      int before = -1, after = -1;
      for (std::size_t k = 0; k < positions.size(); ++k) {
        if (positions[k] <= a && (before < 0 || positions[k] > positions[before])) before = static_cast<int>(k);
        if (positions[k] >= b && (after < 0 || positions[k] < positions[after])) after = static_cast<int>(k);
      }
      for (int k : {before, after})
        if (k >= 0) uplift = std::max(uplift, forces[static_cast<std::size_t>(k)] / 1000);
    }
    if (!decimal_units()) uplift *= kKipPerKilonewton;
    if (uplift <= 0) continue;
    sds_point at;
    double degrees = 0;
    label_point(c1, c2, c4, o1, o3, at, degrees);
    label(at, degrees, uplift);
  }
}

void zf_brace_uplift::draw_legend() const {
  const double h = 1.25 * text_size();
  // One label a brace (its hold-down's force, at the brace's end that lifts), one an opening.
  const std::string lines[] = {"Each brace shows the uplift on its hold-down,", "each opening the larger at its sides.",
                               std::string("A brace without hold-downs at both ends shows \"") + kNoHoldDown + "\".",
                               "All values are measured in " + units + "."};
  sds_point at = {(target_lower_left()[0] + target_upper_right()[0]) / 2, target_upper_right()[1] - 2 * text_size(), 0};
  for (const std::string& line : lines) {
    resbuf_owner list(
        sds_buildlist(RTDXF0, "TEXT", 8, kLayer, 40, h, 11, at, 1, line.c_str(), 62, kLabelColour, 72, 4, 73, 0, 0),
        sds_relrb);
    sds_entmake(list.get());
    at[1] -= 1.666 * h;
  }
}
