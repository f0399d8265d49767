#include "load_segments.h"

#include <cmath>
#include <numbers>

#include "common/geometry/geometry_arithmetic.h"
#include "common/text/text_functions.h"

void segment_ends(const load_segment& s, sds_point start, sds_point end) {
  start[0] = s.x1;
  start[1] = s.y1;
  start[2] = 0;
  end[0] = s.x2;
  end[1] = s.y2;
  end[2] = 0;
}

load_segment make_segment(const sds_point start, const sds_point end) { return {start[0], start[1], end[0], end[1]}; }

double segment_length(const load_segment& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

bool segments_meet(const sds_point s, const sds_point e, const sds_point a, const sds_point b, sds_point x) {
  return sds_inters(s, e, a, b, 1, x) == RTNORM;
}

bool segments_meet(const sds_point s, const sds_point e, const sds_point a, const sds_point b) {
  sds_point x;
  return segments_meet(s, e, a, b, x);
}

bool runs_parallel(const sds_point s, const sds_point e, const sds_point a, const sds_point b) {
  return lines_parallel(s, e, a, b) != 0;
}

void point_toward(const sds_point p, const sds_point q, double d, sds_point out) {
  if (sds_distance(p, q) == 0) d = 0;  // no direction to move in
  sds_polar(p, sds_angle(p, q), d, out);
  out[2] = 0;
}

void cross_line_at(const sds_point p, double angle, double h, sds_point c1, sds_point c2) {
  const double quarter = std::numbers::pi / 2;
  sds_polar(p, angle + quarter, h, c1);
  sds_polar(p, angle - quarter, h, c2);
  c1[2] = c2[2] = 0;
}

std::size_t cut_segment(std::vector<load_segment>& pieces, const sds_point s, const sds_point e,
                        std::vector<double> positions) {
  sort_unique_reals(positions, 2.0);
  std::size_t added = 0;
  sds_point prev = {s[0], s[1], 0};
  for (std::size_t k = 1; k < positions.size(); ++k) {
    sds_point x;
    point_toward(s, e, positions[k], x);
    load_segment piece = make_segment(prev, x);
    if (segment_length(piece) > 0) {
      pieces.push_back(piece);
      ++added;
    }
    prev[0] = x[0];
    prev[1] = x[1];
  }
  return added;
}

std::vector<double> tributary_boundaries(std::vector<double> positions, const sds_point s, const sds_point e) {
  sort_unique_reals(positions, 2.0);
  std::vector<double> bounds;
  for (std::size_t k = 0; k + 1 < positions.size(); ++k) {
    // Measured back from S, as a point moved along the member, so it matches the cut.
    sds_point mid;
    point_toward(s, e, (positions[k] + positions[k + 1]) / 2, mid);
    bounds.push_back(sds_distance(s, mid));
  }
  bounds.push_back(0);
  bounds.push_back(sds_distance(s, e));
  return bounds;
}
