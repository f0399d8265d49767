// The Vandrel floor export: the project and job files.
#include "zj_vandrel.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

using namespace floor_output;

namespace {

std::string xy(const sds_point p) { return format_real_whole(p[0]) + "," + format_real_whole(p[1]); }

// The member's outline at the section's actual width: its first long side (corners 10 and 12) and
// the parallel side at that width, the ends kept on the lines the trace's ends run along. A member
// drawn at its actual width is its own quadrilateral, however its ends are cut; one drawn wider or
// narrower is scaled along each end, so that an end cut at an angle stays cut at that angle.
void corners_at_width(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13, double width,
                      sds_point c11w, sds_point c13w) {
  const double lx = c12[0] - c10[0], ly = c12[1] - c10[1], length = std::hypot(lx, ly);
  const double drawn = length > 0 ? std::abs(lx * (c11[1] - c10[1]) - ly * (c11[0] - c10[0])) / length : 0;
  if (!(drawn > 0)) {
    machine_output::polar_toward(c10, c11, width, c11w);
    machine_output::polar_toward(c12, c13, width, c13w);
    return;
  }
  const double t = width / drawn;
  for (int k = 0; k < 3; ++k) {
    c11w[k] = c10[k] + t * (c11[k] - c10[k]);
    c13w[k] = c12[k] + t * (c13[k] - c12[k]);
  }
}

}  // namespace

std::string zj_vandrel::find_state(const std::string& details) {
  std::string state = "SA";
  for (const char* code : {"NT", "WA", "NSW", "VIC", "QLD", "NZ"})
    if (details.find(code, 1) != std::string::npos) state = code;
  return state;
}

std::string zj_vandrel::quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

void zj_vandrel::run() {
  sds_prompt("\nCNC Takeoff in Progress...Please Wait...\n");
  if (members.select("x", "trace", "zf_member") != RTNORM) {
    members.release();
    sds_prompt("\nNo floor members (traces carrying their MEMBER record) to write: no job file was written...\n");
    fail_command();
    return;
  }
  if (refuse_members_over_maximum()) {
    members.release();
    return;
  }
  const std::string details = build_job_details();
  read_stem();
  const std::string state = find_state(details) + "FLOOR";
  const std::string client = trimmed(job_detail(details, 1, "client"));
  std::vector<std::string> job = {
      quoted("J") + "," + quoted(client) + "," + quoted(trimmed(job_detail(details, 0, "company"))) + "," +
          quoted(state) + "," + quoted(state) + ",0," + quoted("Address") + "," + quoted("Address") + "," +
          quoted(" ") + ",#" + trimmed(job_detail(details, 4, "date")) + "#," + quoted("10X16Screw") + "," +
          quoted("14X20Screw") + "," + quoted("Steel") + ",23,1200,33,#FALSE#,600," + quoted("Brick Veneer") +
          ",85.700,110,3,40,54,2000,600,600,182,#FALSE#,0,0,",
      quoted("F") + "," + quoted(state) + ","};
  add_floor_members(job);
  add_piers_and_posts(job);
  add_reference_points(job);
  const std::vector<std::string> project = {" " + quoted("P") + "," + quoted(stem + "f") + "," + quoted(""),
                                            " " + quoted("J") + "," + quoted(client + "f")};
  // The job file is named after the client: a name that would leave the cnc folder is refused.
  const std::string refusal_reason = file_name_refusal(client + "f.x1j");
  if (!refusal_reason.empty()) refusal = "The client \"" + client + "\" cannot name the job file: " + refusal_reason;
  bool written = write_lines(output_path(stem, "f.x1p"), project);
  written = written && write_lines(output_path(client, "f.x1j"), job);
  members.release();
  finish(written, "\nCNC Takeoff Complete...\n");
}

void zj_vandrel::add_floor_members(std::vector<std::string>& lines) const {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const kept_record record = kept(member, "zf_member");
    sds_point c10, c11, c12, c13, c11w, c13w;
    get_entity_corners(member, c10, c11, c12, c13);
    const double width = record.present ? record.number(16, "actual width", kNotNegative) : 0;
    corners_at_width(c10, c11, c12, c13, width, c11w, c13w);
    lines.push_back(quoted("EF") + "," + quoted(field(record, 14, "part code")) + "," +
                    quoted(xdata(member, "zf_label") + "-" + field(record, 1, "section")) + "," + quoted("lm") + ",1," +
                    format_real_whole(get_member_length(member)) + ",#FALSE#,#FALSE#," + xy(c10) + "," + xy(c11w) +
                    "," + xy(c12) + "," + xy(c13w));
  }
}

void zj_vandrel::add_piers_and_posts(std::vector<std::string>& lines) const {
  owned_selection piers;
  if (piers.select("x", "trace", "zf_steel_post,zf_isolated_pier,zf_engaged_pier") != RTNORM) return;
  sds_name pier;
  for (long i = 0; piers.at(i, pier); ++i) {
    sds_point c10, c11, c12, c13;
    if (get_entity_corners(pier, c10, c11, c12, c13) != RTNORM) continue;
    lines.push_back(quoted("C") + "," + quoted("SQT2.09090DG") + "," + xy(c10) + "," + xy(c11) + "," + xy(c12) + "," +
                    xy(c13));
  }
}

void zj_vandrel::add_reference_points(std::vector<std::string>& lines) const {
  owned_selection marks;
  if (marks.select("x", "lwpolyline", "vd_ref_a,vd_ref_b") != RTNORM) return;
  sds_name mark;
  for (long i = 0; marks.at(i, mark); ++i) {
    sds_point at = {0, 0, 0};
    get_entity_point(mark, at, 10);
    std::string line;
    if (has_xdata(mark, "vd_ref_b"))
      line += quoted("REF") + "," + quoted("Minor") + "," + quoted(xdata(mark, "vd_ref_b")) + ",";
    if (has_xdata(mark, "vd_ref_a"))
      line += quoted("REF") + "," + quoted("Major") + "," + quoted(xdata(mark, "vd_ref_a")) + ",";
    lines.push_back(line + format_real_whole(at[0]) + " " + format_real_whole(at[1]));
  }
}
