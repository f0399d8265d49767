#include "truss_build.h"

#include "common/drawing/entity_helpers.h"
#include "joint_screws.h"

int truss_build::build_truss(truss_globals& t, int index) {
  if (kept_build) {
    const int kept = kept_build(t, index);
    if (kept >= 0) return kept;
  }
  t.clear_members();
  if (t.build_mode > 2) get_drawing_units(t.drawing_unit_factor, t.lunits, t.luprec);
  t.load_truss_spec(index);
  if (points.set_up_truss(t) != 1) return 0;
  cad.set_truss_extents(t);
  switch (t.truss_type) {
    case 1: standard.generate(t); break;
    case 2: truncated.generate(t); break;
    case 3: rafter.generate(t); break;
    case 4: parallel.generate(t); break;
    case 5:
    case 7: others.generate(t); break;
    case 6: frame.generate(t); break;
    default: break;  // no shape members
  }
  supports.generate(t);
  labels.label_members(t);
  t.unplaced_screws = joint_screws::settle(t);
  t.mark_span_too_short(index);
  prepare_analysis(t, index);
  return 1;
}
