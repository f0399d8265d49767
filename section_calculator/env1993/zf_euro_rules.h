// Rules the ENV 1993-1-3 members share: reading the dimensions, the section
// checks (raised yield, tension, buckling stresses), the plate widths with
// the library's modulus or the member's own, and the web under a stress
// gradient. All of them read and write the member's zf_member_state.
#pragma once

#include <cmath>

#include "kernels/zf_member_state.h"
#include "kernels/zf_settle.h"

// The member's own modulus of elasticity, used where a member computes a
// plate slenderness itself; the shared formulas keep 200000.
inline constexpr double euro_e_modulus = 210000.0;

// Thickness (word 4) and centre-line bend radius (word 3 + t/2).
void euro_read_thickness(zf_member_state &s);
// Yield stress and tensile strength (words 5, 6) and the member's modulus.
void euro_read_material(zf_member_state &s);
// The two effective lengths and the moment factor; `exchanged` reads the
// length that goes with rx from word 1 and the other one from word 0.
void euro_read_lengths(zf_member_state &s, bool exchanged);
// The yield stress as the compression and bending steps read it afresh.
double euro_yield_stress(const zf_member_state &s);

// fya (whole section, `corners`) and fya_flange (`flange_corners`).
void euro_cold_work(zf_member_state &s, double corners, double flange_corners, double sheets = 1.0);
// Tension capacity: the gross area at the raised yield stress, or 0.85 x
// 0.85 of the net area (A less `deduction`) at fu, whichever is less.
double euro_tension(const zf_member_state &s, double deduction);
// fox, foy, foz from the member's lengths and properties with polar radius r01.
void euro_buckling_stresses(zf_member_state &s, double r01);

// Effective width of a flat w under the uniform stress f, buckling factor k:
// with the shared formula (E 200000), or with the member's modulus.
double euro_width(const zf_member_state &s, double k, double f, double w);
double euro_own_width(const zf_member_state &s, double k, double f, double w);

// A flat of width w supported on both edges, f1 at its compressed end and
// psi the ratio of the stress at its other end: b1 next to the compressed
// end and b2 on the far side of the ineffective zone, b1 + b2 kept within
// the flat's compressed length `compressed` by shortening b2.
struct euro_web {
    double b1 = 0, b2 = 0;
};
euro_web euro_web_widths(const zf_member_state &s, double f1, double psi, double w, double compressed);

// Neutral-axis iterations: passes from a starting depth until a pass leaves
// the depth unchanged in magnitude, at most 100 of them (a cycle skipped to
// its last pass).
inline constexpr int euro_max_passes = 100;
template <class Pass>
double euro_settle(double yn, Pass &&pass)
{
    return zf_settle_depth<euro_max_passes>(yn, pass);
}
