// The Pilo take-off file: the view walk over the marker records and the member lines.
#include "zf_pilo.h"

#include "design_gate.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"

using namespace machine_output;

zf_pilo::zf_pilo() { get_sysvar_real("dimtxt", text_height); }

void zf_pilo::write_output() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  read_drawing_name();
  label_name = (drawing_name + std::string(15, ' ')).substr(0, 15);
  for (int n = 1; get_view_extents_by_number(n, view_lower_left, view_upper_right) == RTNORM; ++n) {
    if (wall_output::is_held_view(n)) continue;
    sds_printf("\nRunning CNC Takeoff on View %s...", format_integer(n, 2, 0).c_str());
    if (select_members() != RTNORM) continue;
    member_number = 1;
    read_panel_marker();
    write_members('P', "P");
    write_members('N', "N");
    member_number = 1;
    write_members('C', "S");
  }
  refuse_when_empty(member_line_count == 0,
                    "No panel sheet holds a plate, noggin or stud to write (a \"vd_mc\" code beginning P, N or C, "
                    "longer than 50)");
  std::vector<std::string> file = {pad_field(format_integer(member_line_count, 2, 0), 4)};
  file.insert(file.end(), lines.begin(), lines.end());
  const bool written = write_lines(output_path(drawing_name, ".mas"), file);
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
  release_members();
  sds_redraw(nullptr, 1);
}

void zf_pilo::read_panel_marker() {
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    const std::string lt = marker_record_text(ent, "vd_lt"), nu = marker_record_text(ent, "vd_nu");
    if (lt.empty() || nu.empty()) continue;
    frame_name = nu;
    sds_point p;
    bool points = true;
    for (const char* app : {"vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4"})
      points = points && get_xdata_point(ent, p, 1011, app);
    if (!marker_record_text(ent, "vd_wl").empty() && points) {
      frame_name = lt.substr(0, 1) + nu;
      return;
    }
  }
}

void zf_pilo::write_members(char code_letter, const char* mark) {
  mark_code = mark;
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    profile = marker_record_text(ent, "vd_mc");
    if (profile.empty() || profile[0] != code_letter || !(get_member_length(ent) > 50)) continue;
    append_member_line(ent);
    ++member_number;
  }
}

void zf_pilo::append_member_line(const sds_name member) {
  const std::string length = pad_field(format_real(get_member_length(member), 2, 1), 7);
  lines.push_back("0001 " + length + " 00000 " + profile + " " + label_name + frame_name + "-" + mark_code +
                  format_integer(member_number, 2, 0));
  ++member_line_count;
}
