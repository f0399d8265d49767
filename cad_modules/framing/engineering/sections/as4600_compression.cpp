// Compression: elastic buckling stresses by shape, then the column curve.
#include "as4600_compression.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "as4600_rules.h"

namespace {

bool is_one_of(const std::string& shape, std::initializer_list<const char*> codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return shape == c; });
}

// The elastic buckling stress foc of the shape's governing mode; 0 for a shape not covered.
double elastic_buckling_stress(const compression_input& in) {
  const double area = in.length * in.section.thickness;
  const double sigma_t =
      as4600::torsional_buckling_stress(area, in.torsion_j, in.warping_iw, in.r01, std::min(in.lex, in.ley));
  const double beta = 1 - (in.x0 / in.r01) * (in.x0 / in.r01);
  const double sigma_ex = as4600::euler_stress(in.lex, in.rx), sigma_ey = as4600::euler_stress(in.ley, in.ry);
  const std::string& shape = in.section.shape;
  if (is_one_of(shape, {"LC", "OC", "LD", "OD", "ZD"})) {
    const double sum = sigma_ex + sigma_t;
    const double sigma_exz = (sum - std::sqrt(sum * sum - 4 * beta * sigma_ex * sigma_t)) / (2 * beta);
    return std::min(sigma_ex, sigma_exz);
  }
  if (is_one_of(shape, {"LE", "OE", "UC"})) return std::min(sigma_ey, sigma_t);
  if (is_one_of(shape, {"BX", "LB", "OB", "LF", "OF", "LO"})) return std::min(sigma_ex, sigma_t);
  return 0;
}

}  // namespace

compression_capacity compression(const compression_input& in) {
  compression_capacity c;
  c.section = 0.85 * in.fy * effective_area(in.section, in.fy);
  const double foc = elastic_buckling_stress(in);
  if (!(foc > 0)) return c;
  c.buckling_stress = as4600::buckling_stress(in.fy, std::sqrt(in.fy / foc));
  c.effective_area = effective_area(in.section, c.buckling_stress);
  c.member = 0.85 * c.buckling_stress * c.effective_area;
  return c;
}
