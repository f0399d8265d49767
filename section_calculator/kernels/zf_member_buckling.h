// Member buckling shared by the design-code families: the elastic buckling
// stress that governs a column, the column curve, and the elastic lateral
// buckling moments of the section types. Stresses in MPa, lengths in mm,
// moments in N mm. Inputs are not checked: degenerate values give
// non-finite results.
#pragma once

#include "zf_formulas.h"

// Flexural-torsional buckling stress of a section symmetric about one axis:
// fo the flexural stress about the axis of symmetry, foz the torsional one,
// offset the shear centre's distance from the centroid along that axis.
double zf_flexural_torsional_stress(double fo, double foz, double offset, double ro1);

// The smallest of three buckling stresses: foz when not above the smaller of
// the other two, else foy when not above fox, else fox.
double zf_smallest_buckling_stress(double fox, double foy, double foz);

// Elastic buckling stress of a column of any open section, whose axes x
// and y through the centroid need not be principal nor the shear centre
// lie on either: the smallest root of
//   | foy − f     fxy         f·y0         |
//   | fxy         fox − f    −f·x0         | = 0,
//   | f·y0       −f·x0       ro1²(foz − f) |
// fox and foy the flexural stresses about x and y, fxy = pi² E (Ixy/A) /
// (le_x le_y) the coupling of the product moment Ixy = ∫x·y dA, foz the
// torsional stress, x0 and y0 the shear centre from the centroid and ro1
// the polar radius of gyration about it. With Ixy = 0 and the shear centre
// on an axis it is the flexural-torsional stress and the other flexural
// one, whichever is lower; for a point-symmetric Z (shear centre at the
// centroid) the flexural stress about the minor principal axis or foz.
// Stresses that are not finite (a member braced throughout) drop out.
double zf_column_buckling_stress(double fox, double foy, double fxy, double foz, double x0, double y0, double ro1);

// Product moment per unit area, Ixy/A, of a lipped Z on its square-corner
// centre lines (the lips turned in towards the web's middle), for the
// coupling term above: the x and y axes of a Z are not principal.
double zf_lipped_z_product_ratio(double depth, double width, double lip, double t);

// The column stress of a lipped Z of depth, width, lip and thickness t
// (dimension words 0, 1, 2 and the wall's thickness), radii of gyration rx
// and ry, modulus e: the lowest of its flexural stress about the minor
// principal axis or its torsional stress foz, both over the shorter of
// le_x and le_y, and its flexural stresses about x on le_x and about y on
// le_y. With equal lengths it is the minor principal axis's own; a member
// braced at points in one direction buckles nearly as if unbraced in the
// other, uncoupled (a series solution of the braced member: within 2 %).
double zf_z_column_stress(double depth, double width, double lip, double t, double le_x, double le_y, double rx,
                          double ry, double e, double foz, double ro1);

// Flexural buckling stress pi² E / (le/r)².
double zf_flexural_stress(double le, double r, double e);

// Critical stress of the column curve: 0.658^(lc²) fy up to the slenderness
// lc = sqrt(fy/foc) of 1.5, 0.877/lc² fy beyond.
double zf_column_stress(double fy, double foc);

// Elastic lateral buckling moment of a section symmetric about the bending
// plane: cb A ro1 sqrt(foy foz).
double zf_lateral_moment_symmetric(double cb, double a, double ro1, double foy, double foz);

// The same with foy taken about the smaller radius of gyration:
// foy = pi² 200000 / (le_y/r)², r the smaller of rx and ry.
double zf_lateral_moment_min_radius(double cb, double a, double ro1, double le_y, double rx, double ry, double foz,
                                    double e = zf_e_modulus);

// Elastic lateral buckling moment of a closed section:
// cb pi sqrt(G E J Iy) / le.
double zf_lateral_moment_closed(double cb, double g, double e, double j, double iy, double le);

// Elastic lateral buckling moment of a monosymmetric section bent in its
// plane of symmetry: cb A fo (sqrt(j² + ro1² foz/fo) + sign j), j = beta/2;
// sign +1 for the moment that compresses the side the parameter favours.
double zf_lateral_moment_monosymmetric(double cb, double a, double fo, double foz, double ro1, double beta,
                                       double sign);

// Elastic lateral buckling moment of a point-symmetric Z section:
// pi² E cb d (Iy/2) / (2 le²), le the smaller of the two lengths.
double zf_lateral_moment_z(double cb, double e, double depth, double iy, double le_x, double le_y);
