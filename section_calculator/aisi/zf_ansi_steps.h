// The calculation steps of the AISI S100-07 / CSA S136-2007 members. Every
// step reads and writes the member's zf_ansi_state; the shape chooses the
// rules. Capacities stay nominal until the result is written.
#pragma once

#include <string_view>

#include "kernels/zf_member_state.h"
#include "kernels/zf_section_work.h"
#include "kernels/zf_settle.h"

enum class zf_ansi_shape { bx, lb, lc, ld, le, lf, lh, lo, ob, oc, od, oe, of, oh, th, uc, zb, zd };

// The ten capacity factors, one per result word 1 to 10, and the factor of
// the distortional moment, which joins the member moment words.
struct zf_ansi_factors {
    double Vv = 0, Nt = 0, Ns = 0, Nc = 0, Msx_pos = 0, Mbx_pos = 0, Msx_neg = 0, Mbx_neg = 0, Rb1 = 0, Rb2 = 0;
    double Md = 0;
};

// The member values of this family: the shared ones, and the flat widths
// named after the dimension words they are built on (w_d from the depth,
// w_b from the width), whatever part the element plays in bending.
// The key of a section's kept values (zf_section_value).
inline int zf_ansi_section_kind(zf_ansi_shape shape)
{
    return zf_section_kind(zf_section_family::ansi, static_cast<int>(shape));
}

struct zf_ansi_state : zf_member_state {
    double w_d = 0, w_b = 0;
    // Elastic distortional buckling stresses of the column and of the beam,
    // and the nominal distortional strengths (shapes with lipped flanges).
    double Fd_column = 0, Fd_beam = 0, Pnd = 0, Mnd = 0;
    // The negative moment's (top hats and hemmed U's, whose walls distort;
    // 0 where no distortional strength holds).
    double Mnd_neg = 0;
    // How far Mnd counts (the strip model's near_share: below 1 for a
    // shoulder of the top plate's or web's curve).
    double Mnd_share = 1;
    zf_ansi_factors phi;
};

// Geometry, material and member data; then the section properties.
void zf_ansi_read_dimensions(zf_ansi_state &s, zf_ansi_shape shape);
void zf_ansi_read_section_properties(zf_ansi_state &s, zf_ansi_shape shape);

// Raised yield stresses, tension, shear and web crippling capacities and the
// elastic buckling stresses.
void zf_ansi_material(zf_ansi_state &s, zf_ansi_shape shape);
// The shapes whose web crippling takes the cases of unstiffened flanges.
bool zf_ansi_unstiffened_crippling(zf_ansi_shape shape);

// Section and member capacities in compression; Ae left at the critical
// stress. zf_ansi_effective_area is the effective area at the uniform
// stress f.
void zf_ansi_compression(zf_ansi_state &s, zf_ansi_shape shape);
double zf_ansi_effective_area(const zf_ansi_state &s, zf_ansi_shape shape, double f);

// Section and member moment capacities for a positive moment, and for a
// negative moment in the shapes not symmetric about the bending axis.
void zf_ansi_bending(zf_ansi_state &s, zf_ansi_shape shape);
void zf_ansi_bending_negative(zf_ansi_state &s, zf_ansi_shape shape);
bool zf_ansi_has_negative_moment(zf_ansi_shape shape);

// Distortional buckling of the lipped flanges: the column strength joins
// Nc as the lesser; the beam strength Mnd, which takes its own factor, joins
// the member moment words when the result is written
// (zf_ansi_member_moment: the lesser of mb phi_mb and Mnd phi.Md, the top
// hat's, hemmed U's and the lipped channel on its side's negative moment
// Mnd_neg; the last two from the strip model).
bool zf_ansi_distortional_column(zf_ansi_shape shape);  // LC LD LE ZB ZD
bool zf_ansi_distortional_beam(zf_ansi_shape shape);    // LC LD ZB ZD
void zf_ansi_distortional(zf_ansi_state &s, zf_ansi_shape shape);
double zf_ansi_member_moment(const zf_ansi_state &s, zf_ansi_shape shape, double mb, double phi_mb, bool negative);

// Effective section modulus at the compressive design stress f; each sets
// s.yn to the neutral axis it ends with.
double zf_ansi_modulus_lipped(zf_ansi_state &s, zf_ansi_shape shape, double f);  // LC LD LB LO LF LH ZB ZD
double zf_ansi_modulus_plain(zf_ansi_state &s, zf_ansi_shape shape, double f);   // BX OB OC OD OF OH
double zf_ansi_modulus_mono(zf_ansi_state &s, zf_ansi_shape shape, double f);    // LE TH OE UC, positive
double zf_ansi_modulus_mono_negative(zf_ansi_state &s, zf_ansi_shape shape, double f);

// The capacity factors of the design code name; a name that is none of the
// family's four sets every factor to 0, so no capacity is claimed.
void zf_ansi_set_code_factors(zf_ansi_state &s, zf_ansi_shape shape, std::string_view code);

// Neutral-axis iterations end after this many passes at the latest.
inline constexpr int zf_ansi_max_passes = 100;

// Effective width portions of a web under a stress gradient (compression
// f1 at one end, tension psi f1 at the other, psi as a magnitude): b1 next
// to the compressed end, b2 on the far side of the ineffective zone, both
// before the caller's cap. `half_at_limit` takes be/2 for psi equal to 0.236
// (else be - b1 there); `ratio` is the depth-to-flange ratio ho/bo whose
// values above 4 take b2 = be/(1 + psi) - b1 (pass 0 where it does not apply).
struct zf_ansi_web {
    double b1, b2;
};
zf_ansi_web zf_ansi_web_widths(double f1, double psi, double w, double t, double e, bool half_at_limit, double ratio);

// The web rule's ho/bo: the web's and the compression flange's out-to-out
// widths, each flat with its bends and one sheet's thickness (the nested Z's
// two sheets are one section's thickness, counted once as its flats count
// it), the flange bent at both ends or, `flange_bent_once`, at one.
double zf_ansi_depth_to_flange(const zf_ansi_state &s, zf_ansi_shape sh, double web_flat, double flange_flat,
                               bool flange_bent_once = false);
