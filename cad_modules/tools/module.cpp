// The tools module's command table: 67 rows whose index is the function code the host hands
// back. Second names of a handler keep rows of their own and run the same handler.
#include "common/module_frame.h"
#include "tools/dialogs/zf_loads.h"
#include "tools/dialogs/zt_wind.h"
#include "tools/dialogs/zt_wind_convert.h"
#include "tools/dialogs/zu_angle_convert.h"
#include "tools/dialogs/zu_bolt.h"
#include "tools/dialogs/zu_screw.h"

namespace {

const command_entry kRows[] = {
    {"c:tq", not_built_yet},  // 0
    {"c:timvert", not_built_yet},
    {"c:cdl", zf_loads::run_cdl},
    {"c:acnc", not_built_yet},
    {"c:ctxt", not_built_yet},
    {"c:ftxt", not_built_yet},
    {"c:icd", not_built_yet},
    {"c:isl", not_built_yet},
    {"c:isr", not_built_yet},
    {"c:sm", not_built_yet},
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
    {"c:sum", not_built_yet},
    {"c:ilt", not_built_yet},
    {"c:ibm", not_built_yet},
    {"c:iim", not_built_yet},
    {"c:de", not_built_yet},
    {"c:x01", zu_bolt::run_x01},
    {"c:x02", zu_screw::run_x02},  // 40
    {"c:qac", zu_angle_convert::run_qac},
    {"c:qcw", zt_wind::run_qcw},
    {"c:qwc", zt_wind_convert::run_qwc},
    {"c:svv", not_built_yet},
    {"c:qgl", not_built_yet},
    {"c:il", not_built_yet},
    {"c:cl", not_built_yet},
    {"c:fl", not_built_yet},
    {"c:se", not_built_yet},
    {"c:ea", not_built_yet},  // 50
    {"c:ta", not_built_yet},
    {"c:sl", not_built_yet},
    {"c:pria", not_built_yet},
    {"c:pc", not_built_yet},
    {"c:pf", not_built_yet},
    {"c:pj", not_built_yet},
    {"c:j", not_built_yet},
    {"c:pl", not_built_yet},
    {"c:pe", not_built_yet},
    {"c:pt", not_built_yet},  // 60
    {"c:pm", not_built_yet},
    {"c:ip", not_built_yet},
    {"c:ps", not_built_yet},
    {"c:offset", not_built_yet},
    {"c:fo", not_built_yet},
    {"c:o", not_built_yet},  // 66
};

static_assert(sizeof kRows / sizeof kRows[0] == 67, "the command codes run from 0 to 66");

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Tools Module Loaded...\n",
                                   frame_variant::tools, nullptr};
  return d;
}
