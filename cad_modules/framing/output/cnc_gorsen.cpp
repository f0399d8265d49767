// What the -W.job file does differently from the .cnc file.
#include "cnc_gorsen.h"

#include <algorithm>
#include <cctype>

#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

std::string cnc_gorsen::file_name() const {
  std::string name = drawing_name;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

std::string cnc_gorsen::codes_taken() const {
  return cnc_kmsh::codes_taken() +
         ", studs of a lettered kind only (a bare STUD is not written), and a noggin of a code beginning \"N\" as "
         "the joints on the studs it crosses";
}

bool cnc_gorsen::takes_stud(const std::string& kind_word) const {
  return kind_word.size() > 1 && kind_word.substr(1) == "STUD";
}

void cnc_gorsen::orient_vertical(const sds_name member) const { orient_member_handed(member); }

void cnc_gorsen::collect_noggin_joints(const sds_name stud) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(stud, c1, c2, c3, c4) != RTNORM) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    if (!read_material(other, record) || field_of(record, 0).compare(0, 8, "N_NOGGIN") != 0) continue;
    if (field_of(record, 5).rfind("N", 0) != 0) continue;
    sds_point s, e, at;
    if (get_member_end_points(other, s, e) != RTNORM || !segments_cross(c1, c3, s, e, at)) continue;
    // The noggin is no stick of this machine: it is written as the joints on the studs it crosses.
    left_out(other);
    const std::string d = format_real(sds_distance(c1, at), 2, 0);
    stud_lines.push_back("   " + d + " 3");
    stud_lines.push_back("   " + d + " 2");
  }
}
