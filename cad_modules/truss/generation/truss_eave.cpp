#include "truss_eave.h"

#include <cmath>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_eave::generate(truss_globals& t) {
  web_depth = t.material_depth(t.web_material);
  eave(t, true);
  eave(t, false);
}

namespace {

// Word n of an end's drop-off record (its drop, setback, inner web offset and whether it is
// supported), read whole: a word it leaves out is 0, one that is no number is refused naming the
// record.
double drop_off_word(const std::string& record, std::size_t n) {
  std::vector<std::string> words;
  split_quoted_fields(record, words);
  if (n >= words.size()) return 0;
  double value = 0;
  const std::string why = number_refusal(words[n], value);
  if (!why.empty())
    throw record_error("the eave drop-off record \"" + record + "\" has a word " + std::to_string(n) + " (\"" +
                       words[n] + "\") that" + why);
  return value;
}

}  // namespace

void truss_eave::read(const std::string& record) {
  eave_drop = drop_off_word(record, 0);
  eave_setback = drop_off_word(record, 1);
  inner_web_offset = drop_off_word(record, 2);
  eave_supported = static_cast<int>(drop_off_word(record, 3));
}

void truss_eave::eave(truss_globals& t, bool left) {
  const std::string& record = left ? t.left_drop_off : t.right_drop_off;
  read(record);
  const truss_point end = left ? t.bottom_left : t.bottom_right, heel = left ? t.heel_left : t.heel_right;
  const truss_point tip = left ? t.top_left_end : t.top_right_end, top = left ? t.plateau_left : t.plateau_right;
  if (!(web_depth < eave_drop && record.size() > 8 && web_depth < std::fabs(tip.x - end.x))) return;
  const double sign = left ? 1 : -1;
  inner = polar_point(down(end, eave_drop), left ? kLeft : kRight, eave_setback);
  outer = {tip.x, inner.y};
  const double heel_height = left ? t.left_heel_height : t.right_heel_height;
  truss_point at;
  if (intersect_segments(inner, outer, down(heel, heel_height), down(tip, heel_height), 1, at)) outer = at;
  // Left to right, so that the member's depth lies above its line.
  const truss_point first = left ? outer : inner, second = left ? inner : outer;
  t.bottom_chord_members.add_member(first, second, t.bottom_chord_material + " S", "", 0, 0);
  auto web_at = [&](double x) {
    truss_point b, u;
    if (t.point_above_line_at_x(inner, outer, {x, 0}, b) == truss_globals::kFound &&
        t.point_below_line_at_x(heel, tip, {x, 0}, u) == truss_globals::kFound)
      t.add_web_between_points(b, u, 1, 1);
  };
  web_at(outer.x + sign * web_depth / 2);
  web_at(inner.x - sign * (web_depth / 2 + inner_web_offset));
  std::string fixing;
  const double g5 = t.geometry_real(5), g7 = t.geometry_real(7);
  if (t.find_fixing("MAIN", 18, 13, fixing, 0) > 1 && g5 != 0 && g7 != 0) {
    const double d = g5 / std::fabs(std::cos(radians(left ? t.left_pitch : t.right_pitch)));
    if (intersect_segments(down(tip, d), down(top, d), up(inner, g7), up(outer, g7), 1, at))
      t.joint_nodes.add_node(at, fixing + "T");
  }
  if (eave_supported == 1) t.bearing_members.add_member(inner, inner, "RFR", "", 0, 0);
  add_y_label(t, left ? kLeftHeights : kRightHeights, inner.y, length_text(std::fabs(end.y - inner.y)));
}
