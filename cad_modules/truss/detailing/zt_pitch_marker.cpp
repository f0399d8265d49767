#include "zt_pitch_marker.h"

#include <cmath>
#include <numbers>

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailing_helpers.h"

namespace {

using truss_detailing::kDegree;

void line(const sds_point from, const sds_point to) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "Pitch_marker", 62, 3, 10, from, 11, to, 0);
  sds_entmake(list);
  sds_relrb(list);
}

void mid(const sds_point p, const sds_point q, sds_point out) {
  for (int i = 0; i < 3; ++i) out[i] = (p[i] + q[i]) / 2;
}

}  // namespace

namespace detailing {

void middle_text(const sds_point at, double height, double degrees, const std::string& text, const char* layer,
                 int colour) {
  sds_point p = {at[0], at[1], at[2]};
  const std::string rotation = format_real(degrees, 2, 6);
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, p, RTREAL, height, RTSTR, rotation.c_str(), RTSTR, text.c_str(),
                  0) == RTNORM)
    set_last_entity_properties(layer, "continuous", colour);
}

}  // namespace detailing

void zt_pitch_marker::draw_pitch_marker(double degrees) {
  pitch = degrees;
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  if (find_border_corners(lower_left, upper_right) != 1 || !(pitch > 2 && pitch < 50)) return;
  const double k = sds_distance(lower_left, upper_right) / 16315, slope = pitch * kDegree;
  sds_point right;
  sds_polar(lower_left, 0, 352 * k, right);
  sds_polar(right, std::numbers::pi / 2, 600 * k, a);
  sds_polar(a, 0, 1500, b);
  const double rise = 1500 * std::tan(slope);
  sds_polar(b, std::numbers::pi / 2, rise, c);
  line(a, b);
  line(b, c);
  line(c, a);
  double h = 0;
  get_sysvar_real("dimtxt", h);
  sds_point m, at;
  mid(a, b, m);
  sds_polar(m, 3 * std::numbers::pi / 2, h, at);
  detailing::middle_text(at, h, 0, "1500", "Pitch_marker", 3);
  mid(b, c, m);
  sds_polar(m, 0, h, at);
  detailing::middle_text(at, h, 90, format_real(rise, 2, 0), "Pitch_marker", 3);
  mid(a, c, m);
  sds_polar(m, slope + std::numbers::pi / 2, h, at);
  detailing::middle_text(at, h, pitch, format_real(1500 / std::cos(slope), 2, 0), "Pitch_marker", 3);
}
