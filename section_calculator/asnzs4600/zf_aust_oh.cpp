#include "zf_aust_oh.h"

#include "zf_formulas.h"

void zf_aust_oh::read_inputs()
{
    bw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bf_ = records_.dim(1) - rm_ - t_ / 2.0;
    gap_ = records_.dim(7);
}

void zf_aust_oh::read_properties()
{
    depth_ = records_.prop(4);
}

void zf_aust_oh::section_capacities()
{
    raise_for_cold_work(4.0, 2.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 24.0 * t_));
    vv_ = calc_web_shear(bf_, t_, fy_, 2.0);  // the flanges carry the shear
    rb1_ = calc_web_crippling_case3(t_, rm_, bw_, fy_, 2.0);
    rb2_ = calc_web_crippling_case4(t_, rm_, bw_, fy_, 2.0);
    buckling_stresses();
}

double zf_aust_oh::effective_area(double s) const
{
    return 2.0 * t_ *
           (calc_effective_width(4.0, s, bw_, t_) + 2.0 * calc_effective_width(0.43, s, bf_, t_) + zf_pi * rm_);
}

// Top web compressed at stress s on its centre line; the upper flanges hang
// from the top corners with the stress falling towards their tips, about the
// gross centroid. Lower flanges, bottom corners and bottom web count whole.
double zf_aust_oh::effective_modulus(double s, zf_aust::sense) const
{
    const double top = calc_effective_width(4.0, s, bw_, t_);
    const double s1 = s * (depth_ - rm_) / depth_;
    const double psi = s * (depth_ - bf_ - rm_) / depth_ / s1;
    const double upper = zf_aust::lip_gradient(s1, psi, bf_, t_);
    const double u = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    const double bottom = 2.0 * rm_ + 2.0 * bf_ + gap_;
    const zf_aust::part parts[] = {
        {top, 0.0, t_ * t_ / 12.0 * top},
        {upper, rm_ + upper / 2.0, upper * upper * upper / 12.0, 2.0},
        {u, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
        {bf_, rm_ + gap_ + 1.5 * bf_, bf_ * bf_ * bf_ / 12.0, 2.0},
        {u, rm_ + 2.0 * bf_ + gap_ + zf_aust::corner_offset * rm_, own, 2.0},
        {bw_, bottom, t_ * t_ / 12.0 * bw_},
    };
    const double yn = zf_aust::neutral_axis(parts);
    return t_ * zf_aust::second_moment(parts, yn) / (yn + t_ / 2.0);
}

std::string zf_aust_oh::write() const
{
    return write_capacities("OH", zf_aust::phi_bs, zf_aust::phi_bs);
}
