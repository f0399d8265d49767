#include "truss/analysis/joint_listing.h"

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

void zt_list_joint::update_joint(double force, const std::string& handle) {
  sds_name joint;
  if (handle.empty() || sds_handent(handle.c_str(), joint) != RTNORM || !has_xdata(joint, "zt_capacity")) return;
  set_xdata_text(joint, "zt_jload", format_real(force, 2, 0));
}
