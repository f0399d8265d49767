// The calculation steps of the AS/NZS 4600:1996 members, which the BS 5950
// members run too: the two families check the same seventeen section
// shapes from the same inputs by the same effective-section method and
// differ in a few rules, chosen here by the family argument. Every step
// reads and writes the member's zf_member_state.
#pragma once

#include "kernels/zf_member_state.h"
#include "kernels/zf_section_work.h"

enum class zf_shape96 { bx, lb, lc, ld, le, lf, lh, ob, oc, od, oe, of, oh, th, uc, zb, zd };
enum class zf_family96 { aust1996, brit };

// The key of a section's kept values (zf_section_value) in each family.
constexpr int zf96_section_kind(zf_shape96 shape, zf_family96 family)
{
    return zf_section_kind(family == zf_family96::brit ? zf_section_family::brit : zf_section_family::aust1996,
                           static_cast<int>(shape));
}

// Geometry, material and member data from the dimension and member texts.
// The BS 5950 members limit the yield stress to 0.84 fu (the design strength).
void zf96_read_dimensions(zf_member_state &s, zf_shape96 shape, zf_family96 family);
// The section properties the shape's later steps use.
void zf96_read_section_properties(zf_member_state &s, zf_shape96 shape, zf_family96 family);

// Raised yield stresses, tension, shear and bearing capacities and the
// elastic buckling stresses, AS/NZS 4600:1996 rules (bearing factors
// included except in BX and OE, whose bearing comes from
// zf96_aust_web_bearing).
void zf96_aust_material(zf_member_state &s, zf_shape96 shape);
void zf96_aust_web_bearing(zf_member_state &s, zf_shape96 shape);

// The same with the BS 5950 rules, nothing factored.
void zf96_brit_material(zf_member_state &s, zf_shape96 shape);

// The yield stress the compression and bending steps start from: word 5 of
// the dimensions, for BS 5950 limited to 0.84 fu like the other steps'.
double zf96_yield_stress(const zf_member_state &s, zf_family96 family);

// Section and member capacities in compression and the effective area.
void zf96_compression(zf_member_state &s, zf_shape96 shape, zf_family96 family);
// Effective area at the uniform compressive stress f.
double zf96_effective_area(const zf_member_state &s, zf_shape96 shape, zf_family96 family, double f);

// Section and member moment capacities for a positive moment, and for a
// negative moment in the shapes not symmetric about the bending axis.
void zf96_bending(zf_member_state &s, zf_shape96 shape, zf_family96 family);
void zf96_bending_negative(zf_member_state &s, zf_shape96 shape, zf_family96 family);
bool zf96_has_negative_moment(zf_shape96 shape);

// AS/NZS 4600:1996 distortional buckling of the lipped C and Z shapes (LC,
// LD, ZB, ZD as columns and beams, LE as a column): lowers the member
// capacities, and the effective area or modulus written with them, where
// distortion gives less. Runs after compression and bending.
void zf96_aust_distortional(zf_member_state &s, zf_shape96 shape);

// Effective section modulus at the compressive design stress f, positive
// and negative moment; each sets s.yn to the neutral axis it ends with.
double zf96_modulus(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f);
// The same with the negative moment's compression side.
double zf96_modulus_negative(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f);
double zf96_modulus_l_series(zf_member_state &s, zf_shape96 shape, double f);
double zf96_modulus_l_series_negative(zf_member_state &s, zf_shape96 shape, double f);
double zf96_modulus_open(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f);
double zf96_modulus_open_negative(zf_member_state &s, zf_shape96 shape, zf_family96 family, double f);

// Neutral-axis iterations end after this many passes at the latest.
inline constexpr int zf96_max_passes = 100;
