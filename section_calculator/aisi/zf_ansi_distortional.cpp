// Distortional buckling of C and Z sections whose flanges carry simple lips
// at right angles: the flange and its lip rotate about the flange-web
// junction. Columns and beams each get their own elastic distortional
// stress: the lesser of the flange-and-web rotational stiffness model and
// the section's strips. The member data carry no distortional
// restraint and no sheathing, so the half-wavelength is the critical one (no length or moment gradient benefit) and the
// restraint stiffness is zero: conservative for a braced or sheathed member.
#include <algorithm>
#include <cmath>

#include "kernels/zf_strip_buckling.h"
#include "zf_ansi_steps.h"
#include "zf_formulas.h"

namespace {

constexpr double poisson_ratio = 0.3;

// Out-to-out web depth ho, flange width bo and lip depth D, and the
// thickness of one sheet.
struct lipped_flange {
    double ho, bo, lip, t;
};

lipped_flange flange_of(const zf_ansi_state &s)
{
    // Word 4 is one sheet's thickness also in the nested pair, whose sheets
    // distort together: each carries its share at the single sheet's stress.
    return {zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 4)};
}

// Flange and lip along their centre lines (b = bo - t, d = D - t/2), about
// the flange's own centroid: x along the flange, from the web junction.
struct flange_section {
    double a, j, ix, iy, ixy, x0, hx, y0;
};

flange_section flange_section_of(const lipped_flange &f)
{
    const double b = f.bo - f.t, d = f.lip - f.t / 2.0, t = f.t, bd = b + d;
    flange_section p{};
    p.a = bd * t;
    p.j = (b + d) * t * t * t / 3.0;
    p.ix = t * (t * t * b * b + 4.0 * b * d * d * d + t * t * b * d + d * d * d * d) / (12.0 * bd);
    p.iy = t * (b * b * b * b + 4.0 * d * b * b * b) / (12.0 * bd);
    p.ixy = t * b * b * d * d / (4.0 * bd);
    p.x0 = b * b / (2.0 * bd);
    p.hx = -(b * b + 2.0 * d * b) / (2.0 * bd);
    p.y0 = -d * d / (2.0 * bd);
    return p;
}

// Elastic distortional stress from the rotational stiffnesses at the
// flange-web junction: (elastic flange + elastic web) / (geometric flange +
// geometric web), at the critical half-wavelength. A beam's web is bent
// symmetrically (stress gradient 2).
double stiffness_stress(const lipped_flange &f, double e, double g, bool beam, double *half_wavelength)
{
    const flange_section p = flange_section_of(f);
    const double t = f.t, ho = f.ho, pi2 = zf_pi * zf_pi, pi4 = pi2 * pi2, plate = 1.0 - poisson_ratio * poisson_ratio;
    const double arm = p.x0 - p.hx;
    const double warping = p.ix * arm * arm - p.ixy * p.ixy / p.iy * arm * arm;
    const double l =
        beam ? std::pow(4.0 * pi4 * ho * plate / (t * t * t) * warping + pi4 * ho * ho * ho * ho / 720.0, 0.25)
             : std::pow(6.0 * pi4 * ho * plate / (t * t * t) * warping, 0.25);
    *half_wavelength = l;
    const double m2 = pi2 / (l * l), m4 = m2 * m2;
    const double flange_elastic = m4 * e * warping + m2 * g * p.j;
    const double ratio = p.ixy / p.iy;
    const double flange_geometric =
        m2 * (p.a * (arm * arm * ratio * ratio - 2.0 * p.y0 * arm * ratio + p.hx * p.hx + p.y0 * p.y0) + p.ix + p.iy);
    double web_elastic, web_geometric;
    if (beam) {
        web_elastic = e * t * t * t / (12.0 * plate) * (3.0 / ho + m2 * 19.0 * ho / 60.0 + m4 * ho * ho * ho / 240.0);
        const double xi = 2.0, r = l / ho;
        web_geometric =
            ho * t * pi2 / 13440.0 *
            ((45360.0 * (1.0 - xi) + 62160.0) * r * r + 448.0 * pi2 + (53.0 + 3.0 * (1.0 - xi)) * pi4 / (r * r)) /
            (pi4 + 28.0 * pi2 * r * r + 420.0 * r * r * r * r);
    } else {
        web_elastic = e * t * t * t / (6.0 * ho * plate);
        web_geometric = m2 * t * ho * ho * ho / 60.0;
    }
    return (flange_elastic + web_elastic) / (flange_geometric + web_geometric);
}

// The elastic distortional stress of the lipped C ('C') or Z ('Z'): the
// lesser of the rotational stiffness model and the section's own strips
// (`zf_strip::stresses_within`: its distortional mode at the stiffness
// model's half-wavelength, told apart from its local and global ones),
// whatever the section's proportions. The clauses allow this rational
// analysis in lieu of their simplified equations everywhere, and those
// hold only within the range they were fitted to: just inside its limits
// they lie at a half to four fifths of the direct strength method on the
// strips (the capacity stepped by up to 77 % as a dimension crossed a
// limit), and in its corner of deep webs on narrow flanges (ho/t near 200,
// bo/t near 25) columns' lie above the stiffness model, so that even the
// greater of the two would step there (by up to 17 %). So they are not
// taken anywhere.
double ansi_distortional_stress(const zf_ansi_state &s, char outline, bool beam)
{
    const lipped_flange f = flange_of(s);
    zf_strip::lipped_stresses lengths, limits;
    // The strips take E 200000 MPa.
    const double to_strips = 200000.0 / s.E;
    for (const bool as_beam : {false, true}) {
        double length = 0;
        const double rational = stiffness_stress(f, s.E, s.G, as_beam, &length);
        const double limit = rational * to_strips;
        (as_beam ? lengths.beam : lengths.column) = length;
        (as_beam ? limits.beam : limits.column) = std::isfinite(limit) && limit > 0 ? limit : 0;
    }
    const zf_strip::lipped_stresses d = zf_strip::stresses_within(
        outline, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 3), f.t, lengths, limits);
    return (beam ? d.beam : d.column) / to_strips;
}

// Nominal strengths from the yield and the elastic distortional values.
double beam_strength(double my, double mcrd)
{
    const double r = std::sqrt(mcrd / my);
    return 1.0 / r <= 0.673 ? my : (1.0 - 0.22 * r) * r * my;
}

double column_strength(double py, double pcrd)
{
    const double r = std::pow(pcrd / py, 0.6);
    return std::sqrt(py / pcrd) <= 0.561 ? py : (1.0 - 0.25 * r) * r * py;
}

// The smaller strength; one that is not a number wins, so the word is
// written as a failure rather than hiding it.
double least(double a, double b)
{
    return std::isnan(b) || b < a ? b : a;
}

}  // namespace

bool zf_ansi_distortional_column(zf_ansi_shape sh)
{
    return sh == zf_ansi_shape::lc || sh == zf_ansi_shape::ld || sh == zf_ansi_shape::le || sh == zf_ansi_shape::zb ||
           sh == zf_ansi_shape::zd;
}

bool zf_ansi_distortional_beam(zf_ansi_shape sh)
{
    return sh == zf_ansi_shape::lc || sh == zf_ansi_shape::ld || sh == zf_ansi_shape::zb || sh == zf_ansi_shape::zd;
}

void zf_ansi_distortional(zf_ansi_state &s, zf_ansi_shape sh)
{
    const double fy = zf_dimension(s, 5);
    if (sh == zf_ansi_shape::th || sh == zf_ansi_shape::uc) {
        // The top hat's webs turning about the top plate's corners, the U's
        // side walls about the web's (the far side's moment of a member
        // shorter than the mode's half-wavelength at its own length).
        const zf_strip::member_loads d = zf_strip::distortional_loads(s, sh == zf_ansi_shape::th ? 'T' : 'U');
        if (d.column > 0) {
            s.Fd_column = d.column;
            s.Pnd = column_strength(s.A * fy, s.A * d.column);
            s.Nc = least(s.Nc, s.Pnd);
        }
        s.Mnd = d.near > 0 ? beam_strength(s.Zx * fy, d.near) : 0;
        s.Mnd_share = d.near_share;
        s.Mnd_neg = d.far > 0 ? beam_strength(s.Zx * fy, d.far) : 0;
        return;
    }
    const char outline = sh == zf_ansi_shape::zb || sh == zf_ansi_shape::zd ? 'Z' : 'C';
    if (zf_ansi_distortional_column(sh)) {
        s.Fd_column = zf_section_value(s, zf_ansi_section_kind(sh), zf_shared_value::distortional_column, fy,
                                       [&] { return ansi_distortional_stress(s, outline, false); });
        s.Pnd = column_strength(s.A * fy, s.A * s.Fd_column);
        s.Nc = least(s.Nc, s.Pnd);
    }
    if (sh == zf_ansi_shape::le) {
        // The channel on its side: its flanges turn about the web's
        // corners, the lips swinging out: at the least moment where the
        // member is long enough, at its own length's where it is shorter.
        const zf_strip::member_loads d = zf_strip::distortional_loads(s, 'E');
        s.Mnd = d.near > 0 ? beam_strength(s.Zx * fy, d.near) : 0;
        s.Mnd_share = d.near_share;
        s.Mnd_neg = d.far > 0 ? beam_strength(s.Zx * fy, d.far) : 0;
        return;
    }
    if (zf_ansi_distortional_beam(sh)) {
        s.Fd_beam = zf_section_value(s, zf_ansi_section_kind(sh), zf_shared_value::distortional_beam, fy,
                                     [&] { return ansi_distortional_stress(s, outline, true); });
        s.Mnd = beam_strength(s.Zx * fy, s.Zx * s.Fd_beam);
    }
}

double zf_ansi_member_moment(const zf_ansi_state &s, zf_ansi_shape sh, double mb, double phi_mb, bool negative)
{
    if (sh == zf_ansi_shape::th || sh == zf_ansi_shape::uc || sh == zf_ansi_shape::le) {
        const double mnd = negative ? s.Mnd_neg : s.Mnd, member = mb * phi_mb;
        if (!(mnd > 0))
            return member;
        const double distorted = least(member, mnd * s.phi.Md);
        // A shoulder that counts only in part brings the distortional
        // strength in by that part: its factor (CSA S136's 0.85 under the
        // member moment's 0.90) would otherwise step the moment as the
        // shoulder fades out, its load rising without end.
        const double share = negative ? 1.0 : s.Mnd_share;
        return share < 1 ? member + share * (distorted - member) : distorted;
    }
    return zf_ansi_distortional_beam(sh) ? least(mb * phi_mb, s.Mnd * s.phi.Md) : mb * phi_mb;
}
