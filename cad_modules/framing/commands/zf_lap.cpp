#include "zf_lap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/zf_warning.h"
#include "framing/settings/panel_records.h"
#include "selection.h"

namespace pr = panel_records;

namespace {

constexpr const char* kLapSetting = "panel lap";
constexpr const char* kLapApp = "panel lap";
constexpr int kStartLapField = 12;
constexpr int kEndLapField = 13;
constexpr double kFenceOverrun = 5;  // mm beyond each end of the beam

// The first entity of the type carrying the application that the points' selection finds.
int first_found(const char* mode, const sds_resbuf* points, const char* type, const char* app, sds_name out) {
  resbuf_owner filter(sds_buildlist(RTDXF0, type, -3, 1001, app, 0), sds_relrb);
  sds_name ss;
  if (sds_ssget(mode, points, nullptr, filter.get(), ss) != RTNORM) return RTERROR;
  int rc = sds_ssname(ss, 0, out);
  sds_ssfree(ss);
  return rc;
}

// Four points around the centre at 0, 90, 180 and 270 degrees.
resbuf_owner diamond(const sds_point centre, double reach) {
  sds_point p[4];
  for (int i = 0; i < 4; ++i) sds_polar(centre, degrees_to_radians(90.0 * i), reach, p[i]);
  return resbuf_owner(sds_buildlist(RTPOINT, p[0], RTPOINT, p[1], RTPOINT, p[2], RTPOINT, p[3], 0), sds_relrb);
}

}  // namespace

void zf_lap::run_plb() {
  zf_lap lap;
  lap.lap_beams();
  sds_redraw(nullptr, 1);
}

// Escape ends the picking: after a beam is lapped the command has done its work; before, it fails.
void zf_lap::lap_beams() {
  read_lap_settings();
  int rc = RTNORM, lapped = 0;
  for (; (rc = pick_beam()) == RTNORM; ++lapped) {
    choose_lap_end();
    toggle_lap();
    if (find_supporting_panel() == RTNORM) check_beam_level();
  }
  clear_job_status_flags("3");
  if (rc == RTCAN && lapped == 0) fail_command();  // the host has said "*Cancel*"
}

void zf_lap::read_lap_settings() {
  get_drawing_units(factor_, lunits_, luprec_);
  get_sysvar_real("DIMTXT", text_height_);
  distance_ = 75;
  read_setting_real(pr::kRegistrySection, kLapSetting, distance_);
}

std::string zf_lap::shown(double millimetres) const { return format_real(millimetres * factor_, lunits_, luprec_); }

// A lap is stored in whole millimetres and counts only when greater than 0, so a distance that
// rounds to nothing would draw a marker for a lap the record does not hold: such a text leaves
// the distance as it was.
void zf_lap::set_lap_distance(const std::string& typed) {
  double distance = 0;
  if (sds_distof(typed.c_str(), lunits_, &distance) == RTNORM && std::round(distance / factor_) >= 1)
    distance_ = distance / factor_;
  write_setting_real(pr::kRegistrySection, kLapSetting, distance_);
}

int zf_lap::pick_beam() {
  sds_point pick;
  std::string typed;
  int rc = pick_entity_or_text(
      "\nSelect Beam to Lap or Remove...or Enter New Distance to Lap...< " + shown(distance_) + " >...", beam_, pick,
      typed);
  if (rc == RTKWORD) {
    set_lap_distance(typed);
    rc = sds_entsel(("\nSelect Beam to Lap or Remove...< " + shown(distance_) + " >...").c_str(), beam_, pick);
  }
  if (rc != RTNORM) return rc;
  std::copy(pick, pick + 3, end_);
  return find_beam_at_pick();
}

int zf_lap::find_beam_at_pick() {
  return first_found("CP", diamond(end_, 0.5 * text_height_).get(), "trace", pr::kBeam, beam_);
}

void zf_lap::choose_lap_end() {
  sds_point a, b;
  get_trace_end_midpoints(beam_, a, b);
  bool at_start = sds_distance(end_, b) > sds_distance(end_, a);
  field_ = at_start ? kStartLapField : kEndLapField;
  std::copy(at_start ? a : b, (at_start ? a : b) + 3, end_);
  std::copy(at_start ? b : a, (at_start ? b : a) + 3, far_);
}

void zf_lap::toggle_lap() {
  const kept_record beam = read_kept_record(beam_, pr::kBeam, describe_entity(beam_, "the beam"));
  std::string record = beam.text;
  // A lap that is no number is refused naming the beam, never toggled by its leading digits; the
  // level the beam is held against the wall by is read whole before anything changes.
  const double lap = beam.number(field_, field_ == kStartLapField ? "start lap" : "end lap");
  beam.number(pr::beam::kTopLevel, "top level");
  if (lap > 0) {
    sds_prompt("\nExisting Lap Found and Removed...\n");
    set_record_field(record, "0", field_);
    erase_lap_marks();
  } else {
    sds_prompt("\nNew Lap Added...\n");
    set_record_field(record, format_real(distance_, 2, 0), field_);
    draw_lap_mark();
  }
  set_xdata_text(beam_, pr::kBeam, record);
}

// A marker is centred on its beam end, so it is found by its centre: a marker circle larger than
// the search square around the end would neither lie inside it nor cross it.
void zf_lap::erase_lap_marks() const {
  owned_selection marks, gone;
  if (marks.select("X", "circle", kLapApp) != RTNORM) return;
  for (long i = 0; i < marks.count(); ++i) {
    sds_name mark;
    sds_point centre;
    if (!marks.at(i, mark) || get_entity_point(mark, centre, 10) != RTNORM) continue;
    centre[2] = end_[2];
    if (sds_distance(centre, end_) <= std::max(text_height_, 1e-6)) gone.add(mark);
  }
  if (!gone.empty()) erase_selection(gone.name());
}

void zf_lap::draw_lap_mark() const {
  sds_point c1, c2, c3, c4;
  get_entity_corners(beam_, c1, c2, c3, c4);
  int colour = 256;
  get_entity_integer(beam_, colour, 62);
  resbuf_owner circle(
      sds_buildlist(RTDXF0, "CIRCLE", 8, "beam", 62, colour, 10, end_, 40, 1.5 * sds_distance(c1, c2), 0), sds_relrb);
  if (sds_entmake(circle.get()) == RTNORM) set_xdata_on_last_entity(kLapApp, "1");
}

int zf_lap::find_supporting_panel() {
  double along = sds_angle(far_, end_), overrun = kFenceOverrun * factor_;
  sds_point from, to;
  sds_polar(end_, along, overrun, from);
  sds_polar(far_, along + std::numbers::pi, overrun, to);
  resbuf_owner fence(sds_buildlist(RTPOINT, from, RTPOINT, to, 0), sds_relrb);
  return first_found("F", fence.get(), "trace", pr::kCode, panel_);
}

void zf_lap::check_beam_level() const {
  const kept_record beam_record = read_kept_record(beam_, pr::kBeam, describe_entity(beam_, "the beam"));
  const kept_record wall_record = read_kept_record(panel_, pr::kCode, describe_panel(panel_));
  std::string beam = beam_record.text;
  double level = beam_record.number(pr::beam::kTopLevel, "top level");
  double height = wall_record.number(pr::code::kStartHeight, "start height");
  double wall_level = wall_record.number(pr::code::kFloorLevel, "floor level");
  double top = wall_level + height;
  if (level == top) return;
  std::string question = "The Wall Height is Set at " + shown(height) + "...\n" + "The Wall Relative Level is Set at " +
                         shown(wall_level) + "...\n" + "The Beam Relative Level is Set at " + shown(level) + "...\n\n" +
                         "Should You Update the Beam RL to " + shown(top) + "...";
  if (ask_warning(question) != 1) return;
  set_record_field(beam, format_real(top, 2, 0), pr::beam::kTopLevel);
  set_xdata_text(beam_, pr::kBeam, beam);
  sds_prompt("\nBeam Relative Level Adjusted...\n");
}
