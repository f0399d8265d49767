// The full-roof layout command: the roof block picked and squared, the two end types, the block
// widened by the eave overhang and turned anticlockwise, the settings loaded, the two passes, and
// the eaves and outriggers of the trusses laid; and the prompts the roof-end handlers ask.
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

namespace {

constexpr const char* kTypePrompt = "\nSelect Roof Type...Dutch, Hip, Gable, Saddle, More...";
constexpr const char* kLeftKeywords = "H G GF T S SA D DO A L O M TR AS";
constexpr const char* kRightKeywords = "DR H G T S SA D R B U M AS";
const list_chooser_form kEndTypeList{"zt_options", 150, "Available Options", 1};

struct end_type {
  const char* code;
  const char* name;
};
// In the order "More" lists them.
const end_type kLeftTypes[] = {{"H", "Hip End"},         {"G", "Gable End"},          {"GF", "Gable Frame"},
                               {"T", "Truss End Only"},  {"S", "Girder and Saddles"}, {"SA", "Saddles Only"},
                               {"D", "Dutch End"},       {"A", "Add-On Gable Roof"},  {"L", "Long Hip"},
                               {"O", "Outriggers Only"}, {"DO", "Double Saddles"},    {"TR", "Tapered Ridge"},
                               {"AS", "Attached Saddle"}};
const end_type kRightTypes[] = {{"DR", "Dropped Saddle"}, {"H", "Hip End"},         {"G", "Gable End"},
                                {"R", "Equal Radial"},    {"T", "Truss End Only"},  {"S", "Girder and Saddles"},
                                {"SA", "Saddles Only"},   {"D", "Dutch End"},       {"U", "Unequal Radial End"},
                                {"B", "Boomerang End"},   {"AS", "Attached Saddle"}};

}  // namespace

void zt_full_detail::run() {
  get_drawing_units(units_per_mm, linear_units, linear_decimals);
  job_settings = read_job_truss_settings();
  fill_end_types();
  if (!pick_roof_block() || !square_roof_block() || !ask_end_types()) return;
  clear_job_status_flags("1 2 3 4");
  widen_roof_block();
  load_settings();
  if (sds_distance(roof_corner_a, roof_corner_b) > 25000 * units_per_mm)
    sds_alert(
        "This truss span is over 25m. Whilst the Zelt Series can do\n this span the services of an engineer should be "
        "sort...");
  make_anticlockwise();
  copy_corners();
  run_first_pass();
  run_second_pass();
  finish_layout();
}

void zt_full_detail::fill_end_types() {
  left_end_names.clear();
  left_end_pairs.clear();
  right_end_names.clear();
  right_end_pairs.clear();
  for (const end_type& t : kLeftTypes) {
    left_end_names.push_back(t.name);
    left_end_pairs.insert(left_end_pairs.end(), {t.name, t.code});
  }
  for (const end_type& t : kRightTypes) {
    right_end_names.push_back(t.name);
    right_end_pairs.insert(right_end_pairs.end(), {t.name, t.code});
  }
}

namespace {

// One end type answer: the code typed, or through "More" the code of the name chosen; false for a
// cancel.
bool ask_end_code(const char* keywords, const std::vector<std::string>& names, const std::vector<std::string>& pairs,
                  std::string& code) {
  char answer[512] = "";
  sds_initget(0, keywords);
  const int status = cancel_fails(sds_getkword(kTypePrompt, answer));
  if (status == RTCAN || (status != RTNORM && status != RTNONE)) return false;
  code = status == RTNORM ? answer : "";
  if (code != "M") return true;
  std::string chosen;
  if (choose_from_list(kEndTypeList, names, chosen, "Hip End") == 1 && chosen.size() >= 2) {
    const int at = find_string_in_array(pairs, chosen);
    if (at != 9999 && at % 2 == 0 && at + 1 < static_cast<int>(pairs.size())) code = pairs[at + 1];
  }
  return true;
}

}  // namespace

bool zt_full_detail::ask_end_types() {
  sds_redraw(nullptr, 1);
  mark_point(corner_copy_a, 2);
  if (!ask_end_code(kLeftKeywords, left_end_names, left_end_pairs, left_end_code)) {
    sds_redraw(nullptr, 1);
    return false;
  }
  if (one_of(left_end_code, {"L", "A", "GF", "DO", "TR", "O"})) return true;
  mark_point(corner_copy_b, 3);
  if (!ask_end_code(kRightKeywords, right_end_names, right_end_pairs, right_end_code)) {
    sds_redraw(nullptr, 1);
    return false;
  }
  return true;
}

void zt_full_detail::widen_roof_block() {
  const std::string& left = left_end_code;
  const std::string& right = right_end_code;
  std::optional<int> first, second;
  if (one_of(left, {"H", "D", "L"}))
    first = 1;
  else if (one_of(left, {"S", "SA", "AS"}))
    first = -1;
  else if (one_of(left, {"G", "T", "TR", ""}))
    first = 0;
  if (one_of(right, {"H", "D", "R", "B", "U"}))
    second = 1;
  else if (one_of(right, {"S", "SA", "AS", "DR"}))
    second = -1;
  else if (one_of(right, {"G", "T", "TR", "L"}) || (right.empty() && first))
    second = 0;
  widen_ends(first, second);
}

void zt_full_detail::load_settings() {
  get_sysvar_real("dimtxt", marker_size);
  layout_colour = read_layout_colour();
  system_layout_record = read_job_layout_line();
  end_pitch = entered_pitch = job_number(7) / 1000;
  half_span = sds_distance(roof_corner_a, roof_corner_b) / 2;
  roof_length = sds_distance(roof_corner_a, roof_corner_d);
  system_offset_2 = system_number(2) * units_per_mm;
  system_offset_30 = std::abs(system_number(30)) * units_per_mm;
  hip_pitch = radians_to_degrees(std::atan(tan_deg(end_pitch) * std::cos(std::numbers::pi / 4)));
  ask_pitch_per_end = job_field(18);
  datum_level = job_number(15);
  truss_spacing = job_number(2) * units_per_mm;
}

void zt_full_detail::make_anticlockwise() {
  const double cross = (roof_corner_b[0] - roof_corner_a[0]) * (roof_corner_c[1] - roof_corner_a[1]) -
                       (roof_corner_b[1] - roof_corner_a[1]) * (roof_corner_c[0] - roof_corner_a[0]);
  if (cross >= 0) return;
  sds_point t;
  copy_point(roof_corner_a, t);
  copy_point(roof_corner_b, roof_corner_a);
  copy_point(t, roof_corner_b);
  copy_point(roof_corner_c, t);
  copy_point(roof_corner_d, roof_corner_c);
  copy_point(t, roof_corner_d);
}

// ---- the prompts of the roof-end handlers

double zt_full_detail::ask_end_pitch(const sds_point p, const sds_point q) {
  if (ask_pitch_per_end != "1") {
    entered_pitch = end_pitch;
    return entered_pitch;
  }
  sds_point middle;
  mid_point(p, q, middle);
  mark_point(middle, 2);
  for (;;) {
    const std::string prompt =
        "\n'M' for Measure or Enter Pitch For This End...< " + format_real(entered_pitch, 2, 3) + " >...";
    // A pitch of 0 would put the end's apex at no finite distance.
    sds_initget(SDS_RSG_OTHER | SDS_RSG_NOZERO | SDS_RSG_NONEG, "M");
    double value = 0;
    const int status = cancel_fails(sds_getreal(prompt.c_str(), &value));
    if (status == RTNORM) {
      entered_pitch = value;
      break;
    }
    if (status != RTKWORD) break;
    char text[512] = "";
    sds_getinput(text);
    if (same_text(trimmed(text), "M") && measure_end_pitch() == RTNORM) break;
  }
  return entered_pitch;
}

int zt_full_detail::measure_end_pitch() {
  sds_point r, p, q;
  set_osmode(33);
  int status = cancel_fails(sds_getpoint(nullptr, "\nSelect Reference Point for Pitch Measurement...", r));
  if (status == RTNORM) {
    set_osmode(128);
    status = cancel_fails(sds_getpoint(r, "\nSelect Point for Main Pitch...", p));
    if (status == RTNORM) status = cancel_fails(sds_getpoint(r, "\nSelect Point for End Pitch...", q));
  }
  set_osmode(0);
  if (status != RTNORM) return status;
  // A point for the end pitch on the reference point measures nothing.
  if (sds_distance(r, q) <= 0) return RTERROR;
  entered_pitch = radians_to_degrees(std::atan(sds_distance(r, p) * tan_deg(end_pitch) / sds_distance(r, q)));
  sds_prompt(("\nEnd Pitch Calculated at " + format_real(entered_pitch, 2, 3) + " degrees...").c_str());
  sds_prompt("\n");
  return RTNORM;
}

void zt_full_detail::ask_drop_off() {
  double stored = 600;
  read_setting_real(kSettingsSection, "Zt_dropped", stored);
  double d = stored * units_per_mm;
  const std::string prompt =
      "\nEnter Drop-Off for Dropped Saddle < " + format_real(d, linear_units, linear_decimals) + " >...";
  double answer = 0;
  if (cancel_fails(sds_getreal(prompt.c_str(), &answer)) == RTNORM) {
    d = answer;
    write_setting_real(kSettingsSection, "Zt_dropped", answer / units_per_mm);
  }
  drop_off = d / tan_deg(end_pitch);
  sds_redraw(nullptr, 1);
}
