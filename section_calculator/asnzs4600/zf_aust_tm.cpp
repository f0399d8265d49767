#include "zf_aust_tm.h"

#include <cmath>
#include <vector>

#include "zf_formulas.h"

void zf_aust_tm::read_inputs()
{
    hw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bt_ = records_.dim(1) - 2.0 * rm_ - t_;
    // The brim width and the lip height are both word 2.
    bb_ = records_.dim(2) - 2.0 * rm_ - t_;
    bl_ = records_.dim(2) - rm_ - t_ / 2.0;
}

void zf_aust_tm::read_properties()
{
    y0_ = records_.prop(10);
    beta_x_ = records_.prop(16);
}

void zf_aust_tm::section_capacities()
{
    raise_for_cold_work(6.0, 2.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 24.0 * t_));
    web_capacities(hw_, 2.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

double zf_aust_tm::effective_area(double s) const
{
    return t_ * (calc_effective_width(4.0, s, bt_, t_) +
                 2.0 * (calc_effective_width(4.0, s, bb_, t_) + calc_effective_width(4.0, s, hw_, t_) +
                        calc_effective_width(0.43, s, bl_, t_)) +
                 3.0 * zf_pi * rm_);
}

// Flexural-torsional buckling about the axis of symmetry, and flexural
// buckling about the other axis, which can be the lower mode.
// The webs turn about the top plate's corners as the member buckles, the
// brims and lips swinging out: each takes the lower of the undistorted
// section's elastic load and the distorting walls'.
void zf_aust_tm::compression()
{
    column(zf_strip::lower(torsional_buckling_stress(foy_, y0_, fox_), distorted_loads('M').column));
}

// Both senses buckle laterally, bending the member about its axis of
// symmetry: foy.
void zf_aust_tm::bending()
{
    const zf_strip::member_loads l = distorted_loads('M');
    positive_ = bend(zf_aust::sense::positive, zf_strip::lower(lateral_moment(foy_, beta_x_, 1.0), l.near), false);
    negative_ = bend(zf_aust::sense::negative, zf_strip::lower(lateral_moment(foy_, beta_x_, -1.0), l.far), false);
}

void zf_aust_tm::distortional_buckling()
{
    check_wall_distortion('M');
}

// Positive bending compresses the top plate, negative the brims.
double zf_aust_tm::effective_modulus(double stress, zf_aust::sense s) const
{
    return s == zf_aust::sense::positive ? modulus_top_compressed(stress) : modulus_brims_compressed(stress);
}

// Top plate compressed at stress s on its centre line; distances run down
// from it. The webs carry the stress gradient; brims and lips are in
// tension. All four bottom corners sit at the brim corner's centroid.
double zf_aust_tm::modulus_top_compressed(double s) const
{
    const double top = calc_effective_width(4.0, s, bt_, t_);
    const double u = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    double yc = records_.prop(4);
    double be1 = 0.0, lower = 0.0;
    auto parts_at = [&]() {
        return std::vector<zf_aust::part>{
            {top, 0.0, t_ * t_ / 12.0 * top},
            {be1, rm_ + be1 / 2.0, be1 * be1 * be1 / 12.0, 2.0},
            {lower, rm_ + hw_ - lower / 2.0, lower * lower * lower / 12.0, 2.0},
            {bl_, rm_ + hw_ - bl_ / 2.0, bl_ * bl_ * bl_ / 12.0, 2.0},
            {bb_, 2.0 * rm_ + hw_, t_ * t_ / 12.0 * bb_, 2.0},
            {u, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
            {u, rm_ + hw_ + zf_aust::corner_offset * rm_, own, 4.0},
        };
    };
    yc = zf_aust::neutral_axis_rounds(yc, [&](double round_start) {
        yc = round_start;  // what the round reads, its helpers too
        const double tension = hw_ + rm_ - yc;
        const double f1 = s * (yc - rm_) / yc;
        const zf_aust::gradient_widths w = zf_aust::stiffened_gradient(f1, -(s * tension / yc) / f1, hw_, t_);
        be1 = w.be1;
        lower = zf_aust::lesser(w.be2, yc - w.be1 - rm_) + tension;
        const double next = zf_aust::neutral_axis(parts_at());
        return next;
    });
    const double c = zf_aust::greater(yc, 2.0 * rm_ + hw_ - yc);
    return t_ * zf_aust::second_moment(parts_at(), yc) / (c + t_ / 2.0);
}

// Brims compressed at stress s on their centre line; the lips and brims are
// reduced under uniform stress, the webs carry the gradient, the top plate
// is in tension.
double zf_aust_tm::modulus_brims_compressed(double s) const
{
    const double lips = calc_effective_width(0.43, s, bl_, t_);
    const double brims = calc_effective_width(4.0, s, bb_, t_);
    const double u = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    double yc = records_.prop(4);
    double be1 = 0.0, upper = 0.0;
    auto parts_at = [&]() {
        return std::vector<zf_aust::part>{
            {bt_, 0.0, t_ * t_ / 12.0 * bt_},
            {upper, rm_ + upper / 2.0, upper * upper * upper / 12.0, 2.0},
            {be1, rm_ + hw_ - be1 / 2.0, be1 * be1 * be1 / 12.0, 2.0},
            {lips, rm_ + hw_ - lips / 2.0, lips * lips * lips / 12.0, 2.0},
            {brims, 2.0 * rm_ + hw_, t_ * t_ / 12.0 * brims, 2.0},
            {u, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
            {u, rm_ + hw_ + zf_aust::corner_offset * rm_, own, 4.0},
        };
    };
    yc = zf_aust::neutral_axis_rounds(yc, [&](double round_start) {
        yc = round_start;                           // what the round reads, its helpers too
        const double depth = hw_ + 2.0 * rm_ - yc;  // neutral axis to the brim line
        const double f1 = s * (hw_ + rm_ - yc) / depth;
        const zf_aust::gradient_widths w = zf_aust::stiffened_gradient(f1, -(s * (yc - rm_) / depth) / f1, hw_, t_);
        be1 = w.be1;
        // The web's tension part runs down from its top end; be1 lies
        // against its lower end.
        upper = (yc - rm_) + zf_aust::lesser(w.be2, (hw_ + rm_ - yc) - w.be1);
        const double next = zf_aust::neutral_axis(parts_at());
        return next;
    });
    const double c = zf_aust::greater(yc, 2.0 * rm_ + hw_ - yc);
    return t_ * zf_aust::second_moment(parts_at(), yc) / (c + t_ / 2.0);
}

std::string zf_aust_tm::write() const
{
    return write_capacities("TM", zf_aust::phi_bs, zf_aust::phi_bs);
}
