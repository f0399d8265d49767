// The AS/NZS 4600 member rules that need no effective section: the strengths of thin grade-550
// steel, the tension, shear and web-bearing capacities, and the two buckling curves that turn a
// slenderness into a member buckling stress and a critical moment. Lengths in mm, stresses in
// MPa, forces in N, moments in N mm.
#pragma once

#include <string>

#include "framing/engineering/member_records.h"

namespace as4600 {

constexpr double young_modulus = 200000;
constexpr double shear_modulus = 80000;

// Elastic torsional buckling stress sigma_t of a member of gross area A, torsion constant J,
// warping constant Iw and polar radius of gyration r01 about the shear centre, over the length lez.
double torsional_buckling_stress(double area, double torsion_j, double warping_iw, double r01, double lez);

// Thin G550 sheet is designed on reduced strengths: 450/480 from 1.0 up to 1.5 mm, 500/520 from
// 1.5 mm; below 1.0 mm it keeps its nominal strengths.
steel_strengths adjust_g550(double thickness, steel_strengths steel);

// Euler stress pi^2 E / (l / r)^2 of a member of the length and radius of gyration, with the
// slenderness l / r capped at 200.
double euler_stress(double length, double radius);
// Member buckling stress fn for the non-dimensional slenderness lambda_c = sqrt(fy / foc).
double buckling_stress(double fy, double lambda_c);
// Critical moment Mc for the yield moment My and lambda_b = sqrt(My / Mo).
double critical_moment(double my, double lambda_b);

// Design tension capacity: gross yield, or fracture of the net section through one 12 mm hole.
double tension_capacity(double area, double thickness, const steel_strengths& steel);

// Channels and Z sections carry shear and bearing on one web, every other shape on two.
int web_count(const std::string& shape);
// Design shear capacity of the flat web d1: yield, inelastic or elastic buckling by d1 / t.
double shear_capacity(const std::string& shape, double d1, double thickness, double fy);

struct web_bearing {
  double end = 0;       // one-flange loading at an end support
  double interior = 0;  // one-flange loading at an interior support
};
// Web bearing under a 75 mm bearing length.
web_bearing bearing_capacity(const std::string& shape, double thickness, double inside_radius, double d1, double fy);

}  // namespace as4600
