#include "truss_oncoming.h"

#include <vector>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_oncoming::mark_carried_trusses(truss_globals& t) {
  if (t.girder_load_positions.size() < 3) return;
  std::vector<double> positions;
  for (int k = 0;; ++k) {
    const std::string field = get_record_field(t.girder_load_positions, k);
    if (field.empty()) break;
    positions.push_back(text_to_real(field));
  }
  // Positions within 2 of each other mark one truss.
  sort_unique_reals(positions, 2);
  for (double x : positions) {
    truss_point q;
    if (t.bottom_chord_inner_point_at_x({t.bottom_left.x + x, t.bottom_left.y}, q) != truss_globals::kFound) continue;
    t.marked_holes.add_node(q, "Hole");
    add_label(t, kPositionLabels, {q.x, t.extents.y_min - 200}, length_text(x));
  }
}
