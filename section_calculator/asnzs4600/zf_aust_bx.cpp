#include "zf_aust_bx.h"

#include <cmath>

#include "zf_formulas.h"

void zf_aust_bx::read_inputs()
{
    // The lip word is not read: a box has no lips.
    bw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bf_ = records_.dim(1) - 2.0 * rm_ - t_;
}

void zf_aust_bx::section_capacities()
{
    raise_for_cold_work(4.0, 2.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * (area_ - 24.0 * t_) * fu_);
    web_capacities(bw_, 2.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

double zf_aust_bx::effective_area(double s) const
{
    return t_ * (2.0 * calc_effective_width(4.0, s, bf_, t_) + 2.0 * calc_effective_width(4.0, s, bw_, t_) +
                 2.0 * zf_pi * rm_);
}

// Compression flange's centre line at stress s; both webs carry the stress
// gradient, the tension flange is fully effective.
double zf_aust_bx::effective_modulus(double s, zf_aust::sense) const
{
    double yn = records_.prop(4);
    const double flange = calc_effective_width(4.0, s, bf_, t_);
    const double arc = zf_pi * rm_;  // two corners
    double be1 = 0.0, be2 = 0.0, tension = 0.0;
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;  // what the round reads, its helpers too
        const double f1 = s * (yn - rm_) / yn;
        const zf_aust::gradient_widths w = zf_aust::stiffened_gradient(f1, -(bw_ + rm_ - yn) / (yn - rm_), bw_, t_);
        be1 = w.be1;
        be2 = zf_aust::lesser(w.be2, yn - rm_ - be1);
        tension = bw_ + rm_ - yn;
        const double lower = be2 + tension;
        const double moments = 2.0 * be1 * (rm_ + be1 / 2.0) + bf_ * (2.0 * rm_ + bw_) +
                               2.0 * lower * (rm_ + bw_ - lower / 2.0) + arc * (rm_ - zf_aust::corner_offset * rm_) +
                               arc * (rm_ + bw_ + zf_aust::corner_offset * rm_);
        const double next = moments / (flange + bf_ + 2.0 * (arc + be1 + be2 + tension));
        return next;
    });
    const double lower = be2 + tension;
    const double half_arc = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    const zf_aust::part parts[] = {
        {flange, 0.0, t_ * t_ / 12.0 * flange},
        {bf_, 2.0 * rm_ + bw_, t_ * t_ / 12.0 * bf_},
        {be1, rm_ + be1 / 2.0, be1 * be1 * be1 / 12.0, 2.0},
        {lower, rm_ + bw_ - lower / 2.0, lower * lower * lower / 12.0, 2.0},
        {half_arc, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
        {half_arc, rm_ + bw_ + zf_aust::corner_offset * rm_, own, 2.0},
    };
    return t_ * zf_aust::second_moment(parts, yn) / (yn + t_ / 2.0);
}

std::string zf_aust_bx::write() const
{
    return write_capacities("BX", zf_aust::phi_bs, zf_aust::phi_bs);
}
