// The member inputs: geometry, material and member data from the dimension
// and member texts, section properties from the property text.
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

bool has_lips(zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::bx:
        case zf_ansi_shape::ob:
        case zf_ansi_shape::oc:
        case zf_ansi_shape::od:
        case zf_ansi_shape::oe:
        case zf_ansi_shape::of:
        case zf_ansi_shape::oh:
        case zf_ansi_shape::uc: return false;
        default: return true;
    }
}

// The plain channels' flanges are bent at one end only.
bool flange_bent_once(zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::ob:
        case zf_ansi_shape::oc:
        case zf_ansi_shape::od:
        case zf_ansi_shape::oe:
        case zf_ansi_shape::of:
        case zf_ansi_shape::oh: return true;
        default: return false;
    }
}

void read_ansi_flat_widths(zf_ansi_state &s, zf_ansi_shape sh)
{
    const double depth = zf_dimension(s, 0), width = zf_dimension(s, 1), lip = zf_dimension(s, 2);
    if (sh == zf_ansi_shape::uc) {
        // The hemmed U: webs run from the crown bend to the fold, the crown
        // between the inside radii, the hems from the fold.
        s.w_d = depth - s.rm - 2.0 * s.t;
        s.w_b = width - 2.0 * zf_dimension(s, 3);
        s.w_lip = lip - 1.5 * s.t;
        return;
    }
    s.w_d = zf_flat_both(depth, s.rm, s.t);
    s.w_b = flange_bent_once(sh) ? zf_flat_one(width, s.rm, s.t) : zf_flat_both(width, s.rm, s.t);
    if (has_lips(sh)) {
        s.w_lip = zf_flat_one(lip, s.rm, s.t);
        s.L = lip;
    }
}

}  // namespace

void zf_ansi_read_dimensions(zf_ansi_state &s, zf_ansi_shape sh)
{
    s.t = zf_dimension(s, 4);
    s.rm = zf_dimension(s, 3) + s.t * 0.5;
    read_ansi_flat_widths(s, sh);
    s.fy = zf_dimension(s, 5);
    s.fu = zf_dimension(s, 6);
    if (sh == zf_ansi_shape::oh)
        s.gap = zf_dimension(s, 7);
    if (sh == zf_ansi_shape::lh)
        s.gap_t = zf_dimension(s, 7) + s.t;
    if (sh == zf_ansi_shape::lb || sh == zf_ansi_shape::lo)
        s.A = zf_property(s, prop_area);
    s.box = sh == zf_ansi_shape::lo ? 'O' : 'B';
    s.E = zf_e_modulus_ansi;
    s.G = zf_g_modulus_ansi;
    // The top hat and the boxed plain pair on its side take their lengths
    // the other way round.
    const bool swapped = sh == zf_ansi_shape::th || sh == zf_ansi_shape::of;
    s.le_x = zf_member_word(s, swapped ? 1 : 0);
    s.le_y = zf_member_word(s, swapped ? 0 : 1);
    s.cb = zf_member_word(s, 2);
    if (sh == zf_ansi_shape::zb)
        s.t = s.t + s.t;  // two sheets; the flat widths keep the single thickness
}

void zf_ansi_read_section_properties(zf_ansi_state &s, zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::bx:
            zf_read_property_words(s, {prop_area, prop_ix, prop_iy, prop_rx, prop_ry, prop_r01, prop_j, prop_zx});
            break;
        case zf_ansi_shape::lb:
        case zf_ansi_shape::lo:
            zf_read_property_words(
                s, {prop_ix, prop_iy, prop_rx, prop_ry, prop_x0, prop_y0, prop_r01, prop_j, prop_iw, prop_zx, prop_zy});
            break;
        case zf_ansi_shape::lc:
        case zf_ansi_shape::oc: zf_read_channel_properties(s); break;
        case zf_ansi_shape::ld:
        case zf_ansi_shape::lf:
        case zf_ansi_shape::ob:
        case zf_ansi_shape::od:
        case zf_ansi_shape::of: zf_read_paired_properties(s); break;
        case zf_ansi_shape::le:
        case zf_ansi_shape::oe: zf_read_exchanged_properties(s); break;
        case zf_ansi_shape::lh:
        case zf_ansi_shape::oh: zf_read_header_properties(s); break;
        case zf_ansi_shape::th:
            // The top-hat calculator writes its monosymmetry parameter in word
            // 16; the reader takes it from there into beta_y.
            zf_read_top_hat_properties(s);
            break;
        case zf_ansi_shape::uc: zf_read_u_properties(s); break;
        case zf_ansi_shape::zb:
        case zf_ansi_shape::zd: zf_read_z_properties(s); break;
    }
}
