#include "zf_update_load.h"

#include "common/data_records.h"
#include "framing/helpers/job_status.h"

zf_update_load::zf_update_load() = default;

zf_update_load::~zf_update_load() {
  if (own_selection_) sds_ssfree(selection_);
}

void zf_update_load::update_selection(const sds_name selection) {
  sds_prompt("\nUpdating Imposed Loads...\n");
  if (own_selection_) sds_ssfree(selection_);
  own_selection_ = false;
  selection_[0] = selection[0];
  selection_[1] = selection[1];
  update_loads();
}

int zf_update_load::select_entities() {
  if (own_selection_) sds_ssfree(selection_);
  own_selection_ = false;
  const std::string apps = std::string("panel code,panel beam,zt_ty,zeltfloor,zt_eave,") + "panel brace,panel opening";
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline,trace,line", -3, 1001, apps.c_str(), 0);
  int status = sds_ssget("X", nullptr, nullptr, filter, selection_);
  sds_relrb(filter);
  own_selection_ = status == RTNORM;
  return status;
}

void zf_update_load::update_loads() {}

void zf_update_load::run_pul() {
  zf_update_load update;
  sds_prompt("\nUpdating Imposed Loads...\n");
  if (update.select_entities() == RTNORM) update.update_loads();
}
