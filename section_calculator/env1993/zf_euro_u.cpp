// U section: a base, two legs and at the end of each leg a hem folded back
// along it (a half circle of centre-line radius t). Positive bending
// compresses the base, negative bending the hems; each effective section
// is found in one pass from the gross centroid yg, y from the base's centre
// line.
#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_euro_members.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"

namespace {

// Base at y = 0, legs of effective width leg from rm, hems of width hem
// back from rm + h, the two base bends and the hem folds (four quarter
// circles of radius t).
void add_u(zf_line_section &sec, const zf_member_state &s, double base, double leg, double hem)
{
    const double rm = s.rm, t = s.t, leg_end = rm + s.w_web;
    sec.parallel(base, 0.0);
    for (int side = 0; side < 2; ++side) {
        sec.perpendicular(leg, rm + leg / 2.0);
        sec.perpendicular(hem, leg_end - hem / 2.0);
    }
    sec.bends(2, rm, rm - zf_bend_centroid * rm);
    sec.bends(4, t, leg_end + zf_bend_centroid * t);
}

}  // namespace

void zf_euro_uc::read_dimensions()
{
    euro_read_thickness(s_);
    const double t = s_.t;
    s_.w_web = zf_dimension(s_, 0) - s_.rm - 2.0 * t;               // h, a leg's flat
    s_.w_flange = zf_dimension(s_, 1) - 2.0 * zf_dimension(s_, 3);  // w, the base between its bends
    s_.w_lip = zf_dimension(s_, 2) - 1.5 * t;                       // c, a hem's flat
    euro_read_material(s_);
    euro_read_lengths(s_, false);
}

// The polar radius is taken about the shear centre (the shared reader adds
// the offset y0), so that 1 - (x0/r0)² of the flexural-torsional stress
// stays within its range.
void zf_euro_uc::read_section_properties()
{
    zf_read_u_properties(s_);
}

void zf_euro_uc::check_section()
{
    const double h = s_.w_web;
    euro_cold_work(s_, 4.0, 2.0);
    s_.Nt = euro_tension(s_, 24.0 * s_.t);
    s_.Vv = calc_web_shear(h, s_.t, s_.fy, 2.0);
    s_.Rb1 = calc_web_crippling_case3(s_.t, s_.rm, h, s_.fy, 2.0);
    s_.Rb2 = calc_web_crippling_case4(s_.t, s_.rm, h, s_.fy, 2.0);
    euro_buckling_stresses(s_, s_.ro1);
}

double zf_euro_uc::effective_area(double f) const
{
    const double ce = euro_width(s_, 0.43, f, s_.w_lip), we = euro_width(s_, 0.43, f, s_.w_flange);
    const double he = euro_width(s_, 4.0, f, s_.w_web);
    return s_.t * (zf_pi * s_.rm + 2.0 * zf_pi * s_.t + we + 2.0 * (he + ce));
}

void zf_euro_uc::check_compression()
{
    const double foyz = zf_flexural_torsional_stress(s_.foy, s_.foz, s_.y0, s_.ro1);
    compress(zf_strip::lower(foyz < s_.fox ? foyz : s_.fox, zf_strip::loads(s_, 'U').column));
}

double zf_euro_uc::lateral_moment(double sign) const
{
    // The monosymmetry parameter is word 16 (beta_x in the shared reader),
    // with y from the web towards the folds: the web-compressed sense (+1)
    // gains βx/2. Lateral buckling bends the member about its axis of symmetry;
    // the side walls turn about the web's corners as it buckles.
    const zf_strip::member_loads l = zf_strip::loads(s_, 'U');
    return zf_strip::lower(zf_lateral_moment_monosymmetric(s_.cb, s_.A, s_.foy, s_.foz, s_.ro1, s_.beta_x, sign),
                           sign > 0.0 ? l.near : l.far);
}

void zf_euro_uc::check_bending()
{
    bend(lateral_moment(1.0), false);
}

// The mean of the gross and the effective modulus.
void zf_euro_uc::check_bending_negative()
{
    const double f = euro_yield_stress(s_);
    s_.Zex_neg = effective_modulus_negative(f);
    s_.Msx_neg = (s_.Zx + s_.Zex_neg) / 2.0 * f;
    const double fc = calc_lateral_buckling_stress(s_.Zx, f, lateral_moment(-1.0));
    s_.Zex_neg = effective_modulus_negative(fc);
    s_.Mbx_neg = (s_.Zx + s_.Zex_neg) / 2.0 * fc;
}

namespace {

// Divided by the larger of the distance to the hems' outer line and the
// gross centroid's depth.
double euro_u_modulus(const zf_member_state &s, const zf_line_section &sec, double yc)
{
    const double below = s.rm + s.w_web + s.t - yc;
    const double e = below > s.yc ? below : s.yc;
    return s.t * sec.second_moment(yc) / (e + s.t / 2.0);
}

}  // namespace

double zf_euro_uc::effective_modulus(double f)
{
    const double t = s_.t, rm = s_.rm, h = s_.w_web, yg = s_.yc;
    const double we = euro_width(s_, 4.0, f, s_.w_flange);
    // The legs, compressed at the base and in tension towards the hems.
    const double f1 = f * (yg - rm) / yg;
    const double psi = -(rm + h - yg) / (yg - rm);
    const double lambda = zf_plate_slenderness(zf_outstand_buckling_k_tension_edge(psi), f1, h, t, s_.E);
    double he = h;
    if (!(lambda <= 0.673 || psi <= -1.0)) {
        const double rho = zf_winter_rho(lambda) * (1.0 + psi) - psi;
        if (rho <= 1.0)
            he = rho * h;
    }
    zf_line_section sec(t);
    add_u(sec, s_, we, he, s_.w_lip);
    s_.yn = sec.neutral_axis();
    return euro_u_modulus(s_, sec, s_.yn);
}

double zf_euro_uc::effective_modulus_negative(double f)
{
    const double t = s_.t, rm = s_.rm, h = s_.w_web, c = s_.w_lip, yg = s_.yc;
    const double d = rm + h + t - yg, face = d + t / 2.0;
    // The hems, compressed at their folds.
    const double f1 = f * (d - t) / face, f2 = f * (d - t - c) / face;
    const double psi_hem = f2 / f1;
    const double lambda_hem = zf_plate_slenderness(0.578 / (psi_hem + 0.34), f1, c, t, s_.E);
    const double ce = lambda_hem > 0.673 ? c * zf_winter_rho(lambda_hem) : c;
    // The legs, compressed at their free ends; never less than their part
    // in tension next to the base.
    const double psi = -(yg - rm) / (rm + h - yg), q = 1.0 - psi;
    const double lambda = zf_plate_slenderness(zf_outstand_buckling_k_compression_edge(psi), f1, h, t, s_.E);
    double rho = 1.0;
    if (!(lambda <= 0.673 * q)) {
        rho = q * (1.0 - 0.22 * q / lambda) / lambda;
        if (rho > 1.0)
            rho = 1.0;
    }
    const double tensile = yg - rm;
    const double he = tensile > rho * h ? tensile : rho * h;
    zf_line_section sec(t);
    add_u(sec, s_, s_.w_flange, he, ce);
    s_.yn = sec.neutral_axis();
    return euro_u_modulus(s_, sec, s_.yn);
}
