#include "zf_run_ansi2001.h"

#include "zf_ansi_members.h"
#include "zf_member_dispatch.h"

namespace {

// The members of this family take the design code name with the texts:
// their capacity factors follow it.
template <class Member>
void run_with_code(const zf_member_call &call, std::string &result)
{
    Member check;
    check.run(call.code, call.dimensions, call.member, call.properties, result);
}

// Shape codes in the order they are compared, with the member check of each.
constexpr zf_member_entry ansi2001_members[] = {
    {"BX", &run_with_code<zf_ansi_bx>}, {"LB", &run_with_code<zf_ansi_lb>}, {"LC", &run_with_code<zf_ansi_lc>},
    {"LD", &run_with_code<zf_ansi_ld>}, {"LE", &run_with_code<zf_ansi_le>}, {"LF", &run_with_code<zf_ansi_lf>},
    {"LH", &run_with_code<zf_ansi_lh>}, {"LO", &run_with_code<zf_ansi_lo>}, {"OB", &run_with_code<zf_ansi_ob>},
    {"OC", &run_with_code<zf_ansi_oc>}, {"OD", &run_with_code<zf_ansi_od>}, {"OE", &run_with_code<zf_ansi_oe>},
    {"OF", &run_with_code<zf_ansi_of>}, {"OH", &run_with_code<zf_ansi_oh>}, {"TH", &run_with_code<zf_ansi_th>},
    {"UC", &run_with_code<zf_ansi_uc>}, {"ZD", &run_with_code<zf_ansi_zd>}, {"ZB", &run_with_code<zf_ansi_zb>},
};

}  // namespace

void zf_run_ansi2001::dispatch_shape(std::string &result, const std::string &properties, std::string_view code,
                                     std::string_view shape, std::string_view dimensions, std::string_view member)
{
    zf_dispatch_member(ansi2001_members, {code, shape, dimensions, member, properties}, result);
}
