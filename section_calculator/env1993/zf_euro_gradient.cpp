// Plain channels whose legs carry a stress gradient from their bend to
// their free edge: OE (one channel, both senses of moment) and OH (two
// channels, legs towards each other). Their neutral axes follow in closed
// form from the gross centroid yc.
#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {

// Read as OC is, the web from word 0 and the legs (one bend, free edge)
// from word 1.
void read_plain_channel(zf_member_state &s)
{
    euro_read_thickness(s);
    s.w_web = zf_flat_both(zf_dimension(s, 0), s.rm, s.t);
    s.w_flange = zf_flat_one(zf_dimension(s, 1), s.rm, s.t);
}

// The web at y = 0 with width `web`, two legs of width `leg` from y = rm,
// two bends: the modulus to the farther extreme fibre.
double gradient_channel_modulus(const zf_member_state &s, double web, double leg, double &yn)
{
    const double t = s.t, rm = s.rm;
    zf_line_section sec(t);
    sec.parallel(web, 0.0);
    sec.perpendicular(leg, rm + leg / 2.0);
    sec.perpendicular(leg, rm + leg / 2.0);
    sec.bends(2, rm, rm - zf_bend_centroid * rm);
    yn = sec.neutral_axis();
    const double face = yn + t / 2.0, tip = rm + leg - yn;
    return t * sec.second_moment(yn) / (face >= tip ? face : tip);
}

}  // namespace

void zf_euro_oe::read_dimensions()
{
    read_plain_channel(s_);
    euro_read_material(s_);
    euro_read_lengths(s_, false);
}

void zf_euro_oe::read_section_properties()
{
    // A, yc, rx, ry, the shear-centre offset yo (y0), r01, J, Iw, Z and the
    // monosymmetry parameter (word 16, beta_x).
    zf_read_exchanged_properties(s_);
}

void zf_euro_oe::check_section()
{
    euro_cold_work(s_, 2.0, 1.0);
    s_.Nt = euro_tension(s_, 12.0 * s_.t);
    s_.Vv = calc_web_shear(s_.w_flange, s_.t, s_.fy, 2.0);
    s_.Rb1 = calc_web_crippling_case3(s_.t, s_.rm, s_.w_web, s_.fy, 2.0);
    s_.Rb2 = calc_web_crippling_case4(s_.t, s_.rm, s_.w_web, s_.fy, 2.0);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_oe::effective_area(double f) const
{
    return s_.t * (euro_width(s_, 4.0, f, s_.w_web) + 2.0 * euro_width(s_, 0.43, f, s_.w_flange) + zf_pi * s_.rm);
}

void zf_euro_oe::check_compression()
{
    const double foyz = zf_flexural_torsional_stress(s_.foy, s_.foz, s_.y0, s_.ro1);
    compress(foyz < s_.fox ? foyz : s_.fox);
}

// Web in compression (uniform), legs compressed at their bends and in
// tension towards their free edges.
double zf_euro_oe::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, b = s_.w_flange, yc = s_.yc;
    const double bw = euro_width(s_, 4.0, f, s_.w_web);
    const double s1 = f * (yc - rm) / yc;
    const double psi = -(f * (rm + b - yc) / yc) / s1;
    const double lambda = zf_plate_slenderness(zf_outstand_buckling_k_tension_edge(psi), s1, b, t, s_.E);
    double leg = b;
    if (!(lambda <= 0.673) && psi >= -1.0 && psi < 0.0) {
        const double rho = zf_winter_rho(lambda) * (1.0 + psi) - psi;
        leg = (rho < 1.0 ? rho : 1.0) * b;
    }
    return gradient_channel_modulus(s_, bw, leg, s_.yn);
}

// Leg tips in compression, the web in tension.
double zf_euro_oe::effective_modulus_negative(double f)
{
    const double t = s_.t, rm = s_.rm, b = s_.w_flange, yc = s_.yc;
    const double tensile = yc - rm, compressed = rm + b - yc;
    const double psi = -tensile / compressed;
    const double lambda = zf_plate_slenderness(zf_outstand_buckling_k_compression_edge(psi), f, b, t, s_.E);
    double leg = b;
    const double q = 1.0 - psi;
    if (lambda > 0.673 * q) {
        const double rho = q * (1.0 - 0.22 * q / lambda) / lambda;
        leg = tensile + (rho < 1.0 ? rho : 1.0) * compressed;
    }
    return gradient_channel_modulus(s_, s_.w_web, leg, s_.yn);
}

void zf_euro_oe::check_bending()
{
    bend(zf_lateral_moment_monosymmetric(s_.cb, s_.A, s_.fox, s_.foz, s_.ro1, s_.beta_x, 1.0), false);
}

void zf_euro_oe::check_bending_negative()
{
    bend_negative(zf_lateral_moment_monosymmetric(s_.cb, s_.A, s_.foy, s_.foz, s_.ro1, s_.beta_x, -1.0));
}

void zf_euro_oh::read_dimensions()
{
    read_plain_channel(s_);
    euro_read_material(s_);
    s_.gap = zf_dimension(s_, 7);
    euro_read_lengths(s_, false);
}

void zf_euro_oh::read_section_properties()
{
    zf_read_header_properties(s_);
}

void zf_euro_oh::check_section()
{
    euro_cold_work(s_, 4.0, 2.0);
    s_.Nt = euro_tension(s_, 24.0 * s_.t);
    s_.Vv = calc_web_shear(s_.w_flange, s_.t, s_.fy, 2.0);
    s_.Rb1 = calc_web_crippling_case3(s_.t, s_.rm, s_.w_web, s_.fy, 2.0);
    s_.Rb2 = calc_web_crippling_case4(s_.t, s_.rm, s_.w_web, s_.fy, 2.0);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_oh::effective_area(double f) const
{
    const double channel =
        euro_width(s_, 4.0, f, s_.w_web) + 2.0 * euro_width(s_, 0.43, f, s_.w_flange) + zf_pi * s_.rm;
    return 2.0 * s_.t * channel;
}

// The compressed channel's web at y = 0 and its legs under the gradient of
// the gross neutral axis; the other channel, legs from g7 beyond the tips,
// counts whole.
double zf_euro_oh::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, d1 = s_.w_web, b = s_.w_flange, g7 = s_.gap, yc = s_.yc;
    const double bw = euro_width(s_, 4.0, f, d1);
    const double leg = zf_gradient_lip_width(f * (yc - rm) / yc, f * (yc - b - rm) / yc, b, t, s_.E);
    zf_line_section sec(t);
    sec.parallel(bw, 0.0);
    sec.perpendicular(leg, rm + leg / 2.0);
    sec.perpendicular(leg, rm + leg / 2.0);
    sec.bends(2, rm, rm - zf_bend_centroid * rm);
    sec.perpendicular(b, g7 + rm + 1.5 * b);
    sec.perpendicular(b, g7 + rm + 1.5 * b);
    sec.bends(2, rm, g7 + rm + 2.0 * b + zf_bend_centroid * rm);
    sec.parallel(d1, 2.0 * (rm + b) + g7);
    s_.yn = sec.neutral_axis();
    return t * sec.second_moment(s_.yn) / (s_.yn + t / 2.0);
}
