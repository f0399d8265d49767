// The formwork deck sheets.
#include "zf_condeck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/takeoff/sheet_drawing.h"

namespace {

constexpr double kPi = std::numbers::pi;

void add_to(sds_name ss, const sds_name ent) {
  sds_name result = {0, 0};
  if (sds_ssadd(ent, ss[0] || ss[1] ? ss : nullptr, result) == RTNORM) ss[0] = result[0], ss[1] = result[1];
}

bool middle_of_line(const sds_name line, sds_point middle) {
  sds_point a, b;
  if (get_entity_point(line, a, 10) != RTNORM || get_entity_point(line, b, 11) != RTNORM) return false;
  mid_point(a, b, middle);
  return true;
}

// A number of the deck's sheet record, read whole (refused naming the record and the field).
double condeck_number(const std::string& record, int field, const char* name) {
  return floor_record(record, "the floor sheet").number(field, name);
}

}  // namespace

zf_condeck::~zf_condeck() {
  free_selection(lines_);
  free_selection(boundary_set_);
}

void zf_condeck::run(const sds_name hatch, const sds_name boundaries) {
  if (!explode_hatch(hatch)) return;
  build_boundary_set(boundaries);
  sds_polar(reference_, joist_direction, 100000, along_);
  sds_polar(reference_, joist_direction + kPi / 2, 100000, across_);
  outline_ahead();
  outline_behind();
  erase_selection(lines_);
  free_selection(lines_);
  free_selection(boundary_set_);
}

bool zf_condeck::explode_hatch(const sds_name hatch) {
  sds_name h = {hatch[0], hatch[1]};
  if (sds_command(RTSTR, "explode", RTENAME, h, RTSTR, "", 0) != RTNORM) return false;
  resbuf_owner filter(sds_buildlist(RTDXF0, "line", 0), sds_relrb);
  return sds_ssget("P", nullptr, nullptr, filter.get(), lines_) == RTNORM;
}

void zf_condeck::build_boundary_set(const sds_name boundaries) {
  for (long i = 0; i < selection_count(lines_); ++i) {
    sds_name e;
    if (sds_ssname(lines_, i, e) == RTNORM) add_to(boundary_set_, e);
  }
  for (long i = 0; i < selection_count(boundaries); ++i) {
    sds_name e;
    if (sds_ssname(boundaries, i, e) == RTNORM) add_to(boundary_set_, e);
  }
}

void zf_condeck::outline_ahead() {
  for (long i = 0; i < selection_count(lines_); ++i) {
    sds_name line;
    sds_point middle, seed;
    if (sds_ssname(lines_, i, line) != RTNORM || !middle_of_line(line, middle)) continue;
    sds_polar(middle, joist_direction, 10, seed);
    make_sheet(seed, 0);
  }
}

void zf_condeck::outline_behind() {
  const double width = condeck_number(record, sheet_field::length, "length") * unit;
  resbuf_owner filter(sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, "fsheet_qty", 0), sds_relrb);
  for (long i = 0; i < selection_count(lines_); ++i) {
    sds_name line;
    sds_point middle, far, near;
    if (sds_ssname(lines_, i, line) != RTNORM || !middle_of_line(line, middle)) continue;
    sds_polar(middle, joist_direction + kPi, width + 10, far);
    sds_polar(middle, joist_direction + kPi, 10, near);
    // A sheet already behind the line, within one sheet width, was outlined from the line before.
    resbuf_owner fence(sds_buildlist(RTPOINT, near, RTPOINT, far, 0), sds_relrb);
    sds_name found = {0, 0};
    if (sds_ssget("F", fence.get(), nullptr, filter.get(), found) == RTNORM) {
      const bool any = selection_count(found) > 0;
      sds_ssfree(found);
      if (any) continue;
    }
    make_sheet(near, 180);
  }
}

void zf_condeck::make_sheet(const sds_point seed, double label_turn) {
  sds_point at = {seed[0], seed[1], seed[2]};
  sds_name before = {0, 0}, outline = {0, 0};
  sds_entlast(before);
  if (sds_command(RTSTR, "-boundary", RTSTR, "a", RTSTR, "b", RTSTR, "n", RTPICKS, boundary_set_, RTSTR, "", RTSTR, "x",
                  RTPOINT, at, RTSTR, "", 0) != RTNORM ||
      sds_entlast(outline) != RTNORM || (outline[0] == before[0] && outline[1] == before[1]))
    return;
  const int colour = static_cast<int>(condeck_number(record, sheet_field::colour, "colour"));
  set_entity_properties(outline, "Floor_Sheet", "continuous", colour);
  set_xdata_text(outline, "fsheet_type", record);
  const double length = measure_length(outline);
  const double divisor = condeck_number(record, sheet_field::end_screws, "end screws");
  const double value = divisor > 0 ? length / divisor / 1000 : 0;
  set_xdata_text(outline, "fsheet_qty", "1 " + format_real(length, 2, 0) + " " + format_real(value, 2, 0) + " 0");
  label_sheet(seed, label_turn, length);
}

double zf_condeck::measure_length(const sds_name outline) const {
  std::string type;
  if (get_entity_string(outline, type, 0) != RTNORM || type != "LWPOLYLINE") return 0;
  // Each vertex's distance from the line through the reference point along the joists, taken
  // with its side, so that an outline the line runs through is not folded onto itself.
  const double ux = std::cos(joist_direction + kPi / 2), uy = std::sin(joist_direction + kPi / 2);
  double least = 1e11, most = -1e11;
  sds_resbuf* list = sds_entget(outline);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != 10) continue;
    const double distance = (rb->resval.rpoint[0] - reference_[0]) * ux + (rb->resval.rpoint[1] - reference_[1]) * uy;
    least = std::min(least, distance);
    most = std::max(most, distance);
  }
  sds_relrb(list);
  return most > least ? most - least : 0;
}

void zf_condeck::label_sheet(const sds_point seed, double label_turn, double length) {
  double height = 0;
  get_sysvar_real("dimtxt", height);
  sds_point at;
  sds_polar(seed, joist_direction + degrees_to_radians(label_turn), height, at);
  if (!draw_text("m", at, height, format_real(readable_angle_between(reference_, across_), 2, 6),
                 format_real(length, 2, 0)))
    return;
  const int colour = static_cast<int>(condeck_number(record, sheet_field::colour, "colour"));
  set_last_entity_properties("zf_sheet_label", "Continuous", colour);
  set_xdata_on_last_entity("zf_sheet_text", "1");
}
