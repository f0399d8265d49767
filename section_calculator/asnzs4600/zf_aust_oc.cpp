#include "zf_aust_oc.h"

#include <cmath>

#include "zf_formulas.h"

zf_aust_oc::zf_aust_oc() : zf_aust_oc(false) {}

zf_aust_oc::zf_aust_oc(bool pair) : pair_(pair) {}

void zf_aust_oc::read_inputs()
{
    bw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bf_ = records_.dim(1) - rm_ - t_ / 2.0;  // one corner per flange
}

void zf_aust_oc::read_properties()
{
    if (!pair_)
        x0_ = records_.prop(9);
}

void zf_aust_oc::section_capacities()
{
    const double n = pair_ ? 2.0 : 1.0;
    raise_for_cold_work(2.0 * n, n);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - n * 12.0 * t_));
    web_capacities(bw_, n, zf_aust::bearing::cases_3_4);
    buckling_stresses();
}

double zf_aust_oc::effective_area(double s) const
{
    const double one =
        t_ * (calc_effective_width(4.0, s, bw_, t_) + 2.0 * calc_effective_width(0.43, s, bf_, t_) + zf_pi * rm_);
    return pair_ ? 2.0 * one : one;
}

void zf_aust_oc::compression()
{
    column(pair_ ? least_buckling_stress() : torsional_buckling_stress(fox_, x0_, foy_));
}

// Distances from the compression flange's centre line, where the stress s
// acts; the parts are one channel's.
double zf_aust_oc::effective_modulus(double s, zf_aust::sense) const
{
    const double flange = calc_effective_width(0.43, s, bf_, t_);
    double yn = records_.prop(4);
    double be1 = 0.0, be2 = 0.0;
    const double half_arc = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;  // what the round reads, its helpers too
        // The single channel takes the web's stress over the outer fibre.
        const double f1 = s * (yn - rm_) / (pair_ ? yn : yn + t_ / 2.0);
        const double tension = bw_ + rm_ - yn;
        const zf_aust::gradient_widths w = zf_aust::stiffened_gradient(f1, -tension / (yn - rm_), bw_, t_);
        be1 = w.be1;
        be2 = zf_aust::lesser(w.be2, yn - rm_ - be1);
        const double lower = be2 + tension;
        const zf_aust::part parts[] = {
            {half_arc, rm_ - zf_aust::corner_offset * rm_, own},
            {half_arc, bw_ + rm_ + zf_aust::corner_offset * rm_, own},
            {flange, 0.0, 0.0},
            {be1, rm_ + be1 / 2.0, 0.0},
            {lower, bw_ + rm_ - lower / 2.0, 0.0},
            {bf_, bw_ + 2.0 * rm_, 0.0},
        };
        const double next = zf_aust::neutral_axis(parts);
        return next;
    });
    const double lower = be2 + bw_ + rm_ - yn;  // tension part at the final axis
    const zf_aust::part parts[] = {
        {half_arc, rm_ - zf_aust::corner_offset * rm_, own},
        {half_arc, bw_ + rm_ + zf_aust::corner_offset * rm_, own},
        {flange, 0.0, t_ * t_ * flange / 12.0},
        {be1, rm_ + be1 / 2.0, be1 * be1 * be1 / 12.0},
        {lower, bw_ + rm_ - lower / 2.0, lower * lower * lower / 12.0},
        {bf_, bw_ + 2.0 * rm_, t_ * t_ * bf_ / 12.0},
    };
    const double ie = t_ * zf_aust::second_moment(parts, yn);
    return (pair_ ? 2.0 * ie : ie) / (yn + t_ / 2.0);
}

std::string zf_aust_oc::write() const
{
    // Unstiffened compression flanges take the lower section factor.
    return write_capacities(pair_ ? "OD" : "OC", zf_aust::phi_bu, zf_aust::phi_bu);
}
