// The plan commands' handlers.
#include "plan_commands.h"

#include "common/host_sysvars.h"
#include "host/sds.h"
#include "truss/dialogs/zt_layers.h"
#include "truss/dialogs/zt_rooflines_dialog.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/plan/zt_3d.h"
#include "truss/plan/zt_break.h"
#include "truss/plan/zt_code_support.h"
#include "truss/plan/zt_copy.h"
#include "truss/plan/zt_cut_truss.h"
#include "truss/plan/zt_dimensions.h"
#include "truss/plan/zt_eaves.h"
#include "truss/plan/zt_erase_truss.h"
#include "truss/plan/zt_mirror.h"
#include "truss/plan/zt_move.h"
#include "truss/plan/zt_offset.h"
#include "truss/plan/zt_rooflines.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/plan/zt_ver_detail.h"

namespace zelttruss {

void run_crl() {
  zt_rooflines command;
  command.open_truss_settings = zt_truss_set::run_tset;
  command.show_dropped_saddle = zt_rooflines_dialog::show;
  command.run();
  sds_redraw(nullptr, 1);
}

void run_tce() {
  zt_eaves command;
  command.run_tce();
  sds_redraw(nullptr, 1);
}

void run_tco() {
  set_sysvar_integer("copymode", 1);
  zt_copy().run();
}

void run_tmo() { zt_move().run(); }

void run_tmi() { zt_mirror().run(); }

void run_tof() {
  set_sysvar_integer("copymode", 1);
  zt_offset().run();
  sds_redraw(nullptr, 1);
}

void run_tbr() { zt_break().run(); }

void run_ttc() { zt_cut_truss().run_single(); }

void run_ttm() { zt_cut_truss().run_multiple(); }

void run_etg() { zt_erase_truss().run(); }

void run_ts() { zt_code_support().run(0); }

void run_th() { zt_code_support().run(1); }

void run_dth() { zt_dimensions().run(zt_dimensions::kHorizontal); }

void run_dtv() { zt_dimensions().run(zt_dimensions::kVertical); }

void run_tvc() { zt_layers::run_tvc(); }

void run_stc() { zt_truss_colour().choose_colour(); }

void run_t3d() { zt_3d::run_t3d(); }

void run_tvr() {
  zt_ver_detail command;
  command.open_truss_settings = zt_truss_set::run_tset;
  command.run();
}

}  // namespace zelttruss
