#include "truss_list.h"

#include <numbers>

#include "common/data_records.h"
#include "truss/support/material_records.h"

int truss_list::find_in_table(const member_table& members, truss_point p, const std::string& group, std::string& letter,
                              int& index) const {
  index = -1;
  letter = group.substr(0, 1);
  for (int i = 0; i < members.count(); ++i) {
    const member_table::member m = members.get_member(i);
    const double depth = material_number(m.name1, 1, "depth");
    const double across = line_angle(m.start, m.end) + std::numbers::pi / 2;
    const truss_point far_start = polar_point(m.start, across, depth), far_end = polar_point(m.end, across, depth);
    if (point_in_quadrilateral(m.start, m.end, far_end, far_start, p)) index = i;
  }
  return index;
}

int truss_list::find_member(const truss_globals& t, truss_point p, std::string& letter, int& index) const {
  const std::pair<const member_table*, const char*> groups[] = {{&t.bottom_chord_members, "Bottom Chord"},
                                                                {&t.horizontal_chord_members, "Horizontal Chord"},
                                                                {&t.top_chord_members, "Top Chord"},
                                                                {&t.web_members, "Web"},
                                                                {&t.rail_members, "Rail"}};
  for (const auto& [members, name] : groups)
    if (find_in_table(*members, p, name, letter, index) >= 0) return index;
  return -1;
}
