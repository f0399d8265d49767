#include "framing/layout/find_panel_view.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "framing/layout/placement_helpers.h"

namespace {

// The number is stored as a real; a text holding it is read too, whole: one given twice or holding
// no number is refused naming the view.
bool view_text_height(const sds_name view, double& height) {
  bool present = false;
  const double h = read_kept_number(view, "detail text", describe_entity(view, "the sheet's view"),
                                    record_need::optional, kNotNegative, &present);
  if (present) height = h;
  return present;
}

}  // namespace

int find_panel_view(panel_view& out) {
  get_sysvar_point("VIEWCTR", out.centre);
  for (int n = 1;; ++n) {
    sds_point ll, ur;
    sds_name view;
    if (get_view_record_extents(n, ll, ur, view) != RTNORM) return RTCAN;
    const sds_real* c = out.centre;
    if (!(ll[0] < c[0] && c[0] < ur[0] && ll[1] < c[1] && c[1] < ur[1])) continue;
    double height = 0;
    if (!view_text_height(view, height)) continue;
    for (int i = 0; i < 3; ++i) out.lower_left[i] = ll[i], out.upper_right[i] = ur[i];
    out.text_height = height;
    out.number = n;
    return RTNORM;
  }
}

int visit_panel_details(const panel_view& view, const std::function<void(const sds_name ent, bool label)>& visit) {
  layout_selection set;
  if (set.select("C", "TEXT,TRACE", "detail material,detail label", {view.lower_left, view.upper_right}) != RTNORM)
    return RTCAN;
  bool labelled = false;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    const bool label = has_xdata(ent, "detail label");
    visit(ent, label);
    labelled = labelled || label;
  }
  return labelled ? RTNORM : RTCAN;
}
