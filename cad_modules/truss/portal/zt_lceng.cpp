// The portal-frame building's engineering step.
#include "zt_lceng.h"

#include "host/sds.h"
#include "truss/portal/lch_records.h"

zt_lceng& zt_lceng::instance() {
  static zt_lceng one;
  return one;
}

// A designer who asks for the engineering must not take the silence for a frame that passed: its
// members, connections and footings are checked by nothing here.
bool zt_lceng::run() {
  settings = lch::drawing_record();
  sds_printf("\nPortal frames are not engineered here. %s..\n", lch::not_engineered_text().c_str());
  return false;
}
