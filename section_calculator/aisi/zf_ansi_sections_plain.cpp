// Effective sections in bending of the box and the plain channels, single
// and paired: the compression element is reduced once per evaluation, the
// webs under their stress gradient in every pass of the neutral axis.
#include <cmath>

#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

struct web_widths {
    double b1 = 0, b2 = 0, dt = 0;
};

// The web below the compression element: f acts at d_ref below the neutral
// axis; the web's compressed part runs from rm to yn, its tensile part from
// yn to `end`.
web_widths web_pass(const zf_ansi_state &s, double f, double yn, double d_ref, double end, double ratio,
                    bool half_at_limit)
{
    const double rm = s.rm;
    const double f1 = f * (yn - rm) / d_ref, f2 = f * (end - yn) / d_ref;
    const double w = end - rm;  // the flat's length
    const zf_ansi_web p = zf_ansi_web_widths(f1, f2 / f1, w, s.t, s.E, half_at_limit, ratio);
    web_widths web{p.b1, p.b2, end - yn};
    if ((yn - rm) - web.b1 <= web.b2)
        web.b2 = (yn - rm) - web.b1;
    return web;
}

// How many webs (side flats) a channel has, and how many quarter bends join
// them to each of its two elements parallel to the axis.
struct web_count {
    int webs;
    double corners;
};

// One channel (or the webs of a box) below a compression element b at `o`.
void plain_channel_elements(const zf_ansi_state &s, double b, const web_widths &w, web_count n, double o, double end,
                            double tension, zf_line_section &section)
{
    const double rm = s.rm, block = w.b2 + w.dt;
    section.parallel(b, o);
    section.bends(n.corners, rm, o + rm - zf_bend_centroid * rm);
    for (int i = 0; i < n.webs; ++i) {
        section.perpendicular(w.b1, o + rm + w.b1 / 2.0);
        section.perpendicular(block, o + end - block / 2.0);
    }
    section.bends(n.corners, rm, o + end + zf_bend_centroid * rm);
    section.parallel(tension, o + end + rm);
}

struct plain_rule {
    web_count count;
    double channels;     // channels at the same depths (OD: two)
    double ratio;        // ho/bo of the web rule (0: none)
    bool half_at_limit;  // be/2 for psi exactly 0.236
    bool dt_from_yn;     // the modulus takes the tensile length from the final yn
};

// The box, the single channel, the pair back to back and the pair on its
// side: compression element `b`, web flats of length `web` below it, a
// tension element of length `tension`.
double plain_channel_modulus(zf_ansi_state &s, zf_ansi_shape sh, double f, double b, double web, double tension,
                             const plain_rule &rule)
{
    s.yn = zf_property(s, prop_yc);  // the gross axis across the bending axis, OF's too
    const double end = web + s.rm;   // the lower end of the web flats
    web_widths w;
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double previous = s.yn;
        const double d_ref = sh == zf_ansi_shape::od ? previous : previous + s.t / 2.0;
        w = web_pass(s, f, previous, d_ref, end, rule.ratio, rule.half_at_limit);
        zf_line_section section(s.t);
        plain_channel_elements(s, b, w, rule.count, 0.0, end, tension, section);
        return section.neutral_axis();
    });
    if (rule.dt_from_yn)
        w.dt = end - s.yn;
    zf_line_section section(s.t);
    plain_channel_elements(s, b, w, rule.count, 0.0, end, tension, section);
    return rule.channels * s.t * section.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

// Two plain channels one inside the other, the second one thickness deeper;
// both webs take the same widths.
double nested_modulus(zf_ansi_state &s, double f, double b)
{
    s.yn = zf_property(s, prop_yc);
    const double t = s.t, end = s.w_d + s.rm;
    const double ratio = zf_ansi_depth_to_flange(s, zf_ansi_shape::ob, s.w_d, s.w_b, true);
    web_widths w;
    const auto elements = [&](zf_line_section &section) {
        plain_channel_elements(s, b, w, {1, 1.0}, 0.0, end, s.w_b, section);
        plain_channel_elements(s, b, w, {1, 1.0}, t, end, s.w_b, section);
    };
    s.yn = zf_settle_depth<zf_ansi_max_passes>(s.yn, [&](double depth) {
        s.yn = depth;
        const double previous = s.yn;
        w = web_pass(s, f, previous, previous + t / 2.0, end, ratio, false);
        w.dt = end + t - previous;
        zf_line_section section(t);
        elements(section);
        return section.neutral_axis();
    });
    zf_line_section section(t);
    elements(section);
    return t * section.second_moment(s.yn) / (s.yn + t / 2.0);
}

// Two plain channels toe to toe: no iteration, the side flats reduced as
// elements with a free edge under the gross section's stress gradient.
double plain_header_modulus(zf_ansi_state &s, double f)
{
    const double rm = s.rm, wb = s.w_b, g = s.gap, yc = zf_property(s, prop_yc);
    const double b = calc_effective_width_ansi(4.0, f, s.w_d, s.t);
    const double bs = zf_gradient_lip_width(f * (yc - rm) / yc, f * (yc - rm - wb) / yc, wb, s.t, s.E);
    zf_line_section section(s.t);
    section.parallel(b, 0.0);
    section.bends(2, rm, rm - zf_bend_centroid * rm);
    for (int side = 0; side < 2; ++side) {
        section.perpendicular(bs, rm + bs / 2.0);
        section.perpendicular(wb, 1.5 * wb + rm + g);
    }
    section.bends(2, rm, 2.0 * wb + rm + g + zf_bend_centroid * rm);
    section.parallel(s.w_d, 2.0 * wb + 2.0 * rm + g);
    s.yn = section.neutral_axis();
    return s.t * section.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

}  // namespace

double zf_ansi_modulus_plain(zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    switch (sh) {
        case zf_ansi_shape::bx: {
            const double b = calc_effective_width_ansi(4.0, f, s.w_b, s.t);
            const double ratio = zf_ansi_depth_to_flange(s, sh, s.w_d, s.w_b);
            return plain_channel_modulus(s, sh, f, b, s.w_d, s.w_b, {{2, 2.0}, 1.0, ratio, false, false});
        }
        case zf_ansi_shape::oc:
        case zf_ansi_shape::od: {
            const double b = calc_effective_width_ansi(0.43, f, s.w_b, s.t);
            const double ratio = zf_ansi_depth_to_flange(s, sh, s.w_d, s.w_b, true);
            const bool single = sh == zf_ansi_shape::oc;
            return plain_channel_modulus(s, sh, f, b, s.w_d, s.w_b,
                                         {{1, 1.0}, single ? 1.0 : 2.0, ratio, false, single});
        }
        case zf_ansi_shape::ob: return nested_modulus(s, f, calc_effective_width_ansi(0.43, f, s.w_b, s.t));
        case zf_ansi_shape::of: {
            // On its side: the channels' webs are the compression and tension
            // elements, the compressed one held at both edges by the four
            // flanges, the side flats.
            const double b = calc_effective_width_ansi(4.0, f, s.w_d, s.t);
            return plain_channel_modulus(s, sh, f, b, s.w_b, s.w_d, {{4, 2.0}, 1.0, 0.0, true, false});
        }
        case zf_ansi_shape::oh: return plain_header_modulus(s, f);
        default: return 0.0;
    }
}
