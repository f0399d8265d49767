#include "roof_layout.h"

#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "host/sds.h"
#include "roof/components/component_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

namespace {

using component_helpers::kPi;
constexpr double kUnknownFall = 999.0;

double degrees(double radians) { return radians * 180 / kPi; }

// The fall square to the first boundary edge that a ridge line crosses at its middle.
double fall_from_ridge(const sds_name edges, const sds_name roof_lines) {
  long edge_count = 0, line_count = 0;
  sds_sslength(edges, &edge_count);
  sds_sslength(roof_lines, &line_count);
  for (long i = 0; i < edge_count; ++i) {
    sds_name edge;
    sds_point a, b;
    if (sds_ssname(edges, i, edge) != RTNORM || get_entity_point(edge, a, 10) != RTNORM ||
        get_entity_point(edge, b, 11) != RTNORM)
      continue;
    sds_point m, e, l;
    mid_point(a, b, m);
    const double along = sds_angle(a, b);
    sds_polar(m, along + kPi / 2, 5.0, e);
    sds_polar(e, along + 3 * kPi / 2, 10.0, l);
    for (long k = 0; k < line_count; ++k) {
      sds_name line;
      std::string ridge;
      sds_point p, q, x;
      // A ridge is marked with a text (given twice it is refused naming the line).
      if (sds_ssname(roof_lines, k, line) != RTNORM || !kept_text(line, "Ridge", "the roof line", ridge) ||
          get_entity_point(line, p, 10) != RTNORM || get_entity_point(line, q, 11) != RTNORM)
        continue;
      if (sds_inters(p, q, e, l, 1, x) == RTNORM) return degrees(sds_angle(e, l));
    }
  }
  return kUnknownFall;
}

}  // namespace

void zr_sheeting::run_ris() {
  sds_point inside, setout;
  const int rc = cancel_fails(sds_getpoint(nullptr, "\nSelect a Point Inside Area to be Sheeted...", inside));
  set_osmode(35);
  const bool picked = rc == RTNORM && cancel_fails(sds_getpoint(nullptr, "\nSelect Setout Point for Roof Sheeting...",
                                                                setout)) == RTNORM;
  set_osmode(0);
  if (!picked) return;
  sds_resbuf* filter = sds_buildlist(-3, 1001, kRoofLineApp, 0);
  sds_name roof_lines;
  const int found = sds_ssget("X", nullptr, nullptr, filter, roof_lines);
  sds_relrb(filter);
  if (found != RTNORM) return;
  sds_name before = {0, 0}, boundary;
  const bool had_any = sds_entlast(before) == RTNORM;
  if (sds_command(RTSTR, "-boundary", RTSTR, "a", RTSTR, "b", RTSTR, "n", RTPICKS, roof_lines, RTSTR, "", RTSTR, "",
                  RTPOINT, inside, RTSTR, "", 0) != RTNORM ||
      sds_entlast(boundary) != RTNORM || (had_any && boundary[0] == before[0] && boundary[1] == before[1])) {
    sds_ssfree(roof_lines);
    return;
  }
  sds_name set, edges;
  sds_ssadd(boundary, nullptr, set);
  sds_ssadd(nullptr, nullptr, edges);
  explode_polylines_to_lines(set, edges);
  sds_ssfree(set);
  double fall = fall_from_ridge(edges, roof_lines);
  sds_ssfree(roof_lines);
  if (fall == kUnknownFall) {
    fall = 90;
    mark_point(inside, 3);
    sds_point towards;
    if (cancel_fails(sds_getpoint(inside, "\nSelect direction of fall for roof sheeting...", towards)) == RTNORM)
      fall = degrees(sds_angle(inside, towards));
  }
  zr_roof_settings settings;
  settings.load_settings();
  const std::string item = settings.main_field(0, kRoofSheeting, "roof sheeting");
  std::string line;
  settings.find_line_from("RS \"" + item + "\"", line, 2);
  // The joints lie a whole cover apart; without a product or a cover there are none to show.
  double width = 0;
  std::string why;
  if (line.empty())
    component_helpers::refuse(component_helpers::not_in_system(settings, "RS", item));
  else if (!component_helpers::product_number("RS", item, 5, "Cover Width", {1, 1e6}, width, why))
    component_helpers::refuse(why);
  const int cover = static_cast<int>(width);
  if (!line.empty() && cover > 0) {
    sds_command(RTSTR, "ucs", RTSTR, "o", RTPOINT, setout, 0);
    if (sds_command(RTSTR, "hatch", RTSTR, "lines", RTREAL, fall, RTREAL, static_cast<double>(cover), RTSTR, "no",
                    RTPICKS, edges, RTSTR, "", 0) == RTNORM)
      set_xdata_on_last_entity("zeltroof_sheet",
                               "\"" + item + "\" " + settings.main_field(3, kMainPitch, "main pitch"));
    sds_command(RTSTR, "ucs", RTSTR, "w", 0);
  }
  erase_selection(edges);
  sds_ssfree(edges);
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
