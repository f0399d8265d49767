// Closed rectangular box bent about the axis parallel to its flanges: all
// four plates are supported on both edges.
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {}  // namespace

void zf_euro_bx::read_dimensions()
{
    euro_read_thickness(s_);
    s_.w_web = zf_flat_both(zf_dimension(s_, 0), s_.rm, s_.t);
    s_.w_flange = zf_flat_both(zf_dimension(s_, 1), s_.rm, s_.t);
    euro_read_material(s_);
    euro_read_lengths(s_, false);
}

void zf_euro_bx::read_section_properties()
{
    zf_read_paired_properties(s_);
}

void zf_euro_bx::check_section()
{
    euro_cold_work(s_, 4.0, 2.0);
    s_.Nt = euro_tension(s_, 24.0 * s_.t);
    s_.Vv = calc_web_shear(s_.w_web, s_.t, s_.fy, 2.0);
    s_.Rb1 = calc_web_crippling_case1(s_.t, s_.rm, s_.w_web, s_.fy, 2.0);
    s_.Rb2 = calc_web_crippling_case2(s_.t, s_.rm, s_.w_web, s_.fy, 2.0);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_bx::effective_area(double f) const
{
    const double bf = euro_width(s_, 4.0, f, s_.w_flange), dw = euro_width(s_, 4.0, f, s_.w_web);
    return s_.t * (2.0 * bf + 2.0 * dw + 2.0 * zf_pi * s_.rm);
}

// f on the compression flange's centre line; the flange's width is the same
// in every pass, only the webs change.
double zf_euro_bx::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange;
    const double bf = euro_width(s_, 4.0, f, b);
    euro_web web;
    double dt = 0;
    const auto build = [&](zf_line_section &sec) {
        const double rest = web.b2 + dt;
        sec.parallel(bf, 0.0);
        for (int side = 0; side < 2; ++side) {
            sec.perpendicular(web.b1, rm + web.b1 / 2.0);
            sec.perpendicular(rest, rm + d1 - rest / 2.0);
        }
        sec.parallel(b, d1 + 2.0 * rm);
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, rm + d1 + zf_bend_centroid * rm);
    };
    s_.yn = euro_settle(zf_property(s_, prop_yc), [&](double yc) {
        dt = d1 + rm - yc;
        const double f1 = f * (yc - rm) / yc;
        web = euro_web_widths(s_, f1, -f * dt / yc / f1, d1, yc - rm);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return t * sec.second_moment(s_.yn) / (s_.yn + t / 2.0);
}
