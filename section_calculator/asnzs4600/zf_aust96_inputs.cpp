// Member inputs of the AS/NZS 4600:1996 and BS 5950 members.
#include <cmath>

#include "zf_aust96_steps.h"
#include "zf_formulas.h"

namespace {

enum class flat_bends { both, one, none };

// Which dimension each flat width comes from and how it is bent.
struct dimension_row {
    flat_bends web;
    bool web_from_width;  // the webs in bending are the channel's flanges (word 1)
    flat_bends flange;
    bool has_lip;
};

dimension_row dimension_row_of(zf_shape96 shape)
{
    switch (shape) {
        case zf_shape96::bx: return {flat_bends::both, false, flat_bends::both, false};
        case zf_shape96::lb:
        case zf_shape96::lc:
        case zf_shape96::ld:
        case zf_shape96::th:
        case zf_shape96::zb:
        case zf_shape96::zd: return {flat_bends::both, false, flat_bends::both, true};
        case zf_shape96::le:
        case zf_shape96::lf:
        case zf_shape96::lh: return {flat_bends::both, true, flat_bends::both, true};
        case zf_shape96::ob:
        case zf_shape96::oc:
        case zf_shape96::od: return {flat_bends::both, false, flat_bends::one, false};
        case zf_shape96::oe:
        case zf_shape96::of:
        case zf_shape96::oh: return {flat_bends::one, true, flat_bends::both, false};
        case zf_shape96::uc: break;
    }
    return {flat_bends::none, false, flat_bends::none, false};
}

double flat_width(flat_bends kind, double x, double rm, double t)
{
    return kind == flat_bends::both ? zf_flat_both(x, rm, t) : zf_flat_one(x, rm, t);
}

void read_aust96_flat_widths(zf_member_state &s, zf_shape96 shape)
{
    const double depth = zf_dimension(s, 0), width = zf_dimension(s, 1), lip = zf_dimension(s, 2);
    if (shape == zf_shape96::uc) {
        // Webs end in 180-degree folds of centre-line radius t; the flange
        // runs between the inside faces of the two web bends.
        s.w_web = depth - s.rm - 2.0 * s.t;
        s.w_flange = width - 2.0 * zf_dimension(s, 3);
        s.w_lip = lip - 1.5 * s.t;
        return;
    }
    const dimension_row row = dimension_row_of(shape);
    s.w_web = flat_width(row.web, row.web_from_width ? width : depth, s.rm, s.t);
    s.w_flange = flat_width(row.flange, row.web_from_width ? depth : width, s.rm, s.t);
    if (row.has_lip) {
        s.w_lip = zf_flat_one(lip, s.rm, s.t);
        s.L = lip;
    }
}

bool lengths_exchanged(zf_shape96 shape)
{
    return shape == zf_shape96::th || shape == zf_shape96::of;
}

}  // namespace

void zf96_read_dimensions(zf_member_state &s, zf_shape96 shape, zf_family96 family)
{
    s.t = zf_dimension(s, 4);
    s.rm = zf_dimension(s, 3) + s.t * 0.5;
    read_aust96_flat_widths(s, shape);
    if (shape == zf_shape96::zb)
        s.t = s.t + s.t;  // the nested pair: two sheets, flats of one
    if (shape == zf_shape96::oh)
        s.gap = zf_dimension(s, 7);
    if (shape == zf_shape96::lh)
        s.gap_t = zf_dimension(s, 7) + s.t;
    s.fy = zf_dimension(s, 5);
    s.fu = zf_dimension(s, 6);
    s.E = zf_e_modulus;
    const bool aust = family == zf_family96::aust1996;
    if (shape == zf_shape96::lb || (aust && shape == zf_shape96::bx))
        s.G = zf_g_modulus;
    if (aust && shape == zf_shape96::oe) {
        const double centre_line = 2.0 * (zf_pi / 2.0 * s.rm + s.w_web) + s.w_flange;
        s.A = centre_line * s.t;
    }
    if ((aust && (shape == zf_shape96::bx || shape == zf_shape96::lb)) ||
        (!aust && (shape == zf_shape96::lb || shape == zf_shape96::lc)))
        s.A = zf_property(s, prop_area);
    const int x_word = lengths_exchanged(shape) ? 1 : 0;
    s.le_x = zf_member_word(s, x_word);
    s.le_y = zf_member_word(s, 1 - x_word);
    s.cb = zf_member_word(s, 2);
    if (!aust && !(0.84 * s.fu > s.fy))
        s.fy = 0.84 * s.fu;
}

void zf96_read_section_properties(zf_member_state &s, zf_shape96 shape, zf_family96 family)
{
    const bool aust = family == zf_family96::aust1996;
    switch (shape) {
        case zf_shape96::bx:
            if (aust)
                zf_read_boxed_properties(s);
            else
                zf_read_paired_properties(s);
            break;
        case zf_shape96::lb: zf_read_boxed_properties(s); break;
        case zf_shape96::lc:
            if (aust)
                zf_read_channel_properties(s);
            else
                zf_read_property_words(s, {prop_rx, prop_ry, prop_x0, prop_r01, prop_j, prop_iw, prop_zx});
            break;
        case zf_shape96::oc: zf_read_channel_properties(s); break;
        case zf_shape96::ld:
        case zf_shape96::lf:
        case zf_shape96::ob:
        case zf_shape96::od:
        case zf_shape96::of: zf_read_paired_properties(s); break;
        case zf_shape96::lh:
        case zf_shape96::oh: zf_read_header_properties(s); break;
        case zf_shape96::le: zf_read_exchanged_properties(s); break;
        case zf_shape96::oe:
            if (aust)  // the area comes from the dimensions
                zf_read_property_words(
                    s, {prop_yc, prop_rx, prop_ry, prop_y0, prop_r01, prop_j, prop_iw, prop_zx, prop_beta_x});
            else
                zf_read_exchanged_properties(s);
            break;
        case zf_shape96::th: zf_read_top_hat_properties(s); break;
        case zf_shape96::uc: zf_read_u_properties(s); break;
        case zf_shape96::zb:
        case zf_shape96::zd: zf_read_z_properties(s); break;
    }
}
