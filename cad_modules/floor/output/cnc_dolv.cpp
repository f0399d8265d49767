// The Dolv file: bearers and joists of a floor layout, their crossings and service holes.
#include "cnc_dolv.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"

using namespace floor_output;

void cnc_dolv::run() {
  sds_prompt("\nKTL CNC Version 11.525...\n");
  if (members.select("x", "line,trace", "zf_member,zf_service") == RTNORM && refuse_members_over_maximum()) {
    members.release();
    return;
  }
  open_output_file();
  if (members.count() > 0) {
    sort_selection_by_position(members.name());
    write_members(true);
    write_members(false);
  }
  members.release();
  end_walk();
  // A file of the frame alone would hand the converter nothing to make.
  if (file_lines.size() <= 2) {
    sds_prompt(
        "\nNo machine-made bearers or joists (a MEMBER part number of CNCP or CNCS) to make: no machine file was "
        "written...\n");
    fail_command();
    return;
  }
  finish(close_and_convert(system_name_), "\nCNC Takeoff Now Complete...\n");
}

void cnc_dolv::write_members(bool bearers) {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const bool kind =
        bearers ? has_xdata(member, "zf_ebearer") || has_xdata(member, "zf_ibearer") || has_xdata(member, "zf_sbearer")
                : has_xdata(member, "zf_joist");
    const kept_record record = kept(member, "zf_member");
    const std::string label = xdata(member, "zf_label");
    const std::string code = field(record, 14, "part code");
    if (!kind || !record.present || label.empty() || (code != "CNCP" && code != "CNCS")) continue;
    member_name = label;
    system_name_ = field(kept(member, "zeltfloor"), 1, "floor system");
    file_lines.push_back(member_line(member, record, bearers));
  }
}

std::string cnc_dolv::member_line(const sds_name member, const kept_record& record, bool bearer) {
  const std::string type = record.field(2, "kind"), section = record.field(1, "section");
  std::string kind = bearer ? "BEAM" : "JOST";
  if (bearer && type == "Lipped Cee") kind = "BEAR";
  if (type == "Open Cee") kind = "OPEN";
  // The section's name ends in its thickness in tenths of a millimetre ("C20015": 1.50).
  const std::string word = first_word(section);
  const std::string tenths = word.size() >= 2 ? word.substr(word.size() - 2) : word;
  double read = 0;
  if (!number_refusal(tenths, read, kNotNegative).empty())
    record.refuse("names a section \"" + section + "\" whose name does not end in its thickness");
  const std::string thickness = format_real_fixed(read / 10, 2);
  const std::string frame = std::string(bearer ? "BR" : "JT") + xdata(member, "zf_label");
  std::string line = "+++" + frame + "$" + kind + "_" + section + "_" + thickness + "_01,";
  collect_positions(member, false, line);
  collect_positions(member, true, line);
  return line + "L-" + format_real_whole(get_member_length(member)) + "---" + frame;
}

void cnc_dolv::collect_positions(const sds_name member, bool services, std::string& line) {
  sds_point s1, s2;
  if (get_member_end_points(member, s1, s2) != RTNORM) return;
  std::vector<std::pair<std::string, double>> positions;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point e1, e2, x;
    if (same_entity(member, other) || get_member_end_points(other, e1, e2) != RTNORM) continue;
    if (services ? !has_xdata(other, "zf_service") : !has_xdata(other, "zf_label")) continue;
    if (!services) {
      // A member that stops just short of this one's centre line still bears on it.
      sds_point f1, f2;
      sds_polar(e1, sds_angle(e2, e1), 75, f1);
      sds_polar(e2, sds_angle(e1, e2), 75, f2);
      for (int k = 0; k < 3; ++k) e1[k] = f1[k], e2[k] = f2[k];
    }
    if (!machine_output::segments_cross(s1, s2, e1, e2, x) ||
        angles_parallel_whole(sds_angle(s1, s2), sds_angle(e1, e2)))
      continue;
    const double at = written_whole(sds_distance(s1, x));
    positions.push_back({pad_field(format_real_whole(at), 5), at});
  }
  std::sort(positions.begin(), positions.end());
  double previous = -100;
  for (const auto& [text, value] : positions) {
    if (value - previous > 10) line += std::string(services ? "SH-" : "P-") + text + ",";
    previous = value;
  }
}
