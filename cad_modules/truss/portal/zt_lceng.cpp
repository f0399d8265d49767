// The portal-frame building's engineering step.
#include "zt_lceng.h"

#include "host/sds.h"
#include "truss/portal/lch_records.h"

zt_lceng& zt_lceng::instance() {
  static zt_lceng one;
  return one;
}

void zt_lceng::run() {
  settings = lch::drawing_record();
  if (!settings.empty()) sds_printf("\nProcessing ...Please Wait...\n");
}
