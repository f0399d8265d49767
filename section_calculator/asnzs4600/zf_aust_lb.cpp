#include "zf_aust_lb.h"

#include <cmath>

#include "kernels/zf_strip_buckling.h"
#include "kernels/zf_turned_pair.h"
#include "zf_formulas.h"

namespace {

// The family's effective widths of the turned pair's compressed elements.
class aust_plates final : public zf_plate_rules {
public:
    explicit aust_plates(double t) : t_(t) {}
    double uniform(double k, double f, double w) const override { return calc_effective_width(k, f, w, t_); }
    zf_web_widths gradient(double f1, double psi, double w) const override
    {
        const zf_aust::gradient_widths g = zf_aust::stiffened_gradient(f1, psi, w, t_);
        return {g.be1, g.be2};
    }

private:
    double t_;
};

}  // namespace

zf_aust_lb::zf_aust_lb() : zf_aust_lb(false) {}

zf_aust_lb::zf_aust_lb(bool turned) : turned_(turned) {}

void zf_aust_lb::read_properties()
{
    if (!turned_) {
        iy_ = records_.prop(6);
        records_.prop(15);  // the upright record is read to its word 15
    }
}

void zf_aust_lb::section_capacities()
{
    raise_for_cold_work(8.0, 4.0);
    const double holes = turned_ ? 2.0 : 1.0;
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * (area_ - holes * 12.0 * t_) * fu_);
    // Upright, the two webs carry the shear; turned, the four flanges do.
    web_capacities(turned_ ? bf_ : bw_, turned_ ? 4.0 : 2.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

// Both channels under the uniform stress s; the inner channel's flanges are
// two thicknesses narrower.
double zf_aust_lb::effective_area(double s) const
{
    const double web = calc_effective_width(4.0, s, bw_, t_);
    const double lip = calc_effective_width(0.43, s, bl_, t_);
    const zf_aust::stiffened_flange outer = zf_aust::edge_stiffened_flange(s, bf_, bl_, lip_, t_, lip);
    const zf_aust::stiffened_flange inner = zf_aust::edge_stiffened_flange(s, bf_ - 2.0 * t_, bl_, lip_, t_, lip);
    return 2.0 * t_ * (web + outer.flange + outer.lip + inner.flange + inner.lip + 2.0 * zf_pi * rm_);
}

// A closed box buckles in flexure only, on its more slender axis; its
// squash load takes the unraised yield stress.
void zf_aust_lb::compression()
{
    if (turned_) {
        column(least_buckling_stress());
        return;
    }
    const double slender = zf_aust::greater(lex_ / rx_, ley_ / ry_);
    column(zf_pi * zf_pi * zf_e_modulus / (slender * slender), false);
}

// Upright, the box buckles laterally in torsion alone and keeps the unraised
// yield stress.
void zf_aust_lb::bending()
{
    if (turned_) {
        member_check::bending();
        return;
    }
    // The closed-section moment keeps the box's shape; the strip model's lets
    // a deep narrow box rack as it buckles.
    const double mo = zf_strip::lower(cb_ * zf_pi / lex_ * std::sqrt(zf_g_modulus * zf_e_modulus * j_ * iy_),
                                      zf_strip::box_moment('B', records_.dim(0), records_.dim(1), records_.dim(2),
                                                           records_.dim(3), t_, lex_, zf_e_modulus, cb_));
    // Symmetric about its bending axis: losing width never adds modulus.
    positive_ = bend(zf_aust::sense::positive, mo, false, true);
    negative_ = positive_;
}

// Upright: distances from the centre line of the outer channel's
// compression flange, where the inner channel lies one thickness further in
// (offset t), the stress s taken at the outer face. Turned: bent about the
// axis along the webs, one web and the other channel's lips compressed, the
// stress s on the outer lip's centre line.
double zf_aust_lb::effective_modulus(double s, zf_aust::sense) const
{
    if (turned_) {
        zf_turned_pair pair(t_, rm_, bw_, bf_, bl_);
        const aust_plates rules(t_);
        const double yn =
            zf_aust::neutral_axis_rounds(records_.prop(4), [&](double y) { return pair.pass(rules, s, y); });
        return pair.modulus(yn);
    }
    struct channel_widths {
        double lip, flange, be1, be2;
    };
    const double offsets[2] = {0.0, t_};
    channel_widths w[2] = {};
    double yn = records_.prop(4);
    double tension = 0.0;
    const double arc = zf_pi * rm_;  // two corners
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;  // what the round reads, its helpers too
        const double cf = turned_ ? yn : yn + t_ / 2.0;
        tension = bw_ + rm_ - yn;
        double moments = (bf_ - 2.0 * t_) * (2.0 * rm_ + bw_) + bf_ * (2.0 * rm_ + bw_ + t_);
        double lengths = 2.0 * bl_ + (bf_ - 2.0 * t_) + bf_ + 4.0 * arc;
        for (int c = 0; c < 2; ++c) {
            const double o = offsets[c];
            const double f1 = s * (yn - rm_ - o) / cf;
            const double lip = zf_aust::lip_gradient(f1, (yn - rm_ - o - bl_) / (yn - rm_ - o), bl_, t_);
            const zf_aust::stiffened_flange flange =
                zf_aust::edge_stiffened_flange(s * (yn - o) / cf, bf_, bl_, lip_, t_, lip);
            const zf_aust::gradient_widths web =
                zf_aust::stiffened_gradient(f1, -(bw_ + rm_ + o - yn) / (yn - rm_ - o), bw_, t_);
            w[c] = {flange.lip, flange.flange, web.be1, zf_aust::lesser(web.be2, yn - rm_ - web.be1)};
            const double lower = w[c].be2 + tension;
            moments += w[c].lip * (rm_ + o + w[c].lip / 2.0) + w[c].flange * o + w[c].be1 * (rm_ + o + w[c].be1 / 2.0) +
                       lower * (rm_ + bw_ + o - lower / 2.0) + bl_ * (rm_ + bw_ + o - bl_ / 2.0) +
                       arc * (rm_ + o - zf_aust::corner_offset * rm_) +
                       arc * (rm_ + bw_ + o + zf_aust::corner_offset * rm_);
            lengths += w[c].lip + w[c].flange + w[c].be1 + w[c].be2 + tension;
        }
        const double next = moments / lengths;
        return next;
    });
    const double half_arc = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    const double tension_flanges[2] = {bf_ - 2.0 * t_, bf_};
    double sum = 0.0;
    for (int c = 0; c < 2; ++c) {
        const double o = offsets[c];
        const double lower = w[c].be2 + tension;
        const zf_aust::part parts[] = {
            {w[c].flange, o, t_ * t_ / 12.0 * w[c].flange},
            {w[c].lip, rm_ + o + w[c].lip / 2.0, w[c].lip * w[c].lip * w[c].lip / 12.0},
            {w[c].be1, rm_ + o + w[c].be1 / 2.0, w[c].be1 * w[c].be1 * w[c].be1 / 12.0},
            {lower, rm_ + bw_ + o - lower / 2.0, lower * lower * lower / 12.0},
            {tension_flanges[c], 2.0 * rm_ + bw_ + o, t_ * t_ / 12.0 * tension_flanges[c]},
            {bl_, rm_ + bw_ + o - bl_ / 2.0, bl_ * bl_ * bl_ / 12.0},
            {half_arc, rm_ + o - zf_aust::corner_offset * rm_, own, 2.0},
            {half_arc, rm_ + bw_ + o + zf_aust::corner_offset * rm_, own, 2.0},
        };
        sum += zf_aust::second_moment(parts, yn);
    }
    return t_ * sum / (yn + t_ / 2.0);
}

std::string zf_aust_lb::write() const
{
    return write_capacities(turned_ ? "LF" : "LB", zf_aust::phi_bs, zf_aust::phi_bs);
}
