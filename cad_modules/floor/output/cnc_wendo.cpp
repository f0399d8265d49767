// The Wendo and KTL machine file: the file frame, the joist blocks, the member lines and their
// tokens, and the converter start.
#include "cnc_wendo.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/converter_launch.h"
#include "common/output/position_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "member_tools.h"

using namespace floor_output;
using machine_output::edge_coordinate;
using machine_output::lines_cross;
using machine_output::segments_cross;

namespace {

// The detail marks of a view and the token prefix each gives.
const std::pair<const char*, const char*> kDetailMarks[] = {
    {"detail service", "SH-"}, {"detail hhole", "A-"},   {"detail thole", "T-"},
    {"detail noggin", "CO-"},  {"detail swage", "SW-"},  {"detail lip", "CL-"},
    {"detail mitre", "MT-"},   {"detail lnotch", "CX-"}, {"detail rnotch", "CY-"}};
constexpr const char* kDetailApps =
    "detail service,detail hhole,detail thole,detail noggin,detail swage,detail lip,detail mitre,detail lnotch,"
    "detail rnotch";

void copy_point(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace

void wendo_frame::open_output_file() {
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  output_file = output_path(last_12_stem(dwgname), "-J.out");
  file_lines = {"Filename: " + output_file, "[START]"};
}

std::string wendo_frame::read_layout_factor(const std::string& system) {
  library_record layout;
  if (!floor_layout_record(read_system_file(system), layout)) return "0";
  return format_real_fixed(require_number(layout, 3) * require_number(layout, 4), 3);
}

bool wendo_frame::close_and_convert(const std::string& system) {
  file_lines.push_back("[END]");
  file_lines.push_back(read_layout_factor(system));
  if (!write_lines(output_file, file_lines)) return false;
  return start_converter(get_exe_path() + "Wendo_Utility.exe", output_file);
}

void cnc_wendo::run() {
  sds_prompt("\nKTL CNC Version 11.576...\n");
  open_output_file();
  for (int n = 1; read_view(n); ++n) {
    select_in_view(circles_, "circle", "zf_bdata");
    select_in_view(detail_marks_, "line,trace", kDetailApps);
    members.release();
    if (select_in_view(members, "trace", "zf_bdata,zj_cnc_marker") != RTNORM || !read_build_data()) continue;
    block_lines_ = {"+++JW" + joist_number_};
    write_members("zf_bchord", "$JBPL_", true, true);
    write_members("zf_tchord", "$JTPL_", true, false);
    write_members("zf_web", "$SWEB_", false, false);
    block_lines_.push_back("---JW" + joist_number_);
    for (int k = 0; k < quantity_; ++k) file_lines.insert(file_lines.end(), block_lines_.begin(), block_lines_.end());
    block_lines_.clear();
  }
  members.release();
  circles_.release();
  detail_marks_.release();
  end_walk();
  // A file of joist frames without a member would hand the converter nothing to make.
  if (members_written_ == 0) {
    sds_prompt("\nNo webbed joists with machine-made chords or webs to make: no machine file was written...\n");
    fail_command();
    return;
  }
  finish(close_and_convert(system_name_));
}

bool cnc_wendo::read_build_data() {
  const kept_record record = find_build_data(false);
  if (!record.present) {
    tell_no_build_data();
    return false;
  }
  system_name_ = record.field(0, "key");
  quantity_ = std::max(1.0, record.number(20, "quantity", kNotNegative));
  const std::string mark = record.field(4, "joist mark");
  // The machine knows a joist by these two characters: a longer number is refused, not cut to
  // its last two, which would give J123 the number of J23.
  joist_number_ = pad_field(mark.substr(std::min<std::size_t>(1, mark.size())), 2);
  return true;
}

void cnc_wendo::write_members(const char* app, const char* tag, bool chord, bool bottom) {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const std::string marker = xdata(member, "zj_cnc_marker");
    const kept_record record = kept(member, app);
    const std::string code = field(record, 23, "part code");
    if (marker.empty() || !record.present || !starts_with(code, "CNC")) continue;
    member_name = marker;
    if (chord) orient_trace(member, bottom, bottom != has_xdata(member, "zt_boxed"));
    measure_member(member);
    if (chord) {
      if (code == "CNCW") add_web_crossing_tokens(member, c2_, c4_, "CX-", "CNCW", 1.0);
      add_web_crossing_tokens(member, c1_, c3_, "O-", "CNC", 10.0);
    } else if (code == "CNCW") {
      add_chord_overlap_tokens(member);
    }
    add_hole_tokens(chord ? "E-" : "D-");
    if (chord) {
      add_end_notch_tokens(member, "O-");
      if (code == "CNCW") add_end_notch_tokens(member, "CX-");
    }
    const std::string head = std::string(!chord && c3_[0] == c1_[0] ? "$VWEB_" : tag) + record.field(1, "section") +
                             "_" + format_real_fixed(record.number(6, "thickness", kNotNegative), 2) + "_" +
                             pad_field(marker.substr(1), 2) + ",";
    for (const auto& [mark_app, prefix] : kDetailMarks) add_detail_mark_tokens(mark_app, prefix);
    block_lines_.push_back(head + finish_member_tokens());
    ++members_written_;
  }
}

void cnc_wendo::measure_member(const sds_name member) {
  get_entity_corners(member, c1_, c2_, c3_, c4_);
  get_trace_end_midpoints(member, m1_, m2_);
  member_length_ = get_member_length(member);
}

std::string cnc_wendo::width(double value) { return pad_field(format_real(value, 2, 0), 3); }

std::string cnc_wendo::position(double value) { return format_real_fixed(value, 1); }

void cnc_wendo::add_web_crossing_tokens(const sds_name chord, const sds_point p, const sds_point q, const char* prefix,
                                        const char* web_code, double pull_in) {
  sds_name web;
  for (long i = 0; member_at(i, web); ++i) {
    const kept_record record = kept(web, "zf_web");
    sds_point w1, w2, w3, w4, a, b, x;
    if (same_entity(web, chord) || !record.present || !starts_with(record.field(23, "part code"), web_code) ||
        get_entity_corners(web, w1, w2, w3, w4) != RTNORM)
      continue;
    // The web's outline pulled in along its length, so a web that only touches the side counts not.
    const double along = sds_angle(w1, w3), back = sds_angle(w3, w1);
    for (auto [corner, angle] : {std::pair{w1, along}, {w2, along}, {w3, back}, {w4, back}}) {
      sds_point moved;
      sds_polar(corner, angle, pull_in, moved);
      copy_point(moved, corner);
    }
    if (angles_parallel(sds_angle(p, q), sds_angle(w1, w3), 1)) continue;
    const bool counts = segments_cross(p, q, w1, w3, x) || segments_cross(p, q, w1, w2, x) ||
                        segments_cross(p, q, w3, w4, x) || segments_cross(p, q, w2, w4, x);
    if (!counts || !lines_cross(p, q, w1, w3, a) || !lines_cross(p, q, w2, w4, b)) continue;
    const double ea = edge_coordinate(p, q, a), eb = edge_coordinate(p, q, b);
    const double lo = std::max(0.0, std::min(ea, eb)), hi = std::min(member_length_, std::max(ea, eb));
    tokens_.push_back(width(std::fabs(hi - lo)) + prefix + position(lo));
  }
}

void cnc_wendo::add_end_notch_tokens(const sds_name chord, const char* prefix) {
  const end_notch_lengths notch = end_notches(chord);
  if (!notch.start.empty()) tokens_.push_back(width(notch.start.length) + prefix + "0.0");
  if (!notch.end.empty()) {
    const double w = notch.end.length;
    tokens_.push_back(width(w) + prefix + position(member_length_ - w));
  }
}

void cnc_wendo::add_chord_overlap_tokens(const sds_name web) {
  sds_name chord;
  for (long i = 0; member_at(i, chord); ++i) {
    sds_point k1, k2, k3, k4, x, a[4];
    if (same_entity(web, chord) || !starts_with(field(kept(chord, "zf_bchord,zf_tchord"), 23, "part code"), "CNCW") ||
        get_entity_corners(chord, k1, k2, k3, k4) != RTNORM ||
        angles_parallel(sds_angle(k1, k3), sds_angle(c1_, c3_), 1))
      continue;
    if (!segments_cross(c2_, m2_, k1, k3, x) && !segments_cross(c2_, m2_, k2, k4, x)) continue;
    if (!lines_cross(c1_, c3_, k1, k3, a[0]) || !lines_cross(c1_, c3_, k2, k4, a[1]) ||
        !lines_cross(c2_, c4_, k1, k3, a[2]) || !lines_cross(c2_, c4_, k2, k4, a[3]))
      continue;
    const double d[4] = {edge_coordinate(c1_, c3_, a[0]), edge_coordinate(c1_, c3_, a[1]),
                         edge_coordinate(c2_, c4_, a[2]), edge_coordinate(c2_, c4_, a[3])};
    const double lo = std::max(0.0, *std::min_element(d, d + 4)),
                 hi = std::min(member_length_, *std::max_element(d, d + 4));
    tokens_.push_back(width(std::fabs(hi - lo)) + "SW-" + position(lo));
  }
}

void cnc_wendo::add_hole_tokens(const char* prefix) {
  sds_name circle;
  for (long i = 0; circles_.at(i, circle); ++i) {
    sds_point centre, q1, q2, q3, q4, foot;
    if (get_entity_point(circle, centre, 10) != RTNORM) continue;
    copy_point(c1_, q1), copy_point(c2_, q2), copy_point(c3_, q3), copy_point(c4_, q4);
    if (!is_point_inside_quad(q1, q2, q4, q3, centre)) continue;
    perpendicular_foot(centre, q1, q2, foot);
    tokens_.push_back(prefix + position(sds_distance(centre, foot)));
  }
}

void cnc_wendo::add_detail_mark_tokens(const char* app, const char* prefix) {
  sds_name mark;
  for (long i = 0; detail_marks_.at(i, mark); ++i) {
    sds_point s, e, x;
    if (!has_xdata(mark, app) || get_member_end_points(mark, s, e) != RTNORM || !segments_cross(s, e, c1_, c3_, x))
      continue;
    tokens_.push_back(prefix + position(sds_distance(c1_, x)));
  }
}

std::string cnc_wendo::finish_member_tokens() {
  std::sort(tokens_.begin(), tokens_.end());
  tokens_.push_back("L-" + position(member_length_));
  std::string tail;
  for (const std::string& t : tokens_) tail += t + ",";
  tokens_.clear();
  return tail;
}
