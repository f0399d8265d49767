#include "zf_integrity.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/reference_views.h"
#include "common/views/view_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"
#include "gui/Dialogs.h"

namespace {

// A field of the entity's record (one only, given twice refused) read whole; a label number not
// yet given ("??" of an imported wall, "X") and a field the record lacks are none.
double field_value(const sds_name ent, const char* app, int field) {
  const kept_record record = read_kept_record(ent, app, describe_panel(ent), record_need::optional);
  const std::string text = record.present && field < record.field_count() ? record.field(field, "") : std::string();
  if (text.empty() || text == "??" || text == "X") return 0;
  return record.number(field, "field " + std::to_string(field));
}

bool strictly_inside(const sds_point p, const sds_point ll, const sds_point ur) {
  return p[0] > ll[0] && p[0] < ur[0] && p[1] > ll[1] && p[1] < ur[1];
}

}  // namespace

void zf_integrity::run_pic() {
  sds_redraw(nullptr, 1);
  zf_integrity check;
  check.run_checks();
}

void zf_integrity::run_checks() {
  read_integrity_settings();
  if (ask_options() && select_panels()) {
    read_system_name();
    read_transport_limit();
    if (flag(0)) check_reference_marks();
    check_flat_and_length();
    check_panels();
    check_across_joins();
    if (flag(9)) check_loads();
    count_engineering_failures();
    show_report();
  }
  panels_.release();
  marks_.release();
  sds_prompt("\nIntegrity Check Complete...\n");
}

void zf_integrity::read_integrity_settings() {
  flags_ = kAllOn;
  std::string stored;
  if (read_setting("Zeltwall", "Panel Integrity", stored)) flags_ = stored;
  get_drawing_unit_factor(unit_factor_);
}

bool zf_integrity::ask_options() {
  char answer[512] = "";
  sds_initget(0, "S");
  int rc = cancel_fails(sds_getkword("\nPress 'S' for Options or Enter for Integrity Check...", answer));
  if (rc == RTCAN) return false;
  if (rc == RTNORM && std::string(answer) == "S") {
    zf_qset::show_page(4);
    read_integrity_settings();
  }
  return true;
}

bool zf_integrity::select_panels() {
  sds_prompt("\nRunnings Integrity Check...Please Wait...\n");
  marks_.select("X", "lwpolyline", "vd_ref_*");
  owned_selection traces;
  traces.select("X", "trace", "*panel*");
  sds_point ll = {0, 0, 0}, ur = {0, 0, 0};
  bool view = find_named_view_at_centre(ll, ur) == RTNORM;
  for (long i = 0; view && i < traces.count(); ++i) {
    sds_name ent;
    sds_point first = {0, 0, 0};
    if (traces.at(i, ent) && get_entity_point(ent, first, 10) == RTNORM && strictly_inside(first, ll, ur))
      panels_.add(ent);
  }
  panel_count_ = static_cast<int>(panels_.count());
  owned_selection probe;
  truss_status_ = probe.select("X", "line", "zt_pi");
  joist_status_ = probe.select("X", "trace", "zf_joist");
  return view && panel_count_ > 0;
}

void zf_integrity::read_system_name() {
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name ent;
    if (panels_.at(i, ent) && has_xdata(ent, "panel trace")) {
      system_name_ = kept_field(command_helpers::kept_text(ent, "panel trace", "the panel"), 0);
      return;
    }
  }
}

// Without the wall system file or its build settings line the limit stays unknown: the
// transport test is then skipped rather than run against nothing. A file cut short or damaged,
// build settings given twice, or a limit that is missing or no length, gives no limit either, and the report says why,
// naming the file and the line: a cut line would have been read as a limit of 0, over which
// every panel is.
void zf_integrity::read_transport_limit() {
  if (system_name_.empty()) return;
  const wall_system_text file = read_lines(system_name_);
  if (!file.opened) return;
  if (!file.sound()) {
    transport_refusal_ = file.refusal();
    return;
  }
  // Given twice, which limit was meant is not known.
  if (!records_once(library_records(file, {"BUILD_SETTING"}), {}, transport_refusal_)) return;
  for (const library_record& record : library_records(file, {"BUILD_SETTING"})) {
    double limit = 0;
    // No panel is longer than 100 m: a larger limit is no limit a file of this kind was given.
    if (record_number(record, 14, limit, transport_refusal_, {0, 100000})) transport_limit_ = limit;
    return;
  }
}

void zf_integrity::add_count(const char* lead, int count, const char* text) {
  if (count > 0) report_ += std::string(lead) + format_integer(count, 2, 0) + text;
}

std::string zf_integrity::view_of_point(const sds_point point) const {
  std::vector<std::string> names;
  fill_view_names(names);
  for (const std::string& name : names) {
    sds_point ll, ur;
    if (get_view_extents(name, ll, ur) == RTNORM && strictly_inside(point, ll, ur)) return name;
  }
  return {};
}

// Views are compared by whole name, so "A" after "AA" (or a mark in "X") is no repeat; a mark
// outside every view is reported on its own line.
void zf_integrity::check_reference_marks() {
  std::vector<std::string> seen;
  int repeats = 0, primaries = 0, outside = 0;
  long n = marks_.count();
  for (long i = 0; i < n; ++i) {
    sds_name mark;
    sds_point at = {0, 0, 0};
    if (!marks_.at(i, mark) || !has_xdata(mark, "vd_ref_*")) continue;
    get_entity_point(mark, at, 10);
    std::string view = view_of_point(at);
    if (has_xdata(mark, "vd_ref_a")) ++primaries;
    if (view.empty())
      ++outside;
    else if (std::find(seen.begin(), seen.end(), view) != seen.end())
      ++repeats;
    else
      seen.push_back(view);
  }
  if (repeats > 0) report_ += "Critical Error...Two reference points found within the one view...\n";
  add_count("Critical Error...", outside, " reference points found outside every view...\n");
  if (primaries == 0 && n > 1) report_ += "Critical Error...No primary reference points in current drawing...\n";
  if (n == 1) report_ += "Critical Error...Only one reference points in current drawing...\n";
  if (n == 0) report_ += "Warning Only...No reference points in current drawing...\n";
}

void zf_integrity::check_flat_and_length() {
  int raised = 0, zero = 0;
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name ent;
    sds_point s = {0, 0, 0}, e = {0, 0, 0};
    if (!panels_.at(i, ent)) continue;
    get_member_end_points(ent, s, e);
    if (s[2] != 0) {
      mark_entity(ent, 1);
      ++raised;
    }
    if (get_member_length(ent) / unit_factor_ < 25.0 || (s[0] == e[0] && s[1] == e[1])) {
      mark_entity(ent, 1);
      ++zero;
    }
  }
  add_count("Critical Error...", raised, " items found with 'Z' coordinate...\n");
  add_count("Critical Error...", zero, " items found of zero length...\n");
}

void zf_integrity::check_panels() {
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name panel;
    sds_point c1, c2, c3, c4;
    if (!panels_.at(i, panel) || !has_xdata(panel, "panel trace")) continue;
    get_entity_corners(panel, c1, c2, c3, c4);
    if (flag(3)) {
      check_end_touching(c3, c1, c2, panel);
      check_end_touching(c1, c3, c4, panel);
    }
    if (flag(4)) check_overlap(c1, c2, c3, c4, panel);
    if (flag(1)) check_coded(panel);
    if (flag(2)) check_labelled(panel);
    if (flag(5)) check_max_length(panel);
    if (flag(6) && transport_limit_) check_transport(panel);
  }
  report_panel_counts();
}

void zf_integrity::check_coded(const sds_name panel) {
  if (has_xdata(panel, "panel code")) return;
  mark_entity(panel, 4);
  ++not_coded_;
}

void zf_integrity::check_labelled(const sds_name panel) {
  if (!has_xdata(panel, "panel code") || field_value(panel, "panel code", 6) >= 1.0) return;
  mark_entity(panel, 2);
  ++not_labelled_;
}

void zf_integrity::check_max_length(const sds_name panel) {
  double length = get_member_length(panel) / unit_factor_ - 0.49;
  if (length == 0 || field_value(panel, "panel trace", 4) >= length) return;
  mark_entity(panel, 6);
  ++over_length_;
}

void zf_integrity::check_transport(const sds_name panel) {
  if (!has_xdata(panel, "panel code")) return;
  double length = get_member_length(panel) / unit_factor_, limit = *transport_limit_;
  if (length == 0) return;
  double first = field_value(panel, "panel code", 1), second = field_value(panel, "panel code", 2);
  bool over = first > limit ? limit < length : second > limit && limit < length;
  if (!over) return;
  mark_entity(panel, 6);
  ++over_transport_;
}

void zf_integrity::report_panel_counts() {
  const char* warning = "Warning Only...";
  add_count(warning, over_length_, " walls found over maximum length...\n");
  if (flag(6) && !transport_limit_ && !transport_refusal_.empty())
    report_ += "Warning Only...Transport limit unknown..." + transport_refusal_ + "...\n";
  else if (flag(6) && !transport_limit_ && !system_name_.empty())
    report_ += "Warning Only...Transport limit unknown...no build settings in the wall system file of " + system_name_ +
               "...\n";
  add_count(warning, over_transport_, " walls found over trucking limits...\n");
  if (overlapping_ > 0)
    report_ += warning + format_integer(overlapping_ / 2, 2, 0) + " walls found overlapping others...\n";
  add_count(warning, not_touching_, " walls found not touching others...\n");
  add_count(warning, not_labelled_, " walls found not labelled...\n");
  add_count(warning, not_coded_, " walls found not coded...\n");
}

void zf_integrity::check_loads() {
  int dead = 0, truss = 0, floor = 0;
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name wall;
    if (!panels_.at(i, wall) || !has_xdata(wall, "panel load")) continue;
    // The load group read whole: a load that is no number is refused naming the wall, never
    // counted as present by its leading digits.
    const kept_record load = read_kept_record(wall, "panel load", describe_panel(wall));
    std::string kind = load.field_count() > 1 ? load.field(1, "support type") : std::string();
    if (kind != "L" && kind != "S") continue;
    const kept_record group = panel_load_group(load, 0);
    const auto value = [&](int n) { return n < group.field_count() ? group.number(n, "value") : 0.0; };
    if (value(3) == 0) {
      mark_entity(wall, 164);
      ++dead;
    }
    if (value(0) > 0 && truss_status_ == RTNORM) {
      mark_entity(wall, 100);
      ++truss;
    }
    if (value(9) > 0 && joist_status_ == RTNORM) {
      mark_entity(wall, 120);
      ++floor;
    }
  }
  add_count("Warning Only...", dead, " walls found with no dead loads...\n");
  add_count("Warning Only...", truss, " walls with manual truss loads...\n");
  add_count("Warning Only...", floor, " walls with manual floor loads...\n");
}

void zf_integrity::count_engineering_failures() {
  int failed = 0;
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name ent;
    sds_point c[4], middle;
    if (!panels_.at(i, ent) || !has_xdata(ent, "panel failed")) continue;
    get_entity_corners(ent, c[0], c[1], c[2], c[3]);
    for (const sds_point& p : c) mark_point(p, 1);
    mid_point(c[0], c[3], middle);
    mark_point(middle, 1);
    ++failed;
  }
  add_count("Warning Only...", failed, " engineering failures found...\n");
}

unsigned zf_integrity::report_icon(const std::string& report) {
  return report.find("Critical") != std::string::npos ? gui::MB_ICONERROR : gui::MB_ICONQUESTION;
}

void zf_integrity::show_report() const {
  if (report_.empty()) {
    sds_prompt("\nIntegrity Check Found No Faults...\n");
    return;
  }
  gui::MessageBox(report_, get_dialog_title(), gui::MB_OK | report_icon(report_));
}
