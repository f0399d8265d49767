// Plain channels with an iterated neutral axis: OB, OD, OF and OC.
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {}  // namespace

void zf_euro_plain::read_dimensions()
{
    euro_read_thickness(s_);
    s_.w_web = zf_flat_both(zf_dimension(s_, 0), s_.rm, s_.t);    // d1
    s_.w_flange = zf_flat_one(zf_dimension(s_, 1), s_.rm, s_.t);  // b, one bend and a free edge
    euro_read_material(s_);
    euro_read_lengths(s_, kind_ == zf_euro_plain_kind::of);
}

void zf_euro_plain::read_section_properties()
{
    if (kind_ == zf_euro_plain_kind::oc)
        zf_read_channel_properties(s_);
    else
        zf_read_paired_properties(s_);
}

void zf_euro_plain::check_section()
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange;
    const bool single = kind_ == zf_euro_plain_kind::oc;
    euro_cold_work(s_, single ? 2.0 : 4.0, single ? 1.0 : 2.0);
    const bool two_nets = kind_ == zf_euro_plain_kind::od || kind_ == zf_euro_plain_kind::of;
    s_.Nt = euro_tension(s_, (two_nets ? 24.0 : 12.0) * t);
    // The webs carry shear and bearing; OF's four flanges act as its webs.
    double web = d1, webs = single ? 1.0 : 2.0;
    if (kind_ == zf_euro_plain_kind::of) {
        web = b;
        webs = 4.0;
    }
    s_.Vv = calc_web_shear(web, t, s_.fy, webs);
    s_.Rb1 = calc_web_crippling_case3(t, rm, web, s_.fy, webs);
    s_.Rb2 = calc_web_crippling_case4(t, rm, web, s_.fy, webs);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_plain::effective_area(double f) const
{
    const double web = euro_width(s_, 4.0, f, s_.w_web), flange = euro_width(s_, 0.43, f, s_.w_flange);
    const double channel = web + 2.0 * flange + zf_pi * s_.rm;
    return s_.t * (kind_ == zf_euro_plain_kind::oc ? channel : 2.0 * channel);
}

void zf_euro_plain::check_compression()
{
    double foc;
    if (kind_ == zf_euro_plain_kind::oc) {
        const double foxz = zf_flexural_torsional_stress(s_.fox, s_.foz, s_.x0, s_.ro1);
        foc = foxz < s_.foy ? foxz : s_.foy;
    } else {
        foc = zf_smallest_buckling_stress(s_.fox, s_.foy, s_.foz);
    }
    compress(foc);
}

double zf_euro_plain::effective_modulus(double f)
{
    switch (kind_) {
        case zf_euro_plain_kind::ob: return modulus_ob(f);
        case zf_euro_plain_kind::od: return modulus_od(f);
        case zf_euro_plain_kind::of: return modulus_of(f);
        case zf_euro_plain_kind::oc: break;
    }
    return modulus_oc(f);
}

namespace {

// The web flat of width w from depth rm under the stress gradient of a
// neutral axis at yn, f at the compression face taken `reference` from
// the neutral axis: its effective parts, b1 + b2 kept within the
// compressed length yn - rm.
euro_web plain_web_parts(const zf_member_state &s, double f, double yn, double w, double reference)
{
    const double f1 = f * (yn - s.rm) / reference;
    const double f2 = -f * (w + s.rm - yn) / reference;
    return euro_web_widths(s, f1, f2 / f1, w, yn - s.rm);
}

double plain_face_modulus(const zf_line_section &sec, double yn, double t)
{
    return t * sec.second_moment(yn) / (yn + t / 2.0);
}

// Settles the neutral axis from `start`: each pass hands the trial axis to
// `at`, rebuilds the section with `build` and takes its neutral axis. Then
// the modulus to the compression face of the section `final_build` makes at
// the settled axis.
template <class At, class Build, class Final>
double settled_modulus(zf_member_state &s, double start, At &&at, Build &&build, Final &&final_build)
{
    s.yn = euro_settle(start, [&](double yn) {
        at(yn);
        zf_line_section sec(s.t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(s.t);
    final_build(sec);
    return plain_face_modulus(sec, s.yn, s.t);
}

template <class At, class Build>
double settled_modulus(zf_member_state &s, double start, At &&at, Build &&build)
{
    return settled_modulus(s, start, at, build, build);
}

}  // namespace

// Two channels, the second one t below the first; f on the first one's
// compression flange.
double zf_euro_plain::modulus_ob(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange;
    const double bf = euro_width(s_, 0.43, f, b);
    euro_web web;
    double hw = 0;
    const auto build = [&](zf_line_section &sec) {
        const double bl = web.b2 + hw;
        for (double offset : {0.0, t}) {
            sec.parallel(bf, offset);
            sec.parallel(b, d1 + 2.0 * rm + offset);
            sec.perpendicular(web.b1, offset + rm + web.b1 / 2.0);
            sec.perpendicular(bl, d1 + rm + offset - bl / 2.0);
            sec.bends(1, rm, offset + rm - zf_bend_centroid * rm);
            sec.bends(1, rm, offset + d1 + rm + zf_bend_centroid * rm);
        }
    };
    const auto at = [&](double yn) {
        hw = d1 + rm + t - yn;
        web = plain_web_parts(s_, f, yn, d1, yn);
    };
    return settled_modulus(s_, zf_property(s_, prop_yc), at, build);
}

// Back to back: the neutral axis weighs both webs against one pair of
// flanges, and the modulus of one channel, doubled, counts the web's lower
// part b2 without the tension part.
double zf_euro_plain::modulus_od(double f)
{
    const double rm = s_.rm, d1 = s_.w_web, b = s_.w_flange;
    const double bf = euro_width(s_, 0.43, f, b);
    euro_web web;
    double hw = 0;
    const auto flanges_and_bends = [&](zf_line_section &sec) {
        sec.parallel(bf, 0.0);
        sec.parallel(b, 2.0 * rm + d1);
        sec.bends(1, rm, rm - zf_bend_centroid * rm);
        sec.bends(1, rm, rm + d1 + zf_bend_centroid * rm);
    };
    const auto at = [&](double yn) {
        hw = d1 + rm - yn;
        web = plain_web_parts(s_, f, yn, d1, yn);
    };
    const auto both_webs = [&](zf_line_section &sec) {
        const double bl = web.b2 + hw;
        flanges_and_bends(sec);
        sec.add(2.0 * web.b1, rm + web.b1 / 2.0, 0.0);
        sec.add(2.0 * bl, rm + d1 - bl / 2.0, 0.0);
    };
    const auto one_channel = [&](zf_line_section &sec) {
        flanges_and_bends(sec);
        sec.perpendicular(web.b1, rm + web.b1 / 2.0);
        sec.perpendicular(web.b2, rm + d1 - web.b2 / 2.0);
    };
    return 2.0 * settled_modulus(s_, zf_property(s_, prop_yc), at, both_webs, one_channel);
}

// OB turned: the four flanges b carry the gradient between the webs, the
// stress f taken at the outer face; the compression face is one web, held
// by the flanges at both edges. The neutral axis starts from the gross one
// across the bending axis, inside the section.
double zf_euro_plain::modulus_of(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange;
    const double bf = euro_width(s_, 4.0, f, d1);
    euro_web web;
    double hw = 0;
    const auto build = [&](zf_line_section &sec) {
        const double bl = web.b2 + hw;
        sec.parallel(bf, 0.0);
        sec.parallel(d1, 2.0 * rm + b);
        for (int flange = 0; flange < 4; ++flange) {
            sec.perpendicular(web.b1, rm + web.b1 / 2.0);
            sec.perpendicular(bl, rm + b - bl / 2.0);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, rm + b + zf_bend_centroid * rm);
    };
    const auto at = [&](double yn) {
        hw = b + rm - yn;
        web = plain_web_parts(s_, f, yn, b, yn + t / 2.0);
    };
    return settled_modulus(s_, zf_property(s_, prop_yc), at, build);
}

// One channel, the stress f taken at the outer face of its compression flange.
double zf_euro_plain::modulus_oc(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange;
    const double bf = euro_width(s_, 0.43, f, b);
    euro_web web;
    double hw = 0;
    const auto build = [&](zf_line_section &sec) {
        const double bl = web.b2 + hw;
        sec.parallel(bf, 0.0);
        sec.parallel(b, 2.0 * rm + d1);
        sec.perpendicular(web.b1, rm + web.b1 / 2.0);
        sec.perpendicular(bl, rm + d1 - bl / 2.0);
        sec.bends(1, rm, rm - zf_bend_centroid * rm);
        sec.bends(1, rm, rm + d1 + zf_bend_centroid * rm);
    };
    const auto at = [&](double yn) {
        hw = d1 + rm - yn;
        web = plain_web_parts(s_, f, yn, d1, yn + t / 2.0);
    };
    return settled_modulus(s_, zf_property(s_, prop_yc), at, build);
}
