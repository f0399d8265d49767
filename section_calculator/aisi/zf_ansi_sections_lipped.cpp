// Effective sections in bending of the lipped channels and Z sections:
// the single channel with its compression flange on the reference line
// (LC, LD, ZB, ZD), the pair of channels one inside the other (LB, LO), the
// same pair turned through 90° (LF) and the pair toe to toe (LH). The neutral axis is iterated from the gross
// section's; every element sits on its centre line (line-element model).
#include <cmath>

#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "kernels/zf_turned_pair.h"
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

// --- One channel, compression flange on the reference line --------------

struct lipped_channel_widths {
    double b = 0, ds = 0, b1 = 0, b2 = 0, dt = 0;
};

lipped_channel_widths lipped_channel_pass(const zf_ansi_state &s, zf_ansi_shape sh, double f, double yn, double ratio)
{
    const double t = s.t, rm = s.rm, h = s.w_d + s.rm;
    lipped_channel_widths w;
    const bool z = sh == zf_ansi_shape::zb || sh == zf_ansi_shape::zd;
    // The lip: uniformly compressed at the stress of its upper end (Z
    // sections: at the flange stress).
    const double lip_stress = z ? f : f * (yn - rm) / yn;
    w.ds = zf_winter_width(0.43, lip_stress, s.w_lip, t, s.E);
    const double flange_stress = sh == zf_ansi_shape::lc ? f : f * yn / yn;
    w.b = zf_edge_stiffened_width(flange_stress, s.w_b, t, s.E, s.w_lip, s.L, w.ds);
    // The web: compression above the neutral axis, tension below; the
    // stresses are scaled to the extreme compression fibre.
    const double d_ref = yn + t / 2.0;
    const double f1 = f * (yn - rm) / d_ref, f2 = f * (h - yn) / d_ref;
    const zf_ansi_web web = zf_ansi_web_widths(f1, f2 / f1, s.w_d, t, s.E, false, ratio);
    w.b1 = web.b1;
    w.b2 = web.b2;
    if ((yn - rm) - w.b1 <= w.b2)
        w.b2 = (yn - rm) - w.b1;
    w.dt = h - yn;
    return w;
}

void lipped_channel_elements(const zf_ansi_state &s, const lipped_channel_widths &w, zf_line_section &section)
{
    const double rm = s.rm, h = s.w_d + s.rm, block = w.b2 + w.dt;
    section.parallel(w.b, 0.0);
    section.perpendicular(w.ds, rm + w.ds / 2.0);
    section.bends(2, rm, rm - zf_bend_centroid * rm);
    section.perpendicular(w.b1, rm + w.b1 / 2.0);
    section.perpendicular(block, h - block / 2.0);
    section.bends(2, rm, h + zf_bend_centroid * rm);
    section.parallel(s.w_b, h + rm);
    section.perpendicular(s.w_lip, h - s.w_lip / 2.0);
}

double lipped_channel_modulus(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    s.yn = zf_property(s, prop_yc);
    const double ratio = zf_ansi_depth_to_flange(s, sh, s.w_d, s.w_b);
    lipped_channel_widths w;
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double previous = s.yn;
        w = lipped_channel_pass(s, sh, f, previous, ratio);
        zf_line_section section(s.t);
        lipped_channel_elements(s, w, section);
        return section.neutral_axis();
    });
    zf_line_section section(s.t);
    lipped_channel_elements(s, w, section);
    // Back to back, the second channel lies at the same depths.
    const double channels = sh == zf_ansi_shape::ld ? 2.0 : 1.0;
    return channels * s.t * section.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

// --- Two channels one inside the other (B one thickness deeper) ---------

struct pair_widths {
    double b = 0, ds = 0, b1 = 0, b2 = 0, dt = 0;
};

// One channel of the pair, its compression flange `offset` below the
// reference line; the stress f acts at d_ref below the neutral axis.
pair_widths pair_channel(const zf_ansi_state &s, double f, double yn, double d_ref, double offset)
{
    const double t = s.t, rm = s.rm, h = s.w_d + s.rm;
    const double y = yn - offset;  // the neutral axis below this channel's flange
    pair_widths w;
    w.ds = zf_gradient_lip_width(f * (y - rm) / d_ref, f * (y - rm - s.w_lip) / d_ref, s.w_lip, t, s.E);
    w.b = zf_edge_stiffened_width(f * y / d_ref, s.w_b, t, s.E, s.w_lip, s.L, w.ds);
    const double f1 = f * (y - rm) / d_ref, f2 = f * (h + offset - yn) / d_ref;
    const zf_ansi_web web = zf_ansi_web_widths(f1, f2 / f1, s.w_d, t, s.E, true, 0.0);
    w.b1 = web.b1;
    w.b2 = web.b2;
    // Both webs are capped at the first channel's compressed length, and
    // both take the first channel's tensile length.
    if ((yn - rm) - w.b1 <= w.b2)
        w.b2 = (yn - rm) - w.b1;
    w.dt = h - yn;
    return w;
}

void pair_elements(const zf_ansi_state &s, const pair_widths &a, const pair_widths &b, zf_line_section &section)
{
    const double t = s.t, rm = s.rm, h = s.w_d + s.rm;
    const pair_widths *channel[] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        const pair_widths &w = *channel[i];
        const double o = i * t, block = w.b2 + w.dt;
        section.parallel(w.b, o);
        section.perpendicular(w.ds, o + rm + w.ds / 2.0);
        section.perpendicular(w.b1, o + rm + w.b1 / 2.0);
        section.perpendicular(block, o + h - block / 2.0);
        // The outer channel's tension flange is two thicknesses narrower.
        section.parallel(i == 0 ? s.w_b - 2.0 * t : s.w_b, o + h + rm);
        section.perpendicular(s.w_lip, o + h - s.w_lip / 2.0);
        section.bends(2, rm, o + rm - zf_bend_centroid * rm);
        section.bends(2, rm, o + h + zf_bend_centroid * rm);
    }
}

double pair_modulus(zf_ansi_state &s, double f)
{
    s.yn = zf_property(s, prop_yc);
    pair_widths a, b;
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double previous = s.yn;
        // The stress is scaled to the extreme fibre.
        const double d_ref = previous + s.t / 2.0;
        a = pair_channel(s, f, previous, d_ref, 0.0);
        b = pair_channel(s, f, previous, d_ref, s.t);
        zf_line_section section(s.t);
        pair_elements(s, a, b, section);
        return section.neutral_axis();
    });
    zf_line_section section(s.t);
    pair_elements(s, a, b, section);
    return s.t * section.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

// --- The pair turned through 90°, bent about the axis along its webs -----

// The web rule takes the tension end's stress as a magnitude, and its
// depth-to-flange ratio is the flange's out-to-out width over the web's.
class ansi_plates final : public zf_winter_plates {
public:
    ansi_plates(double t, double e, double ratio) : zf_winter_plates(t, e), ratio_(ratio) {}
    zf_web_widths gradient(double f1, double psi, double w) const override
    {
        const zf_ansi_web web = zf_ansi_web_widths(f1, -psi, w, t_, e_, true, ratio_);
        return {web.b1, web.b2};
    }

private:
    double ratio_;
};

// One web and the other channel's lips compressed, the stress f on the
// outer lip's centre line.
double turned_pair_modulus(zf_ansi_state &s, double f)
{
    zf_turned_pair pair(s.t, s.rm, s.w_d, s.w_b, s.w_lip);
    const ansi_plates rules(s.t, s.E, zf_ansi_depth_to_flange(s, zf_ansi_shape::lf, s.w_b, s.w_d));
    s.yn = zf_property(s, prop_yc);
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double previous = s.yn;
        return pair.pass(rules, f, previous);
    });
    return pair.modulus(s.yn);
}

// --- Two channels toe to toe --------------------------------------------

struct header_widths {
    double top = 0, ds = 0, b1 = 0, b2 = 0;
};

header_widths header_pass(const zf_ansi_state &s, double f, double yn)
{
    const double t = s.t, rm = s.rm, d_ref = yn + t / 2.0;
    header_widths w;
    // The upper lips lie near mid-depth: when the neutral axis passes above
    // them they are in tension and count whole.
    const double lip_stress = f * (yn - s.w_b - 2.0 * rm) / d_ref;
    w.ds = lip_stress > 0.0 ? calc_effective_width_ansi(0.43, lip_stress, s.w_lip, t) : s.w_lip;
    w.top = calc_effective_width_ansi(4.0, f * (yn - t) / d_ref, s.w_d, t);
    // The side flats: compression at the top, signed stress at the foot.
    const double f1 = f * (yn - rm) / d_ref, f2 = f * (yn - rm - s.w_b) / d_ref;
    const zf_web_widths p = zf_gradient_web_widths(f1, f2 / f1, s.w_b, t, s.E);
    w.b1 = p.b1;
    w.b2 = p.b2;
    if (s.w_b - w.b1 - 2.0 * rm <= w.b2)
        w.b2 = s.w_b - w.b1 - 2.0 * rm;
    return w;
}

// `top` is the length taken for the upper channel's flat.
void header_elements(const zf_ansi_state &s, const header_widths &w, double top, zf_line_section &section)
{
    const double rm = s.rm, wb = s.w_b, g = s.gap_t;
    section.parallel(top, 0.0);
    for (int side = 0; side < 2; ++side) {
        section.perpendicular(w.b1, rm + w.b1 / 2.0);
        section.perpendicular(w.b2, rm + wb - w.b2 / 2.0);
        section.parallel(w.ds, wb + 2.0 * rm);
        section.parallel(s.w_lip, wb + 2.0 * rm + g);
        section.perpendicular(wb, 1.5 * wb + 3.0 * rm + g);
    }
    section.bends(2, rm, rm - zf_bend_centroid * rm);
    section.bends(2, rm, wb + rm + zf_bend_centroid * rm);
    section.bends(2, rm, wb + 3.0 * rm + g - zf_bend_centroid * rm);
    section.bends(2, rm, 2.0 * wb + 3.0 * rm + g + zf_bend_centroid * rm);
    section.parallel(s.w_d, 2.0 * wb + 4.0 * rm + g);
}

double lipped_header_modulus(zf_ansi_state &s, double f)
{
    s.yn = zf_property(s, prop_xc);
    header_widths w;
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double previous = s.yn;
        w = header_pass(s, f, previous);
        // The neutral axis takes the upper flat whole.
        zf_line_section section(s.t);
        header_elements(s, w, s.w_d, section);
        return section.neutral_axis();
    });
    zf_line_section section(s.t);
    header_elements(s, w, w.top, section);
    return s.t * section.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

}  // namespace

double zf_ansi_modulus_lipped(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    switch (sh) {
        case zf_ansi_shape::lb:
        case zf_ansi_shape::lo: return pair_modulus(s, f);
        case zf_ansi_shape::lf: return turned_pair_modulus(s, f);
        case zf_ansi_shape::lh: return lipped_header_modulus(s, f);
        default: return lipped_channel_modulus(s, sh, f);
    }
}
