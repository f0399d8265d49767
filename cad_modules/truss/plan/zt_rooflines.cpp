// The roof lines command: the outline, the end types, the settings and prompts, the line writer and
// the joins with the lines of earlier roofs.
#include "zt_rooflines.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

namespace {

using zelttruss::kSettingsSection;

constexpr const char* kFirstKeywords = "H D G S V HH HS HV HD SH M A GA HG";
constexpr const char* kSecondKeywords = "H D G S R V B DR HH HS HV HD SH HB M U HU GA HG HR";
constexpr const char* kTypePrompt = "\nSelect Roof Type...Dutch, Hip, Gable, Saddle, More... ";

// The end type lists, in the order shown, with the code each entry stands for ("None" none).
struct end_entry {
  const char* name;
  const char* code;
  bool first, second;
};
const end_entry kEndEntries[] = {
    {"Dutch End", "D", true, true},        {"Hip End", "H", true, true},
    {"Gable End", "G", true, true},        {"Saddle End", "S", true, true},
    {"Half Hip", "HH", true, true},        {"Half Dutch", "HD", true, true},
    {"Half Saddle", "HS", true, true},     {"Mitred Corner", "MC", true, false},
    {"Add-on Gable", "A", true, false},    {"Equal Radial", "R", false, true},
    {"Boomerang", "B", false, true},       {"Dropped Saddle", "DR", false, true},
    {"Half Boomerang", "HB", false, true}, {"None", "", true, true},
    {"Unequal Radial", "U", false, true},  {"Half Unequal Radial", "HU", false, true},
    {"Gambral", "GA", true, true},         {"Half Gambral", "HG", true, true},
    {"Half Radial", "HR", false, true},
};

void copy_line_point(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// The first LINE carrying the application that crosses the search square round the point.
bool line_in_square(const sds_point c, double factor, const char* app, sds_name found) {
  owned_selection near;
  if (select_in_diamond(near, c, 5 * factor, 0, "LINE", app) != RTNORM) return false;
  return near.at(0, found);
}

}  // namespace

void zt_rooflines::run() {
  sheet_options = zelttruss::read_sheet_settings();
  if (pick_outline() != RTNORM) return;
  square_outline();
  if (!pick_end_types()) return;
  load_settings();
  load_roof_linetype();
  orient_hip_roof();
  construct_ends();
}

int zt_rooflines::pick_outline() {
  set_osmode(33);
  int status = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select First Point for Roof Lines...", p1));
  if (status == RTNONE) {
    if (open_truss_settings) open_truss_settings();
    status = cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Roof Lines...", p1));
  }
  if (status == RTNORM) status = cancel_fails(sds_getpoint(p1, "\nSelect Second Point for Roof Lines...", p2));
  if (status == RTNORM) {
    sds_point middle;
    mid_point(p1, p2, middle);
    status = cancel_fails(sds_getpoint(middle, "\nSelect Third Point for Roof Lines...", p3));
  }
  set_osmode(0);
  return status;
}

// The third point only gives the roof's length: the outline is always a rectangle.
void zt_rooflines::square_outline() {
  perpendicular_foot(p3, p1, p2, p4);
  const double length = sds_distance(p3, p4), direction = sds_angle(p4, p3);
  sds_polar(p1, direction, length, p4);
  sds_polar(p2, direction, length, p3);
  mid_point(p1, p2, r1);
  mid_point(p3, p4, r2);
}

bool zt_rooflines::pick_end_types() {
  char answer[512] = "";
  mark_point(r1, 3);
  sds_initget(0, kFirstKeywords);
  int status = cancel_fails(sds_getkword(kTypePrompt, answer));
  if (status != RTNORM && status != RTNONE) return false;
  first_type = status == RTNORM ? answer : "";
  std::string last = first_type;
  if (first_type == "M") choose_end(true);
  if (first_type != "M" && first_type != "A") {
    sds_redraw(nullptr, 1);
    sds_initget(0, kSecondKeywords);
    mark_point(r2, 3);
    answer[0] = 0;
    status = sds_getkword(kTypePrompt, answer);
    if (status != RTNORM && status != RTNONE) return false;
    last = status == RTNORM ? answer : "";
  }
  second_type = last;
  if (second_type == "M") choose_end(false);
  sds_redraw(nullptr, 1);
  return true;
}

int zt_rooflines::choose_end(bool first) {
  std::vector<std::string> names;
  for (const end_entry& e : kEndEntries)
    if (first ? e.first : e.second) names.push_back(e.name);
  std::string chosen;
  if (choose_from_list(names, chosen, "None") != 1) return 0;
  for (const end_entry& e : kEndEntries)
    if (chosen == e.name && *e.code) (first ? first_type : second_type) = e.code;
  return 1;
}

void zt_rooflines::load_settings() {
  lower_saddle = "300";
  dutch_distance = "1800";
  overhang = "200";
  const std::string settings = zelttruss::read_job_truss_settings();
  main_pitch = format_real(
      zelttruss::job_setting_number(settings, zelttruss::kTrussSetApp, 7, "roof pitch", {0, 90000}) / 1000, 2, 3);
  end_pitch = main_pitch;
  dual_pitch = kept_record_of(settings, zelttruss::kTrussSetApp, "the job's settings").field(18, "dual pitch");
  get_drawing_units(factor, lunits, luprec);
  read_setting(kSettingsSection, "Dropped_Saddle", lower_saddle);
  read_setting(kSettingsSection, "Zt_dutch", dutch_distance);
  read_setting(kSettingsSection, "Zt_dgable", overhang);
  const struct {
    std::string* value;
    const char* key;
  } kept[] = {{&lower_saddle, "Dropped_Saddle"}, {&dutch_distance, "Zt_dutch"}, {&overhang, "Zt_dgable"}};
  for (const auto& k : kept)
    *k.value = format_real(
        number_or_refuse(*k.value, std::string("the truss setting \"") + k.key + "\"", "its distance", kNotNegative) *
            factor,
        lunits, luprec);
  if (pitch_of(main_pitch) == 0) main_pitch = end_pitch = "0.000001";
}

void zt_rooflines::load_roof_linetype() {
  const std::string linetype =
      kept_record_of(sheet_options, "sheet options", "the truss settings").field(9, "roof line type");
  sds_resbuf* held = sds_tblsearch("LTYPE", linetype.c_str(), 0);
  if (held) {
    sds_relrb(held);
    return;
  }
  sds_command(RTSTR, "linetype", RTSTR, "load", RTSTR, linetype.c_str(), RTSTR, "icad.lin", RTSTR, "", 0);
  if (lunits == 2)
    set_decimal_units(500);
  else
    set_architectural_units(20);
}

// A hip roof keeps its ridge along the longer side.
void zt_rooflines::orient_hip_roof() {
  if (dual_pitch != "0" || first_type != "H" || second_type != "H") return;
  if (sds_distance(p2, p3) >= sds_distance(p1, p2)) return;
  sds_point old1, old2, old3, old4;
  copy_line_point(p1, old1);
  copy_line_point(p2, old2);
  copy_line_point(p3, old3);
  copy_line_point(p4, old4);
  copy_line_point(old4, p1);
  copy_line_point(old1, p2);
  copy_line_point(old2, p3);
  copy_line_point(old3, p4);
  mid_point(p1, p2, r1);
  mid_point(p3, p4, r2);
}

void zt_rooflines::make_roof_line(const sds_point start, const sds_point end, const std::string& kind) {
  sds_point a = {start[0], start[1], start[2]}, b = {end[0], end[1], end[2]};
  if (!(std::hypot(b[0] - a[0], b[1] - a[1]) > 1e-9)) return;
  const std::string linetype =
      kept_record_of(sheet_options, "sheet options", "the truss settings").field(9, "roof line type");
  const int colour = static_cast<int>(
      kept_record_of(sheet_options, "sheet options", "the truss settings").number(8, "roof line colour", {0, 256}));
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "roof_line", 6, linetype.c_str(), 62, colour, 10, a, 11, b, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  if (made != RTNORM) return;
  set_xdata_on_last_entity("roof_line", "1");
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity(kind, "1");
}

void zt_rooflines::join_hip_at_corner(const sds_point corner, sds_point out, const sds_point apex) {
  copy_line_point(corner, out);
  sds_name hip;
  if (!line_in_square(corner, factor, "hip", hip)) return;
  set_entity_point(hip, apex, 10);
  copy_line_point(apex, out);
}

void zt_rooflines::take_saddle_at_corner(const sds_point corner, sds_point out) {
  copy_line_point(corner, out);
  sds_name saddle;
  if (!line_in_square(corner, factor, "saddle", saddle)) return;
  get_entity_point(saddle, out, 11);
  sds_entdel(saddle);
}

void zt_rooflines::snap_hip_start(const sds_point x) {
  sds_name hip;
  if (line_in_square(x, factor, "hip", hip)) set_entity_point(hip, x, 10);
}

bool zt_rooflines::hip_or_valley_near(const sds_point x) {
  sds_name found;
  return line_in_square(x, factor, "hip,valley", found);
}

void zt_rooflines::valley_or_split_hip(const sds_point a, const sds_point b) {
  sds_point middle, s, e;
  mid_point(a, b, middle);
  sds_name hip;
  if (line_in_square(middle, factor, "hip", hip) && get_member_end_points(hip, s, e) == RTNORM) {
    make_roof_line(a, s, "HIP");
    make_roof_line(e, b, "HIP");
    sds_entdel(hip);
  } else {
    make_roof_line(a, b, "VALLEY");
  }
}

// A pitch of 0 (or one that rounds to it) would make the plan ratio infinite: the host refuses it
// and the shown pitch stays.
bool zt_rooflines::pitch_prompt(const std::string& prompt, std::string& pitch) {
  sds_real value = 0;
  sds_initget(SDS_RSG_NOZERO | SDS_RSG_NONEG, nullptr);
  if (sds_getreal(prompt.c_str(), &value) != RTNORM) return false;
  const std::string text = format_real(value, 2, 3);
  // A pitch too small to show as one is none.
  double shown = 0;
  if (!number_refusal(text, shown).empty() || !(shown > 0)) return false;
  pitch = text;
  return true;
}

bool zt_rooflines::distance_prompt(const sds_point base, const std::string& prompt, std::string& value) {
  sds_real d = 0;
  sds_point from = {base[0], base[1], base[2]};
  if (sds_getdist(from, prompt.c_str(), &d) != RTNORM) return false;
  value = format_real(d, lunits, luprec);
  return true;
}

void zt_rooflines::ask_main_and_addon_pitch() {
  if (dual_pitch != "1") return;
  pitch_prompt("\nWhat is Main Roof Pitch...< " + main_pitch + " >...", main_pitch);
  mark_point(r1, 2);
  pitch_prompt("\nWhat is Add-on Roof Pitch...< " + end_pitch + " >...", end_pitch);
}

void zt_rooflines::ask_end_pitch(const sds_point a, const sds_point b) {
  if (dual_pitch == "1") {
    mark_mid_point(a, b, 2);
    pitch_prompt("\nEnter Pitch For This End...< " + end_pitch + " >   ", end_pitch);
  }
  sds_redraw(nullptr, 1);
}

void zt_rooflines::ask_overhang(const sds_point marker) {
  mark_point(marker, 2);
  if (distance_prompt(marker, "\nWhat is Overhang Distance < " + overhang + " >...", overhang))
    write_setting_real(kSettingsSection, "Zt_dgable", distance_of(overhang) / factor);
}

void zt_rooflines::ask_dutch_setback(sds_point ridge_point, int end) {
  mark_point(ridge_point, 2);
  if (distance_prompt(ridge_point, "\nEnter Distance for Dutch Setback...< " + dutch_distance + " >...",
                      dutch_distance))
    write_setting_real(kSettingsSection, "Zt_dutch", distance_of(dutch_distance) / factor);
  sds_polar(ridge_point, inward_angle(end), distance_of(dutch_distance), ridge_point);
  ask_overhang(ridge_point);
  sds_polar(ridge_point, inward_angle(end) + std::numbers::pi, distance_of(overhang), ridge_point);
  sds_redraw(nullptr, 1);
}

void zt_rooflines::ask_gable_half_width(const sds_point apex, const sds_point a, const sds_point b,
                                        const sds_point side) {
  const double q = width() / 4;
  sds_point x, y, z;
  move_along(a, a, b, q, x);
  move_along(b, b, a, q, y);
  move_along(apex, b, side, q, z);
  mark_point(apex, 2);
  sds_grdraw(x, y, 2, 1);
  sds_grdraw(x, z, 2, 0);
  sds_grdraw(y, z, 2, 0);
  ask_gable_width(apex);
}

void zt_rooflines::ask_half_gable_width(const sds_point a, const sds_point b, const sds_point side) {
  const double h = width() / 2;
  sds_point x, y;
  move_along(a, a, b, h, x);
  move_along(a, b, side, h, y);
  mark_mid_point(a, x, 2);
  sds_grdraw(a, x, 2, 1);
  sds_grdraw(a, y, 2, 0);
  sds_grdraw(x, y, 2, 0);
  ask_gable_width(a);
}

void zt_rooflines::ask_gable_width(const sds_point base) {
  set_osmode(33);
  if (distance_prompt(base, "\nWhat is Gable Half Width < " + dutch_distance + " >...", dutch_distance))
    write_setting_real(kSettingsSection, "Zt_dutch", distance_of(dutch_distance) / factor);
  set_osmode(0);
}

void zt_rooflines::ask_pitch_of_end(int end) {
  if (end == 1)
    ask_end_pitch(p1, p2);
  else
    ask_end_pitch(p3, p4);
}

// Cancel keeps the values shown, and the dropped saddle is still drawn.
void zt_rooflines::dropped_saddle_dialog() {
  if (show_dropped_saddle) show_dropped_saddle(lower_saddle, main_pitch);
  write_setting(kSettingsSection, "Dropped_Saddle", format_real(distance_of(lower_saddle) / factor, 2, 0));
  if (pitch_of(main_pitch) == 0) main_pitch = end_pitch = "0.000001";
}

double zt_rooflines::pitch_of(const std::string& pitch) {
  return number_or_refuse(pitch, "the roof lines", "the pitch", {0, 90});
}

double zt_rooflines::distance_of(const std::string& text) const {
  sds_real d = 0;
  if (sds_distof(text.c_str(), lunits, &d) != RTNORM) return 0;
  return d;
}

double zt_rooflines::plan_ratio() const {
  const double main = std::tan(degrees_to_radians(pitch_of(main_pitch)));
  const double end = std::tan(degrees_to_radians(pitch_of(end_pitch)));
  return main == end ? 1.0 : main / end;
}

double zt_rooflines::inward_angle(int end) const { return end == 1 ? sds_angle(p2, p3) : sds_angle(p3, p2); }

double zt_rooflines::width() const { return sds_distance(p1, p2); }
