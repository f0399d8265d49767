#include "zf_aust_lh.h"

#include <cmath>
#include <vector>

#include "zf_formulas.h"

void zf_aust_lh::read_inputs()
{
    lipped_member::read_inputs();
    m_ = records_.dim(7) + t_;
}

void zf_aust_lh::section_capacities()
{
    raise_for_cold_work(8.0, 4.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 12.0 * t_));
    web_capacities(bf_, 2.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

double zf_aust_lh::effective_area(double s) const
{
    return 2.0 * channel().effective_area(s);
}

// Distances from the compression web's centre line; the stress s is that of
// the compression web's outer face. The compression web takes part in the
// neutral axis with its full flat, and in the second moment with its
// effective width.
double zf_aust_lh::effective_modulus(double s, zf_aust::sense) const
{
    const double u = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    const double face = t_ / 2.0;
    double yn = records_.prop(3);
    double lips = bl_, web = bw_, b1 = 0.0, b2 = 0.0;
    auto parts_at = [&](double web_length) {
        return std::vector<zf_aust::part>{
            {web_length, 0.0, t_ * t_ * web_length / 12.0},
            {u, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
            {b1, rm_ + b1 / 2.0, b1 * b1 * b1 / 12.0, 2.0},
            {b2, rm_ + bf_ - b2 / 2.0, b2 * b2 * b2 / 12.0, 2.0},
            {u, bf_ + rm_ + zf_aust::corner_offset * rm_, own, 2.0},
            {lips, bf_ + 2.0 * rm_, t_ * t_ * lips / 12.0, 2.0},
            {bl_, m_ + bf_ + 2.0 * rm_, t_ * t_ * bl_ / 12.0, 2.0},
            {u, m_ + bf_ + 3.0 * rm_ - zf_aust::corner_offset * rm_, own, 2.0},
            {bf_, m_ + 1.5 * bf_ + 3.0 * rm_, bf_ * bf_ * bf_ / 12.0, 2.0},
            {u, m_ + 2.0 * bf_ + 3.0 * rm_ + zf_aust::corner_offset * rm_, own, 2.0},
            {bw_, m_ + 2.0 * bf_ + 4.0 * rm_, t_ * t_ * bw_ / 12.0},
        };
    };
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;  // what the round reads, its helpers too
        // Lips of the compression channel, compressed only while the neutral
        // axis lies beyond them.
        const double s_lips = s * (yn - bf_ - 2.0 * rm_) / (yn + face);
        lips = s_lips > 0.0 ? calc_effective_width(0.43, s_lips, bl_, t_) : bl_;
        web = calc_effective_width(4.0, s * (yn - t_) / (yn + face), bw_, t_);
        // Flanges of the compression channel under the stress gradient; the
        // middle of the flat between b1 and b2 drops out.
        const double s1 = s * (yn - rm_) / (yn + face);
        const zf_aust::gradient_widths g = zf_aust::stiffened_gradient(s1, (yn - rm_ - bf_) / (yn - rm_), bf_, t_);
        b1 = g.be1;
        b2 = zf_aust::lesser(g.be2, bf_ - b1 - 2.0 * rm_);
        const double next = zf_aust::neutral_axis(parts_at(bw_));
        return next;
    });
    return t_ * zf_aust::second_moment(parts_at(web), yn) / (yn + face);
}

std::string zf_aust_lh::write() const
{
    return write_capacities("LH", zf_aust::phi_bs, zf_aust::phi_bs);
}
