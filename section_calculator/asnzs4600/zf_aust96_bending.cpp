// Moment capacities of the AS/NZS 4600:1996 and BS 5950 members: the
// effective section modulus at the yield stress, the elastic lateral
// buckling moment, the critical stress and the modulus at that stress.
#include "kernels/zf_member_buckling.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_aust96_steps.h"
#include "zf_formulas.h"

namespace {

bool is_l_series(zf_shape96 shape)
{
    switch (shape) {
        case zf_shape96::lb:
        case zf_shape96::lc:
        case zf_shape96::ld:
        case zf_shape96::le:
        case zf_shape96::lf:
        case zf_shape96::lh:
        case zf_shape96::th: return true;
        default: return false;
    }
}

// Shapes whose flange yield stress, raised by cold work, replaces the plain
// one when the section is fully effective at the yield stress.
bool takes_raised_yield(zf_shape96 shape)
{
    switch (shape) {
        case zf_shape96::lb:
        case zf_shape96::le:
        case zf_shape96::th:
        case zf_shape96::oe:
        case zf_shape96::uc: return false;
        default: return true;
    }
}

// Elastic lateral buckling moment for a positive (sign +1) or negative
// (sign -1) moment.
double lateral_moment(const zf_member_state &s, zf_shape96 shape, zf_family96 family, double sign)
{
    const bool brit = family == zf_family96::brit;
    switch (shape) {
        case zf_shape96::lc:
            if (brit)
                break;
            return zf_lateral_moment_symmetric(s.cb, s.A, s.ro1, s.foy, s.foz);
        case zf_shape96::bx:
            if (brit)
                break;
            return zf_lateral_moment_closed(s.cb, s.G, s.E, s.J, s.Iy, s.le_x);
        case zf_shape96::lb:
            // The closed-section moment keeps the box's shape; the strip
            // model's lets a deep narrow box rack as it buckles.
            return zf_strip::lower(zf_lateral_moment_closed(s.cb, s.G, s.E, s.J, s.Iy, s.le_x),
                                   zf_strip::box_moment(s));
        case zf_shape96::le: {
            // The flanges turn about the web's corners as it buckles, the
            // lips swinging out. BS 5950 has no distortional curve: its
            // lateral one takes the distortional mode where the member is
            // long enough to buckle in it.
            const zf_strip::member_loads l = brit ? zf_strip::least_moments(s, 'E') : zf_strip::loads(s, 'E');
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, sign),
                                   sign > 0.0 ? l.near : l.far);
        }
        case zf_shape96::th: {
            // The webs turn about the top plate's corners as it buckles (BS
            // 5950 in their distortional mode too where it holds, as LE).
            const zf_strip::member_loads l = brit ? zf_strip::least_moments(s, 'T') : zf_strip::loads(s, 'T');
            return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_y, sign),
                                   sign > 0.0 ? l.near : l.far);
        }
        case zf_shape96::oe:
            if (sign > 0.0)
                return zf_lateral_moment_monosymmetric(s.cb, s.A, s.fox, s.foz, s.ro1, s.beta_x, 1.0);
            return zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, -1.0);
        case zf_shape96::uc:
            // βx with y from the web towards the folds: the web-compressed
            // (positive) sense gains βx/2, the folds-compressed one loses it.
            // Lateral buckling bends the member about its axis of symmetry;
            // the side walls turn about the web's corners as it buckles.
            {
                const zf_strip::member_loads l = zf_strip::loads(s, 'U');
                return zf_strip::lower(zf_lateral_moment_monosymmetric(s.cb, s.A, s.foy, s.foz, s.ro1, s.beta_x, sign),
                                       sign > 0.0 ? l.near : l.far);
            }
        case zf_shape96::zb:
        case zf_shape96::zd: return zf_lateral_moment_z(s.cb, s.E, s.w_web, s.Iy, s.le_x, s.le_y);
        case zf_shape96::ld:
        case zf_shape96::lf:
        case zf_shape96::lh:
        case zf_shape96::ob:
        case zf_shape96::oc:
        case zf_shape96::od:
        case zf_shape96::of:
        case zf_shape96::oh: break;
    }
    return zf_lateral_moment_min_radius(s.cb, s.A, s.ro1, s.le_y, s.rx, s.ry, s.foz);
}

}  // namespace

double zf96_modulus_negative(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f)
{
    if (is_l_series(shape))
        return zf96_modulus_l_series_negative(s, shape, f);
    return zf96_modulus_open_negative(s, shape, family, f);
}

double zf96_modulus(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f)
{
    if (is_l_series(shape))
        return zf96_modulus_l_series(s, shape, f);
    return zf96_modulus_open(s, shape, family, f);
}

bool zf96_has_negative_moment(zf_shape96 shape)
{
    return shape == zf_shape96::le || shape == zf_shape96::oe || shape == zf_shape96::th || shape == zf_shape96::uc;
}

void zf96_bending(zf_member_state &s, zf_shape96 shape, zf_family96 family)
{
    s.fy = zf96_yield_stress(s, family);
    s.Zex_pos = zf_section_value(s, zf96_section_kind(shape, family), zf_shared_value::modulus, s.fy,
                                 [&] { return zf96_modulus(s, shape, family, s.fy); });
    // The shapes that take the raised stress when fully effective are those
    // whose record modulus is the gross one of the compressed face.
    const bool raised = takes_raised_yield(shape);
    // The upright boxed lipped pair (and the lipped channel closed by a
    // plain one, which BS 5950 checks as it) is symmetric about its bending
    // axis too, without the raise.
    const bool within_gross = raised || shape == zf_shape96::lb;
    const auto held = [&](double z) { return within_gross ? zf_within_gross(z, s.Zx) : z; };
    if (raised && s.Zex_pos == s.Zx)
        s.fy = s.fya_flange;
    s.Zex_pos = held(s.Zex_pos);
    s.Msx_pos = s.Zex_pos * s.fy;
    const double fc = calc_lateral_buckling_stress(s.Zx, s.fy, lateral_moment(s, shape, family, 1.0));
    s.Zex_pos = held(zf96_modulus(s, shape, family, fc));
    s.Mbx_pos = s.Zex_pos * fc;
}

void zf96_bending_negative(zf_member_state &s, zf_shape96 shape, zf_family96 family)
{
    s.fy = zf96_yield_stress(s, family);
    const double zex_fy = zf_section_value(s, zf96_section_kind(shape, family), zf_shared_value::modulus_negative, s.fy,
                                           [&] { return zf96_modulus_negative(s, shape, family, s.fy); });
    const double fc = calc_lateral_buckling_stress(s.Zx, s.fy, lateral_moment(s, shape, family, -1.0));
    s.Zex_neg = zf96_modulus_negative(s, shape, family, fc);
    if (shape == zf_shape96::uc) {
        // The U section takes the mean of the gross and the effective modulus.
        s.Msx_neg = (s.Zx + zex_fy) / 2.0 * s.fy;
        s.Mbx_neg = (s.Zx + s.Zex_neg) / 2.0 * fc;
    } else {
        s.Msx_neg = zex_fy * s.fy;
        s.Mbx_neg = s.Zex_neg * fc;
    }
}
