#include "zt_splice_chord.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/detailing_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/plan/plan_helpers.h"

namespace {

using truss_detailing::kPi;

// Colour 1 where the entity has a colour of its own.
void colour_red(const sds_name ent) {
  int colour = 0;
  if (get_entity_integer(ent, colour, 62) == RTNORM) set_entity_integer(ent, 1, 62);
}

// The host's copy of the entity from one point to another; false when nothing new was made.
bool copy_of(const sds_name ent, const sds_point from, const sds_point to, sds_name made) {
  sds_name before = {0, 0};
  last_entity(before);
  return sds_command(RTSTR, "copy", RTENAME, ent, RTSTR, "", RTPOINT, from, RTPOINT, to, 0) == RTNORM &&
         detailing::made_after(before, made);
}

void set_far_end(const sds_name ent, const sds_point c3, const sds_point c4) {
  set_entity_point(ent, c3, 12);
  set_entity_point(ent, c4, 13);
}

}  // namespace

void zt_splice_chord::run_tsc() {
  set_sysvar_integer("copymode", 1);
  zt_splice_chord command;
  command.splice();
  sds_redraw(nullptr, 1);
}

void zt_splice_chord::splice() {
  set_sysvar_integer("orthomode", 0);
  half_splice_length = 300;
  set_osmode(512);
  if (cancel_fails(sds_entsel("\nSelect Truss Member to Splice...", picked_member, pick_point)) != RTNORM) return;
  system = read_kept_record(picked_member, "zt_sy", describe_entity(picked_member, "the truss member"),
                            record_need::optional)
               .text;
  detail_code = read_kept_record(picked_member, "zt_load", describe_entity(picked_member, "the truss member"),
                                 record_need::optional)
                    .text;
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(picked_member, c1, c2, c3, c4)) return;
  perpendicular_foot(pick_point, c1, c3, splice_point_1);
  perpendicular_foot(pick_point, c2, c4, splice_point_2);
  std::string kind = "TOP_CHORD";
  for (const char* k : {"BOTTOM_CHORD", "HOR_CHORD", "WEB", "RAIL"})
    if (has_xdata(picked_member, k)) kind = k;
  pieces.select("C", "", kind, splice_point_1, splice_point_2);
  piece_count = pieces.count();
  if (piece_count == 0) return;
  mark_analysis_failed();
  sds_name first, second;
  if (piece_count == 1 && pieces.at(0, first)) {
    splice_one(first);
  } else if (piece_count == 2 && pieces.at(0, first) && pieces.at(1, second)) {
    cut(first, kPi / 2);
    cut(second, 3 * kPi / 2);
  }
  labels();
  read_screw_data();
  screws();
  zt_onpage_list::run_tus();
}

void zt_splice_chord::splice_one(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(member, c1, c2, c3, c4)) return;
  const sds_point& s1 = splice_point_1;
  const sds_point& s2 = splice_point_2;
  set_far_end(member, s1, s2);
  colour_red(member);
  sds_name second, box;
  if (!copy_of(member, c1, s1, second)) return;
  set_far_end(second, c3, c4);
  clear_xdata(member, "zt_rhnotch");
  clear_xdata(second, "zt_lhnotch");
  sds_point back;
  move_along(s1, c3, c1, half_splice_length, back);
  if (!copy_of(second, s1, back, box)) return;
  sds_point e3, e4;
  move_along(s1, c1, c3, half_splice_length, e3);
  move_along(s2, c1, c3, half_splice_length, e4);
  set_far_end(box, e3, e4);
  set_xdata_text(box, "zt_boxed", "1");
  clear_xdata(box, "zt_lhnotch");
  clear_xdata(box, "zt_rhnotch");
}

void zt_splice_chord::cut(const sds_name member, double turn) {
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(member, c1, c2, c3, c4)) return;
  const double direction = sds_angle(c1, c2) + turn;
  sds_point x1, x2;
  sds_polar(splice_point_1, direction, half_splice_length, x1);
  sds_polar(splice_point_2, direction, half_splice_length, x2);
  set_far_end(member, x1, x2);
  colour_red(member);
  sds_name copy;
  if (copy_of(member, c1, x1, copy)) set_far_end(copy, c3, c4);
}

void zt_splice_chord::labels() {
  double h = 0;
  get_sysvar_real("dimtxt", h);
  sds_point t1, t2, t3;
  move_along(splice_point_2, splice_point_1, splice_point_2, h, t1);
  sds_polar(t1, sds_angle(splice_point_1, splice_point_2) + kPi / 2, h, t2);
  const std::string rotation = format_real(std::fmod(readable_angle_between(t1, t2), 360.0), 2, 6);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, t1, RTREAL, h, RTSTR, rotation.c_str(), RTSTR, "Splice", 0);
  move_along(splice_point_1, splice_point_2, splice_point_1, h, t3);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, t3, RTREAL, h, RTSTR, rotation.c_str(), RTSTR, "S12", 0);
}

void zt_splice_chord::read_screw_data() {
  const std::string key = "SYS_DETAIL_" + detail_code;
  for (const std::string& line : detailing::system_lines(system)) {
    std::string upper = line;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (detailing::begins(upper, key)) {
      const kept_record detail = detailing::system_record(line);
      screw_part = detail.field(13, "fixing part");
      screw_radius = detail.field(12, "hole radius");
      return;
    }
  }
}

void zt_splice_chord::screws() {
  const double across = sds_angle(splice_point_1, splice_point_2);
  const std::vector<std::pair<std::string, std::string>> records = {
      {"zt_ma", screw_part}, {"zt_part", screw_part}, {"zt_sy", system}, {"zt_box_screw", "1"}};
  for (const double* at : {splice_point_1, splice_point_2})
    for (double turn : {kPi / 2, 3 * kPi / 2})
      for (double distance : {50.0, 150.0, 250.0}) {
        sds_point p;
        sds_polar(at, across + turn, distance, p);
        detailing::draw_circle(p, screw_radius, records);
      }
}
