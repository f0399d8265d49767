#include "zf_ansi_members.h"

#include "zf_records.h"

void zf_ansi_member::run(std::string_view code, std::string_view dimensions, std::string_view member,
                         const std::string &properties, std::string &result)
{
    s_ = zf_ansi_state{};
    s_.dims_text = dimensions;
    s_.member_text = member;
    s_.props_text = properties;
    zf_ansi_read_dimensions(s_, shape_);
    zf_ansi_read_section_properties(s_, shape_);
    zf_ansi_material(s_, shape_);
    zf_ansi_compression(s_, shape_);
    zf_ansi_bending(s_, shape_);
    if (zf_ansi_has_negative_moment(shape_))
        zf_ansi_bending_negative(s_, shape_);
    zf_ansi_distortional(s_, shape_);
    zf_ansi_set_code_factors(s_, shape_, code);
    write_result(result);
}

void zf_ansi_member::write_result(std::string &result) const
{
    // Shapes symmetric about the bending axis write their positive-moment
    // values again at the negative-moment words, with the negative factors.
    const bool negative = zf_ansi_has_negative_moment(shape_);
    const double ms_neg = negative ? s_.Msx_neg : s_.Msx_pos;
    const double mb_neg = negative ? s_.Mbx_neg : s_.Mbx_pos;
    const double ze_neg = negative ? s_.Zex_neg : s_.Zex_pos;
    const zf_ansi_factors &phi = s_.phi;
    const zf_capacity_values values = {
        s_.Vv * phi.Vv,
        s_.Nt * phi.Nt,
        s_.Ns * phi.Ns,
        s_.Nc * phi.Nc,
        s_.Msx_pos * phi.Msx_pos,
        zf_ansi_member_moment(s_, shape_, s_.Mbx_pos, phi.Mbx_pos, false),
        ms_neg * phi.Msx_neg,
        zf_ansi_member_moment(s_, shape_, mb_neg, phi.Mbx_neg, negative),
        s_.Rb1 * phi.Rb1,
        s_.Rb2 * phi.Rb2,
        s_.Ae,
        s_.Zex_pos,
        ze_neg,
    };
    result = format_capacity_result("US", label_, values);
}
