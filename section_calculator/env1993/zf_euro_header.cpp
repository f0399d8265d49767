// Header of two lipped channels toe to toe, lips facing with a clear gap,
// one channel's web the compression face and the other's the tension face.
// The channels' flanges act as the member's webs; the compressed channel is
// reduced for local buckling, the other one counts whole.
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "zf_euro_lipped_rules.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {}  // namespace

void zf_euro_lh::read_dimensions()
{
    euro_read_thickness(s_);
    euro_read_lipped_dimensions(s_, zf_dimension(s_, 0), zf_dimension(s_, 1));
    euro_read_material(s_);
    s_.gap_t = zf_dimension(s_, 7) + s_.t;  // between the lips' centre lines
    euro_read_lengths(s_, false);
}

void zf_euro_lh::read_section_properties()
{
    zf_read_header_properties(s_);
}

void zf_euro_lh::check_section()
{
    const double b = s_.w_flange;
    euro_cold_work(s_, 8.0, 4.0);
    s_.Nt = euro_tension(s_, 12.0 * s_.t);
    s_.Vv = calc_web_shear(b, s_.t, s_.fy, 2.0);
    s_.Rb1 = calc_web_crippling_case1(s_.t, s_.rm, b, s_.fy, 2.0);
    s_.Rb2 = calc_web_crippling_case2(s_.t, s_.rm, b, s_.fy, 2.0);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_lh::effective_area(double f) const
{
    return 2.0 * euro_lipped_area(s_, f);
}

// f at the outer face of the compressed web (y = -t/2), y from the web's
// centre line. The neutral axis counts the compressed web whole; the
// modulus takes its effective width.
double zf_euro_lh::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange, c = s_.w_lip, m = s_.gap_t;
    double dse = 0, dw0 = 0;
    euro_web web;
    const auto build = [&](zf_line_section &sec, double web_width) {
        sec.parallel(web_width, 0.0);
        for (int side = 0; side < 2; ++side) {
            sec.perpendicular(web.b1, rm + web.b1 / 2.0);
            sec.perpendicular(web.b2, rm + b - web.b2 / 2.0);
            sec.parallel(dse, b + 2.0 * rm);
            sec.parallel(c, m + b + 2.0 * rm);
            sec.perpendicular(b, m + 1.5 * b + 3.0 * rm);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, rm + b + zf_bend_centroid * rm);
        sec.parallel(d1, m + 2.0 * b + 4.0 * rm);
        sec.bends(2, rm, m + b + 3.0 * rm - zf_bend_centroid * rm);
        sec.bends(2, rm, m + 2.0 * b + 3.0 * rm + zf_bend_centroid * rm);
    };
    s_.yn = euro_settle(zf_property(s_, prop_xc), [&](double yc) {
        const euro_stress stress{f, yc, yc + t / 2.0};
        dse = euro_own_width(s_, 0.43, stress.at(b + 2.0 * rm), c);
        dw0 = euro_own_width(s_, 4.0, stress.at(0.0), d1);
        // The flange's compressed length: the whole flat while the neutral
        // axis lies beyond it.
        const double reach = yc - rm, compressed = reach < b ? reach : b;
        web = euro_web_widths(s_, stress.at(rm), (yc - rm - b) / (yc - rm), b, compressed);
        zf_line_section sec(t);
        build(sec, d1);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec, dw0);
    return t * sec.second_moment(s_.yn) / (s_.yn + t / 2.0);
}
