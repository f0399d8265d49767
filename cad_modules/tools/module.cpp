// The tools module's command table: 67 rows whose index is the function code the host hands
// back. Second names of a handler keep rows of their own and run the same handler.
#include "common/module_frame.h"
#include "tools/dialogs/zf_loads.h"
#include "tools/dialogs/zt_wind.h"
#include "tools/dialogs/zt_wind_convert.h"
#include "tools/dialogs/zu_angle_convert.h"
#include "tools/dialogs/zu_bolt.h"
#include "tools/dialogs/zu_screw.h"
#include "tools/drafting/layer_tools.h"
#include "tools/drafting/marks.h"
#include "tools/drafting/section_marks.h"
#include "tools/drafting/text_tools.h"
#include "tools/drafting/view_tools.h"
#include "tools/drafting/zu_dim_summary.h"
#include "tools/panels/cnc_marks.h"
#include "tools/panels/zf_do_convert.h"
#include "tools/panels/zu_extend.h"
#include "tools/panels/zu_fillet.h"
#include "tools/panels/zu_lengthen.h"
#include "tools/panels/zu_panel_cut.h"
#include "tools/panels/zu_square.h"
#include "tools/panels/zu_temp.h"

namespace {

constexpr command_entry kRows[] = {
    {"c:tq", zu_temp::run_tq},  // 0
    {"c:timvert", zf_do_convert::run_timvert},
    {"c:cdl", zf_loads::run_cdl},
    {"c:acnc", cnc_marks::run_acnc},
    {"c:ctxt", text_tools::run_ctxt},
    {"c:ftxt", text_tools::run_ftxt},
    {"c:icd", view_tools::run_icd},
    {"c:isl", not_built_yet},
    {"c:isr", not_built_yet},
    {"c:sm", section_marks::run_sm},
    {"c:mf", not_built_yet},  // 10
    {"c:mo", not_built_yet},
    {"c:aar", not_built_yet},
    {"c:as2", not_built_yet},
    {"c:as3", not_built_yet},
    {"c:as4", not_built_yet},
    {"c:as5", not_built_yet},
    {"c:as6", not_built_yet},
    {"c:ahp", not_built_yet},
    {"c:ahb", not_built_yet},
    {"c:aht", not_built_yet},  // 20
    {"c:ahc", not_built_yet},
    {"c:ab2", not_built_yet},
    {"c:ab3", not_built_yet},
    {"c:ab4", not_built_yet},
    {"c:ab5", not_built_yet},
    {"c:ab6", not_built_yet},
    {"c:ar1", not_built_yet},
    {"c:ar2", not_built_yet},
    {"c:ar3", not_built_yet},
    {"c:ac1", not_built_yet},  // 30
    {"c:ac2", not_built_yet},
    {"c:ap1", not_built_yet},
    {"c:ap2", not_built_yet},
    {"c:sum", zu_dim_summary::run_sum},
    {"c:ilt", marks::run_ilt},
    {"c:ibm", marks::run_ibm},
    {"c:iim", marks::run_iim},
    {"c:de", text_tools::run_de},
    {"c:x01", zu_bolt::run_x01},
    {"c:x02", zu_screw::run_x02},  // 40
    {"c:qac", zu_angle_convert::run_qac},
    {"c:qcw", zt_wind::run_qcw},
    {"c:qwc", zt_wind_convert::run_qwc},
    {"c:svv", view_tools::run_svv},
    {"c:qgl", section_marks::run_qgl},
    {"c:il", layer_tools::run_il},
    {"c:cl", layer_tools::run_cl},
    {"c:fl", layer_tools::run_fl},
    {"c:se", layer_tools::run_se},
    {"c:ea", layer_tools::run_se},  // 50
    {"c:ta", layer_tools::run_ta},
    {"c:sl", layer_tools::run_ta},
    {"c:pria", not_built_yet},
    {"c:pc", zu_panel_cut::run_pc},
    {"c:pf", zu_fillet::run_pf},
    {"c:pj", zu_panel_join::run_pj},
    {"c:j", zu_panel_join::run_pj},
    {"c:pl", zu_lengthen::run_pl},
    {"c:pe", zu_extend::run_pe},
    {"c:pt", zu_extend::run_pt},  // 60
    {"c:pm", mitre::run_pm},
    {"c:ip", not_built_yet},
    {"c:ps", zu_square::run_ps},
    {"c:offset", not_built_yet},
    {"c:fo", not_built_yet},
    {"c:o", not_built_yet},  // 66
};

static_assert(sizeof kRows / sizeof kRows[0] == 67, "the command codes run from 0 to 66");
// Each alias runs its first name's handler.
static_assert(kRows[50].handler == kRows[49].handler, "c:ea is c:se");
static_assert(kRows[52].handler == kRows[51].handler, "c:sl is c:ta");
static_assert(kRows[57].handler == kRows[56].handler, "c:j is c:pj");
static_assert(kRows[65].handler == kRows[64].handler && kRows[66].handler == kRows[64].handler,
              "c:fo and c:o are c:offset");

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Tools Module Loaded...\n",
                                   frame_variant::tools, nullptr};
  return d;
}
