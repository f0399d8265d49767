#include "zf_set_side.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/geometry/segment_list.h"

namespace {

constexpr double kEighthTurn = std::numbers::pi / 4;

}  // namespace

void zf_set_side::set_panel_sides() {
  if (!select_panels()) return;
  read_probe_length();
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name panel;
    if (!panels_.at(i, panel)) continue;
    std::string record;
    command_helpers::kept_text(panel, "panel code", "the panel", record);
    set_record_field(record, classify_panel(panel), 7);
    set_xdata_text(panel, "panel code", record);
  }
  panels_.release();
}

bool zf_set_side::select_panels() { return panels_.select("X", "trace", "panel code") == RTNORM; }

// The probes must reach past every panel: the larger of the built-in length, three quarters of
// view "A" and twice the diagonal of all panels' extents.
void zf_set_side::read_probe_length() {
  sds_name view;
  if (sds_tblobjname("VIEW", "A", view) == RTNORM) {
    double height = 0;
    get_entity_real(view, height, 40);
    probe_length_ = 0.75 * height;
  }
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name panel;
    sds_point c[4];
    if (!panels_.at(i, panel) || get_entity_corners(panel, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    for (const sds_point& p : c)
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  if (lo[0] <= hi[0]) probe_length_ = std::max(probe_length_, 2 * std::hypot(hi[0] - lo[0], hi[1] - lo[1]));
}

void zf_set_side::build_probes(const sds_name panel, segment_list& probes) const {
  sds_point c1 = {0, 0, 0}, c2 = {0, 0, 0}, c3 = {0, 0, 0}, c4 = {0, 0, 0}, m = {0, 0, 0};
  get_entity_corners(panel, c1, c2, c3, c4);
  double thickness = sds_distance(c1, c2);
  get_entity_centre(panel, m);
  sds_point r1, r2;
  sds_polar(m, sds_angle(c2, c1), 0.6 * thickness, r1);
  sds_polar(m, sds_angle(c1, c2), 0.6 * thickness, r2);
  for (const auto& [from, to] : {std::pair{r1, r2}, std::pair{r2, r1}}) {
    double out = sds_angle(to, from);
    for (double turn : {kEighthTurn, -kEighthTurn}) {
      sds_point end;
      sds_polar(from, out + turn, probe_length_, end);
      probes.add(from, end);
    }
  }
}

const char* zf_set_side::classify_panel(const sds_name panel) {
  segment_list probes;
  build_probes(panel, probes);
  std::vector<int> crossings(probes.count(), 0);
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name other;
    if (!panels_.at(i, other) || same_entity(other, panel)) continue;
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    get_trace_end_midpoints(other, a, b);
    for (std::size_t k = 0; k < probes.count(); ++k) {
      sds_point s, e, hit;
      probes.get_segment(k, s, e);
      if (sds_inters(s, e, a, b, 1, hit) == RTNORM) ++crossings[k];
    }
  }
  return std::find(crossings.begin(), crossings.end(), 0) != crossings.end() ? "E" : "I";
}
