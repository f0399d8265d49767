// The Brackmoore and Ostermay machine file: blocks per distinct member and their quantities.
#include "cnc_bmoore.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/output/member_tools.h"

using namespace floor_output;

void cnc_bmoore::run() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  read_stem();
  for (int n = 1; read_view(n); ++n) {
    sds_prompt(("\nRunning CNC Takeoff on View " + std::to_string(n) + "...").c_str());
    select_in_view(circles_, "circle", "");
    members.release();
    if (select_in_view(members, "trace", "zj_cnc_marker") != RTNORM) continue;
    write_members("zf_bchord", "P", true);
    write_members("zf_tchord", "P", true);
    write_members("zf_web", "S", false);
  }
  end_walk();
  if (refuse_nothing_to_make(blocks_.blocks.empty())) {
    members.release();
    circles_.release();
    return;
  }
  std::vector<std::string> lines = {count_field(static_cast<int>(blocks_.blocks.size()), "member blocks")};
  for (std::size_t i = 0; i < blocks_.blocks.size(); ++i) {
    std::vector<std::string> block = blocks_.blocks[i];
    block.front() = pad_field(format_real_whole(blocks_.quantities[i]), 4) + " " + block.front();
    lines.insert(lines.end(), block.begin(), block.end());
  }
  const bool written = write_lines(output_path(stem, "J.mas"), lines);
  members.release();
  circles_.release();
  finish(written);
}

void cnc_bmoore::write_members(const char* app, const char* type, bool chord) {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const kept_record record = kept(member, app);
    const std::string marker = xdata(member, "zj_cnc_marker");
    const bool marked = chord ? !marker.empty() : has_xdata(member, "zj_cnc_marker");
    if (!record.present || !marked || !starts_with(record.field(23, "part code"), type)) continue;
    member_name = marker;
    const std::vector<double> notches = chord ? notch_positions(member) : std::vector<double>{};
    blocks_.add(member_block(member, circle_positions(member), notches), build_quantity(member));
  }
}

std::vector<double> cnc_bmoore::circle_positions(const sds_name member) const {
  sds_point c1, c2, c3, c4;
  std::vector<double> found, used;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return used;
  sds_name circle;
  for (long i = 0; circles_.at(i, circle); ++i) {
    sds_point centre, q1, q2, q3, q4, foot;
    if (get_entity_point(circle, centre, 10) != RTNORM) continue;
    for (int k = 0; k < 3; ++k) q1[k] = c1[k], q2[k] = c2[k], q3[k] = c3[k], q4[k] = c4[k];
    if (!is_point_inside_quad(q1, q2, q4, q3, centre)) continue;
    perpendicular_foot(centre, q1, q2, foot);
    found.push_back(sds_distance(centre, foot));
  }
  std::sort(found.begin(), found.end());
  double previous = 0;
  for (double p : found) {
    if (p > previous + 10) used.push_back(p);
    previous = p;
  }
  return used;
}

std::vector<double> cnc_bmoore::notch_positions(const sds_name chord) const {
  std::vector<double> out;
  const end_notch_lengths notch = end_notches(chord);
  if (!notch.start.empty()) out.push_back(20);
  if (!notch.end.empty()) out.push_back(written_whole(get_member_length(chord) - 20));
  return out;
}

std::vector<std::string> cnc_bmoore::member_block(const sds_name member, const std::vector<double>& circles,
                                                  const std::vector<double>& notches) {
  std::vector<std::string> tools;
  for (double p : circles) tools.push_back(pad_field("1", 4) + " " + pad_field(one_decimal(p), 7));
  for (double p : notches) tools.push_back(pad_field("5", 4) + " " + pad_field(one_decimal(p), 7));
  std::string name = stem + std::string(15, ' ');
  name.resize(15);
  const std::string header = pad_field(one_decimal(get_member_length(member)), 7) + " " +
                             pad_field(std::to_string(tools.size()), 5) + " " +
                             field(kept(member, "zf_bchord,zf_tchord,zf_web"), 23, "part code") + " " + name +
                             field(kept(member, "zf_bdata"), 4, "joist mark") + " " + xdata(member, "zj_cnc_marker");
  tools.insert(tools.begin(), header);
  return tools;
}
