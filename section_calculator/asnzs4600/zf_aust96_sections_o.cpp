// Effective sections in bending of the boxes, plain channels, U and Z
// sections: BX OB OC OD OF ZB ZD with an iterated neutral axis, OE OH UC
// evaluated once about the centroid of the gross section.
#include <algorithm>

#include "kernels/zf_effective_widths.h"
#include "kernels/zf_line_section.h"
#include "zf_aust96_iteration.h"
#include "zf_formulas.h"

namespace {

// A web flat from depth rm to w_web + rm under a stress gradient, f acting
// at d_ref from the neutral axis: b1 next to its compressed end, then the
// block b2 + wt that ends at its tension end.
struct o_web_parts {
    double b1 = 0, b2 = 0, wt = 0;
};

o_web_parts web_rule(const zf_member_state &s, double f, double yn, double d_ref, double wt_extra)
{
    const double rm = s.rm;
    const double f1 = f * (yn - rm) / d_ref;
    const double f2 = f * (s.w_web + rm - yn) / d_ref;
    const zf_web_widths p = zf_gradient_web_widths(f1, -f2 / f1, s.w_web, s.t, s.E);
    o_web_parts w{p.b1, p.b2, 0.0};
    // b1 + b2 never reach beyond the compressed length of the flat.
    if (yn - w.b1 - rm <= w.b2)
        w.b2 = yn - w.b1 - rm;
    w.wt = s.w_web + rm + wt_extra - yn;
    return w;
}

void add_web(zf_line_section &sec, const zf_member_state &s, const o_web_parts &w, double offset)
{
    const double block = w.b2 + w.wt;
    sec.perpendicular(w.b1, offset + s.rm + w.b1 / 2.0);
    sec.perpendicular(block, offset + s.w_web + s.rm - block / 2.0);
}

double o_face_modulus(const zf_member_state &s, const zf_line_section &sec, double copies = 1.0)
{
    return copies * s.t * sec.second_moment(s.yn) / (s.yn + s.t / 2.0);
}

// BX: closed box.
double box(zf_member_state &s, double f, zf_family96 family)
{
    const double rm = s.rm;
    const double bef = family == zf_family96::brit ? calc_effective_width(4.0, f, s.w_flange, s.t)
                                                   : zf_winter_width(4.0, f, s.w_flange, s.t, s.E);
    o_web_parts w;
    const auto build = [&](zf_line_section &sec) {
        sec.parallel(bef, 0.0);
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        add_web(sec, s, w, 0.0);
        add_web(sec, s, w, 0.0);
        sec.bends(2, rm, s.w_web + rm + zf_bend_centroid * rm);
        sec.parallel(s.w_flange, s.w_web + 2.0 * rm);
    };
    s.yn = zf96_settle_neutral_axis(zf_property(s, prop_yc), [&](double yn) {
        w = web_rule(s, f, yn, yn, 0.0);
        zf_line_section sec(s.t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(s.t);
    build(sec);
    return o_face_modulus(s, sec);
}

// OB: two plain channels fitted into each other, the second one thickness
// deeper; both webs take the first one's effective parts.
double boxed_plain(zf_member_state &s, double f)
{
    const double rm = s.rm, t = s.t;
    const double bef = calc_effective_width(0.43, f, s.w_flange, t);
    o_web_parts w;
    const auto build = [&](zf_line_section &sec) {
        for (double offset : {0.0, t}) {
            sec.parallel(bef, offset);
            sec.bends(1, rm, offset + rm - zf_bend_centroid * rm);
            add_web(sec, s, w, offset);
            sec.bends(1, rm, offset + s.w_web + rm + zf_bend_centroid * rm);
            sec.parallel(s.w_flange, offset + s.w_web + 2.0 * rm);
        }
    };
    s.yn = zf96_settle_neutral_axis(zf_property(s, prop_yc), [&](double yn) {
        w = web_rule(s, f, yn, yn, t);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return o_face_modulus(s, sec);
}

void add_plain_channel(zf_line_section &sec, const zf_member_state &s, double bef, const o_web_parts &w)
{
    const double rm = s.rm;
    sec.parallel(bef, 0.0);
    sec.bends(1, rm, rm - zf_bend_centroid * rm);
    add_web(sec, s, w, 0.0);
    sec.bends(1, rm, s.w_web + rm + zf_bend_centroid * rm);
    sec.parallel(s.w_flange, s.w_web + 2.0 * rm);
}

// OC and OD (two OC back to back, same neutral axis, twice the modulus).
// The BS 5950 OC takes the design stress at the extreme fibre of its web.
double plain_channel(zf_member_state &s, double f, bool pair, zf_family96 family)
{
    const bool at_face = !pair && family == zf_family96::brit;
    const double bef = calc_effective_width(0.43, f, s.w_flange, s.t);
    o_web_parts w;
    s.yn = zf96_settle_neutral_axis(zf_property(s, prop_yc), [&](double yn) {
        w = web_rule(s, f, yn, at_face ? yn + s.t / 2.0 : yn, 0.0);
        zf_line_section sec(s.t);
        add_plain_channel(sec, s, bef, w);
        return sec.neutral_axis();
    });
    if (!pair)
        w.wt = s.w_web + s.rm - s.yn;
    zf_line_section sec(s.t);
    add_plain_channel(sec, s, bef, w);
    return o_face_modulus(s, sec, pair ? 2.0 : 1.0);
}

// OF: the OB box turned, the overlapping flange pairs acting as four webs
// and the compressed channel web held by them at both edges; f acts at the
// extreme fibre. The neutral axis starts from the gross one across the
// bending axis, inside the section.
double boxed_plain_turned(zf_member_state &s, double f)
{
    const double rm = s.rm, t = s.t;
    const double bef = calc_effective_width(4.0, f, s.w_flange, t);
    o_web_parts w;
    const auto build = [&](zf_line_section &sec) {
        sec.parallel(bef, 0.0);
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        for (int web = 0; web < 4; ++web)
            add_web(sec, s, w, 0.0);
        sec.bends(2, rm, s.w_web + rm + zf_bend_centroid * rm);
        sec.parallel(s.w_flange, s.w_web + 2.0 * rm);
    };
    s.yn = zf96_settle_neutral_axis(zf_property(s, prop_yc), [&](double yn) {
        w = web_rule(s, f, yn, yn + t / 2.0, 0.0);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return o_face_modulus(s, sec);
}

// ZB and ZD: lipped Z, compression flange edge-stiffened by its lip.
double lipped_z(zf_member_state &s, double f)
{
    const double rm = s.rm, t = s.t;
    double be = 0, ds = 0;
    o_web_parts w;
    const auto build = [&](zf_line_section &sec) {
        sec.parallel(be, 0.0);
        sec.bends(2, rm, rm - zf_bend_centroid * rm);
        sec.perpendicular(ds, rm + ds / 2.0);
        add_web(sec, s, w, 0.0);
        sec.bends(2, rm, s.w_web + rm + zf_bend_centroid * rm);
        sec.parallel(s.w_flange, s.w_web + 2.0 * rm);
        sec.perpendicular(s.w_lip, s.w_web + rm - s.w_lip / 2.0);
    };
    s.yn = zf96_settle_neutral_axis(zf_property(s, prop_yc), [&](double yn) {
        ds = calc_effective_width(0.43, f, s.w_lip, t);
        be = zf_edge_stiffened_width(f, s.w_flange, t, s.E, s.w_lip, s.L, ds);
        w = web_rule(s, f, yn, yn, 0.0);
        zf_line_section sec(t);
        build(sec);
        return sec.neutral_axis();
    });
    zf_line_section sec(t);
    build(sec);
    return o_face_modulus(s, sec);
}

// Elements with one free edge under a stress gradient, from the gross
// section's neutral axis yc: stress ratios of the flat from depth rm to
// rm + w_web.
double tension_edge_ratio(const zf_member_state &s)
{
    return -(s.rm + s.w_web - s.yc) / (s.yc - s.rm);
}

double compression_edge_ratio(const zf_member_state &s)
{
    return -(s.yc - s.rm) / (s.rm + s.w_web - s.yc);
}

// Free edge in tension (OE flanges, UC webs; positive moment).
double outstand_tension_edge(const zf_member_state &s, double f, zf_shape96 shape, zf_family96 family)
{
    const double w = s.w_web, compressed = s.yc - s.rm, tensile = s.rm + w - s.yc;
    const double psi = tension_edge_ratio(s);
    const double f1 = f * compressed / s.yc;
    const double lambda = zf_plate_slenderness(zf_outstand_buckling_k_tension_edge(psi), f1, w, s.t, s.E);
    const bool brit = family == zf_family96::brit;
    if (brit && shape == zf_shape96::uc) {
        if (!(lambda > 0.673 && psi > -1.0))
            return w;
        const double rho = zf_winter_rho(lambda) * (1.0 + psi) - psi;
        return rho <= 1.0 ? rho * w : w;
    }
    if (!(lambda > 0.673 && -1.0 <= psi && psi < 0.0))
        return w;
    const double rho = zf_winter_rho(lambda);
    if (shape == zf_shape96::oe && !brit)
        return std::min(rho, 1.0) * compressed + tensile;
    const double reduced = rho * (1.0 + psi) - psi;
    return reduced < 1.0 ? reduced * w : w;
}

// Free edge in compression, supported edge in tension (OE flanges, UC webs;
// negative moment).
double outstand_compression_edge(const zf_member_state &s, double f, zf_shape96 shape, zf_family96 family)
{
    const double w = s.w_web, tensile = s.yc - s.rm, compressed = s.rm + w - s.yc;
    const double psi = compression_edge_ratio(s);
    double edge_stress = f;
    if (shape == zf_shape96::uc) {
        const double c = s.w_web + s.rm + s.t - s.yc;
        edge_stress = f * compressed / (c + s.t / 2.0);
    }
    const double lambda = zf_plate_slenderness(zf_outstand_buckling_k_compression_edge(psi), edge_stress, w, s.t, s.E);
    const double q = 1.0 - psi;
    const bool brit = family == zf_family96::brit;
    if (shape == zf_shape96::oe && !brit) {
        if (!(lambda > 0.673 && psi < 0.0))
            return w;
        return tensile + std::min(zf_winter_rho(lambda), 1.0) * compressed;
    }
    const bool reduced = lambda > 0.673 * q;
    const double rho = reduced ? q * (1.0 - 0.22 * q / lambda) / lambda : 1.0;
    if (shape == zf_shape96::uc && brit) {
        const double part = std::min(rho, 1.0) * w;
        return tensile > part ? tensile : part;
    }
    if (!reduced)
        return w;
    return tensile + std::min(rho, 1.0) * compressed;
}

// Free edge less compressed than the supported one (OH flanges, UC lips
// of the negative moment).
double outstand_free_edge_less(const zf_member_state &s, double f, zf_shape96 shape)
{
    if (shape == zf_shape96::oh) {
        const double f1 = f * (s.yc - s.rm) / s.yc, f2 = f * (s.yc - s.rm - s.w_web) / s.yc;
        return zf_gradient_lip_width(f1, f2, s.w_web, s.t, s.E);
    }
    const double c = s.w_web + s.rm + s.t - s.yc, face = c + s.t / 2.0;
    const double f1 = f * (c - s.t) / face, f2 = f * (c - s.t - s.w_lip) / face;
    const double psi = f2 / f1;
    if (psi + 0.34 <= 0.0)
        return s.w_lip;
    const double lambda = zf_plate_slenderness(0.578 / (psi + 0.34), f1, s.w_lip, s.t, s.E);
    return lambda > 0.673 ? zf_winter_rho(lambda) * s.w_lip : s.w_lip;
}

// OH: two plain channels toe to toe, evaluated once.
double toe_to_toe_plain(zf_member_state &s, double f)
{
    const double rm = s.rm, web = s.w_web, gap = s.gap;
    const double bw = calc_effective_width(4.0, f, s.w_flange, s.t);
    const double ds = outstand_free_edge_less(s, f, zf_shape96::oh);
    zf_line_section sec(s.t);
    sec.parallel(bw, 0.0);
    sec.bends(2, rm, rm - zf_bend_centroid * rm);
    for (int side = 0; side < 2; ++side) {
        sec.perpendicular(ds, rm + ds / 2.0);
        sec.perpendicular(web, rm + web + gap + web / 2.0);
    }
    sec.bends(2, rm, 2.0 * web + rm + gap + zf_bend_centroid * rm);
    sec.parallel(s.w_flange, 2.0 * web + 2.0 * rm + gap);
    s.yn = sec.neutral_axis();
    return o_face_modulus(s, sec);
}

// OE: plain channel with its web parallel to the bending axis, evaluated
// once; the flanges' free edges in tension (positive) or compression.
double exchanged_plain(zf_member_state &s, double f, zf_family96 family, bool negative)
{
    const double rm = s.rm;
    double top = s.w_flange, ds = 0.0;
    if (negative) {
        ds = outstand_compression_edge(s, f, zf_shape96::oe, family);
    } else {
        top = family == zf_family96::brit ? calc_effective_width(4.0, f, s.w_flange, s.t)
                                          : zf_winter_width(4.0, f, s.w_flange, s.t, s.E);
        ds = outstand_tension_edge(s, f, zf_shape96::oe, family);
    }
    zf_line_section sec(s.t);
    sec.parallel(top, 0.0);
    sec.bends(2, rm, rm - zf_bend_centroid * rm);
    sec.perpendicular(ds, rm + ds / 2.0);
    sec.perpendicular(ds, rm + ds / 2.0);
    s.yn = sec.neutral_axis();
    const double face = s.yn + s.t / 2.0, flange_end = ds + rm - s.yn;
    return s.t * sec.second_moment(s.yn) / (face >= flange_end ? face : flange_end);
}

// UC: flange on top, webs down to 180-degree folds, lips back up along the
// webs; evaluated once.
double o_hemmed_u(zf_member_state &s, double f, zf_family96 family, bool negative)
{
    const double rm = s.rm, t = s.t, web_end = s.w_web + rm;
    double top = s.w_flange, dw = 0.0, lip = s.w_lip;
    if (negative) {
        dw = outstand_compression_edge(s, f, zf_shape96::uc, family);
        lip = outstand_free_edge_less(s, f, zf_shape96::uc);
    } else {
        top = calc_effective_width(4.0, f, s.w_flange, t);
        dw = outstand_tension_edge(s, f, zf_shape96::uc, family);
    }
    zf_line_section sec(t);
    sec.parallel(top, 0.0);
    sec.bends(2, rm, rm - zf_bend_centroid * rm);
    sec.perpendicular(dw, rm + dw / 2.0);
    sec.perpendicular(dw, rm + dw / 2.0);
    sec.bends(4, t, web_end + zf_bend_centroid * t);
    sec.perpendicular(lip, web_end - lip / 2.0);
    sec.perpendicular(lip, web_end - lip / 2.0);
    s.yn = sec.neutral_axis();
    const double below = web_end + t - s.yn;
    return t * sec.second_moment(s.yn) / ((below > s.yn ? below : s.yn) + t / 2.0);
}

}  // namespace

double zf96_modulus_open(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f)
{
    switch (shape) {
        case zf_shape96::bx: return box(s, f, family);
        case zf_shape96::ob: return boxed_plain(s, f);
        case zf_shape96::oc: return plain_channel(s, f, false, family);
        case zf_shape96::od: return plain_channel(s, f, true, family);
        case zf_shape96::of: return boxed_plain_turned(s, f);
        case zf_shape96::zb:
        case zf_shape96::zd: return lipped_z(s, f);
        case zf_shape96::oh: return toe_to_toe_plain(s, f);
        case zf_shape96::oe: return exchanged_plain(s, f, family, false);
        case zf_shape96::uc: return o_hemmed_u(s, f, family, false);
        default: return 0.0;
    }
}

double zf96_modulus_open_negative(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f)
{
    if (shape == zf_shape96::oe)
        return exchanged_plain(s, f, family, true);
    return o_hemmed_u(s, f, family, true);
}
