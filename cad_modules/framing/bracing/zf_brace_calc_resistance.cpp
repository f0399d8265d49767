// The forces and resistances of the bracing calculation: wind forces from the elevation areas,
// and the racking resistance of the view's braces and wall linings.
#include <algorithm>
#include <cmath>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/wall_system_file.h"
#include "zf_brace_calc.h"

namespace {

using brace_helpers::field;

bool inside_outline(const sds_point c[4], const sds_point p) {
  sds_point a, b, d, e, t;
  std::copy(c[0], c[0] + 3, a);
  std::copy(c[1], c[1] + 3, b);
  std::copy(c[3], c[3] + 3, d);
  std::copy(c[2], c[2] + 3, e);
  std::copy(p, p + 3, t);
  return is_point_inside_quad(a, b, d, e, t) == 1;
}

}  // namespace

// ---- wind

double zf_brace_calc::pressure_factor(double r) {
  if (!(r >= 0)) return 0.8;  // no elevation to measure: the middle of the range
  double suction = 0.5;
  if (r >= 4)
    suction = 0.2;
  else if (r > 2)
    suction = 0.3 - 0.1 * (r - 2) / 2;
  else if (r > 1)
    suction = 0.5 - 0.2 * (r - 1);
  return 0.8 * (0.7 + suction);
}

void zf_brace_calc::wind_pressure_factors(double wall_x, double wall_y, double roof_x, double roof_y, double& a,
                                          double& b, double plan_x, double plan_y) {
  double x = wall_x + roof_x, y = wall_y + roof_y;
  if (plan_x > 0 && plan_y > 0) x = plan_x, y = plan_y;
  // The wind along Y meets the walls running in X: its depth is the plan's extent in Y.
  a = pressure_factor(y / x);
  b = pressure_factor(x / y);
}

void zf_brace_calc::wind_forces(const std::string& wind_class, double wall_x, double wall_y, double roof_x,
                                double roof_y, const std::string& design_code, double& force_x, double& force_y,
                                double plan_x, double plan_y) {
  const double v = wind_speed_of_class(wind_class), q = 0.0006 * v * v;
  double a, b;
  wind_pressure_factors(wall_x, wall_y, roof_x, roof_y, a, b, plan_x, plan_y);
  if (design_code.size() >= 4 && design_code.compare(design_code.size() - 4, 4, "LRFD") == 0) {
    a *= 1.6;
    b *= 1.6;
  }
  force_x = std::max(0.0, b * q * (wall_y + roof_y));
  force_y = std::max(0.0, a * q * (wall_x + roof_x));
}

// ---- the brace library

void zf_brace_calc::read_brace_library() {
  brace_library = {"BRACE_OPTIONS PLABOARD 300 500 1200 3500 3500 3500 \"Nominal Plasterboard\" EOL",
                   "BRACE_OPTIONS OSBBOARD 4000 6000 1200 3500 3500 3500 \"12mm OSB Board\" EOL",
                   "BRACE_CLAD \"Nominal Brick\" 500 1200 3500 3500 3500 EOL"};
  for (const std::string& line : wall_system_records(system_name))
    if (line.compare(0, 13, "BRACE_OPTIONS") == 0 || line.compare(0, 10, "BRACE_CLAD") == 0)
      brace_library.push_back(line);
}

void zf_brace_calc::find_board_records(std::string& sheath, std::string& plaster, std::string& cladding) const {
  sheath.clear();
  plaster.clear();
  cladding.clear();
  for (const std::string& line : brace_library) {
    const std::string key = brace_helpers::text(line, 1);
    if (key == "PLABOARD")
      plaster = line;
    else if (key == "OSBBOARD")
      sheath = line;
    else if (key == cladding_name)
      cladding = line;
  }
}

// ---- the resistance table

void zf_brace_calc::member_extent(const sds_name ent, double& dx, double& dy) const {
  sds_point a = {0, 0, 0}, b = {0, 0, 0};
  get_member_end_points(ent, a, b);
  dx = std::fabs(a[0] - b[0]) / unit_factor;
  dy = std::fabs(a[1] - b[1]) / unit_factor;
}

void zf_brace_calc::compute_resistance() {
  resistance.assign(kResistanceEntries, 0.0);
  std::vector<std::string> counted;
  std::string sheath, plaster, cladding;
  find_board_records(sheath, plaster, cladding);
  long count = 0;
  sds_sslength(wall_set, &count);
  for (long i = 0; i < count; ++i) {
    sds_name wall;
    sds_point c[4];
    std::string code;
    if (sds_ssname(wall_set, i, wall) != RTNORM || get_entity_corners(wall, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    const bool inside = c[0][0] > view_lower_left[0] && c[0][0] < view_upper_right[0] && c[0][1] > view_lower_left[1] &&
                        c[0][1] < view_upper_right[1];
    if (!inside || !brace_helpers::read_record(wall, "panel code", "the wall", code)) continue;
    const double h = (field(code, 1) + field(code, 2)) * 0.5;
    if (h == 0) continue;
    double bx = 0, by = 0;
    brace_resistance(c, bx, by, counted);
    if (h < 1200) continue;
    double ox = 0, oy = 0, wx = 0, wy = 0;
    opening_extent(c, h, ox, oy);
    member_extent(wall, wx, wy);
    const double nx = std::max(0.0, wx - ox - bx), ny = std::max(0.0, wy - oy - by);
    sheath_resistance(code, sheath, h, nx, ny);
    plasterboard_resistance(code, plaster, h, nx, ny);
    cladding_resistance(code, cladding, h, nx, ny);
  }
  // A strap works in tension only: each sense of each direction counts only the straps that
  // sense pulls, and the weaker sense is what the direction has.
  resistance[18] += std::min(resistance[14], resistance[15]);
  resistance[19] += std::min(resistance[16], resistance[17]);
}

void zf_brace_calc::brace_resistance(const sds_point c[4], double& bx, double& by, std::vector<std::string>& counted) {
  bx = by = 0;
  long count = 0;
  sds_sslength(brace_set, &count);
  for (long i = 0; i < count; ++i) {
    sds_name brace;
    std::string handle, bdata;
    sds_point b[4], m1, m2;
    if (sds_ssname(brace_set, i, brace) != RTNORM) continue;
    get_entity_string(brace, handle, 5);
    if (std::find(counted.begin(), counted.end(), handle) != counted.end()) continue;
    if (get_entity_corners(brace, b[0], b[1], b[2], b[3]) != RTNORM) continue;
    mid_point(b[0], b[2], m1);
    mid_point(b[1], b[3], m2);
    if (!inside_outline(c, m1) && !inside_outline(c, m2)) continue;
    if (!brace_helpers::read_record(brace, "panel bdata", "the brace", bdata)) continue;
    double dx = 0, dy = 0;
    member_extent(brace, dx, dy);
    bx += dx;
    by += dy;
    const double lb = get_member_length(brace) / unit_factor;
    const double one = std::max(0.0, 0.001 * force_factor * field(bdata, 1));
    const double n = field(bdata, 0);
    std::string record;
    brace_helpers::read_record(brace, "panel brace", "the brace", record);
    if (lb > 0 && brace_helpers::text(record, 2) == "STRAP") {
      // A strap rises from its start to its end: it is pulled by the racking that moves the wall's
      // top towards its end. A pair (quantity 2 or more) crosses, half of it each way.
      sds_point a = {0, 0, 0}, e = {0, 0, 0};
      get_member_end_points(brace, a, e);
      const double own = std::max(0.0, n - std::floor(n / 2)) * one, other = std::max(0.0, std::floor(n / 2)) * one;
      const bool forward_x = e[0] >= a[0], forward_y = e[1] >= a[1];
      resistance[forward_x ? 14 : 15] += own * dx / lb;
      resistance[forward_x ? 15 : 14] += other * dx / lb;
      resistance[forward_y ? 16 : 17] += own * dy / lb;
      resistance[forward_y ? 17 : 16] += other * dy / lb;
    } else if (lb > 0) {
      const double r = std::max(0.0, n * one);
      resistance[18] += r * dx / lb;
      resistance[19] += r * dy / lb;
    }
    counted.push_back(handle);
  }
}

void zf_brace_calc::opening_extent(const sds_point c[4], double h, double& ox, double& oy) {
  ox = oy = 0;
  long count = 0;
  sds_sslength(opening_set, &count);
  for (long i = 0; i < count; ++i) {
    sds_name opening;
    std::string record;
    sds_point centre = {0, 0, 0};
    if (sds_ssname(opening_set, i, opening) != RTNORM ||
        !brace_helpers::read_record(opening, "panel opening", "the opening", record))
      continue;
    get_entity_centre(opening, centre);
    if (!inside_outline(c, centre) || !(3 * field(record, 3) > h)) continue;
    double dx = 0, dy = 0;
    member_extent(opening, dx, dy);
    ox += dx;
    oy += dy;
  }
}

double zf_brace_calc::lining_strength(const std::string& record, int first, double reference_height,
                                      const std::string& code, double h) {
  const std::string letter = brace_helpers::text(code, 8);
  const int column = letter == "C" ? first : letter == "S" ? first + 1 : letter == "T" ? first + 2 : -1;
  if (column < 0) return 0;
  return field(record, column) * reference_height / h;
}

void zf_brace_calc::sheath_resistance(const std::string& code, const std::string& board, double h, double nx,
                                      double ny) {
  const double k = lining_strength(board, 5, field(board, 4), code, h);
  const int side = brace_helpers::text(code, 7) == "E" ? 0 : 2;
  const double one = std::min(field(board, 2), k), both = std::min(field(board, 3), k);
  resistance[side] += one * nx * 0.000001 * force_factor;
  resistance[side + 7] += one * ny * 0.000001 * force_factor;
  resistance[side + 1] += both * nx * 0.000001 * force_factor;
  resistance[side + 8] += both * ny * 0.000001 * force_factor;
}

void zf_brace_calc::plasterboard_resistance(const std::string& code, const std::string& board, double h, double nx,
                                            double ny) {
  const double k = lining_strength(board, 5, field(board, 4), code, h);
  const bool external = brace_helpers::text(code, 7) == "E";
  const double v = std::min(field(board, external ? 2 : 3), k);
  const int entry = external ? 4 : 5;
  resistance[entry] += v * nx * 0.000001 * force_factor;
  resistance[entry + 7] += v * ny * 0.000001 * force_factor;
}

void zf_brace_calc::cladding_resistance(const std::string& code, const std::string& cladding, double h, double nx,
                                        double ny) {
  if (brace_helpers::text(code, 7) != "E" || cladding.size() <= 5) return;
  const double v = std::min(field(cladding, 2), lining_strength(cladding, 4, field(cladding, 3), code, h));
  resistance[6] += v * nx * 0.000001 * force_factor;
  resistance[13] += v * ny * 0.000001 * force_factor;
}
