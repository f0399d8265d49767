// Support line coding.
#include "zt_code_support.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/job_records.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Radians, an angle above a whole turn counting as 0.
double arc_angle(double radians) { return radians > kTurn ? 0.0 : radians; }

}  // namespace

zt_code_support::~zt_code_support() { sds_redraw(nullptr, 1); }

int zt_code_support::chord_count(double sweep, double radius, double text_height) {
  if (!(sweep > 0)) return 0;
  // A drawing without a dimension text height gets the chords of a height of 1.
  const double chord = 2 * (text_height > 0 ? text_height : 1.0);
  return static_cast<int>(std::ceil(sweep * radius / chord));
}

void zt_code_support::arc_to_lines(const sds_name arc, owned_selection& lines) {
  sds_point centre;
  double a0 = 0, a1 = 0, radius = 0;
  get_entity_point(arc, centre, 10);
  get_entity_real(arc, a0, 50);
  get_entity_real(arc, a1, 51);
  get_entity_real(arc, radius, 40);
  a0 = arc_angle(a0);
  a1 = arc_angle(a1);
  double sweep = std::fmod(a1 - a0, kTurn);
  if (sweep < 0) sweep += kTurn;
  const int n = chord_count(sweep, radius, text_height);
  for (int i = 0; i < n; ++i) {
    sds_point from, to;
    sds_polar(centre, a0 + i * sweep / n, radius, from);
    sds_polar(centre, a0 + (i + 1) * sweep / n, radius, to);
    sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, from, 11, to, 0);
    const int made = sds_entmake(line);
    sds_relrb(line);
    sds_name chord;
    if (made == RTNORM && last_entity(chord)) lines.add(chord);
  }
  sds_entdel(arc);
}

// The line of a wall the wall module traced: its centre line, where the wall bears the trusses.
void zt_code_support::wall_line(const sds_name trace, owned_selection& lines) {
  sds_point a = {0, 0, 0}, b = {0, 0, 0};
  get_member_end_points(trace, a, b);
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  sds_name made_line;
  if (made == RTNORM && last_entity(made_line)) lines.add(made_line);
}

void zt_code_support::run(int kind) {
  sheet_options = zelttruss::read_sheet_settings();
  get_sysvar_real("dimtxt", text_height);
  sds_prompt("\nSelect lines to code as support lines...\n");
  owned_selection picked;
  // Escape ends the command, and a selection with no line in it codes nothing: both fail it. A
  // pick on a wall the wall module traced lands on its trace, which stands for the wall's line.
  if (const int status = picked.select(nullptr, "*line*,arc,trace", ""); status != RTNORM) {
    fail_selection(status, "\nNo line was selected to code as a support line...\n");
    return;
  }
  std::vector<std::array<long, 2>> traces;
  for (long i = 0; i < picked.count(); ++i) {
    sds_name ent;
    std::string type;
    if (!picked.at(i, ent) || get_entity_string(ent, type, 0) != RTNORM) continue;
    if (type == "ARC") arc_to_lines(ent, picked);
    if (type == "TRACE") traces.push_back({ent[0], ent[1]});
  }
  for (const std::array<long, 2>& t : traces) {
    const sds_name trace = {t[0], t[1]};
    sds_ssdel(trace, picked.name());
    if (has_xdata(trace, "panel code")) wall_line(trace, picked);
  }
  if (picked.empty()) {
    fail_selection(RTNONE, "\nNo line was selected to code as a support line...\n");
    return;
  }
  sds_name lines = {0, 0};
  explode_polylines_to_lines(picked.name(), lines);
  const int colour = kind == 1 ? 30 : static_cast<int>(text_to_real(get_record_field(sheet_options, 10)));
  sds_name line;
  for (long i = 0; (lines[0] || lines[1]) && sds_ssname(lines, i, line) == RTNORM; ++i) {
    sds_point a, b;
    if (!line_ends(line, a, b)) continue;
    if (!(sds_distance(a, b) > 2)) {
      sds_entdel(line);
      continue;
    }
    set_line_style(line, "Support_line", kind == 1 ? "dashdot" : "Continuous", colour);
    if (kind == 1) set_xdata_text(line, "zt_hang_beam", "1");
    set_xdata_text(line, "support_line", "1");
    set_xdata_text(line, "zt_truss", "Support_Line");
  }
  if (lines[0] || lines[1]) sds_ssfree(lines);
}
