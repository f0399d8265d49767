// The bending steps: section moment capacity at first yield of the
// effective section, member moment capacity for lateral-torsional buckling.
#include "kernels/zf_effective_widths.h"
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

enum class family { lipped, plain, mono };

family bending_family_of(zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::bx:
        case zf_ansi_shape::ob:
        case zf_ansi_shape::oc:
        case zf_ansi_shape::od:
        case zf_ansi_shape::of:
        case zf_ansi_shape::oh: return family::plain;
        case zf_ansi_shape::le:
        case zf_ansi_shape::th:
        case zf_ansi_shape::oe:
        case zf_ansi_shape::uc: return family::mono;
        default: return family::lipped;
    }
}

double modulus(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    switch (bending_family_of(sh)) {
        case family::plain: return zf_ansi_modulus_plain(s, sh, f);
        case family::mono: return zf_ansi_modulus_mono(s, sh, f);
        case family::lipped: break;
    }
    return zf_ansi_modulus_lipped(s, sh, f);
}

// The raised flange yield stress applies when the whole section is
// effective; the closed lipped pair and the sections without a symmetric
// bending axis never take it.
bool takes_raised_flange_yield(zf_ansi_shape sh)
{
    return sh != zf_ansi_shape::lb && sh != zf_ansi_shape::lo && bending_family_of(sh) != family::mono;
}

// Elastic lateral-torsional buckling moment, positive moment.
double buckling_moment(const zf_ansi_state &s, zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::lb:
        case zf_ansi_shape::lo:
            // The closed-section moment keeps the box's shape; the strip
            // model's lets a deep narrow box rack as it buckles.
            return zf_strip::lower(zf_lateral_moment_closed(s.cb, s.G, s.E, s.J, s.Iy, s.le_x),
                                   zf_strip::box_moment(s));
        case zf_ansi_shape::zb:
        case zf_ansi_shape::zd:
            // The flat web stands for the depth.
            return zf_lateral_moment_z(s.cb, s.E, s.w_d, s.Iy, s.le_x, s.le_y);
        // The lipped channel's flanges turn about the web's corners, the
        // top hat's webs and the U's side walls turn as it buckles.
        case zf_ansi_shape::le:
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, 1.0),
                                   zf_strip::loads(s, 'E').near);
        case zf_ansi_shape::th:
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_y, 1.0),
                                   zf_strip::loads(s, 'T').near);
        case zf_ansi_shape::oe: return zf_lateral_moment_monosymmetric(s.cb, s.A, s.fox, s.foz, s.ro1, s.beta_x, 1.0);
        // βx with y from the web towards the folds; lateral buckling bends
        // the member about its axis of symmetry.
        case zf_ansi_shape::uc:
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, 1.0),
                                   zf_strip::loads(s, 'U').near);
        default: return zf_lateral_moment_min_radius(s.cb, s.A, s.ro1, s.le_y, s.rx, s.ry, s.foz, s.E);
    }
}

// The same for a negative moment (the shapes that have one).
double buckling_moment_negative(const zf_ansi_state &s, zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::le:
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, -1.0),
                                   zf_strip::loads(s, 'E').far);
        case zf_ansi_shape::th:
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_y, -1.0),
                                   zf_strip::loads(s, 'T').far);
        case zf_ansi_shape::oe: return zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, -1.0);
        // Compressing the folds takes βx/2 off.
        case zf_ansi_shape::uc:
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, -1.0),
                                   zf_strip::loads(s, 'U').far);
        default: return buckling_moment(s, sh);
    }
}

}  // namespace

bool zf_ansi_has_negative_moment(zf_ansi_shape sh)
{
    return bending_family_of(sh) == family::mono;
}

void zf_ansi_bending(zf_ansi_state &s, zf_ansi_shape sh)
{
    s.fy = zf_dimension(s, 5);
    s.Zex_pos = zf_section_value(s, zf_ansi_section_kind(sh), zf_shared_value::modulus, s.fy,
                                 [&] { return modulus(s, sh, s.fy); });
    // The shapes that take the raised stress when fully effective are those
    // whose record modulus is the gross one of the compressed face.
    const bool raised = takes_raised_flange_yield(sh);
    // The boxed lipped pair and the lipped channel closed by a plain one are
    // symmetric about their bending axis too, without the raise.
    const bool within_gross = raised || sh == zf_ansi_shape::lb || sh == zf_ansi_shape::lo;
    const auto held = [&](double z) { return within_gross ? zf_within_gross(z, s.Zx) : z; };
    if (raised && s.Zex_pos == s.Zx)
        s.fy = s.fya_flange;
    s.Zex_pos = held(s.Zex_pos);
    s.Msx_pos = s.Zex_pos * s.fy;
    const double fc = calc_lateral_buckling_stress(s.Zx, s.fy, buckling_moment(s, sh));
    s.Zex_pos = held(modulus(s, sh, fc));
    s.Mbx_pos = s.Zex_pos * fc;
}

void zf_ansi_bending_negative(zf_ansi_state &s, zf_ansi_shape sh)
{
    s.fy = zf_dimension(s, 5);
    s.Zex_neg = zf_section_value(s, zf_ansi_section_kind(sh), zf_shared_value::modulus_negative, s.fy,
                                 [&] { return zf_ansi_modulus_mono_negative(s, sh, s.fy); });
    // The U section's capacities take the mean of the full and the
    // effective modulus.
    const bool mean = sh == zf_ansi_shape::uc;
    const double z_fy = mean ? 0.5 * (s.Zx + s.Zex_neg) : s.Zex_neg;
    s.Msx_neg = z_fy * s.fy;
    const double fc = calc_lateral_buckling_stress(s.Zx, s.fy, buckling_moment_negative(s, sh));
    s.Zex_neg = zf_ansi_modulus_mono_negative(s, sh, fc);
    const double z_fc = mean ? 0.5 * (s.Zx + s.Zex_neg) : s.Zex_neg;
    s.Mbx_neg = z_fc * fc;
}

zf_ansi_web zf_ansi_web_widths(double f1, double psi, double w, double t, double e, bool half_at_limit, double ratio)
{
    const double q = 1.0 + psi;
    const double k = 4.0 + 2.0 * q * q * q + 2.0 * q;
    const double be = zf_winter_width(k, f1, w, t, e);
    const double b1 = be / (3.0 + psi);
    const bool half = half_at_limit ? psi >= 0.236 : psi > 0.236;
    double b2 = half ? be / 2.0 : be - b1;
    if (ratio > 4.0)
        b2 = be / (1.0 + psi) - b1;
    return {b1, b2};
}

double zf_ansi_depth_to_flange(const zf_ansi_state &s, zf_ansi_shape sh, double web_flat, double flange_flat,
                               bool flange_bent_once)
{
    const double sheet = sh == zf_ansi_shape::zb ? s.t / 2.0 : s.t;
    const double flange = flange_bent_once ? flange_flat + s.rm + sheet * 0.5 : flange_flat + 2.0 * s.rm + sheet;
    return (web_flat + 2.0 * s.rm + sheet) / flange;
}
