#include "zf_run_aust1996.h"

#include "zf_aust96_members.h"
#include "zf_member_dispatch.h"

namespace {

// Shape codes in the order they are compared, with the member check of each.
constexpr zf_member_entry aust1996_members[] = {
    {"OE", &run_member<zf_aust96_oe>}, {"OC", &run_member<zf_aust96_oc>}, {"BX", &run_member<zf_aust96_bx>},
    {"LC", &run_member<zf_aust96_lc>}, {"LB", &run_member<zf_aust96_lb>}, {"LD", &run_member<zf_aust96_ld>},
    {"LE", &run_member<zf_aust96_le>}, {"LF", &run_member<zf_aust96_lf>}, {"LH", &run_member<zf_aust96_lh>},
    {"TH", &run_member<zf_aust96_th>}, {"UC", &run_member<zf_aust96_uc>}, {"OB", &run_member<zf_aust96_ob>},
    {"OF", &run_member<zf_aust96_of>}, {"OD", &run_member<zf_aust96_od>}, {"OH", &run_member<zf_aust96_oh>},
    {"ZB", &run_member<zf_aust96_zb>}, {"ZD", &run_member<zf_aust96_zd>},
};

}  // namespace

void zf_run_aust1996::dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                                     std::string_view dimensions, std::string_view member)
{
    zf_dispatch_member(aust1996_members, {std::string_view(), shape, dimensions, member, properties}, result);
}
