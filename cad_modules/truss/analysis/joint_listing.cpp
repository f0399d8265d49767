#include "truss/analysis/joint_listing.h"

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

void zt_list_joint::update_joint(double force, const std::string& handle) {
  sds_name joint;
  if (handle.empty() || sds_handent(handle.c_str(), joint) != RTNORM || !has_xdata(joint, "zt_capacity")) return;
  set_xdata_text(joint, "zt_jload", format_real(force, 2, 0));
}

zf_update_joint_text::zf_update_joint_text() {
  double dimtxt = 0;
  get_sysvar_real("dimtxt", dimtxt);
  text_height = 0.65 * dimtxt;
}

void zf_update_joint_text::run() {
  sds_prompt("\nzf_update_joint_text is not built yet...\n");
  if (selection[0] || selection[1]) sds_ssfree(selection);
  selection[0] = selection[1] = 0;
}
