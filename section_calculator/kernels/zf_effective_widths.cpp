#include "zf_effective_widths.h"

#include <cmath>

#include "zf_formulas.h"

namespace {

constexpr double winter_limit = 0.673;

double winter_factor(double lambda)
{
    return (1.0 - 0.22 / lambda) / lambda;
}

}  // namespace

double zf_plate_slenderness(double k, double f, double w, double t, double e)
{
    const double tw = t / w;
    const double fcr = k * zf_pi * zf_pi * e * (tw * tw) / 10.92;
    return std::sqrt(f / fcr);
}

double zf_winter_width(double k, double f, double w, double t, double e)
{
    const double lambda = zf_plate_slenderness(k, f, w, t, e);
    if (!(lambda > winter_limit))
        return w;
    const double rho = winter_factor(lambda);
    return rho < 1.0 ? rho * w : w;
}

double zf_edge_stiffened_width(double f, double w, double t, double e, double w_lip, double lip_depth, double &ds)
{
    const double s = 1.28 * std::sqrt(e / f);
    const double slender = w / t;
    if (slender <= 0.328 * s)
        return w;
    const double t4 = t * t * t * t;
    const double excess = slender / s - 0.328;
    double ia = 399.0 * t4 * excess * excess * excess;
    const double ia_limit = t4 * (115.0 * slender / s + 5.0);
    if (ia >= ia_limit)
        ia = ia_limit;
    const double is = w_lip * w_lip * w_lip * t / 12.0;
    const double ir = is <= ia ? is : ia;
    ds = ds * ir / ia;
    double n = 0.582 - slender / (4.0 * s);
    if (n < 0.333)
        n = 0.333;
    const double adequacy = std::pow(ir / ia, n);
    return zf_winter_width(zf_edge_stiffener_k(lip_depth / w, adequacy), f, w, t, e);
}

double zf_edge_stiffener_k(double depth_ratio, double adequacy)
{
    constexpr double range_end = 0.8;
    if (depth_ratio > range_end)
        depth_ratio = range_end;
    const double k = depth_ratio <= 0.25 ? 3.57 * adequacy + 0.43 : (4.82 - 5.0 * depth_ratio) * adequacy + 0.43;
    return k >= 4.0 ? 4.0 : k;
}

double zf_gradient_lip_width(double f1, double f2, double w, double t, double e)
{
    const double psi = f2 / f1;
    if (psi + 0.34 <= 0.0)
        return w;
    return zf_winter_width(0.578 / (psi + 0.34), f1, w, t, e);
}

zf_web_widths zf_gradient_web_widths(double f1, double psi, double w, double t, double e)
{
    const double q = 1.0 - psi;
    const double k = 4.0 + 2.0 * q * q * q + 2.0 * q;
    const double be = zf_winter_width(k, f1, w, t, e);
    const double b1 = be / (3.0 - psi);
    const double b2 = psi <= -0.236 ? be / 2.0 : be - b1;
    return {b1, b2};
}

double zf_outstand_buckling_k_tension_edge(double psi)
{
    return 1.7 - 5.0 * psi + 17.1 * psi * psi;
}

double zf_outstand_buckling_k_compression_edge(double psi)
{
    return 0.57 - 0.21 * psi + 0.07 * psi * psi;
}
