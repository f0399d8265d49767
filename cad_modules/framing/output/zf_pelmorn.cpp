// The Pelmorn order file: the run over the numbered views, the members of a view by their marker
// records, their number texts and records, and the file with its sections.
#include "zf_pelmorn.h"

#include "design_gate.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

// A marker record counts when its text is not empty.
bool marked(const sds_name ent, const char* app) { return !marker_record_text(ent, app).empty(); }

bool in_list(const std::vector<std::string>& list, const std::string& code) {
  return find_string_in_array(list, code) != 9999;
}

bool view_exists(int n) {
  sds_name view;
  return sds_tblobjname("VIEW", std::to_string(n).c_str(), view) == RTNORM;
}

void restore_view(int n) { sds_command(RTSTR, "view", RTSTR, "r", RTSTR, std::to_string(n).c_str(), 0); }

}  // namespace

zf_pelmorn::zf_pelmorn()
    : stock{{"75C06", 10000}, {"75C08", 12000}, {"75C10", 12000}, {"75C15", 12000}, {"C7506", 10000},
            {"C7508", 12000}, {"C7510", 12000}, {"C7515", 12000}, {"N3006", 6000}},
      stud_materials{"75C06", "75C08", "75C10", "75C15", "C7506", "C7508", "C7510", "C7515"},
      plate_materials{"P7506", "P7508", "P7510", "P7515"} {
  double dimtxt = 0;
  get_sysvar_real("dimtxt", dimtxt);
  text_height = dimtxt * 0.8;
}

void zf_pelmorn::write_output() {
  sds_prompt("\nCNC Takeoff in Progress...Please Wait...\n");
  // A drawing without a view has no frame either: it is looked at, and gets no file.
  looked = true;
  read_drawing_name();
  const bool views = view_exists(1);
  if (views) {
    sds_regapp("vd_cp");
    for (int n = 1; view_exists(n); ++n)
      if (!wall_output::is_held_view(n)) take_view(n);
    add_header_lines();
    cut_stud_bars();
    cut_noggin_bars();
  }
  const bool written = write_lines(output_path(drawing_name, "-W.csv"), file_lines());
  if (views) restore_view(1);
  sds_prompt(written ? "\nProcessing of CNC Complete...\n" : "\nProcessing of CNC NOT Complete...\n");
}

bool zf_pelmorn::take_view(int n) {
  restore_view(n);
  sds_printf("\nCNC Takeoff on View %s...", format_integer(n, 2, 0).c_str());
  looked = true;
  if (find_border_corners(view_lower_left, view_upper_right) != 1) return false;
  view_lower_left[2] = view_upper_right[2] = 0;
  if (select_view_members() != RTNORM) return false;
  ++frames_found;
  frame_name = std::to_string(n);
  member_number = 1;
  take_top_plates();
  take_bottom_plates();
  take_heads_sills();
  take_short_studs();
  count_standard_studs();
  take_noggins();
  return true;
}

// The entities of `types` carrying `app` that cross the view window, in position order.
int zf_pelmorn::select_in_view(const char* types, const char* app, sds_name found, long& count) const {
  sds_resbuf* filter = sds_buildlist(RTDXF0, types, -3, 1001, app, 0);
  const int status = sds_ssget("C", view_lower_left, view_upper_right, filter, found);
  sds_relrb(filter);
  count = 0;
  if (status != RTNORM) return status;
  sort_selection_by_position(found);
  sds_sslength(found, &count);
  return status;
}

// An entity carrying several kind records would be ordered once per kind, so it goes to the
// first kind that takes it: bottom plate (its holes are marked in the drawing), top plate or
// block, head or sill, noggin, stud.
int zf_pelmorn::select_view_members() {
  for (member_list* list : {&bottom_plates, &top_plates, &heads_sills, &studs, &noggins}) list->clear();
  sds_name found;
  long count = 0;
  const int status = select_in_view("TRACE,TEXT", "vd_mc,vd_cp", found, count);
  if (status != RTNORM) return status;
  member_list labels;
  for (long i = 0; i < count; ++i) {
    member_ref e;
    if (sds_ssname(found, i, e.name) != RTNORM) continue;
    // An old number text is only erased: it is never a member.
    if (has_xdata(e.name, "vd_cp")) {
      labels.push_back(e);
      continue;
    }
    const std::string code = marker_record_text(e.name, "vd_mc");
    if (!(get_member_length(e.name) > min_length)) continue;
    const bool plate = in_list(plate_materials, code);
    if (plate && marked(e.name, "VD_BPLATE"))
      bottom_plates.push_back(e);
    else if (plate && (marked(e.name, "VD_TPLATE") || marked(e.name, "VD_BLOCK")))
      top_plates.push_back(e);
    else if (plate && (marked(e.name, "VD_HEAD") || marked(e.name, "VD_SILL")))
      heads_sills.push_back(e);
    else if (marked(e.name, "VD_NOGG"))
      noggins.push_back(e);
    else if (marked(e.name, "VD_*STUD") && in_list(stud_materials, code))
      studs.push_back(e);
  }
  for (const member_ref& label : labels) sds_entdel(label.name);
  sds_ssfree(found);
  return status;
}

std::string zf_pelmorn::member_name(const sds_name member, const std::string& label) {
  const std::string nu = marker_record_text(member, "vd_nu");
  // Written unquoted (and inside the quoted names of the noggin lines): a comma or quote would
  // shift the fields after it.
  refuse_unquoted("The member number (vd_nu) of a member in view " + frame_name, nu);
  return "W" + nu + " " + label;
}

std::string zf_pelmorn::draw_label(const sds_name member, label_kind kind) {
  const std::string label = format_integer(member_number, 2, 0);
  sds_point c1, c2, c3, c4, p, q;
  get_entity_corners(member, c1, c2, c3, c4);
  const double h = text_height;
  double search = sds_angle(c1, c3);
  switch (kind) {
    case label_kind::plate:
      sds_polar(c1, sds_angle(c3, c1), h, q);
      sds_polar(q, sds_angle(c2, c1), h, p);
      break;
    case label_kind::head_sill:
      sds_polar(c1, sds_angle(c1, c3), 2 * h, q);
      sds_polar(q, sds_angle(c2, c1), h, p);
      break;
    case label_kind::short_stud:
      mid_point(c1, c2, q);
      search = sds_angle(c3, c1);
      sds_polar(q, search, h, p);
      break;
    case label_kind::noggin:
      mid_point(c1, c2, q);
      search = sds_angle(c3, c2);
      sds_polar(q, search, h, p);
      break;
  }
  find_free_text_position(p, label, search, h, 1.0);
  const std::string rotation = format_real(readable_angle_between(c1, c3), 2, 6);
  if (sds_command(RTSTR, "text", RTSTR, "mr", RTPOINT, p, RTREAL, h, RTSTR, rotation.c_str(), RTSTR, label.c_str(),
                  0) == RTNORM)
    set_xdata_on_last_entity("vd_cp", label);
  return label;
}

std::string zf_pelmorn::record_start(const sds_name member, double length, const std::string& label) {
  const std::string code = marker_record_text(member, "vd_mc");
  return code + whole_number(length) + "," + code + " " + member_name(member, label);
}

void zf_pelmorn::take_top_plates() {
  for (const member_ref& m : top_plates) {
    const double length = get_member_length(m.name);
    std::string record = record_start(m.name, length, draw_label(m.name, label_kind::plate));
    record += ",B,150,";
    if (length > 3000) record += "B," + whole_number(length / 2) + ",";
    if (length > 2000) record += "B," + whole_number(length - 150) + ",";
    plate_lines.push_back(record + "Z");
    ++member_number;
  }
}

void zf_pelmorn::take_bottom_plates() {
  for (const member_ref& m : bottom_plates) {
    const double length = get_member_length(m.name);
    const std::string record = record_start(m.name, length, draw_label(m.name, label_kind::plate));
    sds_point c1, c2, c3, c4;
    get_entity_corners(m.name, c1, c2, c3, c4);
    plate_lines.push_back(record + collect_hole_marks(c1, c2) + "Z");
    ++member_number;
  }
}

void zf_pelmorn::take_heads_sills() {
  for (const member_ref& m : heads_sills) {
    const double length = get_member_length(m.name);
    head_sill_lines.push_back(record_start(m.name, length, draw_label(m.name, label_kind::head_sill)) + ",Z");
    ++member_number;
  }
}

void zf_pelmorn::take_short_studs() {
  for (const member_ref& m : studs) {
    const double length = get_member_length(m.name);
    if (!(length < 1399)) continue;
    const std::string label = draw_label(m.name, label_kind::short_stud);
    short_studs.push_back(
        {member_name(m.name, label), normalise_stud_code(marker_record_text(m.name, "vd_mc")), length, ""});
    ++member_number;
  }
}

// Every stud the short studs leave is standard: one of exactly 1399 is ordered as well.
void zf_pelmorn::count_standard_studs() {
  for (const member_ref& m : studs) {
    const double length = get_member_length(m.name);
    if (length < 1399) continue;
    const std::string key = normalise_stud_code(marker_record_text(m.name, "vd_mc")) + "," + whole_number(length);
    const int at = find_string_in_array(standard_studs, key);
    if (at != 9999) {
      standard_stud_counts[static_cast<std::size_t>(at)] += 1;
    } else {
      standard_studs.push_back(key);
      standard_stud_counts.push_back(1);
    }
  }
}

void zf_pelmorn::take_noggins() {
  for (const member_ref& m : noggins) {
    const double length = get_member_length(m.name);
    const std::string label = draw_label(m.name, label_kind::noggin);
    const piece p{member_name(m.name, label), normalise_stud_code(marker_record_text(m.name, "vd_mc")), length,
                  noggin_stud_crossings(m.name)};
    noggin_pieces.push_back(p);
    noggin_pieces.push_back(p);
    ++member_number;
  }
}

std::string zf_pelmorn::collect_hole_marks(const sds_point c1, const sds_point c2) const {
  std::string text = ",";
  sds_name marks;
  long count = 0;
  if (select_in_view("LINE", "vd_hmark", marks, count) != RTNORM) return text;
  for (long i = 0; i < count; ++i) {
    sds_name line;
    sds_point s, e, x;
    if (sds_ssname(marks, i, line) != RTNORM || get_entity_point(line, s, 10) != RTNORM ||
        get_entity_point(line, e, 11) != RTNORM)
      continue;
    if (!lines_cross(c1, c2, s, e, x)) copy_xyz(s, x);
    text += "A," + whole_number(sds_distance(c1, x)) + ",";
  }
  sds_ssfree(marks);
  return text;
}

std::string zf_pelmorn::noggin_stud_crossings(const sds_name noggin) const {
  sds_point start, end;
  get_member_end_points(noggin, start, end);
  std::string text;
  double previous = 0;
  for (const member_ref& stud : studs) {
    sds_point s, e, at;
    get_member_end_points(stud.name, s, e);
    if (!segments_cross(start, end, s, e, at)) continue;
    const double d = sds_distance(start, at);
    text += whole_number(d - previous) + ", ";
    previous = d;
  }
  return text;
}

std::string zf_pelmorn::normalise_stud_code(const std::string& code) {
  for (const char* size : {"06", "08", "10", "12"}) {
    const std::string c = std::string("C75") + size;
    if (code == c || code == c + "R") return std::string("75C") + size;
  }
  return code;
}

void zf_pelmorn::add_header_lines() {
  main_lines.push_back("Client:   " + field_of(build_job_details(), 1) + ",,,");
  main_lines.push_back("Address:,,,");
  main_lines.push_back("Notch Size,40");
  main_lines.push_back("");
}

std::vector<std::string> zf_pelmorn::file_lines() {
  std::vector<std::string> out = {"Walls"};
  out.insert(out.end(), main_lines.begin(), main_lines.end());
  out.insert(out.end(), noggin_lines.begin(), noggin_lines.end());
  out.push_back("END");
  for (std::size_t i = 0; i < standard_studs.size(); ++i)
    standard_studs[i] += "," + whole_number(standard_stud_counts[i]);
  std::sort(standard_studs.begin(), standard_studs.end());
  std::sort(plate_lines.begin(), plate_lines.end());
  std::sort(head_sill_lines.begin(), head_sill_lines.end());
  auto section = [&out](const char* what, const std::vector<std::string>& lines, std::size_t cut) {
    if (lines.empty()) return;
    out.push_back("");
    out.push_back(std::string("Start ") + what);
    for (const std::string& line : lines) out.push_back(line.substr(std::min(cut, line.size())));
    out.push_back(std::string("End ") + what);
  };
  section("Standard Studs", standard_studs, 0);
  section("Top/Bottom Plate Data", plate_lines, 5);
  section("Head/Sill Data", head_sill_lines, 5);
  return out;
}
