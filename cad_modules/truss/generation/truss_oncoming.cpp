#include "truss_oncoming.h"

#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_oncoming::mark_carried_trusses(truss_globals& t) {
  if (t.girder_load_positions.size() < 3) return;
  // The places of the trusses the girder carries, read whole: one that is no number is refused.
  std::vector<double> positions;
  std::vector<std::string> words;
  split_quoted_fields(t.girder_load_positions, words);
  for (const std::string& word : words) {
    if (word.empty()) break;
    double value = 0;
    const std::string why = number_refusal(word, value);
    if (!why.empty())
      throw record_error("the take-off record of truss " + t.truss_label + " has a girder load position (\"" + word +
                         "\") that" + why);
    positions.push_back(value);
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
