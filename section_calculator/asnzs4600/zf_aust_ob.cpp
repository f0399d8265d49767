#include "zf_aust_ob.h"

#include <cmath>
#include <vector>

#include "zf_formulas.h"

zf_aust_ob::zf_aust_ob() : zf_aust_ob(false) {}

zf_aust_ob::zf_aust_ob(bool turned) : turned_(turned) {}

void zf_aust_ob::read_inputs()
{
    bw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bf_ = records_.dim(1) - rm_ - t_ / 2.0;
}

void zf_aust_ob::section_capacities()
{
    raise_for_cold_work(4.0, 2.0);
    const double holes = turned_ ? 2.0 : 1.0;
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - holes * 12.0 * t_));
    web_capacities(turned_ ? bf_ : bw_, turned_ ? 4.0 : 2.0, zf_aust::bearing::cases_3_4);
    buckling_stresses();
}

double zf_aust_ob::effective_area(double s) const
{
    return t_ * (2.0 * calc_effective_width(4.0, s, bw_, t_) + 4.0 * calc_effective_width(0.43, s, bf_, t_) +
                 2.0 * zf_pi * rm_);
}

// Distances from the centre line of the outermost compression face, where
// the stress s acts. Upright, the second channel lies one thickness further
// from the compression face than the first, each compressed flange an
// outstand; turned, the compressed face is one web held by the flanges at
// both edges, the four flanges share their positions and the other web is
// the tension face. The neutral axis starts from the gross one across the
// bending axis (word 4 in both frames): a start outside the section can
// settle on an axis outside it.
double zf_aust_ob::effective_modulus(double s, zf_aust::sense) const
{
    const double face = turned_ ? calc_effective_width(4.0, s, bw_, t_) : calc_effective_width(0.43, s, bf_, t_);
    const double w = turned_ ? bf_ : bw_;  // flat under the stress gradient
    double yn = records_.prop(4);
    double be1 = 0.0, be2 = 0.0, tension = 0.0;
    const double u = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    auto parts_at = [&](double b1, double lower, bool with_own) {
        const double k = with_own ? 1.0 : 0.0;
        if (turned_) {
            return std::vector<zf_aust::part>{
                {face, 0.0, k * t_ * t_ * face / 12.0},
                {bw_, bf_ + 2.0 * rm_, k * t_ * t_ * bw_ / 12.0},
                {b1, rm_ + b1 / 2.0, k * b1 * b1 * b1 / 12.0, 4.0},
                {lower, bf_ + rm_ - lower / 2.0, k * lower * lower * lower / 12.0, 4.0},
                {u, rm_ - zf_aust::corner_offset * rm_, k * own, 2.0},
                {u, bf_ + rm_ + zf_aust::corner_offset * rm_, k * own, 2.0},
            };
        }
        return std::vector<zf_aust::part>{
            {face, 0.0, k * t_ * t_ * face / 12.0},
            {face, t_, k * t_ * t_ * face / 12.0},
            {bf_, bw_ + 2.0 * rm_, k * t_ * t_ * bf_ / 12.0},
            {bf_, bw_ + 2.0 * rm_ + t_, k * t_ * t_ * bf_ / 12.0},
            {b1, rm_ + b1 / 2.0, k * b1 * b1 * b1 / 12.0},
            {b1, t_ + rm_ + b1 / 2.0, k * b1 * b1 * b1 / 12.0},
            {lower, bw_ + rm_ - lower / 2.0, k * lower * lower * lower / 12.0},
            {lower, bw_ + rm_ + t_ - lower / 2.0, k * lower * lower * lower / 12.0},
            {u, rm_ - zf_aust::corner_offset * rm_, k * own},
            {u, t_ + rm_ - zf_aust::corner_offset * rm_, k * own},
            {u, bw_ + rm_ + zf_aust::corner_offset * rm_, k * own},
            {u, bw_ + rm_ + t_ + zf_aust::corner_offset * rm_, k * own},
        };
    };
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;  // what the round reads, its helpers too
        const double f1 = s * (yn - rm_) / (turned_ ? yn + t_ / 2.0 : yn);
        // The upright box's stress ratio reaches the first channel's web end,
        // its tension length the second channel's, one thickness further.
        const zf_aust::gradient_widths g = zf_aust::stiffened_gradient(f1, -(w + rm_ - yn) / (yn - rm_), w, t_);
        be1 = g.be1;
        be2 = zf_aust::lesser(g.be2, yn - rm_ - be1);
        tension = turned_ ? bf_ + rm_ - yn : bw_ + rm_ + t_ - yn;
        const double next = zf_aust::neutral_axis(parts_at(be1, be2 + tension, false));
        return next;
    });
    return t_ * zf_aust::second_moment(parts_at(be1, be2 + tension, true), yn) / (yn + t_ / 2.0);
}

std::string zf_aust_ob::write() const
{
    return write_capacities(turned_ ? "OF" : "OB", zf_aust::phi_bs, zf_aust::phi_bs);
}
