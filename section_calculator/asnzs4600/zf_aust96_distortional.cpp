// Distortional buckling of the AS/NZS 4600:1996 lipped C and Z members: the
// elastic distortional stresses of one flange with its lip, taken from the
// dimensions, and the 1996 strength curves, applied where they give less
// than local and overall buckling.
#include <cmath>

#include "kernels/zf_strip_buckling.h"
#include "zf_aust96_steps.h"
#include "zf_aust_distortional.h"
#include "zf_formulas.h"

namespace {

// The top hat's webs turning about the top plate's corners, the hemmed
// U's side walls about the web's and the flanges of the lipped channel on
// its side (the moments alone): the 1996 curves of the strip model's
// distortional stresses (the moments on the full modulus), the far side's
// moment of a member shorter than the mode's half-wavelength at its own
// length.
void distorting_walls(zf_member_state &s, zf_shape96 shape)
{
    constexpr zf_family96 family = zf_family96::aust1996;
    const char strip = shape == zf_shape96::th ? 'T' : shape == zf_shape96::le ? 'E' : 'U';
    const zf_strip::member_loads d = zf_strip::distortional_loads(s, strip);
    const double fy = zf96_yield_stress(s, family);
    if (d.column > 0 && shape != zf_shape96::le) {
        const double fn = zf_aust::distortional_column_stress_1996(fy, d.column);
        if (zf_aust::lowers(s.A * fn, s.Nc)) {
            s.Nc = s.A * fn;
            s.Ae = zf96_effective_area(s, shape, family, fn);
        }
    }
    if (d.near > 0) {
        const double fc = zf_aust::distortional_beam_stress_1996(fy, d.near / s.Zx);
        const double zc = zf96_modulus(s, shape, family, fc);
        if (zf_aust::lowers(zc * fc, s.Mbx_pos)) {
            s.Mbx_pos = zc * fc;
            s.Zex_pos = zc;
        }
    }
    if (d.far > 0) {
        const double fc = zf_aust::distortional_beam_stress_1996(fy, d.far / s.Zx);
        const double zc = zf96_modulus_negative(s, shape, family, fc);
        if (zf_aust::lowers(zc * fc, s.Mbx_neg)) {
            s.Mbx_neg = zc * fc;
            s.Zex_neg = zc;
        }
    }
}

}  // namespace

void zf96_aust_distortional(zf_member_state &s, zf_shape96 shape)
{
    constexpr zf_family96 family = zf_family96::aust1996;
    if (shape == zf_shape96::th || shape == zf_shape96::uc) {
        distorting_walls(s, shape);
        return;
    }
    const bool column = shape == zf_shape96::lc || shape == zf_shape96::ld || shape == zf_shape96::zb ||
                        shape == zf_shape96::zd || shape == zf_shape96::le;
    if (!column)
        return;
    // One sheet's outline: the pair of LD and the nested pair of ZB distort
    // as their single sheet does (s.t of ZB counts both sheets).
    // All of it from the section alone: members of every length share it.
    const int kind = zf96_section_kind(shape, family);
    const char outline = shape == zf_shape96::zb || shape == zf_shape96::zd ? 'Z' : 'C';
    const auto fod = [&](bool beam) {
        return zf_aust::distortional_stress(outline, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2),
                                            zf_dimension(s, 3), zf_dimension(s, 4), beam);
    };
    const double fy = zf96_yield_stress(s, family);
    const double fn = zf_section_value(s, kind, zf_shared_value::distortional_column, fy,
                                       [&] { return zf_aust::distortional_column_stress_1996(fy, fod(false)); });
    // The strength curve is of the whole section's load: the member capacity
    // is the full area at fn, the effective area at fn only reported.
    if (zf_aust::lowers(s.A * fn, s.Nc)) {
        s.Nc = s.A * fn;
        s.Ae = zf_section_value(s, kind, zf_shared_value::distortional_area, fn,
                                [&] { return zf96_effective_area(s, shape, family, fn); });
    }
    // The channel on its side (LE) bends with its web as the compression
    // face and its flanges as webs under a gradient: no lipped flange is
    // compressed as a beam's flange is, but with the lips compressed the
    // flanges turn about the web's corners.
    if (shape == zf_shape96::le) {
        distorting_walls(s, shape);
        return;
    }
    const double fc = zf_section_value(s, kind, zf_shared_value::distortional_beam, fy,
                                       [&] { return zf_aust::distortional_beam_stress_1996(fy, fod(true)); });
    // The lipped flanges' shapes are symmetric about their bending axis:
    // the gross modulus of either face holds the effective one.
    const double zc = zf_within_gross(zf_section_value(s, kind, zf_shared_value::distortional_modulus, fc,
                                                       [&] { return zf96_modulus(s, shape, family, fc); }),
                                      s.Zx);
    if (zf_aust::lowers(zc * fc, s.Mbx_pos)) {
        s.Mbx_pos = zc * fc;
        s.Zex_pos = zc;
    }
}
