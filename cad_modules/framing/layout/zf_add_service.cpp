#include "framing/layout/zf_add_service.h"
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
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "framing/layout/placement_helpers.h"

namespace {

using layout_helpers::kSection;

constexpr const char* kSetting = "detail service";

}  // namespace

void zf_add_service::add_service_holes() {
  int ortho = 0;
  get_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_integer("ORTHOMODE", 1);
  read_service_settings();
  if (find_panel_view(view_) == RTNORM && collect_panel() == RTNORM && pick_start() == RTNORM && pick_end() == RTNORM) {
    place_holes();
    draw_hole_marks();
  }
  set_sysvar_integer("ORTHOMODE", ortho);
}

void zf_add_service::read_service_settings() {
  get_drawing_units(factor_, lunits_, luprec_);
  std::string text;
  if (!read_setting(kSection, kSetting, text)) text = "900";
  // Read whole: a stored "9OO" is refused naming the setting, never drawn at 9 mm.
  height_ = format_real(
      number_or_refuse(trimmed(text), std::string("the service hole settings (registry value \"") + kSetting + "\")",
                       "the height"),
      2, 0);
}

int zf_add_service::collect_panel() {
  return visit_panel_details(view_, [this](const sds_name ent, bool) {
    std::string record;
    if (layout_helpers::kept_text(ent, "detail material", "the sheet's member", record) &&
        kept_field(record, 0).find("B_PLATE") != std::string::npos) {
      sds_point c[4];
      if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) == RTNORM) base_ = std::min(base_, c[0][1]);
    }
  });
}

int zf_add_service::pick_start() {
  sds_initget(128, nullptr);
  const std::string shown = format_length_text(height_, lunits_, luprec_);
  int rc = sds_getpoint(
      nullptr, ("\nEnter New Height or Select Starting Point for Service Holes...< " + shown + " >...").c_str(),
      start_);
  if (rc != RTKWORD) return rc;
  char typed[SDS_MAX_INPUT] = "";
  sds_getinput(typed);
  // A typed height that is no distance is told and the height stays as it was, never taken as its
  // leading digits.
  double distance = 0;
  if (sds_distof(typed, lunits_, &distance) != RTNORM) {
    sds_prompt((std::string("\nThe Height Must Be a Number...") + typed + "...\n").c_str());
    return RTCAN;
  }
  height_ = imperial_text_to_metric(lunits_, typed, 0);
  write_setting(kSection, kSetting, height_);
  const std::string again = format_length_text(height_, lunits_, luprec_);
  return sds_getpoint(nullptr, ("\nSelect Starting Point for Service Holes...< " + again + " >...").c_str(), start_);
}

int zf_add_service::pick_end() {
  mark_point(start_, 2);
  return sds_getpoint(start_, "\nSelect Ending Point for Service Holes...", end_);
}

void zf_add_service::place_holes() {
  if (start_[1] != end_[1]) return;
  start_[1] = end_[1] = number_or_refuse(height_, "the service holes", "the height") * factor_ + base_;
}

void zf_add_service::draw_hole_marks() const {
  layout_selection set;
  if (set.select("C", "TRACE", "detail material", {start_, end_}) != RTNORM) return;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    sds_point from, to, hit, c[4];
    if (get_member_end_points(ent, from, to) != RTNORM || sds_inters(start_, end_, from, to, 1, hit) != RTNORM)
      continue;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    // The corners are in drawing units already: the mark is three quarters of the member's width
    // either side of the line in every drawing.
    const double angle = sds_angle(c[2], c[3]), half = 0.75 * sds_distance(c[2], c[3]);
    sds_point p1, p2;
    sds_polar(hit, angle, half, p2);
    sds_polar(hit, angle + std::numbers::pi, half, p1);
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "Marker", 10, p2, 11, p1, 62, 61, 0);
    if (sds_entmake(list) == RTNORM) set_xdata_on_last_entity(kApp, height_);
    sds_relrb(list);
  }
}
