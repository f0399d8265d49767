// Boxed pairs of equal lipped channels. LB, bent about the axis across its
// webs: channel 2 lies t below channel 1, whose tension flange counts b - 2t,
// the stress referred to the outer face of channel 1's compression flange.
// LF, the pair turned through 90°, bends about the axis along its webs (one
// web and the other channel's lips compressed, the stress on the outer lip's
// centre line); the two also differ in their compression, lateral buckling
// and section rules.
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_strip_buckling.h"
#include "kernels/zf_turned_pair.h"
#include "zf_euro_lipped_rules.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

void zf_euro_boxed::read_dimensions()
{
    euro_read_thickness(s_);
    euro_read_lipped_dimensions(s_, zf_dimension(s_, 0), zf_dimension(s_, 1));
    euro_read_material(s_);
    if (lb_) {
        s_.A = zf_property(s_, prop_area);
        s_.G = zf_g_modulus;
    }
    euro_read_lengths(s_, false);
}

void zf_euro_boxed::read_section_properties()
{
    if (lb_)
        zf_read_boxed_properties(s_);
    else
        zf_read_paired_properties(s_);
}

// Upright, the two webs carry the shear and the bearing; turned, the four
// flanges do.
void zf_euro_boxed::check_section()
{
    const double webs = lb_ ? 2.0 : 4.0, web = lb_ ? s_.w_web : s_.w_flange;
    euro_cold_work(s_, 8.0, 4.0);
    s_.Nt = euro_tension(s_, (lb_ ? 12.0 : 24.0) * s_.t);
    s_.Vv = calc_web_shear(web, s_.t, s_.fy, webs);
    s_.Rb1 = calc_web_crippling_case1(s_.t, s_.rm, web, s_.fy, webs);
    s_.Rb2 = calc_web_crippling_case2(s_.t, s_.rm, web, s_.fy, webs);
    euro_buckling_stresses(s_, s_.ro1);
}

// Each channel counts one flange of b and one of b - 2t, each flange
// reducing its own copy of the lip's width.
double zf_euro_boxed::effective_area(double f) const
{
    const auto width = [&](double k, double w) { return lb_ ? euro_own_width(s_, k, f, w) : euro_width(s_, k, f, w); };
    const double lip = width(0.43, s_.w_lip), de = width(4.0, s_.w_web);
    double ds1 = lip, ds2 = lip;
    const double be1 = euro_stiffened_flange(s_, f, s_.w_flange, ds1);
    const double be2 = euro_stiffened_flange(s_, f, s_.w_flange - 2.0 * s_.t, ds2);
    return 2.0 * s_.t * (de + be1 + be2 + ds1 + ds2 + 2.0 * zf_pi * s_.rm);
}

void zf_euro_boxed::check_compression()
{
    if (!lb_) {
        zf_euro_member::check_compression();
        return;
    }
    // Section capacity at the plain yield stress; flexural buckling about
    // the more slender axis with the member's modulus.
    const double sx = s_.le_x / s_.rx, sy = s_.le_y / s_.ry;
    const double slender = sx > sy ? sx : sy;
    compress(zf_pi * zf_pi * s_.E / (slender * slender), false);
}

void zf_euro_boxed::check_bending()
{
    if (lb_)
        // The closed-section moment keeps the box's shape; the strip model's
        // lets a deep narrow box rack as it buckles.
        bend(zf_strip::lower(zf_lateral_moment_closed(s_.cb, s_.G, s_.E, s_.J, s_.Iy, s_.le_x),
                             zf_strip::box_moment(s_)),
             false, true);
    else
        zf_euro_member::check_bending();
}

double zf_euro_boxed::effective_modulus(double f)
{
    const double t = s_.t;
    if (!lb_) {
        zf_turned_pair pair(t, s_.rm, s_.w_web, s_.w_flange, s_.w_lip);
        const zf_winter_plates rules(t, s_.E);
        s_.yn = euro_settle(zf_property(s_, prop_yc), [&](double yc) { return pair.pass(rules, f, yc); });
        return pair.modulus(s_.yn);
    }
    euro_channel_widths w1, w2;
    const auto build = [&](zf_line_section &sec) {
        euro_add_channel(sec, s_, w1, 0.0, s_.w_flange - 2.0 * t);
        euro_add_channel(sec, s_, w2, t, s_.w_flange);
    };
    s_.yn = euro_settle(zf_property(s_, prop_yc), [&](double yc) {
        const euro_stress stress{f, yc, yc + t / 2.0};
        w1 = euro_channel_pass(s_, stress, 0.0);
        w2 = euro_channel_pass(s_, stress, t);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return t * sec.second_moment(s_.yn) / (s_.yn + t / 2.0);
}
