#include "zf_stud_array.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/views/view_helpers.h"
#include "framing/regeneration/zf_update_mat.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"
#include "placement_helpers.h"

namespace pr = panel_records;

namespace {

using layout_helpers::kPi;

constexpr int kMaterialField = 0, kStartField = 1, kArraySpacingField = 2, kArrangementField = 3, kInsertTypeField = 5,
              kArrayEolField = 6;
constexpr int kStudArraySettingsPage = 6;
constexpr const char* kOpeningLayer = "opening_window";
constexpr const char* kOldStudApp = "panel stud";
constexpr const char* kOpeningApp = "panel opening";

}  // namespace

void zf_stud_array::run_psa() {
  zf_stud_array array;
  array.insert_studs();
  sds_redraw(nullptr, 1);
}

zf_stud_array::zf_stud_array() { get_sysvar_real("DIMTXT", text_height_); }

std::string zf_stud_array::field(int n) const { return kept_field(record_, n); }

// A number of the settings record read whole every time it is taken: one that is no number is
// refused naming the record and the field, never read as 0.
double zf_stud_array::setting_number(int n) const {
  return kept_record_of(record_, kArrayApp, kLayerZeroEntity).number(n, n == kStartField ? "start offset" : "spacing");
}

double zf_stud_array::spacing() const { return setting_number(kArraySpacingField) * factor_; }

void zf_stud_array::insert_studs() {
  sds_regapp(kArrayApp);
  int opening_flags = 0;
  bool have_opening_layer = get_layer_flags(kOpeningLayer, opening_flags);
  if (have_opening_layer) set_layer_flags(kOpeningLayer, 0);
  set_layer_flags(kStudLayer, 0);
  set_layer_flags("Panel_stud", 0);
  if (!read_settings()) {
    zf_qset::show_page(kStudArraySettingsPage);
    read_settings();
  }
  get_drawing_units(factor_, lunits_, luprec_);
  if (field(kArrayEolField) == "EOL") run_insert_type();
  if (have_opening_layer) set_layer_flags(kOpeningLayer, opening_flags);
  clear_job_status_flags("3");
}

bool zf_stud_array::read_settings() {
  record_.clear();
  // One record, its start offset and spacing read whole: "6OO" is refused naming the record and
  // the field, never laid out at 6 mm.
  const kept_record kept = read_layer_zero_record(kArrayApp);
  if (!kept.present) return false;
  record_ = kept.text;
  if (field(kArrayEolField) != "EOL") return false;
  setting_number(kStartField);
  setting_number(kArraySpacingField);
  return true;
}

// Return at the first prompt of an insert type opens the settings once; the insert type the
// settings then name runs in its place.
void zf_stud_array::run_insert_type() {
  const std::string type = field(kInsertTypeField);
  int rc = RTNORM;
  if (type == "0")
    rc = insert_on_walls();
  else if (type == "1")
    rc = insert_between_points();
  else if (type == "2")
    rc = insert_single_stud();
  if (rc != RTNONE || setup_done_) return;
  setup_done_ = true;
  zf_qset::show_page(kStudArraySettingsPage);
  if (read_settings()) run_insert_type();
}

// A spacing of nothing would step in place for ever.
bool zf_stud_array::spacing_refused() const {
  if (spacing() > 0) return false;
  sds_alert("Sorry...The Stud Spacing Must Be Greater Than 0...");
  return true;
}

int zf_stud_array::insert_on_walls() {
  sds_prompt("\nReturn for Setup or Selects Walls to Add Stud Array...\n");
  int rc = walls_.select(nullptr, "TRACE", pr::kLoad);
  if (rc == RTCAN) return rc;
  if (rc != RTNORM) return RTNONE;
  set_osmode(33);
  rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Setout Point for Stud Array...", setout_));
  set_osmode(0);
  if (rc != RTNORM || spacing_refused()) return RTNORM;
  for (long i = 0; walls_.at(i, wall_); ++i) {
    if (!find_stud_material(wall_)) continue;
    sds_point c10, c11, c12, c13;
    get_entity_corners(wall_, c10, c11, c12, c13);
    copy_point(c11, a_);
    copy_point(c13, b_);
    wall_width_ = sds_distance(c10, c11);
    across_ = sds_angle(c11, c10);
    walk_wall();
    erase_old_studs();
  }
  walls_.release();
  return RTNORM;
}

// The setout point moves onto the wall's face line, and the zones are measured from there as
// the studs are; the walk runs from the setout point away over the wall.
void zf_stud_array::walk_wall() {
  double step = spacing();
  const double to_a = sds_distance(setout_, a_), to_b = sds_distance(setout_, b_);
  double along = sds_angle(a_, b_);
  sds_point p = {setout_[0], setout_[1], setout_[2]}, a = {a_[0], a_[1], a_[2]}, b = {b_[0], b_[1], b_[2]};
  perpendicular_foot(p, a, b, setout_);
  build_zones(a_, b_);
  if (to_b < to_a) {
    along += kPi;
    step += stud_width_;
  }
  const double near = std::min(to_a, to_b), far = std::max(to_a, to_b);
  // Steps before the near end place nothing; a setout point far off starts at the wall.
  for (double i = std::max(1.0, std::floor(near / step));; ++i) {
    sds_point at;
    sds_polar(setout_, along, i * step, at);
    double d = sds_distance(setout_, at);
    if (d >= far) break;
    if (d > near) insert_at(at);
  }
}

int zf_stud_array::insert_between_points() {
  int osmode = 0, ortho = 0;
  get_sysvar_integer("OSMODE", osmode);
  if (osmode == 0) set_osmode(33);
  get_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_integer("ORTHOMODE", 1);
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Selects First Point for Stud Array...", a_));
  set_sysvar_integer("ORTHOMODE", ortho);
  if (rc == RTNONE) return RTNONE;
  if (rc != RTNORM) return RTNORM;
  copy_point(a_, setout_);
  mark_point(a_, 1);
  rc = cancel_fails(sds_getpoint(a_, "\nSelect Ending Point for Stud Array...", b_));
  set_osmode(0);
  if (rc != RTNORM || spacing_refused()) return RTNORM;
  sds_point q;
  move_toward(a_, b_, 0.2 * sds_distance(a_, b_), q);
  if (first_crossing(q, 0.05 * text_height_, "TRACE", pr::kLoad, wall_) != RTNORM) return RTNORM;
  walls_.add(wall_);
  if (!find_stud_material(wall_)) return RTNORM;
  build_zones(a_, b_);
  sds_point c10, c11, c12, c13;
  get_entity_corners(wall_, c10, c11, c12, c13);
  wall_width_ = sds_distance(c10, c11);
  across_ = sds_distance(a_, c10) < sds_distance(a_, c11) ? sds_angle(c10, c11) : sds_angle(c11, c10);
  const double step = spacing(), length = sds_distance(a_, b_);
  double offset = setting_number(kStartField) * factor_;
  for (int i = 0;; ++i) {
    sds_point p;
    move_toward(a_, b_, offset + i * step, p);
    if (length <= sds_distance(a_, p)) break;
    insert_at(p);
  }
  erase_old_studs();
  return RTNORM;
}

int zf_stud_array::insert_single_stud() {
  int osmode = 0;
  get_sysvar_integer("OSMODE", osmode);
  if (osmode == 0) set_osmode(33);
  sds_point pick;
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Point for Single Stud Insertion...", pick));
  if (rc == RTNONE) return RTNONE;
  if (rc != RTNORM) return RTNORM;
  if (first_crossing(pick, 0.0278 * text_height_, "TRACE", pr::kLoad, wall_) != RTNORM) return RTNORM;
  walls_.add(wall_);
  if (!find_stud_material(wall_)) return RTNORM;
  sds_point c10, c11, c12, c13, p;
  get_entity_corners(wall_, c10, c11, c12, c13);
  copy_point(c11, a_);
  copy_point(c13, b_);
  sds_point l1 = {c10[0], c10[1], c10[2]}, l2 = {c12[0], c12[1], c12[2]};
  perpendicular_foot(pick, l1, l2, p);
  if (field(kArrangementField) != "Back to Back") move_toward(p, c10, stud_width_ / 2, p);
  wall_width_ = sds_distance(c10, c11);
  across_ = sds_angle(c10, c11);
  zones_.clear();
  insert_at(p);
  return RTNORM;
}

// Looked up on the first wall that yields it; the stud name is the wall's own stud material.
bool zf_stud_array::find_stud_material(const sds_name wall) {
  if (material_.size() > 10) return true;
  std::string trace;
  if (!layout_helpers::kept_text(wall, pr::kTrace, "the wall", trace)) return false;
  zf_update_mat().update_materials(walls_.name());
  const std::string materials = get_panel_material(wall);
  if (materials.size() <= 30) return false;
  const std::string stud = kept_field(materials, 6);
  set_record_field(record_, stud, kMaterialField);
  for (const std::string& line : wall_system_records(kept_field(trace, pr::trace::kSystem))) {
    if (!starts_with(line, "MATERIAL") || kept_field(line, 2) != "STUD" || kept_field(line, 9) != stud) continue;
    material_ = line.substr(line.find("STUD"));
    break;
  }
  stud_width_ =
      material_.empty()
          ? 0
          : number_or_refuse(kept_field(material_, 2), "the STUD material \"" + stud + "\"", "its width") * factor_;
  return material_.size() > 10;
}

void zf_stud_array::build_zones(const sds_point near_end, const sds_point far_end) {
  const double m = 1.25 * stud_width_;
  zones_.clear();
  for (const double* end : {near_end, far_end}) {
    double d = sds_distance(setout_, end);
    zones_.emplace_back(d - m, d + m);
  }
  sds_point behind;
  sds_polar(setout_, sds_angle(far_end, near_end), 1000, behind);
  layout_selection openings;
  if (openings.select("F", "TRACE", kOpeningApp, {near_end, far_end}) != RTNORM) return;
  sds_name opening;
  for (long i = 0; openings.at(i, opening); ++i) {
    sds_point e1, e2;
    if (get_member_end_points(opening, e1, e2) != RTNORM) continue;
    double d1 = sds_distance(behind, e1) - 1000, d2 = sds_distance(behind, e2) - 1000;
    zones_.emplace_back(std::min(d1, d2) - m, std::min(d1, d2) + m);
    zones_.emplace_back(std::max(d1, d2) - m, std::max(d1, d2) + m);
  }
}

bool zf_stud_array::clear_of_zones(const sds_point p, int direction) const {
  sds_point flange;
  sds_polar(p, sds_angle(a_, b_), direction * stud_width_, flange);
  for (double d : {sds_distance(setout_, p), sds_distance(setout_, flange)})
    for (const zone& z : zones_)
      if (z.first < d && d < z.second) return false;
  return true;
}

void zf_stud_array::insert_at(const sds_point p) {
  const double along = sds_angle(a_, b_);
  const std::string arrangement = field(kArrangementField);
  if (!clear_of_zones(p, 1)) return;
  draw_c(p, along);
  if (arrangement == "Boxed Studs" && kept_field(material_, 10) != "BX") {
    sds_point web;
    sds_polar(p, along, stud_width_, web);
    draw_c(web, along + kPi);
  }
  // Measured along the wall: a single stud stands on the face opposite corner 11, and a back-to-back
  // C within a stud width of the start would stand beyond the wall's end.
  const double from_start = (p[0] - a_[0]) * std::cos(along) + (p[1] - a_[1]) * std::sin(along);
  if (arrangement == "Back to Back" && clear_of_zones(p, -1) && from_start > stud_width_) draw_c(p, along + kPi);
}

// A C section: its web across the wall from `web`, flanges of the stud width toward
// `flange_angle` and lips turned in from the flange ends.
void zf_stud_array::draw_c(const sds_point web, double flange_angle) const {
  // The lip from the section's sizes; a material that gives none draws the least lip.
  const std::string sizes = kept_field(material_, 11), lip_text = sizes == "X" ? std::string() : kept_field(sizes, 2);
  const double given =
      lip_text.empty() || lip_text == "X"
          ? 0
          : number_or_refuse(lip_text, "the STUD material \"" + kept_field(material_, 7) + "\"", "its lip");
  const double lip = std::max(given, 5.0) * factor_;
  sds_point v[6];
  sds_polar(web, flange_angle, stud_width_, v[1]);
  sds_polar(v[1], across_, lip, v[0]);
  copy_point(web, v[2]);
  sds_polar(web, across_, wall_width_, v[3]);
  sds_polar(v[3], flange_angle, stud_width_, v[4]);
  sds_polar(v[4], across_ + kPi, lip, v[5]);
  const int colour = colour_code_to_index(kept_field(material_, 6));
  resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kStudLayer, 90, 6, 10, v[0], 10, v[1], 10, v[2], 10, v[3],
                                  10, v[4], 10, v[5], 62, colour, 70, 0, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) set_xdata_on_last_entity(kArrayApp, material_ + " C");
}

// Stud outlines drawn earlier by the panel creation, found along the face just inside the wall.
void zf_stud_array::erase_old_studs() const {
  const double inside = 5 * factor_, half = spacing() / 2;
  sds_point p1, p2, f1, f2;
  sds_polar(a_, across_, inside, p1);
  sds_polar(b_, across_, inside, p2);
  move_toward(p1, p2, half, f1);
  move_toward(p2, p1, half, f2);
  layout_selection old;
  if (old.select("F", "LWPOLYLINE", kOldStudApp, {f1, f2}) == RTNORM) erase_selection(old.name());
}
