#include "brace_wiring.h"

#include "zf_brace_draw.h"
#include "zf_brace_marker.h"
#include "zf_brace_outputs.h"
#include "zf_brace_plan.h"
#include "zf_brace_rack.h"
#include "zf_brace_uplift.h"

namespace {

// The requests hand over selection sets the calculation keeps owning.
void copy_set(const long* from, sds_name to) {
  to[0] = from ? from[0] : 0;
  to[1] = from ? from[1] : 0;
}

void insert_markers(const brace_marker_request& r) {
  zf_brace_marker m;
  m.wind_force_x = r.wind_force_x;
  m.wind_force_y = r.wind_force_y;
  m.resistance_x = r.resistance_x;
  m.resistance_y = r.resistance_y;
  m.units = r.force_unit;
  m.insert(r.mode);
}

void draw_bracing_plan(const brace_plan_request& r) {
  zf_brace_plan p;
  p.results = r.values;
  p.source_view = r.view_name;
  p.units = r.force_unit;
  p.earthquake = r.earthquake_record;
  p.density_x = r.density_x;
  p.density_y = r.density_y;
  copy_set(r.wall_set, p.panels);
  copy_set(r.brace_set, p.braces);
  copy_set(r.opening_set, p.openings);
  p.run();
}

void draw_uplift_plan(const brace_uplift_request& r) {
  zf_brace_uplift p;
  p.source_view = r.view_name;
  p.units = r.force_unit;
  p.design_code = r.design_code;
  copy_set(r.wall_set, p.panels);
  copy_set(r.brace_set, p.braces);
  copy_set(r.opening_set, p.openings);
  p.run();
}

}  // namespace

void install_brace_outputs() {
  zf_brace_draw::update_racking = [](const sds_name panels, const sds_name braces) {
    zf_brace_rack().run(panels, braces);
  };
  brace_output_handlers& h = brace_outputs();
  h.insert_markers = insert_markers;
  h.bracing_plan = draw_bracing_plan;
  h.uplift_plan = draw_uplift_plan;
  h.place_braces = [] { zf_brace_draw().run(); };
}
