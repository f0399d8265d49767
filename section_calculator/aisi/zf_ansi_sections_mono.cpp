// Effective sections in bending of the shapes without a symmetric bending
// axis, for both moment signs: the lipped channel on its side and the top
// hat (a crown, two side flats, two lips), the plain channel on its side and
// the hemmed U section. Depths are measured from the crown's centre line.
#include <cmath>

#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

constexpr double bend_own = zf_bend_own;

// --- LE and TH ----------------------------------------------------------

struct hat {
    double crown, side, h;  // crown and side flats; h the lower end of a side flat
    double ratio;           // ho/bo of the side flats (LE; 0 for TH)
    bool half_at_limit;     // TH takes be/2 for psi exactly 0.236
};

hat hat_of(const zf_ansi_state &s, zf_ansi_shape sh)
{
    const bool le = sh == zf_ansi_shape::le;
    hat g;
    g.crown = le ? s.w_d : s.w_b;
    g.side = le ? s.w_b : s.w_d;
    g.h = g.side + s.rm;
    g.ratio = le ? zf_ansi_depth_to_flange(s, zf_ansi_shape::le, g.side, g.crown) : 0.0;
    g.half_at_limit = !le;
    return g;
}

// t I' over the distance to the farther of the crown and the lips.
double hat_modulus(const zf_ansi_state &s, const hat &g, const zf_line_section &section)
{
    const double below = g.h + s.rm - s.yn;
    const double d = s.yn >= below ? s.yn : below;
    return s.t * section.second_moment(s.yn) / (d + s.t / 2.0);
}

// The compressed part of a side flat under a stress gradient: f1 at its
// compressed end, tension psi f1 at the other; capped at `cap`.
zf_ansi_web side_widths(const zf_ansi_state &s, const hat &g, double f1, double f2, double cap)
{
    zf_ansi_web w = zf_ansi_web_widths(f1, f2 / f1, g.side, s.t, s.E, g.half_at_limit, g.ratio);
    if (cap - w.b1 <= w.b2)
        w.b2 = cap - w.b1;
    return w;
}

// Crown in compression.
double hat_positive(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    const hat g = hat_of(s, sh);
    const double rm = s.rm;
    s.yn = zf_property(s, prop_yc);
    const double bc = calc_effective_width_ansi(4.0, f, g.crown, s.t);
    zf_ansi_web w{0, 0};
    double dt = 0;
    const auto elements = [&](zf_line_section &section) {
        const double block = w.b2 + dt;
        section.parallel(bc, 0.0);
        section.bends(2, rm, rm - zf_bend_centroid * rm);
        for (int side = 0; side < 2; ++side) {
            section.perpendicular(w.b1, rm + w.b1 / 2.0);
            section.perpendicular(block, g.h - block / 2.0);
            section.parallel(s.w_lip, g.h + rm);
        }
        section.bends(2, rm, g.h + zf_bend_centroid * rm);
    };
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double yn = s.yn;
        w = side_widths(s, g, f * (yn - rm) / yn, f * (g.h - yn) / yn, yn - rm);
        dt = g.h - yn;
        zf_line_section section(s.t);
        elements(section);
        return section.neutral_axis();
    });
    zf_line_section section(s.t);
    elements(section);
    return hat_modulus(s, g, section);
}

// Lips in compression; the stress f acts at the lips' centre line.
double hat_negative(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    const hat g = hat_of(s, sh);
    const double rm = s.rm;
    s.yn = zf_property(s, prop_yc);
    const double ds = calc_effective_width_ansi(0.43, f, s.w_lip, s.t);
    zf_ansi_web w{0, 0};
    double a = 0;  // the side flat's tensile length next to the crown
    const auto elements = [&](zf_line_section &section) {
        const double block = w.b1 + w.b2;
        section.parallel(g.crown, 0.0);
        section.bends(2, rm, rm - zf_bend_centroid * rm);
        for (int side = 0; side < 2; ++side) {
            section.perpendicular(a, rm + a / 2.0);
            section.perpendicular(block, g.h - block / 2.0);
            section.parallel(ds, g.h + rm);
        }
        section.bends(2, rm, g.h + zf_bend_centroid * rm);
    };
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double yn = s.yn, d_ref = g.h + rm - yn;
        w = side_widths(s, g, f * (g.h - yn) / d_ref, f * (yn - rm) / d_ref, d_ref);
        a = yn - rm;
        zf_line_section section(s.t);
        elements(section);
        return section.neutral_axis();
    });
    zf_line_section section(s.t);
    elements(section);
    return hat_modulus(s, g, section);
}

// --- OE: the web on the reference line, the flanges hanging from it -------

// The web of length `web` and two flanges of length `flange` from the
// corners; the farther fibre is the web's outer face or the flange tips.
double turned_channel_modulus(zf_ansi_state &s, double web, double flange)
{
    const double rm = s.rm, t = s.t, arc = zf_pi * rm, corner = rm - zf_bend_centroid * rm;
    s.yn = (corner * arc + 2.0 * flange * (flange / 2.0 + rm)) / (arc + 2.0 * flange + web);
    const double yn = s.yn, reach = flange / 2.0 + rm - yn, bend = corner - yn;
    const double second = web * (t * t / 12.0 + yn * yn) +
                          2.0 * (flange * flange * flange / 12.0 + flange * reach * reach) +
                          2.0 * (bend_own * rm * rm * rm + (zf_pi / 2.0) * rm * bend * bend);
    const double tips = flange + rm - yn;
    const double d = yn + t / 2.0 >= tips ? yn + t / 2.0 : tips;
    return t * second / d;
}

double oe_positive(zf_ansi_state &s, double f)
{
    return turned_channel_modulus(s, calc_effective_width_ansi(4.0, f, s.w_d, s.t), s.w_b);
}

double oe_negative(zf_ansi_state &s, double f)
{
    const double yc = zf_property(s, prop_yc), rm = s.rm;
    // A web deep against its flanges puts the axis between the web and the
    // flanges' flats, which are then compressed all along: their width is
    // taken at the tips' stress f, the most they carry.
    const double tip_stress = yc > rm ? f * (yc - rm) / (s.w_b + rm - yc) : f;
    const double b = calc_effective_width_ansi(0.43, tip_stress, s.w_b, s.t);
    // The flanges keep at least their tensile length.
    const double flange = yc - rm >= b ? yc - rm : b;
    return turned_channel_modulus(s, s.w_d, flange);
}

// --- UC: crown, two webs, each folded back into a hem ---------------------

// The section with the crown, webs and hems of the given lengths; the
// distance to the farther of the crown's centre line and the folds' outer
// face, the crown side on a tie.
double ansi_u_modulus(zf_ansi_state &s, double crown, double web, double hem)
{
    const double rm = s.rm, t = s.t, h = s.w_d + rm;
    zf_line_section section(t);
    section.parallel(crown, 0.0);
    section.bends(2, rm, rm - zf_bend_centroid * rm);
    for (int side = 0; side < 2; ++side) {
        section.perpendicular(web, rm + web / 2.0);
        section.perpendicular(hem, h - hem / 2.0);
    }
    section.bends(4, t, h + zf_bend_centroid * t);
    s.yn = section.neutral_axis();
    const double folds = h + t - s.yn;
    const double d = folds > s.yn ? folds : s.yn;
    return t * section.second_moment(s.yn) / (d + t / 2.0);
}

// The webs' slenderness: f1 at the compressed edge, coefficient k.
double u_web_slenderness(const zf_ansi_state &s, double k, double f1)
{
    return zf_plate_slenderness(k, f1, s.w_d, s.t, s.E);
}

double uc_positive(zf_ansi_state &s, double f)
{
    const double rm = s.rm, h = s.w_d + rm, yc = zf_property(s, prop_yc);
    const double crown = calc_effective_width_ansi(4.0, f, s.w_b, s.t);
    // Webs with one free edge, compressed at the crown, in tension at the fold.
    const double f1 = f * (yc - rm) / yc, f2 = f * (h - yc) / yc;
    const double psi = f2 / f1;
    const double lambda = u_web_slenderness(s, zf_outstand_buckling_k_tension_edge(-psi), f1);
    const double rho = (1.0 - psi) * (1.0 - 0.22 / lambda) / lambda + psi;
    const bool full = lambda <= 0.673 || psi >= 1.0 || rho > 1.0;
    const double web = full ? s.w_d : rho * s.w_d;
    return ansi_u_modulus(s, crown, web, s.w_lip);
}

double uc_negative(zf_ansi_state &s, double f)
{
    const double rm = s.rm, t = s.t, h = s.w_d + rm, yc = zf_property(s, prop_yc);
    const double d_ref = h + t - yc + t / 2.0;
    const double hem = zf_gradient_lip_width(f * (h - yc) / d_ref, f * (h - s.w_lip - yc) / d_ref, s.w_lip, t, s.E);
    // Webs with their free edge (the fold) compressed, in tension at the crown.
    const double f1 = f * (h - yc) / d_ref, f2 = f * (yc - rm) / d_ref;
    const double psi = f2 / f1;
    const double lambda = u_web_slenderness(s, zf_outstand_buckling_k_compression_edge(-psi), f1);
    const double rho = (1.0 + psi) * (1.0 - 0.22 * (1.0 + psi) / lambda) / lambda;
    const double rho_e = lambda <= 0.673 * (1.0 + psi) ? 1.0 : (rho < 1.0 ? rho : 1.0);
    const double web = yc - rm > rho_e * s.w_d ? yc - rm : rho_e * s.w_d;
    return ansi_u_modulus(s, s.w_b, web, hem);
}

}  // namespace

double zf_ansi_modulus_mono(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    switch (sh) {
        case zf_ansi_shape::oe: return oe_positive(s, f);
        case zf_ansi_shape::uc: return uc_positive(s, f);
        default: return hat_positive(s, sh, f);
    }
}

double zf_ansi_modulus_mono_negative(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    switch (sh) {
        case zf_ansi_shape::oe: return oe_negative(s, f);
        case zf_ansi_shape::uc: return uc_negative(s, f);
        default: return hat_negative(s, sh, f);
    }
}
