#include "zf_aust_lipped.h"

#include <cmath>

#include "zf_aust_rules.h"
#include "zf_formulas.h"

namespace zf_aust {

// Which of the thread's kept results a call takes.
struct effective_areas;
struct effective_moduli;

void lipped_member::read_inputs()
{
    bw_ = records_.dim(0) - 2.0 * rm_ - t_;
    bf_ = records_.dim(1) - 2.0 * rm_ - t_;
    bl_ = records_.dim(2) - rm_ - t_ / 2.0;
    lip_ = records_.dim(2);
}

double lipped_channel::effective_area(double s) const
{
    auto &recent = thread_results<effective_areas, recent_results<double, 7>>();
    return recent.get({s, t, rm, web, flange, lip_flat, lip_length}, [&] { return work_out_area(s); });
}

double lipped_channel::effective_modulus(double s, double yn_start, lip_rule rule) const
{
    auto &recent = thread_results<effective_moduli, recent_results<double, 9>>();
    const double gradient = rule == lip_rule::gradient ? 1.0 : 0.0;
    return recent.get({s, yn_start, t, rm, web, flange, lip_flat, lip_length, gradient},
                      [&] { return work_out_modulus(s, yn_start, rule); });
}

double lipped_channel::work_out_area(double s) const
{
    const double be_web = calc_effective_width(4.0, s, web, t);
    const double be_lip = calc_effective_width(0.43, s, lip_flat, t);
    const stiffened_flange f = edge_stiffened_flange(s, flange, lip_flat, lip_length, t, be_lip);
    return t * (be_web + 2.0 * (f.flange + f.lip) + 2.0 * zf_pi * rm);
}

double lipped_channel::work_out_modulus(double s, double yn_start, lip_rule rule) const
{
    double yn = yn_start;
    // The compression flange's stress does not move with the neutral axis:
    // only the lip's width (under a gradient) does.
    const edge_stiffener stiffener = edge_stiffened(s, flange, lip_flat, lip_length, t);
    const double uniform_lip = rule == lip_rule::uniform ? calc_effective_width(0.43, s, lip_flat, t) : 0.0;
    stiffened_flange f{0.0, 0.0};
    double b1 = 0.0, b2 = 0.0, below = 0.0;
    const double arc = zf_pi * rm;  // two corners
    yn = neutral_axis_rounds(yn, [&](double yn) {
        double lip_width = uniform_lip;
        if (rule == lip_rule::gradient) {
            const double s1 = s * (yn - rm) / yn;
            const double s2 = s * (yn - lip_flat - rm) / yn;
            lip_width = lip_gradient(s1, s2 / s1, lip_flat, t);
        }
        f = {stiffener.flange, lip_width * stiffener.lip_factor};
        // Web: compression above the neutral axis, tension below it.
        const double web_s1 = s * (yn - rm) / yn;
        below = web + rm - yn;
        const double psi = -(s * below / yn) / web_s1;
        const gradient_widths w = stiffened_gradient(web_s1, psi, web, t);
        b1 = w.be1;
        b2 = w.be2;
        if (b2 > yn - rm - b1)
            b2 = yn - rm - b1;
        const double lower = b2 + below;
        const double lengths = 2.0 * arc + f.flange + f.lip + b1 + lower + flange + lip_flat;
        const double moments = arc * (rm - corner_offset * rm) + arc * (web + rm + corner_offset * rm) +
                               f.lip * (rm + f.lip / 2.0) + b1 * (rm + b1 / 2.0) + lower * (web + rm - lower / 2.0) +
                               flange * (web + 2.0 * rm) + lip_flat * (web + rm - lip_flat / 2.0);
        return moments / lengths;
    });
    const double lower = b2 + below;
    const double corners_own = 2.0 * corner_own * rm * rm * rm;
    const part parts[] = {
        {arc, rm - corner_offset * rm, corners_own},
        {arc, web + rm + corner_offset * rm, corners_own},
        {f.flange, 0.0, t * t * f.flange / 12.0},
        {f.lip, rm + f.lip / 2.0, f.lip * f.lip * f.lip / 12.0},
        {b1, rm + b1 / 2.0, b1 * b1 * b1 / 12.0},
        {lower, web + rm - lower / 2.0, lower * lower * lower / 12.0},
        {flange, web + 2.0 * rm, t * t * flange / 12.0},
        {lip_flat, web + rm - lip_flat / 2.0, lip_flat * lip_flat * lip_flat / 12.0},
    };
    return t * second_moment(parts, yn) / (yn + t / 2.0);
}

}  // namespace zf_aust
