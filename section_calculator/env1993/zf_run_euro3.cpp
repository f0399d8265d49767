#include "zf_run_euro3.h"

#include "zf_euro_members.h"
#include "zf_member_dispatch.h"

namespace {

// Shape codes in the order they are compared, with the member check of each.
constexpr zf_member_entry euro3_members[] = {
    {"LC", &run_member<zf_euro_lc>}, {"LB", &run_member<zf_euro_lb>}, {"OC", &run_member<zf_euro_oc>},
    {"OE", &run_member<zf_euro_oe>}, {"BX", &run_member<zf_euro_bx>}, {"LD", &run_member<zf_euro_ld>},
    {"LE", &run_member<zf_euro_le>}, {"LF", &run_member<zf_euro_lf>}, {"LH", &run_member<zf_euro_lh>},
    {"UC", &run_member<zf_euro_uc>}, {"OB", &run_member<zf_euro_ob>}, {"OF", &run_member<zf_euro_of>},
    {"OD", &run_member<zf_euro_od>}, {"OH", &run_member<zf_euro_oh>}, {"ZD", &run_member<zf_euro_zd>},
    {"ZB", &run_member<zf_euro_zb>}, {"TH", &run_member<zf_euro_th>},
};

}  // namespace

void zf_run_euro3::dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                                  std::string_view dimensions, std::string_view member)
{
    zf_dispatch_member(euro3_members, {std::string_view(), shape, dimensions, member, properties}, result);
}
