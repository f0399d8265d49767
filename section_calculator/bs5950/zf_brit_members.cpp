#include "zf_brit_members.h"

#include "zf_records.h"

void zf_brit_member::run(std::string_view dimensions, std::string_view member, const std::string &properties,
                         std::string &result)
{
    s_ = zf_start_member(dimensions, member, properties);
    s_.box = box_;
    constexpr zf_family96 family = zf_family96::brit;
    zf96_read_dimensions(s_, shape_, family);
    zf96_read_section_properties(s_, shape_, family);
    zf96_brit_material(s_, shape_);
    zf96_compression(s_, shape_, family);
    zf96_bending(s_, shape_, family);
    if (zf96_has_negative_moment(shape_))
        zf96_bending_negative(s_, shape_, family);
    write_result(result);
}

void zf_brit_member::write_result(std::string &result) const
{
    const bool negative = zf96_has_negative_moment(shape_);
    const zf_capacity_values values = {
        s_.Vv,
        s_.Nt,
        s_.Ns,
        s_.Nc,
        s_.Msx_pos,
        s_.Mbx_pos,
        negative ? s_.Msx_neg : s_.Msx_pos,
        negative ? s_.Mbx_neg : s_.Mbx_pos,
        s_.Rb1,
        s_.Rb2,
        s_.Ae,
        s_.Zex_pos,
        negative ? s_.Zex_neg : s_.Zex_pos,
    };
    // The labels are the family's own, two of them spelt apart from the rest.
    if (shape_ == zf_shape96::ob) {
        result = format_capacity_result("BC", code_, values);
    } else {
        result = format_capacity_result("BS", code_, values);
        if (shape_ == zf_shape96::bx)
            result[2] = '_';
    }
}
