// The bracing density check: braced line positions, gaps against the limit, gap markers.
#include "zf_brace_density.h"

#include <algorithm>
#include <cmath>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"

namespace {

using brace_helpers::field;

}  // namespace

bool zf_brace_density::in_window(const sds_point p) const {
  return p[0] > lower_left[0] && p[0] < upper_right[0] && p[1] > lower_left[1] && p[1] < upper_right[1];
}

void zf_brace_density::run() {
  get_drawing_unit_factor(unit_factor_);
  density_x = density_y = 0;
  x_positions.clear();
  y_positions.clear();
  x_gaps.clear();
  y_gaps.clear();
  read_density_settings();
  collect_wall_extent();
  collect_brace_positions();
  check_all_gaps();
  if (brace_helpers::text(density_record, 0) != "0") mark_gaps();
}

void zf_brace_density::read_density_settings() {
  // The density settings came later: older build settings end before them (the built-in ones then).
  density_record = brace_helpers::trailing_text(build_settings, 24);
  if (density_record.size() < 10) density_record = kBuiltInRecord;
  // The record's limits are millimetres; positions are drawing units.
  gap_limit = field(density_record, 1) * unit_factor_;
}

void zf_brace_density::collect_wall_extent() {
  double min_x = 100000000, min_y = 100000000, max_x = -100000000, max_y = -100000000;
  long count = 0;
  if (wall_set) sds_sslength(wall_set, &count);
  for (long i = 0; i < count; ++i) {
    sds_name wall;
    sds_point p1 = {0, 0, 0}, p2 = {0, 0, 0};
    std::string load;
    if (sds_ssname(wall_set, i, wall) != RTNORM || get_member_end_points(wall, p1, p2) != RTNORM ||
        !brace_helpers::read_record(wall, "panel load", "the wall", load) || !in_window(p1))
      continue;
    if (field(brace_helpers::text(load, 4), 10) > 0) gap_limit = field(density_record, 2) * unit_factor_;
    for (const double* p : {p1, p2}) {
      min_x = std::min(min_x, p[0]);
      max_x = std::max(max_x, p[0]);
      min_y = std::min(min_y, p[1]);
      max_y = std::max(max_y, p[1]);
    }
  }
  x_positions = {min_x, max_x};
  y_positions = {min_y, max_y};
}

void zf_brace_density::collect_brace_positions() {
  long count = 0;
  if (brace_set) sds_sslength(brace_set, &count);
  for (long i = 0; i < count; ++i) {
    sds_name brace;
    sds_point start = {0, 0, 0}, end = {0, 0, 0}, middle;
    if (sds_ssname(brace_set, i, brace) != RTNORM || get_trace_centre_line(brace, start, end, middle) != RTNORM ||
        !in_window(start))
      continue;
    const double c = std::fabs(std::cos(sds_angle(start, end)));
    if (c < 0.74) x_positions.push_back(middle[0]);
    if (c > 0.71) y_positions.push_back(middle[1]);
  }
  std::sort(x_positions.begin(), x_positions.end());
  std::sort(y_positions.begin(), y_positions.end());
}

double zf_brace_density::check_gaps(const std::vector<double>& positions, double limit, std::vector<double>& gaps) {
  double largest = 0;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const double a = positions[i - 1], b = positions[i], gap = b - a;
    if (gap > limit) gaps.push_back((a + b) / 2);
    largest = std::max(largest, gap);
  }
  return largest;
}

void zf_brace_density::check_all_gaps() {
  density_x = check_gaps(x_positions, gap_limit, x_gaps);
  density_y = check_gaps(y_positions, gap_limit, y_gaps);
  if ((!x_gaps.empty() || !y_gaps.empty()) && brace_helpers::text(density_record, 0) == "1") density_record += " 1";
}

void zf_brace_density::mark_gaps() {
  sort_unique_reals(x_gaps, 2.0);
  sort_unique_reals(y_gaps, 2.0);
  const auto mark = [](const sds_point from, const sds_point to) {
    sds_grdraw(from, to, 3, 0);
    mark_point(from, 3);
    mark_point(to, 3);
    sds_prompt("\nPossible Bracing Density Error...\n");
  };
  for (double x : x_gaps) {
    const sds_point from = {x, lower_left[1], 0}, to = {x, upper_right[1], 0};
    mark(from, to);
  }
  for (double y : y_gaps) {
    const sds_point from = {lower_left[0], y, 0}, to = {upper_right[0], y, 0};
    mark(from, to);
  }
}
