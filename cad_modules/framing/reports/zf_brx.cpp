// The BRX machine take-off: the view walk over the marker records, the member kinds, the record
// lines and the number texts. The position rules are in zf_brx_positions.cpp.
#include "zf_brx.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "framing/output/cnc_lanthorne.h"
#include "framing/output/position_helpers.h"
#include "framing/settings/wall_system_file.h"
#include "report_helpers.h"

using machine_output::lines_cross;
using machine_output::sort_drop_within_3;

bool zf_brx::stud_code(const std::string& code) {
  for (const char* c : {"1029", "0853", "0804", "853", "804"})
    if (code == c) return true;
  return false;
}

bool zf_brx::plate_code(const std::string& code) { return code == "1028" || code == "1023" || code == "1024"; }

zf_brx::zf_brx() { get_sysvar_real("dimtxt", text_height); }

void zf_brx::write_output(const std::string& system_key) {
  sds_prompt("\nBRX CNC Ver 01-02-2005\n");
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  const std::string details = build_job_details();
  client = trimmed(report_helpers::field(details, 1));
  job = trimmed(report_helpers::field(details, 2));
  read_service_holes(system_key);
  bool has_height = false;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    sds_printf("\nRunning CNC Takeoff on View %d...", n);
    if (select_view_members("TRACE,LINE", "vd_mc,vd_hmark", "zf_cnc_mark,vd_cp") != RTNORM) continue;
    member_number = 1;
    read_panel();
    for (kind k : {kind::bottom_plate, kind::top_plate, kind::noggin, kind::head, kind::sill, kind::brace, kind::stud})
      write_members(k);
  }
  refuse_when_empty(
      header_count == 0,
      "No panel sheet holds a plate, noggin, head, sill, brace or stud to write (a \"vd_mc\" plate code with "
      "its kind marker, or a stud code, longer than 25)");
  std::vector<std::string> lines = {pad_field(format_integer(header_count, 2, 0), 4)};
  lines.insert(lines.end(), record_lines.begin(), record_lines.end());
  const bool written = write_lines(output_path(drawing_name, "-W.mas"), lines);
  release_members();
  sds_prompt(written ? "\nProcessing of CNC Complete...\n" : "\nProcessing of CNC NOT Complete...\n");
  sds_redraw(nullptr, 1);
}

// The system key names the ".wal" file; a key that could leave the library names no file.
void zf_brx::read_service_holes(const std::string& system_key) {
  service_holes = "600 -600";
  for (const std::string& line : wall_system_records(system_key))
    if (line.compare(0, 12, "SERVICE_HOLE") == 0) {
      service_holes = line.size() > 13 ? line.substr(13) : "";
      return;
    }
}

void zf_brx::read_panel() {
  wall_side = "EXT";
  sds_name ent;
  const char* points[] = {"vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4"};
  for (long i = 0; member_at(i, ent); ++i) {
    std::string lt, nu;
    if (!report_helpers::read_record(ent, "vd_lt", "the wall member", lt) || lt.empty()) continue;
    if (!report_helpers::read_record(ent, "vd_nu", "the wall member", nu) || nu.empty()) continue;
    panel_number = nu;
    bool all = true;
    for (int k = 0; all && k < 4; ++k) all = get_xdata_point(ent, panel_points[k], 1011, points[k]);
    if (!all) continue;
    panel_number = pad_field(panel_number, 3);
    if (lt == "Non Loadbearing") wall_side = "INT";
    return;
  }
}

std::string zf_brx::record_line(const std::string& code, double value, const std::string& count, int index) {
  frame_name = panel_number;
  // The panel number stands right-justified in three columns; a longer one refuses the run
  // rather than lose its first digits.
  const std::string panel =
      panel_number.size() <= 3 ? std::string(3 - panel_number.size(), ' ') + panel_number : pad_field(panel_number, 3);
  const std::string number = format_integer(member_number, 2, 0);
  const std::string job_field = "    " + job;
  return code + " " + pad_field(format_real(value, 2, 1), 7) + " " + count + " 9999 " + member_code + " " +
         (client + "    ").substr(0, 4) + " " + job_field.substr(job_field.size() - 4) + " " + wall_side + "   " +
         panel + " " + pad_field(number, 2) + " " + pad_field(number, 4) + pad_field(format_integer(index, 2, 0), 2);
}

void zf_brx::add_header_line(double length, int operations) {
  member_code = pad_field(member_code, 4);
  record_lines.push_back(record_line("0001", length, pad_field(format_integer(operations, 2, 0), 5), 0));
  ++header_count;
}

void zf_brx::add_operation_lines(std::vector<double>& positions, const char* code) {
  int index = 1;
  for (double p : positions) record_lines.push_back(record_line(code, p, "     ", index++));
  positions.clear();
}

void zf_brx::write_members(kind k) {
  static const char* const kMarkers[] = {"vd_bplate", "vd_tplate", "vd_nogg", "vd_head", "vd_sill", "vd_brace", ""};
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    const std::string code = report_helpers::kept_text(ent, "vd_mc", "the wall member");
    if (k == kind::stud ? !stud_code(code) : !plate_code(code) || !has_xdata(ent, kMarkers[static_cast<int>(k)]))
      continue;
    const double length = get_member_length(ent);
    // The length comes from the corners through perpendicular feet: a drawn 25 reads a few ulps over.
    if (!(length > 25 + 1e-6)) continue;
    member_code = code;
    struct group {
      const char* code;
      std::vector<double> positions;
    };
    std::vector<group> groups;
    if (k == kind::top_plate || k == kind::noggin) position_list = {0, length};
    if (k == kind::brace) cnc_lanthorne::orient_brace(ent);
    auto crossings = [&](group& g) { add_stud_crossings(ent, g.positions), add_member_crossings(ent, g.positions); };
    switch (k) {
      case kind::bottom_plate:
        groups = {{"0121", {}}, {"0014", {}}, {"0013", {}}};
        add_hole_marks(ent, groups[0].positions), crossings(groups[1]), add_stud_centres(ent, groups[2].positions);
        break;
      case kind::top_plate:
        groups = {{"0121", {}}, {"0014", {}}, {"0011", {}}, {"0013", {}}};
        add_hole_marks(ent, groups[0].positions), crossings(groups[1]), add_stud_centres(ent, groups[2].positions);
        add_gap_middles(groups[3].positions);
        break;
      case kind::noggin:
        groups = {{"0014", {}}, {"0011", {}}, {"0013", {}}};
        crossings(groups[0]), add_stud_centres(ent, groups[1].positions), add_gap_middles(groups[2].positions);
        break;
      case kind::head:
      case kind::sill:
        groups = {{"0014", {}}, {"0011", {}}};
        crossings(groups[0]), add_stud_centres(ent, groups[1].positions);
        break;
      case kind::brace:
        groups = {{"0014", {}}, {"0011", {}}, {"0013", {}}};
        crossings(groups[0]), add_brace_start_zone(ent, groups[1].positions);
        add_brace_end_zone(ent, groups[1].positions), add_service_holes(ent, groups[2].positions);
        break;
      case kind::stud:
        groups = {{"0003", {}}, {"0007", {}}};
        add_crossing_members(ent, groups[0].positions), add_service_holes(ent, groups[1].positions);
        break;
    }
    int total = 0;
    for (group& g : groups) sort_drop_within_3(g.positions), total += static_cast<int>(g.positions.size());
    add_header_line(length, total);
    for (group& g : groups) add_operation_lines(g.positions, g.code);
    mark(k, ent);
    ++member_number;
  }
}

void zf_brx::mark(kind k, const sds_name member) {
  const double h = 0.65 * text_height;
  const std::string text = format_integer(member_number, 2, 0);
  sds_point c1, c2, c3, c4, at;
  if (k == kind::stud) {
    sds_point s, e, m;
    if (get_trace_centre_line(member, s, e, m) != RTNORM) return;
    sds_point up = {m[0], m[1] + 1, 0};
    const bool low = sds_distance(m, panel_points[0]) < sds_distance(m, panel_points[2]);
    // The text stands beyond the nearer of the frame's bottom and top edges.
    if (!lines_cross(m, up, panel_points[low ? 0 : 2], panel_points[low ? 1 : 3], at)) return;
    at[1] += low ? -h : h;
    find_free_text_position(at, text, std::numbers::pi, h, 1);
    draw_mark("m", at, 0, text, 0.65);
    return;
  }
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  if (k == kind::brace) {
    sds_point mid;
    mid_point(c1, c3, mid);
    sds_polar(mid, sds_angle(c2, c1), h, at);
    draw_mark("m", at,
              number_or_refuse(format_real(readable_angle_between(c1, c3), 2, 3), "the bracing plan", "mark angle"),
              text, 0.65);
  } else if (k == kind::head || k == kind::sill) {
    sds_point first;
    sds_polar(c1, sds_angle(c2, c1), h, first);
    sds_polar(first, sds_angle(c1, c3), 50, at);
    draw_mark("ml", at, 0, text, 0.65);
  } else {
    sds_point first;
    sds_polar(c1, sds_angle(c1, c2), 28, first);
    sds_polar(first, sds_angle(c3, c1), 50, at);
    find_free_text_position(at, text, std::numbers::pi, h, 1);
    draw_mark("mr", at, 0, text, 0.65);
  }
}
