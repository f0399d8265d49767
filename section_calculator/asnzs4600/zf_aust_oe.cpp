#include "zf_aust_oe.h"

#include "zf_formulas.h"

void zf_aust_oe::read_inputs()
{
    bw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bf_ = records_.dim(1) - rm_ - t_ / 2.0;
}

void zf_aust_oe::read_properties()
{
    xc_ = records_.prop(4);
    y0_ = records_.prop(10);
    beta_x_ = records_.prop(16);
}

void zf_aust_oe::section_capacities()
{
    raise_for_cold_work(2.0, 1.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 12.0 * t_));
    vv_ = calc_web_shear(bf_, t_, fy_, 2.0);  // the flanges are the shear webs
    rb1_ = calc_web_crippling_case3(t_, rm_, bw_, fy_, 2.0);
    rb2_ = calc_web_crippling_case4(t_, rm_, bw_, fy_, 2.0);
    buckling_stresses();
}

double zf_aust_oe::effective_area(double s) const
{
    return t_ * (calc_effective_width(4.0, s, bw_, t_) + 2.0 * calc_effective_width(0.43, s, bf_, t_) + zf_pi * rm_);
}

void zf_aust_oe::compression()
{
    column(torsional_buckling_stress(foy_, y0_, fox_));
}

void zf_aust_oe::bending()
{
    positive_ = bend(zf_aust::sense::positive, lateral_moment(fox_, beta_x_, 1.0), false);
    negative_ = bend(zf_aust::sense::negative, lateral_moment(foy_, beta_x_, -1.0), false);
}

// Distances from the web's centre line; the web counts with length `web`,
// each flange with length `flange` from its corner. One pass, no iteration.
double zf_aust_oe::modulus_of(double web, double flange) const
{
    const double u = zf_aust::quarter_arc(rm_);
    const zf_aust::part parts[] = {
        {web, 0.0, t_ * t_ / 12.0 * web},
        {flange, rm_ + flange / 2.0, flange * flange * flange / 12.0, 2.0},
        {u, rm_ - zf_aust::corner_offset * rm_, zf_aust::corner_own * rm_ * rm_ * rm_, 2.0},
    };
    const double yn = (2.0 * u * (rm_ - zf_aust::corner_offset * rm_) + 2.0 * flange * (rm_ + flange / 2.0)) /
                      (2.0 * u + 2.0 * flange + web);
    // The farther of the web's outer face and the end of the effective flange.
    return t_ * zf_aust::second_moment(parts, yn) / zf_aust::greater(yn + t_ / 2.0, rm_ + flange - yn);
}

// Web compressed at stress s: the flanges compressed at the corner and in
// tension towards their free edges, about the gross centroid. Flange tips
// compressed at stress s, the web in tension: the tension part of each
// flange counts in full, its compression part is reduced.
double zf_aust_oe::effective_modulus(double s, zf_aust::sense sense_of) const
{
    if (sense_of == zf_aust::sense::positive) {
        const double s1 = s * (xc_ - rm_) / xc_;
        const double psi = -(rm_ + bf_ - xc_) / (xc_ - rm_);
        return modulus_of(calc_effective_width(4.0, s, bw_, t_), zf_aust::supported_edge_gradient(s1, psi, bf_, t_));
    }
    return modulus_of(bw_, zf_aust::free_edge_gradient(s, bf_, xc_ - rm_, rm_ + bf_ - xc_, t_));
}

std::string zf_aust_oe::write() const
{
    // Compressed flange tips are unstiffened: lower section factor.
    return write_capacities("OE", zf_aust::phi_bs, zf_aust::phi_bu);
}
