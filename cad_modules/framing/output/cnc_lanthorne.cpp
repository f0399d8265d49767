// The Lanthorne -W.out file: the view walk, the member sections and the tool rules it shares
// with the DMR job file.
#include "cnc_lanthorne.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

bool is_one_of(const std::string& code, std::initializer_list<const char*> codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

bool corners(const sds_name ent, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  return get_entity_corners(ent, c1, c2, c3, c4) == RTNORM;
}

}  // namespace

// The member length is worked out from the trace's corners through perpendicular feet, which
// leaves a drawn 50 a few ulps over; a member no longer than 50 within a millionth is not written.
bool cnc_lanthorne::long_enough(double length) { return length > 50 + 1e-6; }

std::string cnc_lanthorne::marker_text(const sds_name ent, const char* app) { return marker_record_text(ent, app); }

bool cnc_lanthorne::marked(const sds_name ent, const char* app) { return has_xdata(ent, app); }

void cnc_lanthorne::write_output() {
  sds_prompt("\nProcessing CNC...Please Wait...\n");
  sds_regapp("zt_cnc_mark");
  read_drawing_name();
  plate_lines.clear();
  stud_lines.clear();
  run_views();
  refuse_when_empty(members_written == 0, looked_for());
  std::vector<std::string> lines = {"WALL PLATES for " + drawing_name};
  lines.insert(lines.end(), plate_lines.begin(), plate_lines.end());
  lines.push_back("WALL STUDS for " + drawing_name);
  lines.insert(lines.end(), stud_lines.begin(), stud_lines.end());
  const bool written = write_lines(output_path(drawing_name, file_suffix()), lines);
  release_members();
  sds_prompt(written ? "\nProcessing of CNC Complete...\n" : "\nProcessing of CNC NOT Complete...\n");
  sds_redraw(nullptr, 1);
}

void cnc_lanthorne::run_views() {
  bool has_height = false;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    sds_printf("\nRunning CNC Takeoff on View %d...", n);
    write_view();
  }
}

void cnc_lanthorne::select_members(const std::string& types, const std::string& apps) {
  view_members.clear();
  if (select_view_members(types, apps, "zt_cnc_mark") != RTNORM) return;
  entity e;
  for (long i = 0; member_at(i, e.name); ++i) view_members.push_back(e);
}

void cnc_lanthorne::write_view() {
  select_members("TRACE,LINE", "vd_mc,vd_hmark");
  if (view_members.empty()) return;
  sort_members();
  read_wall_label();
  write_plates("vd_bplate", nullptr, " BOTTOM ");
  write_plates("vd_tplate", nullptr, " TOP ");
  write_plates("vd_head", nullptr, " HEAD ");
  write_plates("vd_sill", nullptr, " SILL ");
  write_plates("vd_nogg", "vd_snogg", " NOGGIN ");
  write_braces();
  write_studs();
}

// The view's selection is in position order already, so each set keeps that order.
void cnc_lanthorne::sort_members() {
  plate_set.clear(), stud_set.clear(), member_set.clear(), mark_set.clear();
  for (const entity& e : view_members) {
    const std::string code = marker_text(e.name, "vd_mc");
    if (is_one_of(code, {"P75", "P95", "P12"})) plate_set.push_back(e), member_set.push_back(e);
    if (is_one_of(code, {"S75", "S95", "S12"})) stud_set.push_back(e), member_set.push_back(e);
    if (marked(e.name, "vd_hmark")) mark_set.push_back(e);
  }
}

void cnc_lanthorne::read_wall_label() {
  const sds_name& first = view_members.front().name;
  label = marker_text(first, "vd_lt").substr(0, 1) + marker_text(first, "vd_nu");
  frame_name = label;
  plate_lines.push_back(" WALL " + label);
  stud_lines.push_back(" WALL " + label);
}

void cnc_lanthorne::read_floor_points(const sds_name plate) {
  const char* apps[] = {"vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4"};
  bool all = true;
  for (int i = 0; i < 4; ++i) all = get_xdata_point(plate, floor_points[i], 1011, apps[i]) && all;
  floor_known = all;
}

std::string cnc_lanthorne::tool_line(double position, char code, int n) {
  member_number = n;
  return "   " + pad4(position) + " " + std::string(1, code);
}

void cnc_lanthorne::write_plates(const char* marker, const char* alt_marker, const char* word) {
  int n = 1;
  for (const entity& e : plate_set) {
    if (!marked(e.name, marker) && !(alt_marker && marked(e.name, alt_marker))) continue;
    const std::string me = marker_text(e.name, "vd_me");
    const double length = get_member_length(e.name);
    if (me.empty() || !long_enough(length)) continue;
    const std::string kind = word;
    if (kind == " BOTTOM ") read_floor_points(e.name);
    member_number = n;
    plate_lines.push_back("  " + label + "-" + format_integer(n, 2, 0) + word + replace_all(me, "Plate", "PLATE"));
    ++members_written;
    if (kind == " BOTTOM ") add_hole_marks(e.name, mark_set, plate_lines);
    add_crossings(e.name, member_set, 0, plate_lines);
    if (kind == " TOP ") add_jack_stud_tools(e.name, member_set, plate_lines);
    add_centres(e.name, stud_set, 5, plate_lines);
    plate_lines.push_back(tool_line(length, '1', n));
    ++n;
  }
}

void cnc_lanthorne::write_braces() {
  int n = 1;
  for (const entity& e : plate_set) {
    const std::string me = marker_text(e.name, "vd_me");
    const double length = get_member_length(e.name);
    if (!marked(e.name, "vd_brace") || me.empty() || !long_enough(length)) continue;
    member_number = n;
    plate_lines.push_back("  " + label + "-" + format_integer(n, 2, 0) + " BRACE " + replace_all(me, "Plate", "PLATE"));
    ++members_written;
    orient_brace(e.name);
    const double lead = add_brace_start_holes(e.name, member_set, plate_lines);
    sds_point c1, c2, c3, c4;
    const double far_limit = corners(e.name, c1, c2, c3, c4) ? sds_distance(c1, c3) + lead : 0;
    const double tail = add_brace_end_holes(e.name, member_set, lead, far_limit, plate_lines);
    add_crossings(e.name, member_set, lead, plate_lines);
    add_floor_line_tool(e.name, lead, plate_lines);
    draw_web_number(e.name, n);
    if (lead > 0) plate_lines.push_back(tool_line(lead, '1', n));
    plate_lines.push_back(tool_line(length + lead, '1', n));
    if (tail > 0) plate_lines.push_back(tool_line(length + lead + tail, '1', n));
    ++n;
  }
}

void cnc_lanthorne::write_studs() {
  int n = 1;
  for (const entity& e : stud_set) {
    const std::string me = marker_text(e.name, "vd_me");
    const double length = get_member_length(e.name);
    if (me.empty() || !(marked(e.name, "vd_*stud") || marked(e.name, "vd_*web")) || !long_enough(length)) continue;
    member_number = n;
    stud_lines.push_back("  " + label + "-" + format_integer(n, 2, 0) + "  " + replace_all(me, "Stud", "STUD"));
    ++members_written;
    add_crossings(e.name, plate_set, 0, stud_lines);
    if (length > 600) stud_lines.push_back("   0300 3");
    if (marked(e.name, "vd_web"))
      draw_web_number(e.name, n);
    else
      draw_stud_number(e.name, n);
    stud_lines.push_back(tool_line(length, '1', n));
    ++n;
  }
}

void cnc_lanthorne::member_reference_line(const sds_name member, sds_point start, sds_point end) const {
  sds_point c1, c2, c3, c4;
  if (!corners(member, c1, c2, c3, c4)) {
    // A line has no sides: its own ends, so it meets nothing through an offset.
    get_member_end_points(member, start, end);
    return;
  }
  const double offset = reference_offset(marker_text(member, "vd_mc"));
  const double angle = sds_angle(c1, c2);
  sds_polar(c1, angle, offset, start);
  sds_polar(c3, angle, offset, end);
}

void cnc_lanthorne::add_crossings(const sds_name member, const entity_list& others, double shift,
                                  std::vector<std::string>& out) {
  sds_point a, b;
  member_reference_line(member, a, b);
  const double length = sds_distance(a, b);
  for (const entity& o : others) {
    if (same_entity(o.name, member)) continue;
    sds_point s, e, at;
    member_reference_line(o.name, s, e);
    if (!segments_cross(a, b, s, e, at)) continue;
    const double d = sds_distance(a, at);
    if (d > 4 && length + shift - 4 > d) out.push_back(tool_line(d + shift, '2', member_number));
  }
}

void cnc_lanthorne::add_centres(const sds_name member, const entity_list& others, double clear,
                                std::vector<std::string>& out) {
  sds_point c1, c2, c3, c4;
  if (!corners(member, c1, c2, c3, c4)) return;
  const double length = sds_distance(c1, c3);
  for (const entity& o : others) {
    sds_point s, e, at;
    if (same_entity(o.name, member) || get_member_end_points(o.name, s, e) != RTNORM ||
        !segments_cross(c1, c3, s, e, at))
      continue;
    double d = sds_distance(c1, at);
    if (clear > 0 && !(d > clear && length - clear > d)) continue;
    d = std::max(d, 20.0);
    d = std::min(d, length - 20);
    out.push_back(tool_line(d, '5', member_number));
  }
}

void cnc_lanthorne::add_hole_marks(const sds_name member, const entity_list& marks, std::vector<std::string>& out) {
  sds_point c1, c2, c3, c4;
  if (!corners(member, c1, c2, c3, c4)) return;
  const double length = sds_distance(c1, c3);
  for (const entity& o : marks) {
    sds_point s, e, at;
    if (same_entity(o.name, member) || get_member_end_points(o.name, s, e) != RTNORM ||
        !segments_cross(c1, c3, s, e, at))
      continue;
    const double d = sds_distance(c1, at);
    if (d > 12 && length - 12 > d) out.push_back(tool_line(d, '4', member_number));
  }
}

void cnc_lanthorne::add_jack_stud_tools(const sds_name member, const entity_list& others,
                                        std::vector<std::string>& out) {
  sds_point a, b;
  if (get_member_end_points(member, a, b) != RTNORM) return;
  const double length = sds_distance(a, b);
  for (const entity& o : others) {
    if (same_entity(o.name, member) || !marked(o.name, "vd_jstud")) continue;
    sds_point s, e, at, j1, j2, j3, j4, beside;
    if (get_member_end_points(o.name, s, e) != RTNORM || !segments_cross(a, b, s, e, at)) continue;
    const double d = sds_distance(a, at);
    if (!(d > 100 && length - 100 > d) || !corners(o.name, j1, j2, j3, j4)) continue;
    sds_polar(at, sds_angle(j3, j4), 100, beside);
    out.push_back(tool_line(sds_distance(a, beside), '3', member_number));
  }
}

// Without a bottom plate written yet in the run there is no floor to measure from: no line.
void cnc_lanthorne::add_floor_line_tool(const sds_name member, double shift, std::vector<std::string>& out) {
  sds_point c1, c2, c3, c4;
  if (!floor_known || !corners(member, c1, c2, c3, c4)) return;
  sds_point f1 = {floor_points[0][0], floor_points[0][1] + 300, 0},
            f2 = {floor_points[1][0], floor_points[1][1] + 300, 0};
  sds_point at;
  if (segments_cross(c1, c3, f1, f2, at)) out.push_back(tool_line(sds_distance(c1, at) + shift, '3', member_number));
}

double cnc_lanthorne::add_brace_start_holes(const sds_name brace, const entity_list& others,
                                            std::vector<std::string>& out) {
  sds_point c1, c2, c3, c4, m;
  if (!corners(brace, c1, c2, c3, c4)) return 0;
  mid_point(c1, c3, m);
  double a = 0;
  for (const entity& o : others) {
    sds_point o1, o2, o3, o4, at;
    if (same_entity(o.name, brace) || !corners(o.name, o1, o2, o3, o4) || !segments_cross(c1, m, o2, o4, at)) continue;
    a = std::max(a, sds_distance(c1, at) + 3);
  }
  const double lead = a <= 40 ? 20 : 0;
  for (; a > 0; a -= 40) out.push_back(tool_line(std::max(a - 20, 20.0), '5', member_number));
  return lead;
}

double cnc_lanthorne::add_brace_end_holes(const sds_name brace, const entity_list& others, double lead,
                                          double far_limit, std::vector<std::string>& out) {
  sds_point c1, c2, c3, c4, m;
  if (!corners(brace, c1, c2, c3, c4)) return 0;
  mid_point(c1, c3, m);
  const double l1 = sds_distance(c1, c3);
  double a = 0;
  bool met = false;
  for (const entity& o : others) {
    sds_point o1, o2, o3, o4, at;
    if (same_entity(o.name, brace) || !corners(o.name, o1, o2, o3, o4) || !segments_cross(c3, m, o2, o4, at)) continue;
    a = met ? std::max(a, sds_distance(c1, at) - 3) : sds_distance(c1, at) - 3;
    met = true;
  }
  // A second half that nothing crosses has no joint to reinforce, as a first half without one.
  if (!met) return 0;
  const double tail = a > l1 - 40 ? 20 : 0;
  for (; a < l1; a += 40) out.push_back(tool_line(std::min(a + lead + 20, far_limit), '5', member_number));
  return tail;
}

void cnc_lanthorne::orient_brace(const sds_name brace) {
  sds_point c1, c2, c3, c4;
  if (!corners(brace, c1, c2, c3, c4)) return;
  if (c3[1] < c1[1]) {
    set_entity_point(brace, c3, 10), set_entity_point(brace, c4, 11);
    set_entity_point(brace, c1, 12), set_entity_point(brace, c2, 13);
  }
  if (!corners(brace, c1, c2, c3, c4)) return;
  if (c2[1] > c1[1]) {
    set_entity_point(brace, c2, 10), set_entity_point(brace, c1, 11);
    set_entity_point(brace, c4, 12), set_entity_point(brace, c3, 13);
  }
}

void cnc_lanthorne::text(const char* justification, const sds_point at, const std::string& rotation, int n) {
  double h = 0;
  get_sysvar_real("dimtxt", h);
  const std::string number = format_integer(n, 2, 0);
  if (sds_command(RTSTR, "text", RTSTR, justification, RTPOINT, at, RTREAL, 0.65 * h, RTSTR, rotation.c_str(), RTSTR,
                  number.c_str(), 0) != RTNORM)
    return;
  set_xdata_on_last_entity("zt_cnc_mark", number);
}

void cnc_lanthorne::draw_stud_number(const sds_name stud, int n) {
  double h = 0;
  get_sysvar_real("dimtxt", h);
  sds_point first, far, at;
  if (get_trace_end_midpoints(stud, first, far) != RTNORM) return;
  if (marked(stud, "vd_jstud") || marked(stud, "vd_lstud")) {
    sds_polar(first, degrees_to_radians(270), stud_number_offset() * h, at);
    text("mr", at, "90", n);
  } else {
    sds_polar(far, degrees_to_radians(90), stud_number_offset() * h, at);
    text("ml", at, "90", n);
  }
}

void cnc_lanthorne::draw_web_number(const sds_name member, int n) {
  double h = 0;
  get_sysvar_real("dimtxt", h);
  sds_point c1, c2, c3, c4, m, at;
  if (!corners(member, c1, c2, c3, c4)) return;
  mid_point(c1, c3, m);
  sds_polar(m, sds_angle(c2, c1), web_number_offset() * h, at);
  text("m", at, format_real(readable_angle_between(c1, c3), 2, 6), n);
}
