// The floor module's command table: 53 rows whose index is the function code the host hands
// back. Rows 22 and 23 are two names of one handler. A row whose command comes later runs
// not_built_yet.
#include "common/module_frame.h"
#include "floor/dialogs/option_forms.h"
#include "floor/dialogs/zf_add.h"
#include "floor/dialogs/zj_add_dwg.h"
#include "floor/dialogs/zj_holes.h"
#include "floor/dialogs/zj_insert.h"
#include "floor/dialogs/zj_jset.h"
#include "floor/dialogs/zj_jur.h"
#include "floor/dialogs/zj_list.h"
#include "floor/dialogs/zj_member.h"
#include "floor/dialogs/zj_parts.h"
#include "floor/dialogs/zj_purlin.h"
#include "floor/dialogs/zj_report.h"
#include "floor/dialogs/zj_section.h"
#include "floor/dialogs/zj_sheet_set.h"
#include "floor/dialogs/zj_steel.h"
#include "floor/dialogs/zj_ufloor.h"
#include "floor/dialogs/zj_wbeam.h"
#include "floor/layout/section_drawings.h"
#include "floor/layout/zf_3d.h"
#include "floor/layout/zj_detail.h"
#include "floor/members/floor_dimensions.h"
#include "floor/members/member_cut.h"
#include "floor/members/member_utilities.h"
#include "floor/members/zf_label.h"
#include "floor/output/zj_cnc.h"
#include "floor/sheeting/sheeting_patterns.h"
#include "floor/sheeting/zf_sheet.h"
#include "floor/shell/starter_library.h"
#include "floor/shell/zeltfloor_app.h"
#include "floor/takeoff/zf_bkts.h"
#include "floor/takeoff/zf_onpage.h"
#include "floor/takeoff/zf_sheet_onpage.h"
#include "floor/takeoff/zj_bplan.h"
#include "floor/takeoff/zj_takeoff.h"
#include "floor/takeoff/zj_update_all.h"
#include "floor/underfloor/rough_in_plan.h"
#include "floor/underfloor/zj_piers.h"
#include "floor/webbed/zj_edit.h"
#include "floor/webbed/zj_nfd.h"

namespace {

const command_entry kRows[] = {
    {"c:addhatch", run_addhatch},          // 0
    {"c:jex", zf_expand::run_jex},         // 1
    {"c:jsc", zj_colour::run_jsc},         // 2
    {"c:uru", rough_in_plan::run_uru},     // 3
    {"c:qst", zj_steel::run_qst},          // 4
    {"c:usp", zj_upost::run_usp},          // 5
    {"c:usi", zj_ipeir::run_usi},          // 6
    {"c:use", zj_epeir::run_use},          // 7
    {"c:uli", zj_ipeir::run_uli},          // 8
    {"c:ule", zj_epeir::run_ule},          // 9
    {"c:ulp", zj_upost::run_ulp},          // 10
    {"c:uset", zj_ufloor::run_uset},       // 11
    {"c:jcnc", zj_cnc::run_jcnc},          // 12
    {"c:jur", zj_jur::run_jur},            // 13
    {"c:jua", zj_update_all::run_jua},     // 14
    {"c:jus", zj_update_single::run_jus},  // 15
    {"c:jem", zj_edit::run_jem},           // 16
    {"c:jwb", zj_wbeam::run_jwb},          // 17
    {"c:jjd", zj_nfd::run_jjd},            // 18
    {"c:jto", zj_takeoff::run_jto},        // 19
    {"c:jp1", zj_purlin::run_jp1},         // 20
    {"c:jp2", zj_holes::run_jp2},          // 21
    {"c:jss", zj_show::run_jss},           // 22: member ends
    {"c:jsw", zj_show::run_jss},           // 23: the same handler
    {"c:jis", zj_service::run_jis},        // 24
    {"c:jid", zj_insert::run_jid},         // 25
    {"c:jbp", zj_bplan::run_jbp},          // 26
    {"c:doh", zj_dims::run_doh},           // 27
    {"c:dov", zj_dims::run_dov},           // 28
    {"c:djh", zj_dims::run_djh},           // 29
    {"c:djv", zj_dims::run_djv},           // 30
    {"c:jap", zj_parts::run_jap},          // 31
    {"c:jam", zj_member::run_jam},         // 32
    {"c:jas", zj_section::run_jas},        // 33
    {"c:jad", zj_add_dwg::run_jad},        // 34
    {"c:jlr", zj_report::run_jlr},         // 35
    {"c:jset", zj_jset::run_jset},         // 36
    {"c:j3d", zf_3d::run_j3d},             // 37
    {"c:jim", zf_add::run_jim},            // 38
    {"c:jli", zj_list::run_jli},           // 39
    {"c:jla", zf_label::run_jla},          // 40
    {"c:jsv", zf_section::run_jsv},        // 41
    {"c:jdf", zf_sheet::run_jdf},          // 42
    {"c:jd", zj_detail::run_jd},           // 43
    {"c:jic", zj_integrity::run_jic},      // 44
    {"c:jeg", zj_erase::run_jeg},          // 45
    {"c:jjm", zf_cut::run_jjm},            // 46
    {"c:jjc", zf_cut::run_jjc},            // 47
    {"c:jos", zf_onpage::run_jos},         // 48
    {"c:jof", zf_sheet_onpage::run_jof},   // 49
    {"c:job", zf_bkts::run_job},           // 50
    {"c:jfj", zf_find::run_jfj},           // 51
    {"c:fjset", zj_sheet_set::run_fjset},  // 52
};

static_assert(sizeof kRows / sizeof kRows[0] == 53, "the host knows the floor commands by these 53 codes");

}  // namespace

const module_definition& this_module() {
  zj_bplan::open_options = zj_bpset::show_options;
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Floor Module Loaded...\n",
                                   frame_variant::standard, start_floor_library};
  return d;
}
