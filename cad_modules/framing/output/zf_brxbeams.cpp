// The BRX beam machine file: the three passes over the drawing's beams, the section codes and the
// fixed-column lines.
#include "zf_brxbeams.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

const std::pair<const char*, const char*> kSections[] = {
    {"C28512", "2812"}, {"C28515", "2815"}, {"C28519", "2819"}, {"C28524", "2824"}, {"C10015", "1015"},
    {"C15015", "1515"}, {"C15019", "1519"}, {"C20012", "2012"}, {"C20015", "2015"}, {"C20019", "2019"},
    {"C20024", "2024"}, {"C25019", "2519"}, {"C25024", "2524"}, {"B10015", "1015"}, {"B15015", "1515"},
    {"B15019", "1519"}, {"B20012", "2012"}, {"B20015", "2015"}, {"B20019", "2019"}, {"B20024", "2024"},
    {"B25024", "2524"}, {"N10015", "1035"}, {"N15015", "1535"}, {"N15019", "1539"}, {"N20012", "2032"},
    {"N20015", "2035"}, {"N20019", "2039"}, {"N20024", "2044"}, {"N25024", "2544"},
};

// A beam's record by the one rule: one given twice refuses the run naming the beam.
std::string text_of(const sds_name ent, const char* app) {
  return read_kept_record(ent, app, describe_entity(ent, "the beam"), record_need::optional).text;
}

}  // namespace

void (*zf_brxbeams::run_special_outputs)() = nullptr;

void zf_brxbeams::run_bcnc() {
  machine_output::make_cnc_folder();
  zf_brxbeams writer;
  writer.write_output();
}

bool zf_brxbeams::section_code(const std::string& section, std::string& code) {
  std::string upper = section;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const auto& [name, c] : kSections)
    if (upper == name) {
      code = c;
      return true;
    }
  return false;
}

void zf_brxbeams::write_output() {
  sds_prompt("\nProcessing CNC...Please Wait...\n");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TRACE,LINE", -3, 1001, "vd_beam_name,zf_member,zt_spec1,zf_service", 0);
  const int status = sds_ssget("X", nullptr, nullptr, filter, members);
  sds_relrb(filter);
  read_drawing_name();
  if (status == RTNORM) {
    sort_selection_by_position(members);
    sds_sslength(members, &member_count);
    const std::string details = build_job_details();
    client = trimmed(field_of(details, 1));
    job = trimmed(field_of(details, 2));
    write_pass(pass::beam);
    write_pass(pass::roof);
    write_pass(pass::floor);
  } else {
    members[0] = members[1] = 0;
  }
  refuse_when_empty(record_count == 0,
                    "The drawing holds no beam to write (a beam \"vd_beam_name\", roof member \"zt_spec1\" or floor "
                    "member \"zf_member\" of a known section, with its label, longer than 25)");
  std::vector<std::string> file = {pad_field(format_integer(record_count, 2, 0), 4)};
  file.insert(file.end(), lines.begin(), lines.end());
  const bool file_written = write_lines(output_path(drawing_name, "-B.mas"), file);
  // The customer's special outputs are files of their own: they are written whatever became of
  // the beam file.
  if (run_special_outputs) run_special_outputs();
  release_members();
  sds_prompt(file_written ? "\nProcessing of CNC Complete...\n" : "\nProcessing of CNC NOT Complete...\n");
  sds_redraw(nullptr, 1);
}

void zf_brxbeams::write_pass(pass p) {
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    if (written.count({ent[0], ent[1]})) continue;
    std::string section;
    switch (p) {
      case pass::beam: section = text_of(ent, "vd_beam_name"), beam_label = text_of(ent, "vd_panel_number"); break;
      case pass::roof: section = text_of(ent, "zt_spec1"), beam_label = text_of(ent, "zt_labeled"); break;
      case pass::floor: section = field_of(text_of(ent, "zf_member"), 1), beam_label = text_of(ent, "zf_label"); break;
    }
    const double length = get_member_length(ent);
    if (section.empty() || beam_label.empty() || !section_code(section, beam_code) || !(length > 25 + 1e-6)) continue;
    written.insert({ent[0], ent[1]});
    beam_kind = p == pass::beam ? "BEAM " : p == pass::roof ? "ROOF " : "FLOOR";
    beam_length = length;
    if (p == pass::roof) {
      // A roof member without a pitch lies flat; one given is read whole, as the length follows it.
      const double pitch = read_kept_number(ent, "zt_pi", describe_entity(ent, "the roof member", beam_label),
                                            record_need::optional, {0, 89});
      beam_length = length / std::cos(degrees_to_radians(pitch));
    }
    std::vector<double> holes;
    if (p == pass::floor) service_positions(ent, holes), sort_drop_within_3(holes);
    write_beam_record(static_cast<int>(holes.size()));
    write_hole_records(holes);
  }
}

void zf_brxbeams::write_beam_record(int holes) {
  frame_name = beam_label;
  // The label stands right-justified in three columns; a longer one refuses the run rather than
  // lose its first characters (labels would collide).
  const std::string label =
      beam_label.size() <= 3 ? std::string(3 - beam_label.size(), ' ') + beam_label : pad_field(beam_label, 3);
  const std::string job_field = "   " + job;
  lines.push_back("0001 " + pad_field(format_real(beam_length, 2, 1), 7) + " " +
                  pad_field(format_integer(holes, 2, 0), 5) + " 9999 " + pad_field(beam_code, 4) + " " +
                  (client + "    ").substr(0, 4) + " " + job_field.substr(job_field.size() - 3) + "  " + beam_kind +
                  " " + label + " 01 000100");
  ++record_count;
}

void zf_brxbeams::write_hole_records(std::vector<double>& positions) {
  const std::string job_field = "   " + job;
  int i = 1;
  for (double p : positions)
    lines.push_back("0021 " + pad_field(format_real(p, 2, 1), 7) + "       9999 " + pad_field(beam_code, 4) + " " +
                    (client + "    ").substr(0, 4) + " " + job_field.substr(job_field.size() - 3) + "  FLOOR " +
                    pad_field(beam_label, 3) + " 01 0001" + pad_field(format_integer(i++, 2, 0), 2));
  positions.clear();
}

void zf_brxbeams::service_positions(const sds_name member, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, at;
    if (same_entity(other, member) || !has_xdata(other, "zf_service") || get_member_end_points(other, s, e) != RTNORM)
      continue;
    if (segments_cross(c2, c4, s, e, at)) out.push_back(sds_distance(c2, at));
  }
}
