// Raised yield stresses, tension, shear and bearing capacities and the
// elastic buckling stresses of the AS/NZS 4600:1996 members.
#include <algorithm>

#include "zf_aust96_steps.h"
#include "zf_formulas.h"

namespace {

enum class bearing { own_step, webs, flanges, top_hat };

struct aust96_material_row {
    double bends;         // bends of the whole section
    double flange_bends;  // bends of the compression flange
    double hole;          // multiple of t taken off the area for the net section
    double webs;          // webs counted for shear and bearing
    bearing kind;
};

aust96_material_row aust96_material_row_of(zf_shape96 shape)
{
    switch (shape) {
        case zf_shape96::bx: return {4, 2, 24, 2, bearing::own_step};
        case zf_shape96::lb: return {8, 4, 12, 2, bearing::webs};
        case zf_shape96::lc: return {4, 2, 12, 1, bearing::webs};
        case zf_shape96::ld: return {8, 4, 24, 2, bearing::webs};
        case zf_shape96::le: return {4, 2, 12, 2, bearing::webs};
        case zf_shape96::lf: return {8, 4, 24, 4, bearing::webs};
        case zf_shape96::lh: return {8, 4, 12, 2, bearing::webs};
        case zf_shape96::ob: return {4, 2, 12, 2, bearing::webs};
        case zf_shape96::oc: return {2, 1, 12, 1, bearing::webs};
        case zf_shape96::od: return {4, 2, 24, 2, bearing::webs};
        case zf_shape96::oe: return {2, 1, 12, 2, bearing::own_step};
        case zf_shape96::of: return {4, 2, 24, 4, bearing::webs};
        case zf_shape96::oh: return {4, 2, 24, 2, bearing::flanges};
        case zf_shape96::th: return {4, 2, 12, 2, bearing::top_hat};
        case zf_shape96::uc: return {4, 2, 24, 2, bearing::webs};
        case zf_shape96::zb:
        case zf_shape96::zd: break;
    }
    return {4, 2, 12, 1, bearing::webs};
}

double corner_factor(double kr, double low, double high)
{
    return kr < low ? low : (kr > high ? high : kr);
}

}  // namespace

void zf96_aust_material(zf_member_state &s, zf_shape96 shape)
{
    const aust96_material_row row = aust96_material_row_of(shape);
    calc_cold_work_yield(s.fy, s.fu, s.rm, s.t, s.A, row.bends, row.flange_bends, &s.fya, &s.fya_flange,
                         shape == zf_shape96::zb ? 2.0 : 1.0);
    const double gross = s.A * s.fya;
    const double net = 0.7225 * (s.A - row.hole * s.t) * s.fu;  // 0.85 x 0.85 on the net section
    s.Nt = net <= gross ? net : gross;
    s.Vv = calc_web_shear(s.w_web, s.t, s.fy, row.webs);
    switch (row.kind) {
        case bearing::own_step: break;
        case bearing::webs:
        case bearing::flanges: {
            const double depth = row.kind == bearing::webs ? s.w_web : s.w_flange;
            s.Rb1 = calc_web_crippling_1996_case1(s.t, s.rm, depth, s.fy, row.webs);
            s.Rb2 = calc_web_crippling_1996_case2(s.t, s.rm, depth, s.fy, row.webs);
            break;
        }
        case bearing::top_hat:
            s.Rb1 = calc_web_crippling_case4(s.t, s.rm, s.w_web, s.fy, row.webs);
            s.Rb2 = calc_web_crippling_1996_case2(s.t, s.rm, s.w_web, s.fy, row.webs);
            break;
    }
    calc_buckling_stresses(s.Iw, s.J, s.le_x, s.le_y, s.ro1, s.A, s.rx, s.ry, &s.fox, &s.foy, &s.foz);
}

void zf96_aust_web_bearing(zf_member_state &s, zf_shape96 shape)
{
    constexpr double bearing_length = 75.0;
    const double t = s.t, d = s.w_web, k = s.fy / 228.0;
    const double kr1 = corner_factor(1.15 - 0.15 * s.rm / t, 0.5, 1.0);
    const double kr2 = std::min(1.06 - 0.06 * s.rm / t, 1.0);
    const bool short_bearing = bearing_length / t > 60.0;
    if (shape == zf_shape96::oe) {
        const double c1 = short_bearing ? 0.71 + 1.125 / t : 1.0 + 0.75 / t;
        s.Rb1 = 2.0 * 6.55 * t * t * s.fy * (1.33 - 0.33 * k) * kr1 * (1.0 - 0.00128 * d / t) * c1;
    } else {
        s.Rb1 = 2.0 * 10.0 * t * t * s.fy * (1.33 - 0.33 * k) * kr1 * (1.0 - 0.00183 * d / t) * (1.0 + 0.75 / t);
    }
    const double c2 = short_bearing ? 0.75 + 0.825 / t : 1.0 + 0.525 / t;
    s.Rb2 = 2.0 * 16.3 * t * t * s.fy * (1.22 - 0.22 * k) * kr2 * (1.0 - 0.00138 * d / t) * c2;
}
