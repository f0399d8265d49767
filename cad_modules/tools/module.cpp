// The tools module's command table: 67 rows whose index is the function code the host hands
// back. Second names of a handler keep rows of their own and run the same handler.
#include "common/module_frame.h"
#include "tools/dialogs/zf_loads.h"
#include "tools/dialogs/zt_wind.h"
#include "tools/dialogs/zt_wind_convert.h"
#include "tools/dialogs/zu_angle_convert.h"
#include "tools/dialogs/zu_bolt.h"
#include "tools/dialogs/zu_screw.h"
#include "tools/drafting/doors.h"
#include "tools/drafting/hatching.h"
#include "tools/drafting/layer_tools.h"
#include "tools/drafting/line_rework.h"
#include "tools/drafting/marks.h"
#include "tools/drafting/offsets.h"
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
#include "tools/printing/spool_print.h"
#include "tools/shell/starter_data.h"

namespace {

constexpr command_entry kRows[] = {
    {"c:tq", zu_temp::run_tq},  // 0
    {"c:timvert", zf_do_convert::run_timvert},
    {"c:cdl", zf_loads::run_cdl},
    {"c:acnc", cnc_marks::run_acnc},
    {"c:ctxt", text_tools::run_ctxt},
    {"c:ftxt", text_tools::run_ftxt},
    {"c:icd", view_tools::run_icd},
    {"c:isl", zt_iso::run_isl},
    {"c:isr", zt_iso::run_isr},
    {"c:sm", section_marks::run_sm},
    {"c:mf", zu_mfillet::run_mf},  // 10
    {"c:mo", offsets::run_mo},
    {"c:aar", zu_arch::run_aar},
    {"c:as2", zu_door::run<zu_door::two_door_robe>},
    {"c:as3", zu_door::run<zu_door::three_door_robe>},
    {"c:as4", zu_door::run<zu_door::four_door_robe>},
    {"c:as5", zu_door::run<zu_door::five_door_robe>},
    {"c:as6", zu_door::run<zu_door::six_door_robe>},
    {"c:ahp", hatching::run_ahp},
    {"c:ahb", hatching::run_ahb},
    {"c:aht", hatching::run_aht},  // 20
    {"c:ahc", hatching::run_ahc},
    {"c:ab2", zu_door::run<zu_door::two_leaf_bifold>},
    {"c:ab3", zu_door::run<zu_door::three_leaf_bifold>},
    {"c:ab4", zu_door::run<zu_door::four_leaf_bifold>},
    {"c:ab5", zu_door::run<zu_door::five_leaf_bifold>},
    {"c:ab6", zu_door::run<zu_door::six_leaf_bifold>},
    {"c:ar1", zu_door::run<zu_door::single_robe>},
    {"c:ar2", zu_door::run<zu_door::double_robe>},
    {"c:ar3", zu_door::run<zu_door::triple_robe>},
    {"c:ac1", zu_door::run<zu_door::single_cavity>},  // 30
    {"c:ac2", zu_door::run<zu_door::double_cavity>},
    {"c:ap1", zu_door::run<zu_door::single_passage>},
    {"c:ap2", zu_door::run<zu_door::double_passage>},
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
    {"c:pria", spool_print::run_pria},
    {"c:pc", zu_panel_cut::run_pc},
    {"c:pf", zu_fillet::run_pf},
    {"c:pj", zu_panel_join::run_pj},
    {"c:j", zu_panel_join::run_pj},
    {"c:pl", zu_lengthen::run_pl},
    {"c:pe", zu_extend::run_pe},
    {"c:pt", zu_extend::run_pt},  // 60
    {"c:pm", mitre::run_pm},
    {"c:ip", zu_inherit::run_ip},
    {"c:ps", zu_square::run_ps},
    {"c:offset", offsets::run_offset},
    {"c:fo", offsets::run_offset},
    {"c:o", offsets::run_offset},  // 66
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
                                   frame_variant::tools, start_tools_data};
  return d;
}
