#include "zf_aust_rules.h"

#include <cmath>

#include "kernels/zf_effective_widths.h"
#include "zf_formulas.h"

namespace zf_aust {

double quarter_arc(double r)
{
    return zf_pi / 2.0 * r;
}

double reduction(double lambda)
{
    if (lambda <= 0.673)
        return 1.0;
    const double rho = (1.0 - 0.22 / lambda) / lambda;
    return rho < 1.0 ? rho : 1.0;
}

double slenderness(double s, double k, double t, double b)
{
    const double tb = t / b;
    return std::sqrt(s / (k * zf_pi * zf_pi * zf_e_modulus * tb * tb / 10.92));
}

gradient_widths stiffened_gradient(double f1, double psi, double w, double t)
{
    const double k = 4.0 + 2.0 * cube_as_pow(1.0 - psi) + 2.0 * (1.0 - psi);
    gradient_widths out;
    out.be = reduction(slenderness(f1, k, t, w)) * w;
    out.be1 = out.be / (3.0 - psi);
    out.be2 = psi <= -0.236 ? out.be / 2.0 : out.be - out.be1;
    return out;
}

double lip_gradient(double f1, double psi, double w, double t)
{
    const double k = 0.578 / (psi + 0.34);
    return reduction(slenderness(f1, k, t, w)) * w;
}

double supported_edge_gradient(double f1, double psi, double w, double t)
{
    const double k = 1.7 - 5.0 * psi + 17.1 * psi * psi;
    const double lambda = slenderness(f1, k, t, w);
    if (lambda > 0.673 && psi >= -1.0 && psi < 0.0)
        return lesser((1.0 - 0.22 / lambda) * (1.0 + psi) / lambda - psi, 1.0) * w;
    return w;
}

double free_edge_gradient(double s, double w, double tension, double compression, double t)
{
    const double psi = -tension / compression;
    const double k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
    const double lambda = slenderness(s, k, t, w);
    const double c = 1.0 - psi;
    if (lambda > 0.673 * c) {
        const double rho = lesser(c * (1.0 - 0.22 * c / lambda) / lambda, 1.0);
        return tension + rho * compression;
    }
    return w;
}

edge_stiffener edge_stiffened(double s, double w, double lip_flat, double lip_length, double t)
{
    const double s_limit = 1.28 * std::sqrt(zf_e_modulus / s);
    const double slender = w / t;
    if (slender <= 0.328 * s_limit)
        return {w, 1.0};
    // The lip stiffens the flange only as far as its second moment reaches
    // the one a full stiffener needs.
    const double t4 = t * t * t * t;
    const double excess = slender / s_limit - 0.328;
    const double ia_buckling = 399.0 * t4 * excess * excess * excess;
    const double ia_limit = t4 * (115.0 * slender / s_limit + 5.0);
    const double ia = ia_limit < ia_buckling ? ia_limit : ia_buckling;
    const double is = lip_flat * lip_flat * lip_flat * t / 12.0;
    const double ratio = is > ia ? 1.0 : is / ia;
    double n = 0.582 - slender / (4.0 * s_limit);
    if (n < 0.333)
        n = 0.333;
    const double ratio_n = ratio == 1.0 ? 1.0 : std::pow(ratio, n);  // an adequate lip: pow(1, n) is 1
    const double k = zf_edge_stiffener_k(lip_length / w, ratio_n);
    return {reduction(slenderness(s, k, t, w)) * w, ratio};
}

stiffened_flange edge_stiffened_flange(double s, double w, double lip_flat, double lip_length, double t,
                                       double lip_width)
{
    const edge_stiffener e = edge_stiffened(s, w, lip_flat, lip_length, t);
    return {e.flange, lip_width * e.lip_factor};
}

double flexural_torsional(double fo, double foz, double beta)
{
    // A member braced throughout (length 0) has infinite buckling stresses;
    // the smaller root then tends to the smaller of the two.
    if (!std::isfinite(fo) || !std::isfinite(foz))
        return fo < foz ? fo : foz;
    const double sum = fo + foz;
    return (sum - std::sqrt(sum * sum - 4.0 * beta * fo * foz)) / (2.0 * beta);
}

double column_stress(double f, double foc)
{
    const double lambda = std::sqrt(f / foc);
    return lambda <= 1.5 ? std::pow(0.658, lambda * lambda) * f : 0.877 / (lambda * lambda) * f;
}

double neutral_axis(std::span<const part> parts)
{
    double moments = 0.0, lengths = 0.0;
    for (const part &p : parts) {
        moments += p.count * p.length * p.position;
        lengths += p.count * p.length;
    }
    return moments / lengths;
}

double second_moment(std::span<const part> parts, double yn)
{
    double sum = 0.0;
    for (const part &p : parts) {
        const double d = p.position - yn;
        sum += p.count * (p.own + p.length * d * d);
    }
    return sum;
}

void member_records::read(std::string_view dimensions, std::string_view member, const std::string &properties,
                          const zf_known_numbers *known)
{
    const zf_known_numbers none;
    const zf_known_numbers &given = known ? *known : none;
    dims_ = given.dimensions ? given.dimensions : &own_dims_;
    member_ = given.member ? given.member : &own_member_;
    props_ = given.properties ? given.properties : &own_props_;
    if (!given.dimensions)
        own_dims_.read(dimensions);
    if (!given.member)
        own_member_.read(member, false);
    if (!given.properties)
        own_props_.read(properties);
}

std::string write_result(std::string_view shape, const zf_capacity_values &values)
{
    return format_capacity_result("AS", shape, values);
}

}  // namespace zf_aust
