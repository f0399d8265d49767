// The layout commands' handler.
#include "layout_commands.h"

#include "host/sds.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"

namespace zelttruss {

void run_tdt() {
  zt_full_detail layout;
  layout.open_truss_settings = zt_truss_set::run_tset;
  layout.run();
  sds_redraw(nullptr, 1);
}

void run_tht() {
  zt_half_detail layout;
  layout.open_truss_settings = zt_truss_set::run_tset;
  layout.run();
  sds_redraw(nullptr, 1);
}

}  // namespace zelttruss
