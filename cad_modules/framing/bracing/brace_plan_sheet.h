// What the bracing plan and the uplift reaction plan share: the wall panels, braces and openings
// of a source view are copied, moved by a fixed offset, into a target view the user picks, after
// the earlier plan in that target has been cleared, and a title from the company layout file is
// written under them. Each plan names its own layer and title.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class brace_plan_sheet {
 public:
  static constexpr int kLabelColour = 41;
  // Every layer a plan draws on; clearing a target removes what lies on them.
  static const std::vector<std::string>& plan_layers();
  // The titles the plans write; clearing a target removes them too (they lie on the company layer).
  static const std::vector<std::string>& plan_titles();
  // The company layout record built in, and its file in the data folder.
  static constexpr const char* kDefaultLayout = "Set_Layout Romant Text_349 M 349 0 1 2 0";
  static constexpr const char* kLayoutFile = "vd_0002.da1";

  brace_plan_sheet(std::string layer, std::string title);
  virtual ~brace_plan_sheet() = default;

  std::string source_view;  // the VIEW whose content is copied

  // Zooms to the extents, asks for a point inside the target border, finds the source and target
  // views, clears the target of the earlier plan and works out the offset. False, having drawn
  // nothing, when no point is picked, a view is missing or the target is the source (which is
  // told in a message box).
  bool start();
  // Back to the view before the plan ("zoom" "p").
  void finish() const;

  // A panel is taken into a plan when its first corner lies strictly inside the source view.
  bool in_view(const sds_name ent) const;
  void move(const sds_point p, sds_point out) const;  // by the offset
  // A TRACE on the plan layer over the entity's four corners moved by the offset, in its colour.
  int copy_entity(const sds_name ent) const;
  // A value beside a wall: 2 decimals, at the point moved by the offset, rotated by the angle in degrees.
  int label(const sds_point at, double degrees, double value) const;
  int label_text(const sds_point at, double degrees, const std::string& text) const;
  // Where a member's label goes on its panel, and its angle in degrees: the foot of the member's
  // side middle (corners 1 and 3) on the panel's second side, moved the text size away from it.
  void label_point(const sds_point c1, const sds_point c2, const sds_point c4, const sds_point m1, const sds_point m3,
                   sds_point at, double& degrees) const;
  // The plan's title under the target's middle, as the company layout record says.
  int write_title() const;
  // The company layout record: the last "Set_Layout" line of the file, else the built-in one.
  static std::string read_company_layout();

  double text_size() const { return t_; }
  double unit_factor() const { return u_; }
  bool decimal_units() const { return lunits_ == 2; }
  const sds_point& target_lower_left() const { return target_ll_; }
  const sds_point& target_upper_right() const { return target_ur_; }
  const std::string& layer() const { return layer_; }

 protected:
  // Deletes what earlier plans left in the target: entities on a plan layer and plan titles.
  void clear_target() const;

  std::string layer_, title_;
  sds_point pick_ = {0, 0, 0};
  sds_point source_ll_ = {0, 0, 0}, source_ur_ = {0, 0, 0}, target_ll_ = {0, 0, 0}, target_ur_ = {0, 0, 0};
  int lunits_ = 2, luprec_ = 0;
  double u_ = 1, t_ = 0, offset_angle_ = 0, offset_distance_ = 0;
};
