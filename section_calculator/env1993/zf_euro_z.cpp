// Lipped Z sections: ZD a single Z, ZB the same section computed with twice
// the thickness (the flats keep the single one). The compression flange is
// stiffened by its lip; the web's effective width comes from an iterated
// neutral axis.
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "zf_euro_lipped_rules.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {}  // namespace

void zf_euro_z::read_dimensions()
{
    euro_read_thickness(s_);
    euro_read_lipped_dimensions(s_, zf_dimension(s_, 0), zf_dimension(s_, 1));
    if (nested_)
        s_.t = 2.0 * s_.t;
    euro_read_material(s_);
    euro_read_lengths(s_, false);
}

void zf_euro_z::read_section_properties()
{
    zf_read_z_properties(s_);
}

void zf_euro_z::check_section()
{
    const double t = s_.t, n = nested_ ? 2.0 : 1.0;
    euro_cold_work(s_, 4.0, 2.0, n);
    s_.Nt = euro_tension(s_, 12.0 * t);
    s_.Vv = calc_web_shear(s_.w_web, t, s_.fy, n);
    s_.Rb1 = calc_web_crippling_case1(t, s_.rm, s_.w_web, s_.fy, n);
    s_.Rb2 = calc_web_crippling_case2(t, s_.rm, s_.w_web, s_.fy, n);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_z::effective_area(double f) const
{
    return euro_lipped_area(s_, f);
}

// A Z buckles as a column about its minor principal axis, whose radius of
// gyration is below both rx and ry: both members take the smaller of the
// two with the effective length lex (ZB with the member's modulus), never
// the stronger axis alone.
void zf_euro_z::check_compression()
{
    const double r = s_.rx < s_.ry ? s_.rx : s_.ry;
    const double e = nested_ ? s_.E : zf_e_modulus;
    const double fo = zf_flexural_stress(s_.le_x, r, e);
    // The minor principal axis itself; the above stays as a floor for
    // members braced differently about x and y.
    const double principal = zf_z_column_stress(zf_dimension(s_, 0), zf_dimension(s_, 1), zf_dimension(s_, 2), s_.t,
                                                s_.le_x, s_.le_y, s_.rx, s_.ry, e, s_.foz, s_.ro1);
    const double least = principal < fo ? principal : fo;
    compress(least < s_.foz ? least : s_.foz);
}

void zf_euro_z::check_bending()
{
    bend(zf_lateral_moment_z(s_.cb, s_.E, s_.w_web, s_.Iy, s_.le_x, s_.le_y), true);
}

// f on the compression flange's centre line.
double zf_euro_z::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange, c = s_.w_lip;
    double bf = 0, ds = 0, hw = 0;
    euro_web web;
    const auto build = [&](zf_line_section &sec) {
        const double bl = web.b2 + hw;
        sec.parallel(bf, 0.0);
        sec.perpendicular(ds, rm + ds / 2.0);
        sec.perpendicular(web.b1, rm + web.b1 / 2.0);
        sec.perpendicular(bl, rm + d1 - bl / 2.0);
        sec.parallel(b, 2.0 * rm + d1);
        sec.perpendicular(c, rm + d1 - c / 2.0);
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, rm + d1 + zf_bend_centroid * rm);
    };
    s_.yn = euro_settle(zf_property(s_, prop_yc), [&](double yn) {
        ds = euro_width(s_, 0.43, f, c);
        bf = euro_stiffened_flange(s_, f, b, ds);
        hw = d1 + rm - yn;
        const double f1 = f * (yn - rm) / yn;
        web = euro_web_widths(s_, f1, -(f * hw / yn) / f1, d1, yn - rm);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return t * sec.second_moment(s_.yn) / (s_.yn + t / 2.0);
}
