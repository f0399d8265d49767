// Stand-ins for the wall steps and frame queries that live beside the class in their own files, so
// that these tests link and run on their own: the queries answer as the frame's contract says, the
// member steps add nothing. The build leaves this file out as soon as those files are present.
#include <cmath>
#include <string>

#include "common/data_records.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

double test_top(const zf_panel_create& p) { return 1.25 * std::max(p.h1, p.h2); }

// The first top outline segment crossed by the vertical from (x, y0) to (x, y1): its crossing and angle.
bool first_crossing(const zf_panel_create& p, double x, double y0, double y1, sds_point cut, double& angle) {
  sds_point a = {x, y0, 0}, b = {x, y1, 0}, s, e;
  for (std::size_t i = 0; i < p.top_outline.count(); ++i) {
    p.top_outline.get_segment(i, s, e);
    if (sds_inters(a, b, s, e, 1, cut) == RTNORM) {
      angle = sds_angle(s, e);
      return true;
    }
  }
  return false;
}

bool wall_code(const std::string& code) { return code == "LE" || code == "OE" || code == "BX"; }

}  // namespace

void zf_panel_create::add_bottom_plate() {}
void zf_panel_create::add_top_plates() {}
void zf_panel_create::add_studs() {}
void zf_panel_create::add_opening_members() {}
void zf_panel_create::add_noggins(const std::string&) {}
void zf_panel_create::add_special_noggins() {}
void zf_panel_create::lay_out_member_pattern_0(const std::string&, const std::string&, const std::string&, double,
                                               double) {}
void zf_panel_create::lay_out_member_pattern_1(const std::string&, const std::string&, const std::string&, double,
                                               double) {}
void zf_panel_create::lay_out_member_pattern_2(const std::string&, const std::string&, double, double) {}
void zf_panel_create::lay_out_member_pattern_3(const std::string&, const std::string&, double, double) {}

int zf_panel_create::top_line_height_at(double& height, double x, double depth) const {
  sds_point cut;
  double a = 0;
  if (!first_crossing(*this, x, test_top(*this), 0, cut, a)) return RTERROR;
  height = cut[1] - depth / std::fabs(std::cos(a));
  return RTNORM;
}

int zf_panel_create::is_under_top_line(double x, double y) const {
  sds_point cut;
  double a = 0;
  return first_crossing(*this, x, y, test_top(*this), cut, a) ? RTNORM : RTERROR;
}

int zf_panel_create::member_top_under_plate(const std::string&, double& height, double x1, double x2) const {
  sds_point cut;
  double a = 0;
  if (!first_crossing(*this, (x1 + x2) / 2, 0, test_top(*this), cut, a)) return RTERROR;
  height = cut[1] -
           (std::fabs(field3_value_at(materials, kTopPlate) / std::cos(a)) + std::fabs(std::tan(a) * (x1 - x2) / 2));
  return RTNORM;
}

int zf_panel_create::find_stud_left_of(double& out_x, std::string& face, double x) const {
  out_x = 0;
  double best = length;
  bool found = false;
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double b, c;
    studs.edges_at(i, b, c);
    double d = x - std::max(b, c);
    if (d >= 0 && d < best) {
      best = d;
      out_x = std::max(b, c);
      face = wall_code(studs.code_at(i)) ? "W" : (b < c ? "F" : "W");
      found = true;
    }
  }
  return found ? RTNORM : RTERROR;
}

int zf_panel_create::find_stud_right_of(double& out_x, std::string& face, double x) const {
  out_x = x;
  double best = length;
  bool found = false;
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double b, c;
    studs.edges_at(i, b, c);
    double d = std::min(b, c) - x;
    if (d >= 0 && d < best) {
      best = d;
      out_x = std::min(b, c);
      face = wall_code(studs.code_at(i)) ? "W" : (b > c ? "F" : "W");
      found = true;
    }
  }
  return found ? RTNORM : RTERROR;
}

int zf_panel_create::is_clear_of_gaps(double x) const {
  std::size_t n = spans.size();
  if (n <= 3) return RTNORM;
  for (std::size_t i = 1; i + 2 < n; i += 2)
    if (spans[i] < x && x < spans[i + 1]) return RTERROR;
  return RTNORM;
}

void zf_panel_create::lower_by_plate_noggin(double& y) const {
  std::string flags = get_record_field(trace_record, 7), kind = get_record_field(load_record, 1);
  std::size_t at = kind == "L" ? 0 : kind == "S" ? 1 : kind == "N" ? 2 : std::string::npos;
  if (flags.empty() || flags.back() != '2' || at == std::string::npos || at >= flags.size() || flags[at] != '1') return;
  const std::string plate = materials.at(kTopPlate);
  double d = text_to_real(get_record_field(plate, 2)) + text_to_real(get_record_field(get_record_field(plate, 11), 4));
  double a = sds_angle(local_outline.p[2], local_outline.p[3]);
  y -= d / std::fabs(std::cos(a));
}
