#include "zf_rake.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/regeneration/zf_update_noggin.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "selection.h"

namespace pr = panel_records;

namespace {

constexpr const char* kSettingsName = "raked settings";

// A typed angle is kept as typed, so it must be a whole number and nothing else.
bool is_number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && std::isfinite(value);
}

// Field n of the wall's "panel code" record read whole, refused naming the wall and the field.
double code_number(const sds_name panel, const std::string& record, int n, const char* name) {
  return kept_record_of(record, pr::kCode, describe_panel(panel)).number(n, name);
}

}  // namespace

void zf_rake::run_pra() {
  zf_rake rake;
  rake.rake_by_angle_loop();
}

void zf_rake::run_prh() {
  zf_rake rake;
  rake.rake_by_height_loop();
}

// Escape ends the picking: after a panel is raked the command has done its work; before, it fails.
void zf_rake::rake_by_angle_loop() {
  read_rake_settings();
  int rc = RTNORM, raked = 0;
  for (; (rc = pick_by_angle()) == RTNORM; ++raked) rake_by_angle();
  clear_job_status_flags("2");
  if (rc == RTCAN && raked == 0) fail_command();  // the host has said "*Cancel*"
}

void zf_rake::rake_by_height_loop() {
  read_rake_settings();
  int rc = RTNORM, raked = 0;
  for (; (rc = pick_by_height()) == RTNORM; ++raked) rake_by_height();
  clear_job_status_flags("2");
  if (rc == RTCAN && raked == 0) fail_command();
}

void zf_rake::read_rake_settings() {
  settings_ = kDefaultSettings;
  std::string stored;
  if (read_setting(pr::kRegistrySection, kSettingsName, stored)) settings_ = stored;
  // The rise and the angle every panel is raked by, read whole: a stored value that is no number
  // is refused naming the setting, never raked by its leading digits.
  setting_number(0);
  setting_number(1);
}

// A setting's number (0 the rise, 1 the angle) read whole every time it is taken: one that is no
// number is refused naming the setting, never read as 0.
double zf_rake::setting_number(int field) const {
  return number_or_refuse(setting(field), std::string("the rake settings (registry value \"") + kSettingsName + "\")",
                          field == 0 ? "the rise" : "the angle");
}

std::string zf_rake::setting(int field) const { return kept_field(settings_, field); }

void zf_rake::store_settings(const std::string& settings) {
  settings_ = settings;
  write_setting(pr::kRegistrySection, kSettingsName, settings_);
}

int zf_rake::pick(const std::string& prompt) {
  int rc = sds_entsel(prompt.c_str(), panel_, pick_);
  if (rc == RTNORM) sds_redraw(panel_, 3);
  return rc;
}

// A typed text that is not a number is refused and the question asked again, so that neither
// the settings nor a panel's record ever hold it.
int zf_rake::pick_by_angle() {
  get_drawing_unit_factor(factor_);
  for (;;) {
    std::string typed;
    int rc = pick_entity_or_text("\nEnter New Angle or Select Panel to Rake < " + setting(1) + " >...", panel_, pick_,
                                 typed);
    if (rc == RTNORM) sds_redraw(panel_, 3);
    if (rc != RTKWORD) return rc;
    if (!is_number(typed)) {
      sds_prompt(("\nThe Angle Must Be a Number..." + typed + "...\n").c_str());
      continue;
    }
    store_settings(setting(0) + " " + typed);
    return pick("\nSelect Panel to Rake < " + setting(1) + " >...");
  }
}

std::string zf_rake::rise_text() const { return format_real(setting_number(0) * factor_, lunits_, luprec_); }

int zf_rake::pick_by_height() {
  get_drawing_units(factor_, lunits_, luprec_);
  std::string typed;
  int rc = pick_entity_or_text("\nEnter New Height or Select Panel to Rake < " + rise_text() + " >...", panel_, pick_,
                               typed);
  if (rc == RTNORM) sds_redraw(panel_, 3);
  if (rc != RTKWORD) return rc;
  double rise = 0;
  if (sds_distof(typed.c_str(), lunits_, &rise) == RTNORM)
    store_settings(format_real(rise / factor_, 2, 3) + " " + setting(1));
  return pick("\nSelect Panel to Rake < " + rise_text() + " >...");
}

bool zf_rake::read_picked_panel(std::string& record, double& length, bool& near_start) const {
  const kept_record code = read_kept_record(panel_, pr::kCode, describe_panel(panel_), record_need::optional);
  if (!code.present) return false;
  record = code.text;
  length = get_member_length(panel_) / factor_;
  sds_point c1, c2, c3, c4;
  get_entity_corners(panel_, c1, c2, c3, c4);
  near_start = sds_distance(c3, pick_) >= sds_distance(c1, pick_);
  return true;
}

// Both ends are measured from the start height: raking a panel again from its start sets the
// same rise rather than adding another.
void zf_rake::rake_by_angle() {
  std::string record;
  double length = 0;
  bool near_start = true;
  if (!read_picked_panel(record, length, near_start)) return;
  double angle = setting_number(1);
  double start = code_number(panel_, record, pr::code::kStartHeight, "start height");
  double rise = length * std::tan(degrees_to_radians(angle));
  if (near_start) {
    set_record_field(record, format_real(start + rise, 2, 0), pr::code::kEndHeight);
    set_record_field(record, setting(1), pr::code::kRakeAngle);
  } else {
    set_record_field(record, format_real(start + rise, 2, 0), pr::code::kStartHeight);
    set_record_field(record, format_real(-angle, 2, 3), pr::code::kRakeAngle);
  }
  finish_panel(record);
}

void zf_rake::rake_by_height() {
  std::string record;
  double length = 0;
  bool near_start = true;
  if (!read_picked_panel(record, length, near_start)) return;
  double rise = setting_number(0);
  double start = code_number(panel_, record, pr::code::kStartHeight, "start height");
  double angle = radians_to_degrees(std::atan(rise / length));
  set_record_field(record, format_real(start + rise, 2, 0), near_start ? pr::code::kEndHeight : pr::code::kStartHeight);
  set_record_field(record, format_real(near_start ? angle : -angle, 2, 3), pr::code::kRakeAngle);
  finish_panel(record);
}

void zf_rake::finish_panel(const std::string& record) const {
  if (panel_record_is_valid(pr::kCode, record))
    set_xdata_text(panel_, pr::kCode, record);
  else
    sds_alert("Error in Panel Code Data...");
  mark_point(pick_, 2);
  update_raked_noggins();
}

void zf_rake::update_raked_noggins() const {
  const std::string wall = describe_panel(panel_);
  const std::string code = read_kept_record(panel_, pr::kCode, wall).text;
  std::string load = read_kept_record(panel_, pr::kLoad, wall).text;
  std::string system = kept_field(read_kept_record(panel_, pr::kTrace, wall).text, pr::trace::kSystem);
  double height = std::max(code_number(panel_, code, pr::code::kStartHeight, "start height"),
                           code_number(panel_, code, pr::code::kEndHeight, "end height"));
  zf_update_noggin noggins;
  std::string rows =
      noggins.compute_noggins(system, format_real(height, 2, 6), kept_field(load, pr::load::kSupportType));
  set_record_field(load, rows, pr::load::kNoggins);
  if (panel_record_is_valid(pr::kLoad, load))
    set_xdata_text(panel_, pr::kLoad, load);
  else
    sds_alert("Error in Panel Load Data...");
}
