#include "zf_member_buckling.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_open_lines.h"

double zf_flexural_torsional_stress(double fo, double foz, double offset, double ro1)
{
    // A member braced throughout (length 0) has infinite buckling stresses;
    // the smaller root then tends to the smaller of the two.
    if (!std::isfinite(fo) || !std::isfinite(foz))
        return fo < foz ? fo : foz;
    const double ratio = offset / ro1;
    const double beta = 1.0 - ratio * ratio;
    const double sum = fo + foz;
    return (sum - std::sqrt(sum * sum - 4.0 * beta * fo * foz)) / (2.0 * beta);
}

double zf_smallest_buckling_stress(double fox, double foy, double foz)
{
    const double flexural = fox < foy ? fox : foy;
    if (foz <= flexural)
        return foz;
    return foy <= fox ? foy : fox;
}

double zf_column_buckling_stress(double fox, double foy, double fxy, double foz, double x0, double y0, double ro1)
{
    if (!std::isfinite(fxy))
        fxy = 0.0;
    const double r2 = ro1 * ro1;
    // det(K − f·G) with the rows and columns of a stress that is not finite
    // (no buckling in that direction) struck out.
    const bool u = std::isfinite(foy), v = std::isfinite(fox), w = std::isfinite(foz);
    auto det = [&](double f) {
        const double a = u ? foy - f : 1.0, b = v ? fox - f : 1.0, c = w ? r2 * (foz - f) : 1.0;
        const double ab = u && v ? fxy : 0.0, ac = u && w ? f * y0 : 0.0, bc = v && w ? -f * x0 : 0.0;
        return a * (b * c - bc * bc) - ab * (ab * c - bc * ac) + ac * (ab * bc - b * ac);
    };
    // Every root lies below each diagonal stress (a mode in one direction
    // alone), so the lowest lies below the least of them.
    double upper = HUGE_VAL;
    if (u)
        upper = std::fmin(upper, foy);
    if (v)
        upper = std::fmin(upper, fox);
    if (w)
        upper = std::fmin(upper, foz);
    if (!std::isfinite(upper) || !(upper > 0.0))
        return upper;
    // det is positive at 0 and changes sign at the lowest root: scan, then halve.
    double lo = 0.0, hi = upper;
    constexpr int steps = 64;
    for (int k = 1; k <= steps; ++k) {
        const double f = upper * k / steps;
        if (det(f) <= 0.0) {
            hi = f;
            break;
        }
        lo = f;
    }
    for (int k = 0; k < 60 && hi - lo > 1e-12 * hi; ++k) {
        const double mid = (lo + hi) / 2.0;
        (det(mid) > 0.0 ? lo : hi) = mid;
    }
    return hi;
}

double zf_lipped_z_product_ratio(double depth, double width, double lip, double t)
{
    const double a = depth - t, b = width - t, c = lip - t / 2.0;
    const zf_open_lines z = zf_open_lines_of(
        {{-b, -a / 2.0 + c}, {-b, -a / 2.0}, {0.0, -a / 2.0}, {0.0, a / 2.0}, {b, a / 2.0}, {b, a / 2.0 - c}}, t);
    return z.area > 0.0 ? z.ixy / z.area : 0.0;
}

double zf_z_column_stress(double depth, double width, double lip, double t, double le_x, double le_y, double rx,
                          double ry, double e, double foz, double ro1)
{
    const double le = le_x < le_y ? le_x : le_y;
    const double fxy = zf_pi * zf_pi * e * zf_lipped_z_product_ratio(depth, width, lip, t) / (le * le);
    const double principal = zf_column_buckling_stress(zf_flexural_stress(le, rx, e), zf_flexural_stress(le, ry, e),
                                                       fxy, foz, 0.0, 0.0, ro1);
    const double fox = zf_flexural_stress(le_x, rx, e), foy = zf_flexural_stress(le_y, ry, e);
    const double flexural = fox < foy ? fox : foy;
    return principal < flexural ? principal : flexural;
}

double zf_flexural_stress(double le, double r, double e)
{
    const double slender = le / r;
    return zf_pi * zf_pi * e / (slender * slender);
}

double zf_column_stress(double fy, double foc)
{
    const double lc = std::sqrt(fy / foc);
    const double lc2 = lc * lc;
    if (lc <= 1.5)
        return std::pow(0.658, lc2) * fy;
    return 0.877 / lc2 * fy;
}

double zf_lateral_moment_symmetric(double cb, double a, double ro1, double foy, double foz)
{
    return cb * a * ro1 * std::sqrt(foy * foz);
}

double zf_lateral_moment_min_radius(double cb, double a, double ro1, double le_y, double rx, double ry, double foz,
                                    double e)
{
    const double r = rx < ry ? rx : ry;
    return zf_lateral_moment_symmetric(cb, a, ro1, zf_flexural_stress(le_y, r, e), foz);
}

double zf_lateral_moment_closed(double cb, double g, double e, double j, double iy, double le)
{
    return cb * zf_pi * std::sqrt(g * e * j * iy) / le;
}

double zf_lateral_moment_monosymmetric(double cb, double a, double fo, double foz, double ro1, double beta, double sign)
{
    const double j = beta / 2.0;
    return cb * a * fo * (std::sqrt(j * j + ro1 * ro1 * foz / fo) + sign * j);
}

double zf_lateral_moment_z(double cb, double e, double depth, double iy, double le_x, double le_y)
{
    const double le = le_y <= le_x ? le_y : le_x;
    return zf_pi * zf_pi * e * cb * depth * (iy / 2.0) / (2.0 * le * le);
}
