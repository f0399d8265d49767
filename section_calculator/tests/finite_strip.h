// A small finite-strip elastic buckling solver for the tests: a thin-walled
// cross-section of flat strips, each strip a plate with a membrane (linear
// across, u and v) and a bending field (Hermite cubic across, w and its
// rotation), all varying as one half sine wave along a member simply
// supported at its ends. The buckling load factor of a reference stress
// (compression positive) at a half-wavelength is the smallest positive
// eigenvalue of K·d = λ·Kg·d, found by counting the negative pivots of
// K − λ·Kg (Sylvester's law of inertia) and bisecting.
//
// Swept over half-wavelengths this gives the signature curve of the
// section: local buckling at short half-waves, distortional at medium ones
// and the global (flexural, torsional, lateral-torsional) modes at member
// length. It knows nothing of any shape's or design code's formulas.
#pragma once

#include <cstddef>
#include <vector>

#include "thin_wall_section.h"

namespace finite_strip {

struct node {
    double x, y;
};

struct strip {
    std::size_t i, j;  // nodes
    double t;
};

struct section {
    std::vector<node> nodes;
    std::vector<strip> strips;
    double e = 200000.0, nu = 0.3;
    // Degrees of freedom held at zero: node index times 4 plus 0 (x), 1 (y),
    // 2 (along the member) or 3 (rotation).
    std::vector<std::size_t> held;
};

// Meshes thin-walled paths: a bend's chords are merged into pieces of about
// 15 degrees, a straight run is cut into `per_run` strips (at least one per
// `longest` millimetres); ends that meet within a hair share one node, so a
// closed cell and paths that touch are joined.
section mesh(const std::vector<thin_wall::path> &paths, int per_run = 4, double longest = 1e300);

// Reference stresses at the nodes, compression positive: uniform 1 MPa, or
// the bending stresses of a moment of 1 N·mm whose vector lies along the
// centroidal axis at `angle` (radians from x, counter-clockwise): a moment
// about x (angle 0) with positive sense compresses the side of positive y.
std::vector<double> uniform_stress(const section &s);
std::vector<double> bending_stress(const section &s, double angle);

// Smallest positive load factor of the reference stresses at a half-wavelength
// (relative accuracy about 1e-7); 0 when none lies below 1e15.
double load_factor(const section &s, const std::vector<double> &stress, double half_wavelength);

struct curve_point {
    double length, factor;
};

// The signature curve over lengths spaced evenly on a log scale.
std::vector<curve_point> signature_curve(const section &s, const std::vector<double> &stress, double shortest,
                                         double longest, int points);

}  // namespace finite_strip
