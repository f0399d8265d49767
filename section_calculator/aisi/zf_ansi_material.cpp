// Raised yield stresses, tension, shear and web crippling capacities and
// the elastic buckling stresses of the members, all nominal.
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

using shape = zf_ansi_shape;

enum class flat { d, b };  // the flat built on the depth or on the width

struct material_row {
    double corners, flange_corners;  // bends of the section and of its compression flange
    double hole_width;               // deducted, times t, for the net section
    flat shear, bearing;             // the flats that carry shear and bearing
    double webs;
};

material_row row_of(shape sh)
{
    switch (sh) {
        case shape::bx: return {4, 2, 24, flat::d, flat::d, 2};
        case shape::lb:
        case shape::ld:
        case shape::lh: return {8, 4, 24, flat::d, flat::d, 2};
        case shape::lo: return {8, 4, 12, flat::d, flat::d, 2};
        case shape::le: return {4, 2, 12, flat::b, flat::b, 2};
        case shape::lf: return {8, 4, 24, flat::b, flat::b, 4};
        case shape::ob:
        case shape::th: return {4, 2, 12, flat::d, flat::d, 2};
        case shape::oc: return {2, 1, 12, flat::d, flat::d, 1};
        case shape::od:
        case shape::uc: return {4, 2, 24, flat::d, flat::d, 2};
        case shape::oe: return {2, 1, 12, flat::b, flat::d, 2};
        case shape::of: return {4, 2, 24, flat::b, flat::b, 4};
        case shape::oh: return {4, 2, 24, flat::b, flat::d, 4};
        case shape::lc:
        case shape::zb:
        case shape::zd: return {4, 2, 12, flat::d, flat::d, 1};
    }
    return {};
}

double width_of(const zf_ansi_state &s, flat f)
{
    return f == flat::d ? s.w_d : s.w_b;
}

}  // namespace

bool zf_ansi_unstiffened_crippling(zf_ansi_shape sh)
{
    switch (sh) {
        case shape::oc:
        case shape::od:
        case shape::oe:
        case shape::of:
        case shape::oh:
        case shape::uc: return true;
        default: return false;
    }
}

void zf_ansi_material(zf_ansi_state &s, zf_ansi_shape sh)
{
    const material_row row = row_of(sh);
    calc_cold_work_yield_ansi(s.fy, s.fu, s.rm, s.t, s.A, row.corners, row.flange_corners, &s.fya, &s.fya_flange);

    const double yielding = s.fya * s.A;
    const double fracture = 0.83 * (s.A - row.hole_width * s.t) * s.fu;
    s.Nt = yielding < fracture ? yielding : fracture;

    s.Vv = calc_web_shear_ansi(width_of(s, row.shear), s.t, s.fy, row.webs);

    const double bearing = width_of(s, row.bearing);
    // Web crippling takes the inside bend radius.
    const double inside = s.rm - s.t / 2.0;
    if (zf_ansi_unstiffened_crippling(sh)) {
        s.Rb1 = calc_web_crippling_ansi_case3(s.t, inside, bearing, s.fy, row.webs);
        s.Rb2 = calc_web_crippling_ansi_case4(s.t, inside, bearing, s.fy, row.webs);
    } else {
        s.Rb1 = calc_web_crippling_ansi_case1(s.t, inside, bearing, s.fy, row.webs);
        s.Rb2 = calc_web_crippling_ansi_case2(s.t, inside, bearing, s.fy, row.webs);
    }

    // The box has no warping constant of its own.
    const double warping = sh == shape::bx ? 0.0 : s.Iw;
    calc_buckling_stresses_ansi(warping, s.J, s.le_x, s.le_y, s.ro1, s.A, s.rx, s.ry, &s.fox, &s.foy, &s.foz, s.E, s.G);
}
