// Section and member capacities in compression: effective areas after
// Winter with the edge-stiffener rules, the governing elastic buckling
// stress and the column curve.
#include <cmath>

#include "kernels/zf_effective_widths.h"
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

// The element widths of one section under the uniform stress f.
class area_at {
public:
    area_at(const zf_ansi_state &s, double f) : s_(s), f_(f), lip_(zf_winter_width(0.43, f, s.w_lip, s.t, s.E)) {}

    // Winter's width of a flat w with the buckling coefficient k.
    double eff(double k, double w) const { return calc_effective_width_ansi(k, f_, w, s_.t); }

    // A flange of flat w stiffened by the lip; its lip's width lands in ds.
    double edge(double w, double &ds) const
    {
        ds = lip_;
        return zf_edge_stiffened_width(f_, w, s_.t, s_.E, s_.w_lip, s_.L, ds);
    }

private:
    const zf_ansi_state &s_;
    double f_;
    double lip_;  // the lip as an unstiffened element
};

double effective_area_lipped(const zf_ansi_state &s, zf_ansi_shape sh, const area_at &a)
{
    const double t = s.t, arc = zf_pi * s.rm;
    double ds = 0, ds2 = 0;
    switch (sh) {
        case zf_ansi_shape::lc: {
            const double b = a.edge(s.w_b, ds);
            return t * (a.eff(4.0, s.w_d) + 2.0 * (b + ds + arc));
        }
        case zf_ansi_shape::ld:
        case zf_ansi_shape::lh: {
            const double b = a.edge(s.w_b, ds);
            return 2.0 * t * (a.eff(4.0, s.w_d) + 2.0 * (b + ds + arc));
        }
        case zf_ansi_shape::lb:
        case zf_ansi_shape::lo:
        case zf_ansi_shape::lf: {
            // The second channel's flange flat is two thicknesses narrower.
            const double b1 = a.edge(s.w_b, ds);
            const double b2 = a.edge(s.w_b - 2.0 * t, ds2);
            return 2.0 * t * (a.eff(4.0, s.w_d) + ds + ds2 + b1 + b2 + 2.0 * arc);
        }
        case zf_ansi_shape::le:
        case zf_ansi_shape::zb:
        case zf_ansi_shape::zd: {
            const double b = a.edge(s.w_b, ds);
            return t * (a.eff(4.0, s.w_d) + 2.0 * (b + ds) + 2.0 * arc);
        }
        case zf_ansi_shape::th: {
            // The webs are the edge-stiffened elements, the bottom flanges
            // their lips; the top flange is stiffened along both edges.
            const double b = a.edge(s.w_d, ds);
            return t * (a.eff(4.0, s.w_b) + 2.0 * (b + ds) + 2.0 * arc);
        }
        default: return 0.0;
    }
}

double effective_area_plain(const zf_ansi_state &s, zf_ansi_shape sh, const area_at &a)
{
    const double t = s.t, arc = zf_pi * s.rm;
    switch (sh) {
        case zf_ansi_shape::bx: return t * (2.0 * (a.eff(4.0, s.w_d) + a.eff(4.0, s.w_b)) + 2.0 * arc);
        case zf_ansi_shape::oc:
        case zf_ansi_shape::oe: return t * (a.eff(4.0, s.w_d) + 2.0 * a.eff(0.43, s.w_b) + arc);
        case zf_ansi_shape::ob:
        case zf_ansi_shape::od:
        case zf_ansi_shape::of:
        case zf_ansi_shape::oh: return 2.0 * t * (a.eff(4.0, s.w_d) + 2.0 * a.eff(0.43, s.w_b) + arc);
        case zf_ansi_shape::uc:
            // Crown bends, four fold quarters of radius t, crown, webs and hems.
            return t * (arc + 2.0 * zf_pi * t + a.eff(0.43, s.w_b) + 2.0 * (a.eff(4.0, s.w_d) + a.eff(0.43, s.w_lip)));
        default: return effective_area_lipped(s, sh, a);
    }
}

// The flexural-torsional stress of a section symmetric about x (shear
// centre offset x0), unless flexural buckling about y comes first; and the
// same for a section symmetric about y.
double torsional_about_x(const zf_ansi_state &s)
{
    const double fe = zf_flexural_torsional_stress(s.fox, s.foz, s.x0, s.ro1);
    return fe > s.foy ? s.foy : fe;
}

double torsional_about_y(const zf_ansi_state &s)
{
    const double fe = zf_flexural_torsional_stress(s.foy, s.foz, s.y0, s.ro1);
    return fe > s.fox ? s.fox : fe;
}

// The elastic buckling stress that governs the column.
double buckling_stress(const zf_ansi_state &s, zf_ansi_shape sh)
{
    switch (sh) {
        case zf_ansi_shape::bx: return s.foy <= s.fox ? s.foy : s.fox;
        case zf_ansi_shape::lb:
        case zf_ansi_shape::lo: {
            // A closed box: flexural buckling about its more slender axis.
            const double sx = s.le_x / s.rx, sy = s.le_y / s.ry;
            const double slender = sx < sy ? sy : sx;
            return zf_pi * zf_pi * s.E / (slender * slender);
        }
        case zf_ansi_shape::lc:
        case zf_ansi_shape::oc: return torsional_about_x(s);
        case zf_ansi_shape::le:
        case zf_ansi_shape::oe: return torsional_about_y(s);
        // The top hat's webs and the U's side walls turn as it buckles.
        case zf_ansi_shape::th: return zf_strip::lower(torsional_about_y(s), zf_strip::loads(s, 'T').column);
        case zf_ansi_shape::uc: return zf_strip::lower(torsional_about_y(s), zf_strip::loads(s, 'U').column);
        case zf_ansi_shape::zb:
        case zf_ansi_shape::zd: {
            // Point-symmetric: flexural about the minor principal axis,
            // inclined to x and y, or torsional; flexure on le_x about the
            // axis of the smaller radius stays as a floor for members braced
            // differently about x and y.
            const double r = s.rx < s.ry ? s.rx : s.ry;
            const double flexural = zf_flexural_stress(s.le_x, r, s.E);
            const double principal = zf_z_column_stress(zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), s.t,
                                                        s.le_x, s.le_y, s.rx, s.ry, s.E, s.foz, s.ro1);
            const double least = principal < flexural ? principal : flexural;
            return s.foz <= least ? s.foz : least;
        }
        default: return zf_smallest_buckling_stress(s.fox, s.foy, s.foz);
    }
}

}  // namespace

double zf_ansi_effective_area(const zf_ansi_state &s, zf_ansi_shape sh, double f)
{
    return effective_area_plain(s, sh, area_at(s, f));
}

void zf_ansi_compression(zf_ansi_state &s, zf_ansi_shape sh)
{
    s.fy = zf_dimension(s, 5);
    s.Ae = zf_section_value(s, zf_ansi_section_kind(sh), zf_shared_value::area, s.fy,
                            [&] { return zf_ansi_effective_area(s, sh, s.fy); });
    // The closed boxes take their section capacity at the unraised yield
    // stress; the others at the raised one when the section is fully
    // effective.
    const bool box = sh == zf_ansi_shape::lb || sh == zf_ansi_shape::lo;
    if (box)
        s.Ns = s.Ae * s.fy;
    if (s.A == s.Ae)
        s.fy = s.fya;
    const double fn = zf_column_stress(s.fy, buckling_stress(s, sh));
    if (!box)
        s.Ns = s.Ae * s.fy;
    s.Ae = zf_ansi_effective_area(s, sh, fn);
    s.Nc = s.Ae * fn;
}
