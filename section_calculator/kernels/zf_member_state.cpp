#include "zf_member_state.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "zf_recent.h"
#include "zf_text.h"

zf_member_state zf_start_member(std::string_view dimensions, std::string_view member, std::string_view properties)
{
    zf_member_state s{};
    s.dims_text = dimensions;
    s.member_text = member;
    s.props_text = properties;
    return s;
}

namespace {

// A member check reads the words of its three texts one at a time, the
// property record's twenty-odd among them: each text is read once into
// numbers (the words get_list_word gives, as read_double reads them) and
// kept by its bytes for the thread's next reads. Null for an empty text.
const zf_number_list *text_numbers(std::string_view text)
{
    if (text.empty())
        return nullptr;
    thread_local zf_recent<std::string, zf_number_list> kept_texts;
    return &kept_texts.find(text, [&](zf_number_list &numbers) { numbers.read(text, false); });
}

}  // namespace

double zf_text_number(std::string_view text, int index)
{
    const zf_number_list *numbers = text_numbers(text);
    if (!numbers)
        return 0.0;
    if (index < 0)
        throw zf_short_record();
    return numbers->or_zero(static_cast<std::size_t>(index));
}

namespace {

double *property_slot(zf_member_state &s, zf_property_word word)
{
    switch (word) {
        case prop_area: return &s.A;
        case prop_xc: return &s.xc;
        case prop_yc: return &s.yc;
        case prop_ix: return &s.Ix;
        case prop_iy: return &s.Iy;
        case prop_rx: return &s.rx;
        case prop_ry: return &s.ry;
        case prop_x0: return &s.x0;
        case prop_y0: return &s.y0;
        case prop_r01: return &s.ro1;
        case prop_j: return &s.J;
        case prop_iw: return &s.Iw;
        case prop_zx: return &s.Zx;
        case prop_zy: return &s.Zy;
        case prop_beta_x: return &s.beta_x;
        case prop_beta_y: return &s.beta_y;
        default: return nullptr;
    }
}

}  // namespace

void zf_read_property_words(zf_member_state &s, std::initializer_list<zf_property_word> words)
{
    const zf_number_list *numbers = text_numbers(s.props_text);  // looked up once for all the words
    for (zf_property_word word : words) {
        if (double *slot = property_slot(s, word))
            *slot = numbers ? numbers->or_zero(static_cast<std::size_t>(word)) : 0.0;
    }
}

void zf_read_channel_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_rx, prop_ry, prop_x0, prop_r01, prop_j, prop_iw, prop_zx});
}

void zf_read_paired_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_rx, prop_ry, prop_r01, prop_j, prop_iw, prop_zx});
}

void zf_read_boxed_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_xc, prop_yc, prop_ix, prop_iy, prop_rx, prop_ry, prop_x0, prop_y0,
                               prop_r01, prop_j, prop_iw, prop_zx, prop_zy});
}

void zf_read_exchanged_properties(zf_member_state &s)
{
    zf_read_property_words(
        s, {prop_area, prop_yc, prop_rx, prop_ry, prop_y0, prop_r01, prop_j, prop_iw, prop_zx, prop_beta_x});
}

void zf_read_header_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_yc, prop_rx, prop_ry, prop_r01, prop_j, prop_iw, prop_zx});
}

void zf_read_top_hat_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_yc, prop_rx, prop_ry, prop_y0, prop_r01, prop_j, prop_iw, prop_zx});
    s.beta_y = zf_property(s, prop_beta_x);
}

void zf_read_u_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_xc, prop_yc, prop_rx, prop_ry, prop_y0, prop_j, prop_iw, prop_zx,
                               prop_zy, prop_beta_x, prop_beta_y});
    // About the shear centre, as every buckling formula that takes it
    // expects; without the offset y0 the flexural-torsional formulas would
    // run outside their range (1 - (y0/r01)² below 0).
    s.ro1 = std::sqrt(s.rx * s.rx + s.ry * s.ry + s.y0 * s.y0);
}

void zf_read_z_properties(zf_member_state &s)
{
    zf_read_property_words(s, {prop_area, prop_iy, prop_rx, prop_ry, prop_r01, prop_j, prop_iw, prop_zx});
}
