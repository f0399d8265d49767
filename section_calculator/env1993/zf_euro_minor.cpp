// The lipped channel bent about the axis parallel to its web (LE) and the
// top hat (TH). Distances run from the centre line of the web (the top
// hat's crown) towards the lips (its outstanding flanges) at b + 2 rm.
// Positive bending compresses the web, negative bending the lips; neither
// raises the yield stress.
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_euro_lipped_rules.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {}  // namespace

// The top hat reads its webs from the depth (word 0) and its crown from
// the width (word 1), and exchanges the two member lengths.
void zf_euro_minor::read_dimensions()
{
    euro_read_thickness(s_);
    const double depth = zf_dimension(s_, 0), width = zf_dimension(s_, 1);
    if (top_hat_)
        euro_read_lipped_dimensions(s_, width, depth);
    else
        euro_read_lipped_dimensions(s_, depth, width);
    euro_read_material(s_);
    euro_read_lengths(s_, top_hat_);
}

// The monosymmetry parameter comes from word 16 for both: the top hat's
// property calculator writes it there and leaves word 17 at 0.
void zf_euro_minor::read_section_properties()
{
    if (top_hat_) {
        zf_read_top_hat_properties(s_);
        beta_ = s_.beta_y;
    } else {
        zf_read_exchanged_properties(s_);
        beta_ = s_.beta_x;
    }
    offset_ = s_.y0;
}

void zf_euro_minor::check_section()
{
    const double b = s_.w_flange;
    euro_cold_work(s_, 4.0, 2.0);
    s_.Nt = euro_tension(s_, 12.0 * s_.t);
    s_.Vv = calc_web_shear(b, s_.t, s_.fy, 2.0);
    s_.Rb1 = calc_web_crippling_case1(s_.t, s_.rm, b, s_.fy, 2.0);
    s_.Rb2 = calc_web_crippling_case2(s_.t, s_.rm, b, s_.fy, 2.0);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_minor::effective_area(double f) const
{
    return euro_lipped_area(s_, f);
}

void zf_euro_minor::check_compression()
{
    const double foyz = zf_flexural_torsional_stress(s_.foy, s_.foz, offset_, s_.ro1);
    const double foc = foyz < s_.fox ? foyz : s_.fox;
    compress(top_hat_ ? zf_strip::lower(foc, zf_strip::loads(s_, 'T').column) : foc);
}

// The top hat's webs turn about the top plate's corners as it buckles, the
// lipped channel's flanges about the web's. The code has no distortional
// curve: the lateral one takes their distortional mode where the member is
// long enough to buckle in it.
zf_strip::member_loads zf_euro_minor::distorted_moments() const
{
    return zf_strip::least_moments(s_, top_hat_ ? 'T' : 'E');
}

void zf_euro_minor::check_bending()
{
    const double mo = zf_lateral_moment_monosymmetric(s_.cb, s_.A, s_.foy, s_.foz, s_.ro1, beta_, 1.0);
    bend(zf_strip::lower(mo, distorted_moments().near), false);
}

void zf_euro_minor::check_bending_negative()
{
    const double mo = zf_lateral_moment_monosymmetric(s_.cb, s_.A, s_.foy, s_.foz, s_.ro1, beta_, -1.0);
    bend_negative(zf_strip::lower(mo, distorted_moments().far));
}

// Divided by the distance to the farther of the web and the lips.
double zf_euro_minor::extreme_modulus(const zf_line_section &sec)
{
    const double yc = s_.yn, to_lips = s_.w_flange + 2.0 * s_.rm - yc;
    return s_.t * sec.second_moment(yc) / ((yc >= to_lips ? yc : to_lips) + s_.t / 2.0);
}

// Web in compression (uniform), flanges compressed at the web end, lips in
// tension.
double zf_euro_minor::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, b = s_.w_flange, c = s_.w_lip;
    const double dw0 = euro_width(s_, 4.0, f, s_.w_web);
    euro_web web;
    double dt = 0;
    const auto build = [&](zf_line_section &sec) {
        const double rest = web.b2 + dt;
        sec.parallel(dw0, 0.0);
        for (int flange = 0; flange < 2; ++flange) {
            sec.perpendicular(web.b1, rm + web.b1 / 2.0);
            sec.perpendicular(rest, rm + b - rest / 2.0);
            sec.parallel(c, b + 2.0 * rm);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, rm + b + zf_bend_centroid * rm);
    };
    s_.yn = euro_settle(zf_property(s_, prop_yc), [&](double yc) {
        dt = b + rm - yc;
        const double f1 = f * (yc - rm) / yc;
        web = euro_web_widths(s_, f1, -f * dt / yc / f1, b, yc - rm);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return extreme_modulus(sec);
}

// Lips in compression (uniform), flanges compressed at the lip end, the web
// in tension.
double zf_euro_minor::effective_modulus_negative(double f)
{
    const double t = s_.t, rm = s_.rm, b = s_.w_flange;
    const double dse = euro_width(s_, 0.43, f, s_.w_lip);
    euro_web web;
    double dt = 0;
    const auto build = [&](zf_line_section &sec) {
        const double part = web.b1 + web.b2;
        sec.parallel(s_.w_web, 0.0);
        for (int flange = 0; flange < 2; ++flange) {
            sec.perpendicular(dt, rm + dt / 2.0);
            sec.perpendicular(part, rm + b - part / 2.0);
            sec.parallel(dse, b + 2.0 * rm);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, rm + b + zf_bend_centroid * rm);
    };
    s_.yn = euro_settle(zf_property(s_, prop_yc), [&](double yc) {
        const double e = b + 2.0 * rm - yc, compressed = b + rm - yc;
        dt = yc - rm;
        web = euro_web_widths(s_, f * compressed / e, -dt / compressed, b, compressed);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return extreme_modulus(sec);
}
