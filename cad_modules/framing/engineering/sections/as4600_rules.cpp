// AS/NZS 4600 strength, tension, shear, bearing and buckling-curve rules.
#include "as4600_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace as4600 {

steel_strengths adjust_g550(double thickness, steel_strengths steel) {
  if (thickness >= 1.0 && thickness < 1.5 && steel.fy == 550) steel = {450, 480};
  if (thickness > 1.0 && steel.fy == 550) steel = {500, 520};
  return steel;
}

double torsional_buckling_stress(double area, double torsion_j, double warping_iw, double r01, double lez) {
  const double gj = shear_modulus * torsion_j, pi2 = std::numbers::pi * std::numbers::pi;
  return gj / (area * r01 * r01) * (1 + pi2 * young_modulus * warping_iw / (gj * lez * lez));
}

double euler_stress(double length, double radius) {
  const double slenderness = std::min(length / radius, 200.0);
  return std::numbers::pi * std::numbers::pi * young_modulus / (slenderness * slenderness);
}

double buckling_stress(double fy, double lambda_c) {
  if (lambda_c <= 1.5) return std::pow(0.658, lambda_c * lambda_c) * fy;
  return 0.877 * fy / (lambda_c * lambda_c);
}

double critical_moment(double my, double lambda_b) {
  if (lambda_b <= 0.6) return my;
  if (lambda_b < 1.336) return 1.11 * my * (1 - 10 * lambda_b * lambda_b / 36);
  return my / (lambda_b * lambda_b);
}

double tension_capacity(double area, double thickness, const steel_strengths& steel) {
  // 0.7225 = 0.85 x 0.85: the net-section factor and its capacity factor.
  return 0.9 * std::min(area * steel.fy, 0.7225 * (area - 12 * thickness) * steel.fu);
}

int web_count(const std::string& shape) { return shape == "LC" || shape == "OC" || shape == "ZD" ? 1 : 2; }

double shear_capacity(const std::string& shape, double d1, double thickness, double fy) {
  const double t = thickness, kv = 5.34, e = young_modulus;
  const double slenderness = d1 / t, limit = std::sqrt(kv * e / fy);
  double vv;
  if (slenderness <= limit)
    vv = 0.64 * fy * d1 * t;
  else if (slenderness <= 1.415 * limit)
    vv = 0.64 * t * t * std::sqrt(kv * e * fy);
  else
    vv = 0.905 * e * kv * t * t * t / d1;
  return 0.9 * web_count(shape) * vv;
}

web_bearing bearing_capacity(const std::string& shape, double thickness, double inside_radius, double d1, double fy) {
  const double t = thickness, k = web_count(shape), base = k * t * t * fy;
  const double r = std::sqrt(inside_radius / t), n = std::sqrt(75 / t), h = std::sqrt(d1 / t);
  web_bearing b;
  b.end = 4 * base * (1 - 0.14 * r) * (1 + 0.35 * n) * (1 - 0.02 * h);
  b.interior = 13 * base * (1 - 0.23 * r) * (1 + 0.14 * n) * (1 - 0.01 * h);
  return b;
}

}  // namespace as4600
