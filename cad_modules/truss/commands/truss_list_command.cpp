#include "truss_list_command.h"

#include "common/drawing/owned_selection.h"
#include "common/records/job_data.h"
#include "host/sds.h"
#include "model_choice.h"
#include "truss/analysis/joint_listing.h"
#include "truss/analysis/zt_show_status.h"
#include "truss/dialogs/truss_main.h"
#include "truss/dialogs/zt_tet.h"
#include "truss/dialogs/zt_truss_list.h"

namespace zelttruss {

void run_tli() {
  {
    owned_selection outlines;
    if (outlines.select("X", "LWPOLYLINE", "Border size") == RTNORM) {
      outlines.release();
      truss_main::run_ttd();
      return;
    }
  }
  sds_point a, b;
  if (find_border_corners(a, b) != 1) {
    zt_truss_list::run_tli();
    return;
  }
  switch (zt_tet::run()) {
    case zt_tet::follow_up::analyse: run_tan(); break;
    case zt_tet::follow_up::report: run_tar(); break;
    case zt_tet::follow_up::show_status: zt_show_status::run(); break;
    case zt_tet::follow_up::list_joint: zt_list_joint().list_joint(); break;
    case zt_tet::follow_up::analyse_after_change:
      run_tan();
      sds_prompt("\nTruss Properties Updated...\n");
      break;
    default: break;
  }
}

}  // namespace zelttruss
