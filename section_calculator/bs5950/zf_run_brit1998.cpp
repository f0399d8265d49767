#include "zf_run_brit1998.h"

#include "zf_brit_members.h"
#include "zf_member_dispatch.h"

namespace {

// Shape codes in the order they are compared, with the member check of each.
constexpr zf_member_entry brit1998_members[] = {
    {"LC", &run_member<zf_brit_lc>}, {"LB", &run_member<zf_brit_lb>}, {"LO", &run_member<zf_brit_lo>},
    {"OC", &run_member<zf_brit_oc>}, {"OE", &run_member<zf_brit_oe>}, {"BX", &run_member<zf_brit_bx>},
    {"LD", &run_member<zf_brit_ld>}, {"LE", &run_member<zf_brit_le>}, {"LF", &run_member<zf_brit_lf>},
    {"LH", &run_member<zf_brit_lh>}, {"OH", &run_member<zf_brit_oh>}, {"OB", &run_member<zf_brit_ob>},
    {"OF", &run_member<zf_brit_of>}, {"OD", &run_member<zf_brit_od>}, {"TH", &run_member<zf_brit_th>},
    {"UC", &run_member<zf_brit_uc>}, {"ZB", &run_member<zf_brit_zb>}, {"ZD", &run_member<zf_brit_zd>},
};

}  // namespace

void zf_run_brit1998::dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                                     std::string_view dimensions, std::string_view member)
{
    zf_dispatch_member(brit1998_members, {std::string_view(), shape, dimensions, member, properties}, result);
}
