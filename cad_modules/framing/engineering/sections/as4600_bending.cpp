// Elastic lateral buckling moment.
#include "as4600_bending.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "as4600_rules.h"

double elastic_buckling_moment(const lateral_buckling_input& in) {
  const double pi2e = std::numbers::pi * std::numbers::pi * as4600::young_modulus;
  const double sigma_ex = pi2e / ((in.lex / in.rx) * (in.lex / in.rx));
  const double sigma_ey = pi2e / ((in.ley / in.ry) * (in.ley / in.ry));
  const double sigma_t =
      as4600::torsional_buckling_stress(in.area, in.torsion_j, in.warping_iw, in.r01, std::min(in.lex, in.ley));
  if (in.shape == "LE" || in.shape == "OE" || in.shape == "UC") {
    const double j = in.monosymmetry_j;
    return in.area * sigma_ex * (j + std::sqrt(j * j + in.r01 * in.r01 * sigma_t / sigma_ex)) / in.ctf;
  }
  return in.cb * in.area * in.r01 * std::sqrt(sigma_ey * sigma_t);
}
