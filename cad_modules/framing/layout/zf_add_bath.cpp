#include "framing/layout/zf_add_bath.h"
#include "framing/settings/record_fields.h"

#include <algorithm>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/layout/placement_helpers.h"
#include "framing/panel_detailing/zf_panel_list.h"
#include "framing/settings/wall_system_file.h"

namespace {

using layout_helpers::kind_of;
using layout_helpers::kPi;
using layout_helpers::kSection;

// The first member of the window 10 mm either way around the point that passes the test.
template <class Test>
bool member_near(const sds_point at, double factor, Test test, sds_point c[4]) {
  sds_point a, b;
  sds_polar(at, kPi / 4, 10 * factor, a);
  sds_polar(at, 5 * kPi / 4, 10 * factor, b);
  layout_selection set;
  if (set.select("C", "TRACE", "detail material", {a, b}) != RTNORM) return false;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i)
    if (test(kind_of(ent)) && get_entity_corners(ent, c[0], c[1], c[2], c[3]) == RTNORM) return true;
  return false;
}

}  // namespace

void zf_add_bath::add_bath_rail() {
  read_bath_settings();
  const bool ok = find_panel_view(view_) == RTNORM && collect_panel() == RTNORM &&
                  kept_trailing_field(material_, 11).size() > 4 && pick_left_stud() == RTNORM &&
                  pick_right_stud() == RTNORM && (order_sides(), snap_stud(left_, true) == RTNORM) &&
                  snap_stud(right_, false) == RTNORM && snap_bottom_plate() == RTNORM && find_bath_record() == RTNORM;
  if (!ok) {
    sds_printf("\nSorry...Insufficient Information...\n");
    return;
  }
  draw_bath_rail();
  zf_panel_list().build_parts_list();
}

void zf_add_bath::read_bath_settings() {
  std::string text;
  if (!read_setting(kSection, "panel bath", text)) text = "500 EOL";
  // Read whole: a stored "5OO" is refused naming the setting, never drawn at 5 mm.
  height_ = format_real(
      number_or_refuse(kept_field(text, 0), "the bath settings (registry value \"panel bath\")", "the height"), 2, 0);
  if (!read_setting(kSection, "bath_side", text) || text.empty()) text = "N";
  side_ = text.substr(0, 1);
  get_drawing_units(factor_, lunits_, luprec_);
}

int zf_add_bath::collect_panel() {
  return visit_panel_details(view_, [this](const sds_name ent, bool label) {
    sds_point c[4];
    if (kind_of(ent).find("STUD") != std::string::npos && get_entity_corners(ent, c[0], c[1], c[2], c[3]) == RTNORM) {
      stud_min_ = std::min({stud_min_, c[0][0], c[1][0]});
      stud_max_ = std::max({stud_max_, c[0][0], c[1][0]});
    }
    if (label) {
      std::string a, b;
      layout_helpers::kept_text(ent, "detail tdata", "the sheet's member", title_);
      layout_helpers::kept_text(ent, "detail mdata", "the sheet's member", a);
      layout_helpers::kept_text(ent, "detail mdata b", "the sheet's member", b);
      // The panel build cut the material text at its 200th character with nothing added: joined
      // the same way, a field cut there stays one field.
      material_ = a + b;
    }
  });
}

int zf_add_bath::pick_left_stud() {
  set_osmode(512);
  sds_initget(128, nullptr);
  const std::string shown = format_length_text(height_, lunits_, luprec_);
  int rc =
      sds_getpoint(nullptr, ("\nEnter New Bath Height or Select Left Hand Stud...< " + shown + " >...").c_str(), left_);
  if (rc == RTKWORD) {
    char typed[SDS_MAX_INPUT] = "";
    sds_getinput(typed);
    // A typed height that is no distance is told and the height stays as it was, never taken as
    // its leading digits.
    double distance = 0;
    if (sds_distof(typed, lunits_, &distance) != RTNORM) {
      sds_prompt((std::string("\nThe Bath Height Must Be a Number...") + typed + "...\n").c_str());
      set_osmode(0);
      return RTCAN;
    }
    height_ =
        format_real(number_or_refuse(imperial_text_to_metric(lunits_, typed, 0), "the typed bath height", "it"), 2, 0);
    write_setting(kSection, "panel bath", height_ + " EOL");
    const std::string again = format_length_text(height_, lunits_, luprec_);
    rc = sds_getpoint(nullptr, ("\nSelect Left Side...< " + again + " >...").c_str(), left_);
  }
  set_osmode(0);
  return rc;
}

int zf_add_bath::pick_right_stud() {
  set_osmode(512);
  sds_initget(128, "N F Near Far");
  int rc = sds_getpoint(nullptr, ("\nNear or Far or Select Right Hand Stud...< " + side_ + " >...").c_str(), right_);
  if (rc == RTKWORD) {
    char typed[SDS_MAX_INPUT] = "";
    sds_getinput(typed);
    if (typed[0]) side_ = std::string(1, typed[0]);
    write_setting(kSection, "bath_side", side_);
    rc = sds_getpoint(nullptr, ("\nSelect Right Side...< " + side_ + " >...").c_str(), right_);
  }
  set_osmode(0);
  return rc;
}

void zf_add_bath::order_sides() {
  if (left_[0] > right_[0]) std::swap(left_[0], right_[0]);
}

int zf_add_bath::snap_stud(sds_point point, bool left) const {
  sds_point c[4];
  auto stud = [](const std::string& kind) { return kind.find("STUD") != std::string::npos; };
  if (!member_near(point, factor_, stud, c)) return RTCAN;
  point[0] = left ? std::min(c[0][0], c[1][0]) : std::max(c[0][0], c[1][0]);
  point[1] = std::min(c[0][1], c[2][1]);
  return RTNORM;
}

int zf_add_bath::snap_bottom_plate() {
  sds_point c[4];
  auto plate = [](const std::string& kind) { return kind == "B_PLATE"; };
  if (!member_near(left_, factor_, plate, c)) return RTCAN;
  left_[1] = right_[1] = std::min(c[0][1], c[2][1]);
  return RTNORM;
}

int zf_add_bath::find_bath_record() {
  const std::string key = kept_field(material_, 11);
  for (const std::string& line : wall_system_records(kept_field(title_, 0))) {
    if (kept_field(line, 0) != "BATH" || line.find(key) == std::string::npos) continue;
    material_ = line.substr(line.find("BATH"));
    return RTNORM;
  }
  return RTCAN;
}

void zf_add_bath::draw_bath_rail() const {
  const std::string rail = "the BATH record \"" + kept_field(material_, 9) + "\"";
  const double h = number_or_refuse(height_, "the bath rail", "the height") * factor_,
               d = number_or_refuse(kept_field(material_, 2), rail, "its depth") * factor_,
               e = number_or_refuse(kept_field(material_, 3), rail, "its end inset") * factor_;
  const sds_point q1 = {left_[0] + e, left_[1] + h, 0}, q2 = {right_[0] - e, right_[1] + h, 0};
  const sds_point q4 = {q1[0], q1[1] + d, 0}, q3 = {q2[0], q2[1] + d, 0};
  const int colour = colour_index_of_code(kept_field(material_, 6));
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, kLayer, 10, q1, 12, q2, 11, q4, 13, q3, 62, colour, 0);
  const bool made = sds_entmake(list) == RTNORM;
  sds_relrb(list);
  if (!made) return;
  set_xdata_on_last_entity("detail material", material_);
  set_xdata_on_last_entity("detail side", side_);
  const double th = view_.text_height, a = q1[0] - stud_min_, b = stud_max_ - q2[0];
  if (b > a) {
    const sds_point at = {stud_min_ - 3 * th, q1[1], 0};
    write_text(height_ + "--", "panel_dims", at, th, 2, 2);
  } else if (b < a) {
    const sds_point at = {stud_max_ + 3 * th, q1[1], 0};
    write_text("--" + height_, "panel_dims", at, th, 0, 2);
  }
  const sds_point centre = {(q1[0] + q3[0]) / 2, (q1[1] + q3[1]) / 2, 0};
  write_text(side_ == "F" ? "Far Side" : "Near Side", "panel_notes", centre, std::min(0.95 * d, th), 4, 0);
}

void zf_add_bath::write_text(const std::string& text, const char* layer, const sds_point at, double height,
                             int h_justify, int v_justify) const {
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, layer, 10, at, 11, at, 40, height, 1, text.c_str(), 50, 0.0, 62,
                                   61, 72, h_justify, 73, v_justify, 0);
  sds_entmake(list);
  sds_relrb(list);
}
