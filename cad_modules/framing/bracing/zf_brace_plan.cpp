#include "zf_brace_plan.h"

#include <algorithm>
#include <memory>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"

namespace {

using brace_helpers::set_length;

std::string type_of(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type;
}

}  // namespace

zf_brace_plan::zf_brace_plan() : brace_plan_sheet(kLayer, kTitle) {}

int zf_brace_plan::run() {
  hold_downs_ = 0;
  labelled_.clear();
  if (!start()) {
    finish();
    return -5002;
  }
  for (long i = 0, n = set_length(panels); i < n; ++i) {
    sds_name panel;
    if (sds_ssname(panels, i, panel) != RTNORM || type_of(panel) != "TRACE" || !in_view(panel)) continue;
    sds_point c1, c2, c3, c4;
    get_entity_corners(panel, c1, c2, c3, c4);
    draw_braces_of(c1, c2, c3, c4);
    copy_entity(panel);
    draw_hold_downs_of(panel);
  }
  draw_openings();
  for (const table& t : tables()) draw_table(t);
  write_title();
  finish();
  return RTNORM;
}

void zf_brace_plan::draw_braces_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4) {
  for (long i = 0, n = set_length(braces); i < n; ++i) {
    sds_name brace;
    if (sds_ssname(braces, i, brace) != RTNORM) continue;
    const std::array<long, 2> key = {brace[0], brace[1]};
    if (std::find(labelled_.begin(), labelled_.end(), key) != labelled_.end()) continue;
    sds_point b1, b2, b3, b4;
    if (get_entity_corners(brace, b1, b2, b3, b4) != RTNORM) continue;
    sds_point q1, q2, p[4];
    mid_point(b1, b3, q1);
    mid_point(b2, b4, q2);
    for (int k = 0; k < 3; ++k) p[0][k] = c1[k], p[1][k] = c2[k], p[2][k] = c4[k], p[3][k] = c3[k];
    bool inside = is_point_inside_quad(p[0], p[1], p[2], p[3], q1) == 1;
    if (!inside) {
      for (int k = 0; k < 3; ++k) p[0][k] = c1[k], p[1][k] = c2[k], p[2][k] = c4[k], p[3][k] = c3[k];
      inside = is_point_inside_quad(p[0], p[1], p[2], p[3], q2) == 1;
    }
    if (!inside) continue;
    const kept_record bdata =
        read_kept_record(brace, "panel bdata", describe_entity(brace, "the brace"), record_need::optional);
    if (!bdata.present) continue;
    copy_entity(brace);
    double value = bdata.number(1, "rating") * bdata.number(0, "count") * 0.001;
    if (!decimal_units()) value *= kKipPerKilonewton;
    sds_point at;
    double degrees = 0;
    label_point(c1, c2, c4, b1, b3, at, degrees);
    label(at, degrees, value);
    labelled_.push_back(key);
  }
}

void zf_brace_plan::draw_hold_downs_of(const sds_name panel) {
  const std::vector<double> places = read_panel_hold_downs(panel, describe_panel(panel));
  if (places.empty()) return;
  sds_point start, end, middle;
  get_trace_centre_line(panel, start, end, middle);
  const double angle = sds_angle(start, end);
  for (double place : places) {
    sds_point at;
    sds_polar(start, angle, place * unit_factor(), at);
    move(at, at);
    resbuf_owner circle(sds_buildlist(RTDXF0, "CIRCLE", 8, kLayer, 10, at, 40, 6 * unit_factor(), 0), sds_relrb);
    sds_entmake(circle.get());
    hold_downs_ += 1;
  }
}

void zf_brace_plan::draw_openings() {
  for (long i = 0, n = set_length(openings); i < n; ++i) {
    sds_name opening;
    if (sds_ssname(openings, i, opening) == RTNORM && in_view(opening)) copy_entity(opening);
  }
}

std::vector<zf_brace_plan::table> zf_brace_plan::tables() const {
  const double m = 25 * unit_factor(), t = text_size();
  const double left = target_lower_left()[0], right = target_upper_right()[0], top = target_upper_right()[1] - m;
  auto value = [&](int row) { return results[static_cast<std::size_t>(row)]; };
  const std::string dx = format_real(density_x, lunits_, luprec_), dy = format_real(density_y, lunits_, luprec_);
  std::vector<table> out;
  out.push_back({"%%uBracing Summary",
                 left + m,
                 top,
                 34.1 * t,
                 {{"Applied Wind Force 'X'", value(0)},
                  {"Applied Wind Force 'Y'", value(1)},
                  {"Shortage 'X' Direction", value(3)},
                  {"Shortage 'Y' Direction", value(4)},
                  {"Resistance 'X' Direction", value(5)},
                  {"Resistance 'Y' Direction", value(6)},
                  {"Density 'X' Direction", dx},
                  {"Density 'Y' Direction", dy}},
                 true});
  out.push_back({"%%uBracing Makeup",
                 right - m - 37 * t,
                 top,
                 37 * t,
                 {{"Brace Resistance 'X'", value(7)},
                  {"Brace Resistance 'Y'", value(8)},
                  {"Sheath Resistance 'X'", value(9)},
                  {"Sheath Resistance 'Y'", value(10)},
                  {"P/Board Resistance 'X'", value(11)},
                  {"P/Board Resistance 'Y'", value(12)},
                  {"Cladding Resistance 'X'", value(13)},
                  {"Cladding Resistance 'Y'", value(14)}},
                 false});
  // The period and the forces are appended to the earthquake record once the bracing has run.
  if (!brace_helpers::trailing_text(earthquake, 7).empty()) {
    auto field = [&](int n) { return brace_helpers::trailing_text(earthquake, n); };
    out.push_back({"%%uEarthquake Summary",
                   (left + right) / 2 - 17.05 * t,
                   top,
                   34.1 * t,
                   {{"Design Code", field(0)},
                    {"Foundation Type", field(1)},
                    {"Structural Responce", field(3)},
                    {"Ground Acceleration", field(4)},
                    {"Fundamental Period", field(7)},
                    {"Seismic Weight", field(8)},
                    {"Base Shear Force", field(9)},
                    {"Horizontal Force", field(10)}},
                   false});
  }
  return out;
}

void zf_brace_plan::draw_table(const table& tb) {
  const double t = text_size(), row = 1.666 * t, height = 2.22 * t + 8.25 * row;
  const double l = tb.left, r = tb.left + tb.width, top = tb.top, bottom = top - height;
  sds_name set = {0, 0};
  // The frame runs round the box and back along the header row's line.
  sds_point v[7] = {{l, top, 0}, {l, bottom, 0},         {r, bottom, 0},        {r, top, 0},
                    {l, top, 0}, {l, top - 2.22 * t, 0}, {r, top - 2.22 * t, 0}};
  resbuf_owner frame(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kTableLayer, 90, 7, 70, 0, 10, v[0], 10, v[1], 10, v[2], 10,
                                   v[3], 10, v[4], 10, v[5], 10, v[6], 62, kLabelColour, 0),
                     sds_relrb);
  if (sds_entmake(frame.get()) == RTNORM) add_last_entity_to_selection(set);
  sds_point at = {(l + r) / 2, top - 1.11 * t, 0};
  add_table_text(at, tb.name, 4, 0, set);
  sds_point under = {l + t / 1.8, bottom - row, 0};
  add_table_text(under, "All forces measured in " + units, 0, 1, set);
  if (tb.hold_down_line && hold_downs_ > 0) {
    under[1] -= row;
    add_table_text(under, "Hold down count = " + format_real(hold_downs_, 2, 0), 0, 1, set);
  }
  double y = top - 3.886 * t;
  for (const auto& [name, value] : tb.rows) {
    sds_point label_at = {l + t / 1.8, y, 0}, value_at = {r - t / 1.8, y, 0};
    add_table_text(label_at, name, 0, 1, set);
    add_table_text(value_at, value, 2, 0, set);
    y -= row;
  }
  group_selection(set);
}

void zf_brace_plan::add_table_text(const sds_point at, const std::string& text, int h, int v, sds_name set) const {
  if (text.empty()) return;
  resbuf_owner list(sds_buildlist(RTDXF0, "TEXT", 8, kLayer, 40, text_size(), 11, at, 1, text.c_str(), 62, kLabelColour,
                                  72, h, 73, v, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) add_last_entity_to_selection(set);
}
