// Erasing truss lines, labels and markers.
#include "zt_erase_truss.h"
#include "common/module_frame.h"

#include "common/drawing/entity_helpers.h"
#include "truss/plan/plan_helpers.h"

namespace {
constexpr const char* kTypes = "text,line,lwpolyline";
constexpr const char* kApps = "zt_marker,zt_sy,zt_label";
}  // namespace

void zt_erase_truss::run() {
  sds_prompt("\nSelect Trusses to Erase or Return for Global Selection...");
  owned_selection picked;
  const int status = cancel_fails(picked.select(nullptr, kTypes, kApps));
  if (status != RTNORM && status != RTCAN) picked.select("X", kTypes, kApps);
  if (!picked.empty()) erase_selection(picked.name());
  sds_redraw(nullptr, 1);
}
