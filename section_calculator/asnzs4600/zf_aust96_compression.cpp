// Compression capacities of the AS/NZS 4600:1996 and BS 5950 members:
// effective areas after Winter with edge-stiffened flanges, the governing
// elastic buckling stress and the column curve.
#include "kernels/zf_effective_widths.h"
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_section_work.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_aust96_steps.h"
#include "zf_formulas.h"

namespace {

// Element widths of one shape at the uniform stress f.
class area_widths {
public:
    area_widths(const zf_member_state &s, double f) : s_(s), f_(f) {}

    // Stiffened (k = 4) and unstiffened (k = 0.43) elements.
    double stiffened(double w) const { return calc_effective_width(4.0, f_, w, s_.t); }
    double unstiffened(double w) const { return calc_effective_width(0.43, f_, w, s_.t); }
    // The same with the member's modulus, where the member computes them itself.
    double stiffened_own(double w) const { return zf_winter_width(4.0, f_, w, s_.t, s_.E); }
    double unstiffened_own(double w) const { return zf_winter_width(0.43, f_, w, s_.t, s_.E); }

    // An edge-stiffened flange of flat width w with the shape's lip: its
    // width, and in `ds` the lip's effective width after the stiffener
    // reduction (each flange starts from its own copy of the lip's width).
    double edge(double w, double lip_width, double &ds) const
    {
        ds = lip_width;
        return zf_edge_stiffened_width(f_, w, s_.t, s_.E, s_.w_lip, s_.L, ds);
    }

private:
    const zf_member_state &s_;
    double f_;
};

}  // namespace

double zf96_effective_area(const zf_member_state &s, zf_shape96 shape, zf_family96 family, double f)
{
    const area_widths e(s, f);
    const double t = s.t, rm = s.rm, pi_rm = zf_pi * rm;
    // Lips as unstiffened elements; BX, LB and OE take the member's modulus.
    const bool own = shape == zf_shape96::lb || (family == zf_family96::aust1996 && shape == zf_shape96::bx) ||
                     (family == zf_family96::aust1996 && shape == zf_shape96::oe);
    const double lip = own ? e.unstiffened_own(s.w_lip) : e.unstiffened(s.w_lip);
    double ds = 0.0, ds2 = 0.0;
    switch (shape) {
        case zf_shape96::bx:
            if (own)
                return t * (2.0 * (e.stiffened_own(s.w_web) + e.stiffened_own(s.w_flange)) + 2.0 * pi_rm);
            return t * (2.0 * e.stiffened(s.w_web) + 2.0 * e.stiffened(s.w_flange) + 2.0 * pi_rm);
        case zf_shape96::lb: {
            const double b1 = e.edge(s.w_flange, lip, ds), b2 = e.edge(s.w_flange - 2.0 * t, lip, ds2);
            return 2.0 * t * (e.stiffened_own(s.w_web) + ds + ds2 + b1 + b2 + 2.0 * pi_rm);
        }
        case zf_shape96::lf: {
            const double b1 = e.edge(s.w_web, lip, ds), b2 = e.edge(s.w_web - 2.0 * t, lip, ds2);
            return 2.0 * t * (e.stiffened(s.w_flange) + ds + ds2 + b1 + b2 + 2.0 * pi_rm);
        }
        case zf_shape96::lc:
        case zf_shape96::zb:
        case zf_shape96::zd: {
            const double b = e.edge(s.w_flange, lip, ds);
            return t * (2.0 * (b + ds) + e.stiffened(s.w_web) + 2.0 * pi_rm);
        }
        case zf_shape96::ld: {
            const double b = e.edge(s.w_flange, lip, ds);
            return 2.0 * t * (e.stiffened(s.w_web) + 2.0 * (b + ds + pi_rm));
        }
        case zf_shape96::le:
        case zf_shape96::th: {
            const double b = e.edge(s.w_web, lip, ds);
            return t * (2.0 * (b + ds) + e.stiffened(s.w_flange) + 2.0 * pi_rm);
        }
        case zf_shape96::lh: {
            const double b = e.edge(s.w_web, lip, ds);
            return 2.0 * t * (e.stiffened(s.w_flange) + 2.0 * (b + ds + pi_rm));
        }
        case zf_shape96::ob: return t * (2.0 * e.stiffened(s.w_web) + 4.0 * e.unstiffened(s.w_flange) + 2.0 * pi_rm);
        case zf_shape96::oc: return t * (e.stiffened(s.w_web) + 2.0 * e.unstiffened(s.w_flange) + pi_rm);
        case zf_shape96::od: return 2.0 * t * (e.stiffened(s.w_web) + 2.0 * e.unstiffened(s.w_flange) + pi_rm);
        case zf_shape96::oe:
            if (own)
                return t * (e.stiffened_own(s.w_flange) + 2.0 * e.unstiffened_own(s.w_web) + pi_rm);
            return t * (e.stiffened(s.w_flange) + 2.0 * e.unstiffened(s.w_web) + pi_rm);
        case zf_shape96::of:
        case zf_shape96::oh: return 2.0 * t * (e.stiffened(s.w_flange) + 2.0 * e.unstiffened(s.w_web) + pi_rm);
        case zf_shape96::uc:
            return t * (pi_rm + 2.0 * zf_pi * t + e.unstiffened(s.w_flange) +
                        2.0 * (e.stiffened(s.w_web) + e.unstiffened(s.w_lip)));
    }
    return 0.0;
}

namespace {

// The elastic buckling stress that governs the member as a column.
double governing_buckling_stress(const zf_member_state &s, zf_shape96 shape, zf_family96 family)
{
    switch (shape) {
        case zf_shape96::bx:
            if (family == zf_family96::brit)
                return zf_smallest_buckling_stress(s.fox, s.foy, s.foz);
            return s.fox < s.foy ? s.fox : s.foy;
        case zf_shape96::lb: {
            // Flexural buckling about the more slender axis.
            const double sx = s.le_x / s.rx, sy = s.le_y / s.ry;
            const double slender = sx > sy ? sx : sy;
            return zf_pi * zf_pi * s.E / (slender * slender);
        }
        case zf_shape96::lc:
        case zf_shape96::oc: {
            const double foxz = zf_flexural_torsional_stress(s.fox, s.foz, s.x0, s.ro1);
            return foxz > s.foy ? s.foy : foxz;
        }
        case zf_shape96::le:
        case zf_shape96::oe:
        case zf_shape96::th:
        case zf_shape96::uc: {
            const double foyz = zf_flexural_torsional_stress(s.foy, s.foz, s.y0, s.ro1);
            const double fo = foyz > s.fox ? s.fox : foyz;
            // The top hat's webs and the U's side walls turn as it buckles.
            if (shape == zf_shape96::th || shape == zf_shape96::uc)
                return zf_strip::lower(fo, zf_strip::loads(s, shape == zf_shape96::th ? 'T' : 'U').column);
            return fo;
        }
        // A Z bends as a column about its minor principal axis, inclined to
        // x and y, below both rx and ry; flexure on le_x about the axis of
        // the smaller radius stays as a floor for members braced
        // differently about x and y.
        case zf_shape96::zb:
        case zf_shape96::zd: {
            const bool nested = shape == zf_shape96::zb;
            const double e = nested ? s.E : zf_e_modulus;
            const double fo = zf_flexural_stress(s.le_x, nested ? s.rx : (s.rx < s.ry ? s.rx : s.ry), e);
            const double principal = zf_z_column_stress(zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), s.t,
                                                        s.le_x, s.le_y, s.rx, s.ry, e, s.foz, s.ro1);
            const double least = principal < fo ? principal : fo;
            return s.foz < least ? s.foz : least;
        }
        case zf_shape96::ld:
        case zf_shape96::lf:
        case zf_shape96::lh:
        case zf_shape96::ob:
        case zf_shape96::od:
        case zf_shape96::of:
        case zf_shape96::oh: break;
    }
    return zf_smallest_buckling_stress(s.fox, s.foy, s.foz);
}

}  // namespace

double zf96_yield_stress(const zf_member_state &s, zf_family96 family)
{
    const double fy = zf_dimension(s, 5);
    if (family == zf_family96::brit && !(0.84 * s.fu > fy))
        return 0.84 * s.fu;
    return fy;
}

void zf96_compression(zf_member_state &s, zf_shape96 shape, zf_family96 family)
{
    s.fy = zf96_yield_stress(s, family);
    s.Ae = zf_section_value(s, zf96_section_kind(shape, family), zf_shared_value::area, s.fy,
                            [&] { return zf96_effective_area(s, shape, family, s.fy); });
    // LB takes its section capacity at the plain yield stress.
    const bool section_first = shape == zf_shape96::lb;
    if (section_first)
        s.Ns = s.Ae * s.fy;
    if (s.A == s.Ae)
        s.fy = s.fya;
    const double fn = zf_column_stress(s.fy, governing_buckling_stress(s, shape, family));
    if (!section_first)
        s.Ns = s.Ae * s.fy;
    s.Ae = zf96_effective_area(s, shape, family, fn);
    s.Nc = s.Ae * fn;
}
