// Roof bracing on the plan.
#include "zt_bracing.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "truss/accessories/plan_drawing.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

namespace {
constexpr double kBraceQuarter = 1.5707963267948966;  // 90 degrees

std::string after_first_field(const std::string& line) {
  const std::string t = trimmed(line);
  const std::size_t blank = t.find_first_of(" \t");
  return blank == std::string::npos ? std::string() : trimmed(t.substr(blank));
}
}  // namespace

zt_bracing::zt_bracing() : text_height_base(dimension_text_height()) {}

void zt_bracing::run_trb() {
  zt_bracing command;
  command.run("TC");
  sds_redraw(nullptr, 1);
}

void zt_bracing::run_tbb() {
  zt_bracing command;
  command.run("BC");
  sds_redraw(nullptr, 1);
}

// A pattern other than "1" is drawn as the double cross, which always asks for the far side.
std::string zt_bracing::setting(int n, const char* name) const {
  return zelttruss::job_setting_field(settings, zelttruss::kTrussSetApp, n, name);
}

bool zt_bracing::single() const {
  return kept_record_of(record, "ROOF_BRACING", "the system's roof bracing").field(1, "pattern") == "1";
}

void zt_bracing::run(const std::string& chord_tag) {
  settings = zelttruss::read_job_truss_settings();
  if (read_bracing_data() == 0) return;
  if (pick_corners() != RTNORM) return;
  offset_other_side();
  if (single()) {
    draw_brace(a, b, chord_tag);
    label_brace(a, b, chord_tag);
  } else {
    draw_brace(a, c, chord_tag);
    label_brace(a, c, chord_tag);
    draw_brace(b, d, chord_tag);
    label_brace(b, d, chord_tag);
  }
  group_selection(drawn);
}

std::string zt_bracing::find_bracing_record(const std::vector<std::string>& lines, const std::string& wind_load) {
  const std::string key = "ROOF_BRACING_" + wind_load;
  std::string fallback;
  bool has_fallback = false;
  for (const std::string& line : lines) {
    const std::string first = zelttruss::record_keyword(line);
    if (first == key && !wind_load.empty()) return after_first_field(line);
    if (first == "ROOF_BRACING_DEFAULT" && !has_fallback) {
      fallback = after_first_field(line);
      has_fallback = true;
    }
  }
  return fallback;
}

int zt_bracing::read_bracing_data() {
  std::vector<std::string> lines;
  // The records as a reader takes them: a bracing record given twice stops the command.
  const std::string system = setting(1, "system"), roof_load = setting(6, "roof load");
  if (zelttruss::read_system_lines(system, lines)) record = find_bracing_record(lines, roof_load);
  if (record.empty()) {
    // Nothing to draw the bracing by: said, naming what was looked for, and the command fails.
    sds_prompt(("Sorry...No Roof Bracing Data Found...\nThe system " + system + " has no ROOF_BRACING_" + roof_load +
                " or ROOF_BRACING_DEFAULT record: no bracing was drawn...\n")
                   .c_str());
    fail_command();
    return 0;
  }
  return 1;
}

int zt_bracing::pick_corners() {
  set_sysvar_integer("osmode", 33);
  int status = sds_getpoint(nullptr, "\nSelect First Corner Point for Roof Bracing...", a);
  if (status == RTNORM) status = sds_getpoint(a, "\nSelect Next Corner Point for Roof Bracing...", b);
  if (status == RTNORM && !single()) status = sds_getpoint(nullptr, "\nSelect Other Side for Roof Bracing...", c);
  set_sysvar_integer("osmode", 0);
  // A corner not given (Return or Escape) draws no bracing: the command fails.
  if (status != RTNORM) fail_command();
  return status;
}

// The far side's distance from the line A-B carries A to D and B to C.
int zt_bracing::offset_other_side() {
  sds_point foot;
  perpendicular_foot(c, a, b, foot);
  const double distance = std::hypot(c[0] - foot[0], c[1] - foot[1]), angle = sds_angle(foot, c);
  sds_polar(a, angle, distance, d);
  sds_polar(b, angle, distance, c);
  return 1;
}

void zt_bracing::draw_brace(const sds_point from, const sds_point to, const std::string& chord_tag) {
  sds_name line;
  if (!draw_brace_line(from, to, drawn, line)) return;
  set_xdata_text(line, "zt_sy", setting(1, "system"));
  set_xdata_text(line, "zt_ty", "brace");
  set_xdata_text(line, "zt_brace", record + " " + chord_tag);
  set_xdata_text(line, "zt_rl", setting(15, "roof line"));
  set_xdata_text(line, "zt_sp", setting(2, "spacing"));
  set_xdata_text(line, "zt_wl", setting(6, "roof load"));
  set_xdata_text(line, "noeave", "1");
  set_xdata_text(
      line, "zt_pi",
      fixed_decimals(
          zelttruss::job_setting_number(settings, zelttruss::kTrussSetApp, 7, "roof pitch", {0, 90000}) / 1000, 3));
  set_xdata_point(line, "zt_p1", from);
  set_xdata_point(line, "zt_p2", to);
}

void zt_bracing::label_brace(const sds_point from, const sds_point to, const std::string& chord_tag) {
  const double h = 0.8 * text_height_base, angle = sds_angle(from, to), r = readable_angle(angle);
  sds_point along, tag, brace;
  sds_polar(from, angle, 5 * h, along);
  sds_polar(along, angle + kBraceQuarter, h, tag);
  draw_brace_text(tag, h, r, chord_tag, drawn);
  sds_polar(tag, angle - kBraceQuarter, 2 * h, brace);
  draw_brace_text(brace, h, r, "Brace", drawn);
}
