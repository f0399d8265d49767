// AS/NZS 4600 lateral buckling of a member in bending: the elastic buckling moment Mo, from
// which the critical moment follows by the slenderness sqrt(My / Mo).
#pragma once

#include <string>

struct lateral_buckling_input {
  std::string shape;
  double area = 0;
  double rx = 0, ry = 0, r01 = 0;
  double torsion_j = 0, warping_iw = 0;
  double monosymmetry_j = 0;  // j, half the section's monosymmetry constant
  double lex = 0, ley = 0;    // lengths; no slenderness limit applies in bending
  double cb = 1;              // moment modification factor
  double ctf = 1;             // end-moment factor of the monosymmetric shapes
};

// Channels bent about their axis of symmetry (LE, OE, UC) buckle as monosymmetric sections;
// every other shape by the doubly symmetric rule with Cb.
double elastic_buckling_moment(const lateral_buckling_input& in);
