// Effective sections in bending of the lipped shapes LB LC LD LE LF LH and
// the top hat TH (both families alike).
#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "kernels/zf_turned_pair.h"
#include "zf_aust96_iteration.h"
#include "zf_formulas.h"

namespace {

// Effective widths of one lipped channel with its flange in compression.
struct l_channel_widths {
    double ds = 0, be = 0, b1 = 0, b2 = 0, wt = 0;
};

// One channel of LC, LD and LB. The channel lies `offset` below the
// reference line; its web flat (width web) ends at depth h = web + rm; the
// stresses are f (yn - z) / d_ref; the compressed flange (width flange)
// carries flange_stress.
struct l_channel_pass {
    const zf_member_state &s;
    double web, flange;

    l_channel_widths operator()(double f, double yn, double d_ref, double offset, double flange_stress) const
    {
        const double rm = s.rm, h = web + rm;
        l_channel_widths w;
        w.ds = zf_gradient_lip_width(f * (yn - offset - rm) / d_ref, f * (yn - offset - rm - s.w_lip) / d_ref, s.w_lip,
                                     s.t, s.E);
        w.be = zf_edge_stiffened_width(flange_stress, flange, s.t, s.E, s.w_lip, s.L, w.ds);
        w.wt = h - yn;
        const double f1 = f * (yn - rm - offset) / d_ref;
        const double f2 = -f * (h + offset - yn) / d_ref;
        const zf_web_widths p = zf_gradient_web_widths(f1, f2 / f1, web, s.t, s.E);
        w.b1 = p.b1;
        w.b2 = p.b2;
        const double cap = (yn - rm) - w.b1;
        if (w.b2 >= cap)
            w.b2 = cap;
        return w;
    }

    // The channel's elements, `offset` below the reference line, with a
    // tension flange of flat width tension_flange.
    void add(zf_line_section &sec, const l_channel_widths &w, double offset, double tension_flange) const
    {
        const double rm = s.rm, h = web + rm, block = w.b2 + w.wt;
        sec.parallel(w.be, offset);
        sec.perpendicular(w.ds, offset + rm + w.ds / 2.0);
        sec.perpendicular(w.b1, offset + rm + w.b1 / 2.0);
        sec.perpendicular(block, offset + h - block / 2.0);
        sec.parallel(tension_flange, offset + h + rm);
        sec.perpendicular(s.w_lip, offset + h - s.w_lip / 2.0);
        sec.bends(2, rm, offset + rm - zf_bend_centroid * rm);
        sec.bends(2, rm, offset + h + zf_bend_centroid * rm);
    }
};

double start_depth(const zf_member_state &s, zf_property_word word)
{
    return zf_property(s, word);
}

// LC and LD: one channel, f acting on the compression flange's centre line.
double single_channel(zf_member_state &s, double f, double copies)
{
    const l_channel_pass channel{s, s.w_web, s.w_flange};
    l_channel_widths w;
    s.yn = zf96_settle_neutral_axis(start_depth(s, prop_yc), [&](double yn) {
        w = channel(f, yn, yn, 0.0, f);
        zf_line_section sec(s.t);
        channel.add(sec, w, 0.0, s.w_flange);
        return sec.neutral_axis();
    });
    zf_line_section sec(s.t);
    channel.add(sec, w, 0.0, s.w_flange);
    return copies * s.t * sec.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

// LB: two channels fitted into each other, the second one thickness deeper;
// the first one's tension flange is 2 t narrower.
double boxed_channels(zf_member_state &s, double f)
{
    const l_channel_pass channel{s, s.w_web, s.w_flange};
    const double flange = s.w_flange;
    const double t = s.t;
    l_channel_widths a, b;
    const auto build = [&](zf_line_section &sec) {
        channel.add(sec, a, 0.0, flange - 2.0 * t);
        channel.add(sec, b, t, flange);
    };
    s.yn = zf96_settle_neutral_axis(start_depth(s, prop_yc), [&](double yn) {
        const double d_ref = yn + t / 2.0;
        a = channel(f, yn, d_ref, 0.0, f * yn / d_ref);
        b = channel(f, yn, d_ref, t, f * (yn - t) / d_ref);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return t * sec.second_moment(s.yn) / (s.yn + t / 2.0);
}

// LF: the same pair bent about the axis along its webs, one web and the
// other channel's lips compressed, f on the outer lip's centre line. Its
// webs act as flanges in bending about x: w_flange is the web's flat.
double turned_pair(zf_member_state &s, double f)
{
    zf_turned_pair pair(s.t, s.rm, s.w_flange, s.w_web, s.w_lip);
    const zf_winter_plates rules(s.t, s.E);
    s.yn = zf96_settle_neutral_axis(start_depth(s, prop_yc), [&](double yn) { return pair.pass(rules, f, yn); });
    return pair.modulus(s.yn);
}

// Distance from the neutral axis to the farther face of LE and TH.
double farther_fibre(const zf_member_state &s, double yn)
{
    const double below = (s.w_web + 2.0 * s.rm) - yn;
    return yn >= below ? yn : below;
}

// LE and TH, positive moment: the element of width w_flange in compression
// (uniform stress), the two webs under a gradient, the lips in tension.
double monosymmetric_positive(zf_member_state &s, double f)
{
    const double t = s.t, rm = s.rm;
    const double bf = calc_effective_width(4.0, f, s.w_flange, t);
    double b1 = 0, b2 = 0, wt = 0;
    const auto build = [&](zf_line_section &sec) {
        const double block = b2 + wt;
        sec.parallel(bf, 0.0);
        for (int web = 0; web < 2; ++web) {
            sec.perpendicular(b1, rm + b1 / 2.0);
            sec.perpendicular(block, (s.w_web + rm) - block / 2.0);
            sec.parallel(s.w_lip, s.w_web + 2.0 * rm);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, s.w_web + rm + zf_bend_centroid * rm);
    };
    s.yn = zf96_settle_neutral_axis(start_depth(s, prop_yc), [&](double yn) {
        wt = s.w_web + rm - yn;
        const double f1 = f * (yn - rm) / yn, f2 = -f * wt / yn;
        const zf_web_widths p = zf_gradient_web_widths(f1, f2 / f1, s.w_web, t, s.E);
        b1 = p.b1;
        b2 = p.b2;
        const double cap = (yn - rm) - b1;
        if (b2 >= cap)
            b2 = cap;
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return t * sec.second_moment(s.yn) / (farther_fibre(s, s.yn) + t / 2.0);
}

// LE and TH, negative moment: the lips compressed, the element of width
// w_flange in tension.
double monosymmetric_negative(zf_member_state &s, double f)
{
    const double t = s.t, rm = s.rm, lip_depth = s.w_web + 2.0 * rm;
    const double ds = calc_effective_width(0.43, f, s.w_lip, t);
    double a = 0, b1 = 0, b2 = 0;
    const auto build = [&](zf_line_section &sec) {
        const double block = b1 + b2;
        sec.parallel(s.w_flange, 0.0);
        for (int web = 0; web < 2; ++web) {
            sec.perpendicular(a, rm + a / 2.0);
            sec.perpendicular(block, (s.w_web + rm) - block / 2.0);
            sec.parallel(ds, lip_depth);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, s.w_web + rm + zf_bend_centroid * rm);
    };
    s.yn = zf96_settle_neutral_axis(start_depth(s, prop_yc), [&](double yn) {
        const double c = lip_depth - yn;
        const double f1 = f * (s.w_web + rm - yn) / c, f2 = -f * (yn - rm) / c;
        const zf_web_widths p = zf_gradient_web_widths(f1, f2 / f1, s.w_web, t, s.E);
        b1 = p.b1;
        b2 = p.b2;
        const double cap = c - b1;
        if (b2 >= cap)
            b2 = cap;
        a = yn - rm;
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return t * sec.second_moment(s.yn) / (farther_fibre(s, s.yn) + t / 2.0);
}

// LH: two lipped channels toe to toe, the upper one wholly in compression;
// its widths come from the stress at each element, the lower channel counts
// whole. The neutral axis takes the upper channel's web element whole, the
// modulus its effective width.
double toe_to_toe(zf_member_state &s, double f)
{
    const double t = s.t, rm = s.rm, web = s.w_web, gap = s.gap_t;
    double ds = 0, bf = 0, b1 = 0, b2 = 0;
    const auto build = [&](zf_line_section &sec, double top) {
        sec.parallel(top, 0.0);
        for (int side = 0; side < 2; ++side) {
            sec.perpendicular(b1, rm + b1 / 2.0);
            sec.perpendicular(b2, web + rm - b2 / 2.0);
            sec.parallel(ds, web + 2.0 * rm);
            sec.parallel(s.w_lip, web + 2.0 * rm + gap);
            sec.perpendicular(web, 1.5 * web + 3.0 * rm + gap);
        }
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.bends(2, rm, web + rm + zf_bend_centroid * rm);
        sec.parallel(s.w_flange, 2.0 * web + 4.0 * rm + gap);
        sec.bends(2, rm, web + 3.0 * rm + gap - zf_bend_centroid * rm);
        sec.bends(2, rm, 2.0 * web + 3.0 * rm + gap + zf_bend_centroid * rm);
    };
    s.yn = zf96_settle_neutral_axis(start_depth(s, prop_xc), [&](double yn) {
        const double d_ref = yn + t / 2.0;
        ds = zf_winter_width(0.43, f * (yn - web - 2.0 * rm) / d_ref, s.w_lip, t, s.E);
        bf = zf_winter_width(4.0, f * (yn - t) / d_ref, s.w_flange, t, s.E);
        const double f1 = f * (yn - rm) / d_ref, f2 = f * (yn - rm - web) / d_ref;
        const zf_web_widths p = zf_gradient_web_widths(f1, f2 / f1, web, t, s.E);
        b1 = p.b1;
        b2 = p.b2;
        const double cap = web - 2.0 * rm - b1;
        if (b2 >= cap)
            b2 = cap;
        zf_line_section sec(t);
        build(sec, s.w_flange);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec, bf);
    return t * sec.second_moment(s.yn) / (s.yn + t / 2.0);
}

}  // namespace

double zf96_modulus_l_series(zf_member_state &s, zf_shape96 shape, double f)
{
    switch (shape) {
        case zf_shape96::lc: return single_channel(s, f, 1.0);
        case zf_shape96::ld: return single_channel(s, f, 2.0);
        case zf_shape96::lb: return boxed_channels(s, f);
        case zf_shape96::lf: return turned_pair(s, f);
        case zf_shape96::le:
        case zf_shape96::th: return monosymmetric_positive(s, f);
        case zf_shape96::lh: return toe_to_toe(s, f);
        default: return 0.0;
    }
}

double zf96_modulus_l_series_negative(zf_member_state &s, zf_shape96 shape, double f)
{
    (void)shape;  // LE and TH alike
    return monosymmetric_negative(s, f);
}
