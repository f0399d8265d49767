// Properties of an open section on its square-corner centre lines: a single
// chain of straight lines of one thickness, corner to corner. Gives the
// area, centroid and second moments (each line with its own through-
// thickness term) and the product moment, the shear centre, the warping constant from the
// sectorial coordinate, and the monosymmetry constants
// βx = (1/Ix)∫y(x² + y²)dA − 2·y0 and βy likewise, all about the centroid
// in the frame the corners are given in. The shape calculators whose
// closed forms do not reach these values take them from here.
#pragma once

#include <vector>

struct zf_corner {
    double x, y;
};

struct zf_open_lines {
    double area = 0;
    double xc = 0, yc = 0;  // centroid
    double ix = 0, iy = 0;  // about axes through the centroid parallel to x and y
    double ixy = 0;         // product moment ∫x·y dA about the centroid
    double x0 = 0, y0 = 0;  // shear centre relative to the centroid
    double iw = 0;
    double beta_x = 0, beta_y = 0;
};

// The chain's corners in order; fewer than two corners, or a thickness that
// is not positive, give all zeros.
zf_open_lines zf_open_lines_of(const std::vector<zf_corner> &corners, double t);
