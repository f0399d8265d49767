// The XML import file "<stem>-J.xml" of the detailing application: a subfloor plan with one frame
// per joist copy, placed by the copy's placement record on the joist view's VIEW record, each
// frame an envelope, a stick per qualifying chord or web and the tool actions at its notches and
// the detail marks across it.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"
#include "member_tools.h"

class zj_morvanta : public floor_writer {
 public:
  void run();

 private:
  bool find_joist_quantity();
  // The joist's one section from its chords' and webs' sectional properties records; false, the
  // refusal kept, when they are of two sections or one has none.
  bool read_joist_section();
  void load_frame_placement(int copy);
  void write_frame(int copy);
  void find_view_extents();
  void write_sticks(const char* app, const char* type, bool chord);
  void place_points(sds_point s, sds_point e) const;
  std::string point_text(const sds_point p) const;
  void add_tool_action(const char* tool, sds_point from, sds_point to, bool blank_after);
  void write_notch_actions(const sds_name chord, const end_notch& notch, bool far_end);
  void write_mark_actions(const sds_name member);

  std::vector<std::string> lines_, sticks_, actions_;
  owned_selection detail_marks_;
  std::string mark_, section_, refusal_;
  int quantity_ = 0;
  sds_point base_ = {0, 0, 0}, direction_ = {0, 0, 0};
  double least_x_ = 1e8, greatest_y_ = -1e8;
};
