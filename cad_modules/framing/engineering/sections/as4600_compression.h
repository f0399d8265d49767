// AS/NZS 4600 compression capacities of a member: the section capacity at the yield stress and
// the member capacity at the buckling stress fn of flexural, torsional or flexural-torsional
// buckling, each on the effective area at its stress.
#pragma once

#include "vd_as4600c.h"

struct compression_input {
  effective_area_input section;  // shape, thickness and flat widths
  double fy = 0;                 // after any grade-550 reduction
  double length = 0;             // centre-line length; the gross area is length x t
  double rx = 0, ry = 0;         // radii of gyration
  double x0 = 0;                 // shear-centre offset from the centroid
  double r01 = 0;                // polar radius of gyration about the shear centre
  double torsion_j = 0, warping_iw = 0;
  double lex = 0, ley = 0;  // effective lengths about x and y
};

struct compression_capacity {
  double section = 0;          // phi Ns
  double member = 0;           // phi Nc
  double effective_area = 0;   // Ae at fn
  double buckling_stress = 0;  // fn
};

// A shape the buckling rules do not cover has no elastic buckling stress here and so no member
// capacity (0), rather than a capacity from a mode it was never checked for.
compression_capacity compression(const compression_input& in);
