#include "zf_member_buckling.h"

#include <cmath>

#include "zf_formulas.h"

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
