// The sheet walk and the member reading of the truss output writers.
#include "detailed_sheets.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "engineering_gate.h"
#include "truss/editing/truss_status_marks.h"

namespace truss_output {

member_kind kind_of(const sds_name ent) {
  for (member_kind k :
       {member_kind::top_chord, member_kind::bottom_chord, member_kind::hor_chord, member_kind::rail, member_kind::web})
    if (has_xdata(ent, kind_application(k))) return k;
  return member_kind::none;
}

const char* kind_application(member_kind kind) {
  switch (kind) {
    case member_kind::top_chord: return "top_chord";
    case member_kind::bottom_chord: return "bottom_chord";
    case member_kind::hor_chord: return "hor_chord";
    case member_kind::rail: return "rail";
    case member_kind::web: return "web";
    case member_kind::none: break;
  }
  return "";
}

void select_truss_labels(int sheet, int& quantity, std::string& label) {
  quantity = 1;
  label = "??";
  find_truss_label_in_view(sheet, quantity, label);
}

bool is_flipped(const sds_point c1, const sds_point c2, const sds_point c4) {
  return (c2[0] - c1[0]) * (c4[1] - c1[1]) - (c2[1] - c1[1]) * (c4[0] - c1[0]) < 0;
}

bool mark_crosses_member(const sds_name mark, const sds_name member, sds_point at) {
  sds_point c1, c2, c3, c4, e1, e2;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  if (get_member_end_points(mark, e1, e2) != RTNORM) return false;
  return machine_output::segments_cross(e1, e2, c1, c3, at);
}

bool in_section_family(const std::string& code) {
  const std::string two = code.substr(0, 2), three = code.substr(0, 3);
  for (const char* f : {"C7", "S7", "C8", "S8", "C9", "S9"})
    if (two == f) return true;
  for (const char* f : {"C14", "S14", "CNC", "GWN"})
    if (three == f) return true;
  return false;
}

bool member_text(const sds_name ent, const char* app, std::string& out, const char* what) {
  out.clear();
  // (The sheets keep a text they have no value for as one empty text: that one reads as none.)
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.size() == 1 && texts.front().empty()) return false;
  out = read_kept_record(ent, app, describe_entity(ent, what), record_need::optional).text;
  return !out.empty();
}

std::string member_field(const sds_name ent, const char* app, const std::string& record, int n,
                         const std::string& what) {
  if (record.empty()) return {};  // member_text found none (or the one empty text a sheet keeps for none)
  return kept_record_of(record, app, describe_entity(ent, "the truss member")).field(n, what);
}

bool is_plain_web(const sds_name ent) { return has_xdata(ent, "web") && !has_xdata(ent, "rail"); }

bool is_cnc_member(const sds_name ent) {
  std::string code;
  return member_text(ent, "zt_mc", code) && code == "CNC";
}

bool not_parallel(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2) {
  return angles_parallel(sds_angle(a1, a2), sds_angle(b1, b2), 1) == 0;
}

bool crossing_span(const sds_point s, const sds_point t, const sds_point o1, const sds_point o2, const sds_point o3,
                   const sds_point o4, double& lo, double& hi) {
  sds_point x, y;
  if (!machine_output::lines_cross(s, t, o1, o3, x) || !machine_output::lines_cross(s, t, o2, o4, y)) return false;
  const double a = machine_output::edge_coordinate(s, t, x), b = machine_output::edge_coordinate(s, t, y);
  lo = std::min(a, b), hi = std::max(a, b);
  return true;
}

void add_stepped_positions(double first, int n, double step, double top, double bottom, double last,
                           std::vector<double>& out) {
  double v = first;
  for (int i = 0; i < n; ++i) {
    if (v >= top) v = top;
    if (v <= bottom) v = bottom;
    if (v >= last) v = last;
    out.push_back(v);
    v += step;
  }
}

void mark_found_point(const sds_point at) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "CIRCLE", 8, "temp", 62, 1, 10, at, 40, 10.0, 0);
  sds_entmake(list);
  sds_relrb(list);
}

std::string drawing_base_name() {
  std::string name;
  get_sysvar_string("dwgname", name);
  return machine_file::name_without_extension(name);
}

const builder_kind kBuilderKinds[5] = {{"truss bchord", member_kind::bottom_chord, "Bottom Chord"},
                                       {"truss tchord", member_kind::top_chord, "Top Chord"},
                                       {"truss hchord", member_kind::hor_chord, "Horizontal Chord"},
                                       {"truss rchord", member_kind::rail, "Rail"},
                                       {"truss wchord", member_kind::web, "Web"}};

const std::string& builder_kind_applications() {
  static const std::string apps = [] {
    std::string all;
    for (const builder_kind& k : kBuilderKinds) all += std::string(all.empty() ? "" : ",") + k.app;
    return all;
  }();
  return apps;
}

std::string builder_member_mark(const std::string& record) {
  const std::string full = kept_record_of(record, "member", "the builder's member").field(18, "label");
  const std::size_t dash = full.rfind('-');
  return dash == std::string::npos ? full : full.substr(dash + 1);
}

truss_output_writer::truss_output_writer() {
  dimzin_read_ = get_sysvar_integer("DIMZIN", saved_dimzin_) == RTNORM;
  if (dimzin_read_ && saved_dimzin_ != 0) set_sysvar_integer("DIMZIN", 0);
}

truss_output_writer::~truss_output_writer() {
  if (dimzin_read_ && saved_dimzin_ != 0) set_sysvar_integer("DIMZIN", saved_dimzin_);
}

void truss_output_writer::for_each_sheet(const std::function<void()>& visit) {
  for (sheet = 1; get_view_extents_by_number(sheet, lower_left, upper_right) == RTNORM; ++sheet) {
    // A truss the engineering did not pass, which the user said to leave out of this run.
    if (is_held_sheet(sheet)) continue;
    select_truss_labels(sheet, quantity, label);
    visit();
    members.release();
    member_count = 0;
  }
}

int truss_output_writer::select_sheet_members(const std::string& types, const std::string& apps) {
  members.release();
  member_count = 0;
  const int status = members.select("C", types, apps, lower_left, upper_right);
  if (status != RTNORM) return status;
  sort_selection_by_position(members.name());
  member_count = members.count();
  members_found += member_count;
  return status;
}

int truss_output_writer::select_sheet_set(owned_selection& set, const std::string& types, const std::string& apps) {
  set.release();
  return set.select("C", types, apps, lower_left, upper_right);
}

int truss_output_writer::select_builder_outlines(owned_selection& outlines) {
  const int status = select_sheet_set(outlines, "LWPOLYLINE", builder_kind_applications());
  if (status != RTNORM) return status;
  if (const kept_record takeoff = read_sheet_takeoff(lower_left, upper_right); takeoff.present) {
    label = takeoff.field(2, "truss label");
    // How many of the truss the machine builds: a whole count, never the leading digits of a text.
    const double count = takeoff.number(24, "quantity", {0, 1e6});
    if (count != std::floor(count)) takeoff.refuse("has a field 24 (quantity) that is no whole number");
    quantity = std::max(1, static_cast<int>(count));
  }
  return status;
}

bool truss_output_writer::refused_empty_run(const std::string& path) {
  if (members_found > 0) return false;
  sds_prompt(
      ("\nSorry...No truss members were found on the truss sheets of this drawing; " + path + " was not written...\n")
          .c_str());
  fail_command();
  return true;
}

bool truss_output_writer::finish(const std::string& path, const char* done) {
  if (refused_empty_run(path)) return false;
  if (!write_lines(path, lines)) return false;
  sds_prompt(done);
  return true;
}

}  // namespace truss_output
