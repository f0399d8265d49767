// Design formulas shared by the design-code families. Stresses in MPa,
// lengths in mm, forces in N; E = 200000 MPa and G = 80000 MPa. Inputs are
// not checked: degenerate values give non-finite results.
#pragma once

extern const double zf_pi;  // 4·atan 1
inline constexpr double zf_e_modulus = 200000.0;
inline constexpr double zf_g_modulus = 80000.0;
// The moduli the AISI S100 / CSA S136 family states, 29500 and 11300 ksi.
inline constexpr double zf_e_modulus_ansi = 29500.0 * 6.894757;
inline constexpr double zf_g_modulus_ansi = 11300.0 * 6.894757;

// An effective section modulus held to the gross one of the same face, of
// the shapes whose record modulus is that of either face: losing width never
// adds modulus, so a reduction that comes out above it (a neutral axis
// settled off the section) is wrong and the gross one stands. NaN stays NaN.
inline double zf_within_gross(double effective, double gross)
{
    return effective > gross ? gross : effective;
}

// Web shear capacity of a web flat h, thickness t, times the multiplier n.
double calc_web_shear(double h, double t, double fy, double n);
// The AISI S100 / CSA S136 form, on that family's modulus.
double calc_web_shear_ansi(double h, double t, double fy, double n);

// Elastic buckling stresses: flexural about x and y, torsional.
void calc_buckling_stresses(double iw, double j, double lex, double ley, double r01, double a, double rx, double ry,
                            double *fox, double *foy, double *foz);
void calc_buckling_stresses_ansi(double iw, double j, double lex, double ley, double r01, double a, double rx,
                                 double ry, double *fox, double *foy, double *foz, double e, double g);

// Web crippling over a 75 mm bearing: design capacities (factor included).
double calc_web_crippling_case1(double t, double r, double h, double fy, double n);
double calc_web_crippling_case2(double t, double r, double h, double fy, double n);
double calc_web_crippling_case3(double t, double r, double h, double fy, double n);
double calc_web_crippling_case4(double t, double r, double h, double fy, double n);
// The same four cases as nominal capacities (no factor).
double calc_web_crippling_ansi_case1(double t, double r, double h, double fy, double n);
double calc_web_crippling_ansi_case2(double t, double r, double h, double fy, double n);
double calc_web_crippling_ansi_case3(double t, double r, double h, double fy, double n);
double calc_web_crippling_ansi_case4(double t, double r, double h, double fy, double n);
// Web crippling in the 1996 form.
double calc_web_crippling_1996_case1(double t, double r, double h, double fy, double n);
double calc_web_crippling_1996_case2(double t, double r, double h, double fy, double n);
// Web crippling in the BS 5950 form (note the argument order).
double calc_web_crippling_brit_case1(double h, double r, double t, double fy);
double calc_web_crippling_brit_case2(double h, double r, double t, double fy);
double calc_web_crippling_brit_case3(double h, double r, double t, double fy);

// Effective width of a flat b under stress f with buckling coefficient k.
double calc_effective_width(double k, double f, double b, double t);
double calc_effective_width_ansi(double k, double f, double b, double t);

// Yield stresses raised by cold work of the corners: of the whole section
// (n corners) and of the compression flange (m corners); r is the
// centre-line corner radius. `sheets` nested sheets make up t, each bent on
// its own radius: the radius ratio is that of one sheet.
void calc_cold_work_yield(double fy, double fu, double r, double t, double a, double n, double m, double *fya_section,
                          double *fya_flange, double sheets = 1.0);
void calc_cold_work_yield_ansi(double fy, double fu, double r, double t, double a, double n, double m,
                               double *fya_section, double *fya_flange, double sheets = 1.0);

// x³ as std::pow(x, 3.0) gives it, bit for bit, mostly without calling it:
// the exact cube from error-free products, rounded once, where it lies
// clearly nearer one double than the next (pow is then within its error
// bound of the same double); pow itself decides the rest.
double cube_as_pow(double x);

// Critical stress for lateral buckling of a section of full modulus z under
// the elastic buckling moment mo.
double calc_lateral_buckling_stress(double z, double fy, double mo);
