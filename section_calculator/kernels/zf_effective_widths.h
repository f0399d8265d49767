// Effective widths of compressed plate elements after Winter, shared by the
// design-code families: the plain rule, the edge-stiffened element with its
// lip, a lip and a web under a stress gradient, and the elements with one
// free edge under a stress gradient. Stresses in MPa (compression
// positive), widths in mm; e is the modulus of elasticity the caller works
// with. Inputs are not checked: degenerate values give non-finite widths.
#pragma once

// Slenderness of a flat w of thickness t under the stress f with the
// buckling coefficient k.
double zf_plate_slenderness(double k, double f, double w, double t, double e);

// Winter's effective width: rho·w when the slenderness exceeds 0.673 and
// rho = (1 - 0.22/lambda)/lambda is below 1, else w.
double zf_winter_width(double k, double f, double w, double t, double e);

// Winter's reduction factor rho = (1 - 0.22/lambda)/lambda of a plate of slenderness lambda.
inline double zf_winter_rho(double lambda)
{
    return (1.0 - 0.22 / lambda) / lambda;
}

// An element of flat width w stiffened at one edge by a lip of flat width
// w_lip and overall depth lip_depth, under the uniform stress f. Returns the
// element's effective width and scales the lip's effective width `ds` by
// the stiffener's adequacy (left alone when the element needs no stiffener).
double zf_edge_stiffened_width(double f, double w, double t, double e, double w_lip, double lip_depth, double &ds);

// The buckling coefficient of an element stiffened at one edge by a lip of
// overall depth `depth_ratio` times the element's flat, the lip's adequacy
// (Is/Ia)^n `adequacy`: 3.57 adequacy + 0.43 up to a ratio of 0.25, (4.82 -
// 5 ratio) adequacy + 0.43 from there to 0.8, the end of the range the rule
// holds for, and that end's value beyond it (a deeper lip, a top hat's brim
// as wide as its web, stiffens the element no less; the form carried on
// reached 0.43 at 0.964, the coefficient of an element free along the edge,
// and 0 at 1.05, where the element lost its whole width); at most 4.
double zf_edge_stiffener_k(double depth_ratio, double adequacy);

// A lip (one free edge) under a stress gradient: f1 at its supported end,
// f2 at its free end (signed). Taken whole when the ratio leaves no positive
// buckling coefficient.
double zf_gradient_lip_width(double f1, double f2, double w, double t, double e);

// A web supported at both ends under a stress gradient: f1 at its
// compressed end, psi the ratio of the stress at the other end to f1.
// b1 is the effective part next to the compressed end, b2 the part on the
// far side of the ineffective zone (before the caller's cap).
struct zf_web_widths {
    double b1, b2;
};
zf_web_widths zf_gradient_web_widths(double f1, double psi, double w, double t, double e);

// Elements with one free edge under a stress gradient, in the section's own
// reading: the element runs from its supported edge at depth rm to its free
// edge at rm + w; yc is the depth of the neutral axis used for stresses.
// The forms differ between the families (see the callers).
double zf_outstand_buckling_k_tension_edge(double psi);      // 1.7 - 5 psi + 17.1 psi²
double zf_outstand_buckling_k_compression_edge(double psi);  // 0.57 - 0.21 psi + 0.07 psi²
