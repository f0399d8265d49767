// Raised yield stresses, tension, shear and web crippling capacities and
// the elastic buckling stresses of the members, all nominal.
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

enum class ansi_flat { d, b };  // the flat built on the depth or on the width

struct ansi_material_row {
    double corners, flange_corners;  // bends of the section and of its compression flange
    double hole_width;               // deducted, times t, for the net section
    ansi_flat shear, bearing;        // the flats that carry shear and bearing
    double webs;
};

ansi_material_row ansi_material_row_of(zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::bx: return {4, 2, 24, ansi_flat::d, ansi_flat::d, 2};
        case zf_ansi_shape::lb:
        case zf_ansi_shape::ld:
        case zf_ansi_shape::lh: return {8, 4, 24, ansi_flat::d, ansi_flat::d, 2};
        case zf_ansi_shape::lo: return {8, 4, 12, ansi_flat::d, ansi_flat::d, 2};
        case zf_ansi_shape::le: return {4, 2, 12, ansi_flat::b, ansi_flat::b, 2};
        case zf_ansi_shape::lf: return {8, 4, 24, ansi_flat::b, ansi_flat::b, 4};
        case zf_ansi_shape::ob:
        case zf_ansi_shape::th: return {4, 2, 12, ansi_flat::d, ansi_flat::d, 2};
        case zf_ansi_shape::oc: return {2, 1, 12, ansi_flat::d, ansi_flat::d, 1};
        case zf_ansi_shape::od:
        case zf_ansi_shape::uc: return {4, 2, 24, ansi_flat::d, ansi_flat::d, 2};
        case zf_ansi_shape::oe: return {2, 1, 12, ansi_flat::b, ansi_flat::d, 2};
        case zf_ansi_shape::of: return {4, 2, 24, ansi_flat::b, ansi_flat::b, 4};
        case zf_ansi_shape::oh: return {4, 2, 24, ansi_flat::b, ansi_flat::d, 4};
        case zf_ansi_shape::lc:
        case zf_ansi_shape::zb:
        case zf_ansi_shape::zd: return {4, 2, 12, ansi_flat::d, ansi_flat::d, 1};
    }
    return {};
}

double width_of(const zf_ansi_state &s, ansi_flat f)
{
    return f == ansi_flat::d ? s.w_d : s.w_b;
}

}  // namespace

bool zf_ansi_unstiffened_crippling(zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::oc:
        case zf_ansi_shape::od:
        case zf_ansi_shape::oe:
        case zf_ansi_shape::of:
        case zf_ansi_shape::oh:
        case zf_ansi_shape::uc: return true;
        default: return false;
    }
}

void zf_ansi_material(zf_ansi_state &s, zf_ansi_shape sh)
{
    const ansi_material_row row = ansi_material_row_of(sh);
    calc_cold_work_yield_ansi(s.fy, s.fu, s.rm, s.t, s.A, row.corners, row.flange_corners, &s.fya, &s.fya_flange,
                              sh == zf_ansi_shape::zb ? 2.0 : 1.0);

    const double yielding = s.fya * s.A;
    const double fracture = 0.83 * (s.A - row.hole_width * s.t) * s.fu;
    s.Nt = yielding < fracture ? yielding : fracture;

    s.Vv = calc_web_shear_ansi(width_of(s, row.shear), s.t, s.fy, row.webs);

    const double bearing = width_of(s, row.bearing);
    // Web crippling takes the inside bend radius, that of the inner sheet
    // of the nested pair (whose t is both sheets').
    const double inside = sh == zf_ansi_shape::zb ? s.rm - s.t / 4.0 : s.rm - s.t / 2.0;
    if (zf_ansi_unstiffened_crippling(sh)) {
        s.Rb1 = calc_web_crippling_ansi_case3(s.t, inside, bearing, s.fy, row.webs);
        s.Rb2 = calc_web_crippling_ansi_case4(s.t, inside, bearing, s.fy, row.webs);
    } else {
        s.Rb1 = calc_web_crippling_ansi_case1(s.t, inside, bearing, s.fy, row.webs);
        s.Rb2 = calc_web_crippling_ansi_case2(s.t, inside, bearing, s.fy, row.webs);
    }

    // The box has no warping constant of its own.
    const double warping = sh == zf_ansi_shape::bx ? 0.0 : s.Iw;
    calc_buckling_stresses_ansi(warping, s.J, s.le_x, s.le_y, s.ro1, s.A, s.rx, s.ry, &s.fox, &s.foy, &s.foz, s.E, s.G);
}
