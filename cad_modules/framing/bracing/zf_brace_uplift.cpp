#include "zf_brace_uplift.h"

#include <memory>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"

namespace {

using brace_helpers::copy;
using brace_helpers::set_length;

// The segment a-b shortened by d at each end.
void shortened(const sds_point a, const sds_point b, double d, sds_point from, sds_point to) {
  const double angle = sds_angle(a, b);
  sds_polar(a, angle, d, from);
  sds_polar(b, angle, -d, to);
}

bool segments_cross(const sds_point a, const sds_point b, const sds_point c, const sds_point d) {
  sds_point hit;
  return sds_inters(a, b, c, d, 1, hit) == RTNORM;
}

bool starts_with_any(const std::string& text, std::initializer_list<const char*> heads) {
  for (const char* h : heads)
    if (text.rfind(h, 0) == 0) return true;
  return false;
}

}  // namespace

zf_brace_uplift::zf_brace_uplift() : brace_plan_sheet(kLayer, kTitle) {}

double zf_brace_uplift::opening_uplift(const std::string& load_group, double width, double wall_mass, double height,
                                       const std::string& design_code) {
  const double half = width / 2;
  const double dead_line = text_to_real(get_record_field(load_group, 0));
  const double wind_up_line = text_to_real(get_record_field(load_group, 2));
  const double dead = (dead_line + wall_mass * height * 0.001 + 0.06 * height * 0.001) * half * 0.001;
  const double wind = wind_up_line * half * 0.001;
  return starts_with_any(design_code, {"BS", "AN", "CA"}) ? 1.4 * wind - dead : wind - 0.9 * dead;
}

int zf_brace_uplift::run() {
  if (!start()) {
    finish();
    return -5002;
  }
  for (long i = 0, n = set_length(panels); i < n; ++i) {
    sds_name panel;
    std::string code, load;
    if (sds_ssname(panels, i, panel) != RTNORM || !get_xdata_text(panel, code, 1000, "panel code") ||
        !get_xdata_text(panel, load, 1000, "panel load") || !in_view(panel))
      continue;
    double height = 0;
    average_three_fields(code, height);
    sds_point c1, c2, c3, c4;
    get_entity_corners(panel, c1, c2, c3, c4);
    copy_entity(panel);
    draw_braces_of(c1, c2, c3, c4);
    draw_openings_of(c1, c2, c3, c4, code, load, height);
  }
  draw_legend();
  write_title();
  finish();
  return RTNORM;
}

void zf_brace_uplift::draw_braces_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4) {
  const double d = sds_distance(c1, c2) / 2;
  sds_point a, c, b, e;
  shortened(c1, c3, d, a, c);
  shortened(c2, c4, d, b, e);
  for (long i = 0, n = set_length(braces); i < n; ++i) {
    sds_name brace;
    std::string bdata;
    sds_point b1, b2, b3, b4;
    if (sds_ssname(braces, i, brace) != RTNORM || !get_xdata_text(brace, bdata, 1000, "panel bdata") ||
        get_entity_corners(brace, b1, b2, b3, b4) != RTNORM)
      continue;
    if (!segments_cross(b1, b4, a, c) && !segments_cross(b1, b4, b, e)) continue;
    copy_entity(brace);
    double value = text_to_real(get_record_field(bdata, 4)) / 1000;
    if (!decimal_units()) value *= kKipPerKilonewton;
    sds_point at;
    double degrees = 0;
    label_point(c1, c2, c4, b1, b3, at, degrees);
    label(at, degrees, value);
  }
}

void zf_brace_uplift::draw_openings_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                                       const std::string& code, const std::string& load, double height) {
  const double wall_mass = text_to_real(get_record_field(load, get_record_field(code, 7) == "I" ? 12 : 11));
  for (long i = 0, n = set_length(openings); i < n; ++i) {
    sds_name opening;
    std::string record;
    sds_point o1, o2, o3, o4;
    if (sds_ssname(openings, i, opening) != RTNORM || !get_xdata_text(opening, record, 1000, "panel opening") ||
        get_entity_corners(opening, o1, o2, o3, o4) != RTNORM)
      continue;
    sds_point centre, q[4];
    mid_point(o1, o4, centre);
    copy(c1, q[0]), copy(c2, q[1]), copy(c4, q[2]), copy(c3, q[3]);
    if (is_point_inside_quad(q[0], q[1], q[2], q[3], centre) != 1) continue;
    copy_entity(opening);
    double uplift = opening_uplift(get_record_field(record, 8), sds_distance(o1, o3) / unit_factor(), wall_mass, height,
                                   design_code);
    if (!decimal_units()) uplift *= kKipPerKilonewton;
    if (uplift <= 0) continue;
    sds_point at;
    double degrees = 0;
    label_point(c1, c2, c4, o1, o3, at, degrees);
    label(at, degrees, uplift);
  }
}

void zf_brace_uplift::draw_legend() const {
  const double h = 1.25 * text_size();
  const std::string lines[] = {"Values shown represent the uplift force", "on each side of the brace or opening.",
                               "All values are measured in " + units + "."};
  sds_point at = {(target_lower_left()[0] + target_upper_right()[0]) / 2, target_upper_right()[1] - 2 * text_size(), 0};
  for (const std::string& line : lines) {
    resbuf_owner list(
        sds_buildlist(RTDXF0, "TEXT", 8, kLayer, 40, h, 11, at, 1, line.c_str(), 62, kLabelColour, 72, 4, 73, 0, 0),
        sds_relrb);
    sds_entmake(list.get());
    at[1] -= 1.666 * h;
  }
}
