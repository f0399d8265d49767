#include "zf_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

const double zf_pi = 4.0 * std::atan(1.0);

namespace {

constexpr double web_shear_e_kv = 1068000.0;  // E·kv with kv = 5.34
// The same on the AISI S100 / CSA S136 family's modulus, 29500 ksi.
constexpr double web_shear_e_kv_ansi = zf_e_modulus_ansi * 5.34;
constexpr double bearing_length = 75.0;

struct crippling_coefficients {
    double c, cr, cn, ch;
};

constexpr crippling_coefficients crippling_case1{4.0, 0.14, 0.35, 0.02};
constexpr crippling_coefficients crippling_case2{13.0, 0.23, 0.14, 0.01};
constexpr crippling_coefficients crippling_case3{4.0, 0.40, 0.60, 0.03};
constexpr crippling_coefficients crippling_case4{13.0, 0.32, 0.10, 0.01};

double web_crippling(const crippling_coefficients &k, double phi, double t, double r, double h, double fy, double n)
{
    return phi * n * k.c * t * t * fy * (1.0 - k.cr * std::sqrt(r / t)) * (1.0 + k.cn * std::sqrt(bearing_length / t)) *
           (1.0 - k.ch * std::sqrt(h / t));
}

double crippling_factor(double n, double several, double single)
{
    return n > 1.0 ? several : single;
}

void buckling_stresses(double iw, double j, double lex, double ley, double r01, double a, double rx, double ry,
                       double *fox, double *foy, double *foz, double e = zf_e_modulus, double g = zf_g_modulus)
{
    const double pi2e = zf_pi * zf_pi * e;
    const double sx = lex / rx, sy = ley / ry;
    *fox = pi2e / (sx * sx);
    *foy = pi2e / (sy * sy);
    const double lez = lex < ley ? lex : ley;
    *foz = g * j / (a * r01 * r01) * (1.0 + pi2e * iw / (g * j * lez * lez));
}

double effective_width(double k, double f, double b, double t, double e = zf_e_modulus)
{
    const double tb = t / b;
    const double fcr = k * zf_pi * zf_pi * e * (tb * tb) / 10.92;
    const double lambda = std::sqrt(f / fcr);
    if (lambda <= 0.673)
        return b;
    const double rho = (1.0 - 0.22 / lambda) / lambda;
    return rho >= 1.0 ? b : rho * b;
}

double raised_yield(double fraction, double fyc, double fy, double fu)
{
    double fya = fraction * fyc + (1.0 - fraction) * fy;
    if (fya > fu)
        fya = fu;
    return fya <= fy ? fy : fya;
}

void cold_work_yield(double fy, double fu, double r, double t, double a, double n, double m, double *fya_section,
                     double *fya_flange, double sheets)
{
    const double ratio = fu / fy;
    const double bc = 3.69 * ratio - 0.819 * ratio * ratio - 1.79;
    const double me = 0.192 * ratio - 0.068;
    // The bend's inside radius over the thickness of the sheet bent (of one
    // sheet where sheets are nested: each is bent on its own).
    const double sheet = t / sheets;
    const double fyc = bc * fy / std::pow((r - sheet / 2.0) / sheet, me);
    // Corner fractions: the area of n (m) quarter-circle corners of
    // centre-line radius r over the section's (a half section's) area.
    const double corner = zf_pi / 2.0 * r * t;
    const double cn = n * corner / a;
    const double cm = m * corner / (a / 2.0);
    *fya_section = raised_yield(cn, fyc, fy, fu);
    *fya_flange = raised_yield(cm, fyc, fy, fu);
}

double clamp_between(double value, double low, double high)
{
    return value < low ? low : (value > high ? high : value);
}

// `steel`: the factor of the steel's strength, (1.33 − 0.33k) for the first
// and third forms and (1.22 − 0.22k) for the second.
double brit_crippling(double p, double q, double s, double c, double h, double t, double fy, double (*steel)(double k))
{
    const double k = fy / 228.0;
    return c * steel(k) * k * t * t * (p - q * h / t) * (1.0 + s / t);
}

double end_steel_factor(double k)
{
    return 1.33 - 0.33 * k;
}
double interior_steel_factor(double k)
{
    return 1.22 - 0.22 * k;
}

}  // namespace

double calc_web_shear(double h, double t, double fy, double n)
{
    const double slender = std::sqrt(web_shear_e_kv / fy);
    const double ht = h / t;
    double v;
    if (ht <= slender)
        v = 0.64 * fy * h * t;
    else if (ht <= 1.415 * slender)
        v = 0.64 * t * t * std::sqrt(web_shear_e_kv * fy);
    else
        v = 966540.0 * t * t * t / h;
    return v * n;
}

double calc_web_shear_ansi(double h, double t, double fy, double n)
{
    const double slender = std::sqrt(web_shear_e_kv_ansi / fy);
    const double ht = h / t;
    double v;
    if (ht <= slender)
        v = 0.6 * fy * h * t;
    else if (ht <= 1.51 * slender)
        v = 0.6 * std::sqrt(web_shear_e_kv_ansi * fy) / ht * h * t;
    else
        v = 0.904 * web_shear_e_kv_ansi / (ht * ht) * h * t;
    return v * n;
}

void calc_buckling_stresses(double iw, double j, double lex, double ley, double r01, double a, double rx, double ry,
                            double *fox, double *foy, double *foz)
{
    buckling_stresses(iw, j, lex, ley, r01, a, rx, ry, fox, foy, foz);
}

void calc_buckling_stresses_ansi(double iw, double j, double lex, double ley, double r01, double a, double rx,
                                 double ry, double *fox, double *foy, double *foz, double e, double g)
{
    buckling_stresses(iw, j, lex, ley, r01, a, rx, ry, fox, foy, foz, e, g);
}

double calc_web_crippling_case1(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case1, crippling_factor(n, 0.75, 0.8), t, r, h, fy, n);
}

double calc_web_crippling_case2(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case2, crippling_factor(n, 0.85, 0.9), t, r, h, fy, n);
}

double calc_web_crippling_case3(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case3, crippling_factor(n, 0.75, 0.85), t, r, h, fy, n);
}

double calc_web_crippling_case4(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case4, 0.85, t, r, h, fy, n);
}

double calc_web_crippling_ansi_case1(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case1, 1.0, t, r, h, fy, n);
}

double calc_web_crippling_ansi_case2(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case2, 1.0, t, r, h, fy, n);
}

double calc_web_crippling_ansi_case3(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case3, 1.0, t, r, h, fy, n);
}

double calc_web_crippling_ansi_case4(double t, double r, double h, double fy, double n)
{
    return web_crippling(crippling_case4, 1.0, t, r, h, fy, n);
}

double calc_web_crippling_1996_case1(double t, double r, double h, double fy, double n)
{
    const double k = fy / 228.0;
    const double c = clamp_between(1.15 - 0.15 * r / t, 0.5, 1.0);
    return 0.8 * n * 10.0 * t * t * fy * (1.33 - 0.33 * k) * c * (1.0 - 0.00183 * h / t) * (1.0 + 0.75 / t);
}

double calc_web_crippling_1996_case2(double t, double r, double h, double fy, double n)
{
    const double k = fy / 228.0;
    double c = 1.06 - 0.06 * r / t;
    if (c > 1.0)
        c = 1.0;
    return 0.9 * n * 16.3 * t * t * fy * (1.22 - 0.22 * k) * c * (1.0 - 0.00138 * h / t) * (1.0 + 0.525 / t);
}

double calc_web_crippling_brit_case1(double h, double r, double t, double fy)
{
    return brit_crippling(2060.0, 3.8, 0.75, clamp_between(1.15 - 0.15 * r / t, 0.5, 1.0), h, t, fy, end_steel_factor);
}

double calc_web_crippling_brit_case2(double h, double r, double t, double fy)
{
    return brit_crippling(3350.0, 4.6, 0.525, clamp_between(1.06 - 0.06 * r / t, 0.5, 1.0), h, t, fy,
                          interior_steel_factor);
}

double calc_web_crippling_brit_case3(double h, double r, double t, double fy)
{
    return brit_crippling(1350.0, 1.73, 0.75, clamp_between(1.15 - 0.15 * r / t, 0.5, 1.0), h, t, fy, end_steel_factor);
}

double calc_effective_width(double k, double f, double b, double t)
{
    return effective_width(k, f, b, t);
}

double calc_effective_width_ansi(double k, double f, double b, double t)
{
    return effective_width(k, f, b, t, zf_e_modulus_ansi);
}

void calc_cold_work_yield(double fy, double fu, double r, double t, double a, double n, double m, double *fya_section,
                          double *fya_flange, double sheets)
{
    cold_work_yield(fy, fu, r, t, a, n, m, fya_section, fya_flange, sheets);
}

void calc_cold_work_yield_ansi(double fy, double fu, double r, double t, double a, double n, double m,
                               double *fya_section, double *fya_flange, double sheets)
{
    cold_work_yield(fy, fu, r, t, a, n, m, fya_section, fya_flange, sheets);
}

double cube_as_pow(double x)
{
    const double magnitude = std::fabs(x);
    // The products below must neither overflow nor lose bits below the
    // normal range; zero keeps its sign through pow.
    if (!(magnitude >= 0x1p-300 && magnitude <= 0x1p300))
        return std::pow(x, 3.0);
    const double square = x * x;
    const double square_error = std::fma(x, x, -square);  // x² = square + square_error
    const double head = square * x;
    const double head_error = std::fma(square, x, -head);  // square·x = head + head_error
    const double tail_head = square_error * x;
    const double tail_error = std::fma(square_error, x, -tail_head);  // square_error·x = tail_head + tail_error
    // x³ = head + head_error + tail_head + tail_error exactly; the last three
    // are below an ulp of head together and their sum is off by far less.
    const double tail = head_error + (tail_head + tail_error);
    const double cube = head + tail;
    const double off = (head - cube) + tail;  // x³ − cube, head − cube exact
    std::uint64_t bits = 0;
    std::memcpy(&bits, &cube, sizeof bits);
    const std::uint64_t exponent = bits & 0x7FF0000000000000ULL;
    const std::uint64_t ulp_bits = exponent - (std::uint64_t(52) << 52);
    double ulp = 0.0;
    std::memcpy(&ulp, &ulp_bits, sizeof ulp);
    // Below 0.45 of an ulp off, cube is the nearest double, and pow gives
    // it too: its result lies within 0.52 ulp of x³, so it misses the nearest
    // double only for cubes within 0.02 ulp of a half. At a power of two the
    // double below is nearer: only an exact cube is taken there.
    const bool power_of_two = (bits & 0x000FFFFFFFFFFFFFULL) == 0;
    if (power_of_two ? off == 0.0 : std::fabs(off) < 0.45 * ulp)
        return cube;
    return std::pow(x, 3.0);
}

double calc_lateral_buckling_stress(double z, double fy, double mo)
{
    // A member braced throughout (length 0) has infinite buckling stresses,
    // whose products and ratios in an elastic moment may come out as no
    // number (infinity times nothing): it does not buckle. The member checks
    // run lengths beyond the longest at it, so no other member gets here
    // without a number.
    if (std::isnan(mo))
        return fy;
    const double my = z * fy;
    const double lambda = std::sqrt(my / mo);
    double mc;
    if (lambda <= 0.60)
        mc = my;
    else if (lambda < 1.336)
        mc = 1.11 * my * (1.0 - lambda * lambda / 3.6);
    else
        mc = my / (lambda * lambda);
    return mc / z;
}
