// The per-view take-off: chords and webs of the listed part numbers and their tool records.
#include "zj_brx.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/output/member_tools.h"

using namespace floor_output;
using machine_output::polar_toward;
using machine_output::segments_cross;

namespace {

bool one_of(const std::string& part, std::initializer_list<const char*> parts) {
  for (const char* p : parts)
    if (part == p) return true;
  return false;
}

std::string layer_zero_text(const char* app) { return trimmed(read_layer_zero_record(app).text); }

// The line 24 inside a member's corners 10 and 12, toward 11 and 13.
bool inner_line(const sds_name member, sds_point p1, sds_point p2) {
  return machine_output::inset_side(member, 24.0, p1, p2);
}

}  // namespace

void zj_brx::run() {
  sds_prompt("\nCNC Takeoff in Progress...Please Wait...\n");
  read_stem();
  client_ = (layer_zero_text("vd_client") + "    ").substr(0, 4);
  const std::string job = layer_zero_text("vd_job");
  // The job field keeps four characters: a longer job number is not cut to its last digits.
  if (job.size() > 4) refusal = "The job number " + job + " does not fit the take-off's four-character field";
  job_ = "   " + job;
  job_.erase(0, job_.size() > 4 ? job_.size() - 4 : 0);
  for (int n = 1; read_view(n); ++n) {
    sds_prompt(("\nRunning CNC Takeoff on View " + std::to_string(n) + "...").c_str());
    members.release();
    if (select_in_view(members, "trace,line", "zf_bchord,zf_tchord,zf_web") != RTNORM) continue;
    member_counter_ = 1;
    if (!find_joist_quantity()) continue;
    add_chords("zf_bchord");
    add_chords("zf_tchord");
    add_webs();
  }
  end_walk();
  if (refuse_nothing_to_make(records_.empty())) {
    members.release();
    return;
  }
  std::vector<std::string> lines = {count_field(record_count_, "member records")};
  lines.insert(lines.end(), records_.begin(), records_.end());
  sds_prompt("\nCNC Takeoff Complete...\n");
  const bool written = write_lines(output_path(stem, "-J.mas"), lines);
  members.release();
  sds_redraw(nullptr, 1);
  if (!written) finish(false);
}

bool zj_brx::find_joist_quantity() {
  const kept_record record = find_build_data(false);
  if (record.present) {
    mark_ = record.field(4, "joist mark");
    // Written as the record gives it, once it is a count.
    record.number(20, "quantity", kNotNegative);
    quantity_ = record.field(20, "quantity");
    return true;
  }
  tell_no_build_data();
  return false;
}

void zj_brx::add_chords(const char* app) {
  sds_name chord;
  for (long i = 0; member_at(i, chord); ++i) {
    const std::string part = field(kept(chord, app), 23, "part code");
    if (!has_xdata(chord, app) || !one_of(part, {"1028", "1023", "1024"}) || !(get_member_length(chord) > 25.0))
      continue;
    member_name = xdata(chord, "zj_cnc_marker");
    const std::vector<double> a = chord_web_points(chord), b = chord_notches(chord);
    add_member_record(chord, part, a.size() + b.size());
    add_tool_records(chord, part, a, "0014");
    add_tool_records(chord, part, b, "0011");
    ++member_counter_;
  }
}

void zj_brx::add_webs() {
  sds_name web;
  for (long i = 0; member_at(i, web); ++i) {
    const std::string part = field(kept(web, "zf_web"), 23, "part code");
    if (!has_xdata(web, "zf_web") || !one_of(part, {"1029", "0853", "0804", "853", "804"}) ||
        !(get_member_length(web) > 25.0))
      continue;
    member_name = xdata(web, "zj_cnc_marker");
    const std::vector<double> a = web_chord_points(web);
    add_member_record(web, part, a.size());
    add_tool_records(web, part, a, "0003");
    ++member_counter_;
  }
}

std::vector<double> zj_brx::chord_web_points(const sds_name chord) const {
  std::vector<double> out;
  sds_point p1, p2;
  if (!inner_line(chord, p1, p2)) return out;
  sds_name web;
  for (long i = 0; member_at(i, web); ++i) {
    sds_point s, e, x;
    if (!same_entity(chord, web) && has_xdata(web, "zf_web") && get_member_end_points(web, s, e) == RTNORM &&
        segments_cross(s, e, p1, p2, x))
      out.push_back(sds_distance(p1, x));
  }
  machine_output::sort_drop_within_3(out);
  return out;
}

std::vector<double> zj_brx::chord_notches(const sds_name chord) const {
  std::vector<double> out;
  const double length = get_member_length(chord);
  const end_notch_lengths notch = end_notches(chord);
  if (!notch.start.empty()) out.push_back(notch.start.length / 2);
  if (!notch.end.empty()) out.push_back(length - notch.end.length / 2);
  sds_point c10, c11, c12, c13;
  if (get_entity_corners(chord, c10, c11, c12, c13) == RTNORM) {
    const double side = sds_distance(c10, c12);
    sds_name web;
    for (long i = 0; member_at(i, web); ++i) {
      sds_point s, e, x;
      if (same_entity(chord, web) || !has_xdata(web, "zf_web") || get_member_end_points(web, s, e) != RTNORM ||
          !segments_cross(s, e, c10, c12, x))
        continue;
      out.push_back(std::min(std::max(sds_distance(c10, x), 16.0), side - 16.0));
    }
  }
  machine_output::sort_drop_within_3(out);
  return out;
}

std::vector<double> zj_brx::web_chord_points(const sds_name web) const {
  std::vector<double> out;
  sds_point s, e;
  if (get_member_end_points(web, s, e) != RTNORM) return out;
  sds_name chord;
  for (long i = 0; member_at(i, chord); ++i) {
    sds_point p1, p2, x;
    if (!same_entity(web, chord) && (has_xdata(chord, "zf_bchord") || has_xdata(chord, "zf_tchord")) &&
        inner_line(chord, p1, p2) && segments_cross(s, e, p1, p2, x))
      out.push_back(sds_distance(s, x));
  }
  machine_output::sort_drop_within_3(out);
  return out;
}

std::string zj_brx::record_tail(const sds_name member, const std::string& part) {
  std::string mark = mark_, marker = xdata(member, "zj_cnc_marker"), padded_mark, padded_marker;
  pad_left(padded_mark, mark, 3);
  pad_left(padded_marker, marker, 2);
  return part + " " + client_ + " " + job_ + "  FLOOR" + padded_mark + " " + padded_marker + " " +
         pad_field(std::to_string(member_counter_), 4);
}

void zj_brx::add_member_record(const sds_name member, const std::string& part, std::size_t tools) {
  records_.push_back(pad_field(quantity_, 4) + " " + pad_field(one_decimal(get_member_length(member)), 7) + " " +
                     pad_field(std::to_string(tools), 5) + " 9999 " + record_tail(member, part) + "00");
  ++record_count_;
}

void zj_brx::add_tool_records(const sds_name member, const std::string& part, const std::vector<double>& positions,
                              const char* code) {
  for (std::size_t k = 0; k < positions.size(); ++k)
    records_.push_back(std::string(code) + " " + pad_field(one_decimal(positions[k]), 7) + "       9999 " +
                       record_tail(member, part) + pad_field(std::to_string(k + 1), 2));
}
