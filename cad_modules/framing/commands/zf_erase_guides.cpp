#include "zf_erase_guides.h"

#include "common/data_records.h"
#include "common/module_frame.h"
#include "host/sds.h"
#include "selection.h"

void zf_erase_guides::run_eg() {
  sds_prompt("\nSelect items to Erase Guided...\n");
  owned_selection picked;
  if (cancel_fails(picked.select(nullptr, "", "")) == RTNORM) {
    for (long i = 0; i < picked.count(); ++i) {
      sds_name ent;
      if (picked.at(i, ent) && !has_xdata(ent, "panel *,vd_ceiling,vd_ref_*,vd_text,vd_panel")) sds_entdel(ent);
    }
  }
  picked.release();
  sds_redraw(nullptr, 1);
}
