// The values of one member check, shared by the design-code families whose
// steps hand each other their results through the member object: every step
// reads and writes this one structure. Also the input readers these
// families share: words of the input texts, flat widths and the sets of
// section-property words the members take.
#pragma once

#include <initializer_list>
#include <string_view>

#include "zf_records.h"

struct zf_member_state {
    // The input texts of the run; the caller's texts outlive it.
    std::string_view dims_text, member_text, props_text;

    // Geometry: thickness, centre-line bend radius, flat widths of the
    // elements acting as webs and flanges in bending about x, lip flat and
    // lip depth, the gap of a pair (and gap plus thickness).
    double t = 0, rm = 0, w_web = 0, w_flange = 0, w_lip = 0, L = 0, gap = 0, gap_t = 0;
    // The closed box a member of two channels is (the strip model's shape):
    // 'B' the boxed lipped pair, 'O' the lipped channel closed by a plain one.
    char box = 'B';
    // Material and member data.
    double fy = 0, fu = 0, E = 0, G = 0;
    double le_x = 0, le_y = 0, cb = 0;

    // Section properties, named after their words of section_properties.
    double A = 0, xc = 0, yc = 0, Ix = 0, Iy = 0, rx = 0, ry = 0, x0 = 0, y0 = 0, ro1 = 0, J = 0, Iw = 0;
    double Zx = 0, Zy = 0, beta_x = 0, beta_y = 0;

    // Raised yield stresses and elastic buckling stresses.
    double fya = 0, fya_flange = 0, fox = 0, foy = 0, foz = 0;

    // Capacities (unfactored until written) and effective properties.
    double Vv = 0, Nt = 0, Ns = 0, Nc = 0, Msx_pos = 0, Mbx_pos = 0, Msx_neg = 0, Mbx_neg = 0;
    double Rb1 = 0, Rb2 = 0, Ae = 0, Zex_pos = 0, Zex_neg = 0;
    // Depth of the neutral axis of the last effective-section evaluation.
    double yn = 0;
};

// A fresh state for one member check of the three input texts.
zf_member_state zf_start_member(std::string_view dimensions, std::string_view member, std::string_view properties);

// Word `index` of a text read as a number; an absent word or one that does
// not start with a number reads as 0.
double zf_text_number(std::string_view text, int index);

inline double zf_dimension(const zf_member_state &s, int index)
{
    return zf_text_number(s.dims_text, index);
}

inline double zf_member_word(const zf_member_state &s, int index)
{
    return zf_text_number(s.member_text, index);
}

inline double zf_property(const zf_member_state &s, zf_property_word word)
{
    return zf_text_number(s.props_text, static_cast<int>(word));
}

// Flat width of an element of outside dimension x bent at both ends, and
// of one bent at one end only.
inline double zf_flat_both(double x, double rm, double t)
{
    return x - 2.0 * rm - t;
}

inline double zf_flat_one(double x, double rm, double t)
{
    return x - rm - t * 0.5;
}

// Reads the listed words of the property text into their members (word 1
// into A, 4 into yc, 14 into Zx, ...); the words not listed stay as they are.
void zf_read_property_words(zf_member_state &s, std::initializer_list<zf_property_word> words);

// The property word sets the members read.
// A, rx, ry, x0, r01, J, Iw, Zx: single channels (x0 on the axis of symmetry).
void zf_read_channel_properties(zf_member_state &s);
// A, rx, ry, r01, J, Iw, Zx: pairs and boxes of channels.
void zf_read_paired_properties(zf_member_state &s);
// A, xc, yc, Ix, Iy, rx, ry, x0, y0, r01, J, Iw, Zx, Zy: boxed pairs and boxes.
void zf_read_boxed_properties(zf_member_state &s);
// A, yc, rx, ry, y0, r01, J, Iw, Zx, beta_x: channels with exchanged axes.
void zf_read_exchanged_properties(zf_member_state &s);
// A, yc, rx, ry, r01, J, Iw, Zx: pairs toe to toe.
void zf_read_header_properties(zf_member_state &s);
// A, yc, rx, ry, y0, r01, J, Iw, Zx and the monosymmetry parameter into
// beta_y: top hats. The parameter is taken from word 16, where the top-hat
// property calculator writes it (word 17 is always 0 there).
void zf_read_top_hat_properties(zf_member_state &s);
// A, xc, yc, rx, ry, y0, J, Iw, Zx, Zy, beta_x, beta_y and r01 computed from
// them as sqrt(rx² + ry² + y0²), the polar radius of gyration about the
// shear centre: U sections with hemmed edges.
void zf_read_u_properties(zf_member_state &s);
// A, Iy, rx, ry, r01, J, Iw, Zx: Z sections.
void zf_read_z_properties(zf_member_state &s);
