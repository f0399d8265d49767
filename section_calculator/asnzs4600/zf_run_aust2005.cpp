#include "zf_run_aust2005.h"

#include "zf_aust_bx.h"
#include "zf_aust_lb.h"
#include "zf_aust_lc.h"
#include "zf_aust_ld.h"
#include "zf_aust_le.h"
#include "zf_aust_lf.h"
#include "zf_aust_lh.h"
#include "zf_aust_ln.h"
#include "zf_aust_lp.h"
#include "zf_aust_ob.h"
#include "zf_aust_oc.h"
#include "zf_aust_od.h"
#include "zf_aust_oe.h"
#include "zf_aust_of.h"
#include "zf_aust_oh.h"
#include "zf_aust_th.h"
#include "zf_aust_tm.h"
#include "zf_aust_uc.h"
#include "zf_aust_zb.h"
#include "zf_aust_zd.h"
#include "zf_member_dispatch.h"

namespace {

template <class Member>
void run_aust(const zf_member_call &call, std::string &result)
{
    Member check;
    check.run(call, result);
}

// Shape codes in the order they are compared, with the member check of each.
constexpr zf_member_entry aust2005_members[] = {
    {"LC", &run_aust<zf_aust_lc>}, {"LB", &run_aust<zf_aust_lb>}, {"OC", &run_aust<zf_aust_oc>},
    {"OE", &run_aust<zf_aust_oe>}, {"BX", &run_aust<zf_aust_bx>}, {"LD", &run_aust<zf_aust_ld>},
    {"LE", &run_aust<zf_aust_le>}, {"LF", &run_aust<zf_aust_lf>}, {"LH", &run_aust<zf_aust_lh>},
    {"UC", &run_aust<zf_aust_uc>}, {"OB", &run_aust<zf_aust_ob>}, {"OF", &run_aust<zf_aust_of>},
    {"OD", &run_aust<zf_aust_od>}, {"OH", &run_aust<zf_aust_oh>}, {"ZD", &run_aust<zf_aust_zd>},
    {"ZB", &run_aust<zf_aust_zb>}, {"TH", &run_aust<zf_aust_th>}, {"TM", &run_aust<zf_aust_tm>},
    {"LN", &run_aust<zf_aust_ln>}, {"LP", &run_aust<zf_aust_lp>},
};

}  // namespace

void zf_run_aust2005::dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                                     std::string_view dimensions, std::string_view member,
                                     const zf_known_numbers *known)
{
    zf_dispatch_member(aust2005_members, {std::string_view(), shape, dimensions, member, properties, known}, result);
}
