// Short solid noggin pieces between the studs at the positions a wall's build record lists: a row
// under the top and a row at a set height, as the wall system's noggin setting line directs.
#include <algorithm>
#include <utility>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

using span_pairs = std::vector<std::pair<double, double>>;

// The first span that the new start falls strictly inside is carried on to the new end; otherwise
// the span is a new one.
void merge_span(span_pairs& spans, double a, double b) {
  for (auto& [p, q] : spans)
    if (p < a && a < q) {
      q = b;
      return;
    }
  spans.emplace_back(a, b);
}

}  // namespace

void zf_panel_create::add_listed_noggins() {
  if (std::min(h1, h2) <= 1200) return;
  std::vector<double> positions;
  const std::string listed = build_list(8);
  const kept_record places =
      listed.empty() ? kept_record{} : kept(build_record, "panel build").group(8, "solid noggin places");
  for (int i = 0; i < places.field_count(); ++i) {
    if (places.field(i, "solid noggin place").empty()) break;
    const double x = places.number(i, "solid noggin place");
    if (!(x > 0)) break;
    positions.push_back(x);
  }
  sort_real_array(positions);

  const double stud_reach = field3_value_at(materials, kStud), piece_reach = field3_value_at(materials, kSolidNoggin);
  const bool into_studs = noggin_field(3) == "1";
  span_pairs spans_here;
  for (double x : positions) {
    if (is_clear_of_gaps(x) != RTNORM) continue;
    double s = 0, e = x;
    std::string cs, ce;
    find_stud_left_of(s, cs, x);
    find_stud_right_of(e, ce, x);
    double rs = cs == "F" && !into_studs ? piece_reach : stud_reach;
    double re = ce == "F" && !into_studs ? piece_reach : stud_reach;
    merge_span(spans_here, s - rs, e + re);
  }

  double g = noggin_number(12, "least solid noggin length");
  if (g < 10) g *= field_value_at(materials, kStud);
  const std::string piece = materials.at(kSolidNoggin);

  const double d = noggin_number(1, "row depth under the top");
  if (1.25 * field_value_at(materials, kTopPlate) <= d) {
    for (const auto& [p, q] : spans_here) {
      double tp = 0, tq = 0;
      // A span end with no top above it has no height to hang the piece from.
      if (top_line_height_at(tp, p, 0) != RTNORM || top_line_height_at(tq, q, 0) != RTNORM) continue;
      double y = std::min(tp, tq) - d;
      if (is_under_top_line((p + q) / 2, y) == RTNORM && q - p > g) members.add_member(q, y, p, y, piece, "X");
    }
  }

  const double h = noggin_number(2, "row height");
  if (field_value_at(materials, kBottomPlate) + 2 * field_value_at(materials, kSolidNoggin) <= h)
    for (const auto& [p, q] : spans_here)
      if (q - p > g) members.add_member(q, h, p, h, piece, "X");
}
