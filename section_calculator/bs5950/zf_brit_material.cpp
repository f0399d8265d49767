// Raised yield stresses, tension, shear and bearing capacities and the
// elastic buckling stresses of the BS 5950 members, nothing factored.
#include "asnzs4600/zf_aust96_steps.h"
#include "zf_formulas.h"

namespace {

using crippling = double (*)(double h, double r, double t, double fy);

struct brit_material_row {
    double bends, flange_bends;
    double shear_webs;    // webs counted for shear
    double tension_webs;  // webs counted for tension, holes of the net section
    double hole;          // hole width in multiples of t
    crippling first_case;
    double bearing_webs;
    bool bears_on_flange;  // the webs in bending bear through w_flange (OH)
};

brit_material_row brit_material_row_of(zf_shape96 shape)
{
    const crippling c1 = &calc_web_crippling_brit_case1, c3 = &calc_web_crippling_brit_case3;
    switch (shape) {
        case zf_shape96::bx: return {4, 2, 2, 2, 24, c1, 2, false};
        case zf_shape96::lb: return {8, 4, 2, 2, 12, c1, 2, false};
        case zf_shape96::lc: return {4, 2, 1, 1, 12, c1, 1, false};
        case zf_shape96::ld: return {8, 4, 2, 2, 24, c1, 2, false};
        case zf_shape96::le: return {4, 2, 2, 2, 12, c1, 2, false};
        case zf_shape96::lf: return {8, 4, 4, 4, 12, c1, 4, false};
        case zf_shape96::lh: return {8, 4, 2, 2, 12, c1, 2, false};
        case zf_shape96::ob: return {4, 2, 2, 2, 12, c3, 2, false};
        case zf_shape96::oc: return {2, 1, 1, 1, 12, c3, 1, false};
        case zf_shape96::od: return {4, 2, 2, 2, 24, c3, 2, false};
        case zf_shape96::oe: return {2, 1, 2, 2, 12, c3, 2, false};
        case zf_shape96::of: return {4, 2, 4, 4, 12, c3, 4, false};
        case zf_shape96::oh: return {4, 2, 2, 4, 12, c1, 4, true};
        case zf_shape96::th:
            // Shear, tension and bearing act on the two webs, as in every
            // other shape (not on the top flange between them).
            return {4, 2, 2, 2, 12, c1, 2, false};
        case zf_shape96::uc: return {4, 2, 2, 2, 24, c3, 2, false};
        case zf_shape96::zb:  // one web of twice the thickness, as ZD
        case zf_shape96::zd: break;
    }
    return {4, 2, 1, 1, 12, c1, 1, false};
}

}  // namespace

void zf96_brit_material(zf_member_state &s, zf_shape96 shape)
{
    const brit_material_row row = brit_material_row_of(shape);
    const double t = s.t, d = s.w_web;
    calc_cold_work_yield(s.fy, s.fu, s.rm, t, s.A, row.bends, row.flange_bends, &s.fya, &s.fya_flange,
                         shape == zf_shape96::zb ? 2.0 : 1.0);

    const double shear_yield = 0.6 * s.fy * d * t;
    const double shear_buckling = 1.0e6 * t * t * t / d;
    s.Vv = row.shear_webs * (shear_buckling <= shear_yield ? shear_buckling : shear_yield);

    // Tension through the connected webs, each with one hole.
    const double a1 = row.tension_webs * t * d - row.hole * t;
    const double a2 = s.A - a1;
    const double effective = a1 * (3.0 * a1 + 4.0 * a2) / (3.0 * a1 + a2);
    const double net = s.A - row.tension_webs * row.hole * t;
    s.Nt = s.fy * (net <= effective ? net : effective);

    const double bearing_depth = row.bears_on_flange ? s.w_flange : d;
    s.Rb1 = row.bearing_webs * row.first_case(bearing_depth, s.rm, t, s.fy);
    s.Rb2 = row.bearing_webs * calc_web_crippling_brit_case2(bearing_depth, s.rm, t, s.fy);

    calc_buckling_stresses(s.Iw, s.J, s.le_x, s.le_y, s.ro1, s.A, s.rx, s.ry, &s.fox, &s.foy, &s.foz);
}
