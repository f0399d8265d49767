// Door and arch openings in a wall drawn as two parallel face lines. The user picks the middle of
// the opening on face A (typing a number there sets the door size) and a point on face B on the
// hinge side; the face lines are cut between the jambs, the door is drawn as polylines on
// "arch_door", a size label is written in the wall, and every new entity is tagged ("door_type",
// "door_size") and grouped. c:aar cuts an arch the same way and keeps its jamb lines, tagged
// ("arch_type" "Arch", "arch_size") on "arch_door".
#pragma once

#include <string>

#include "host/sds.h"

class zu_door {
 public:
  enum kind {
    single_passage = 1,
    double_passage,
    single_cavity,
    double_cavity,
    single_robe,
    double_robe,
    triple_robe,
    two_leaf_bifold = 9,
    three_leaf_bifold,
    four_leaf_bifold,
    five_leaf_bifold,
    six_leaf_bifold,
    two_door_robe,
    three_door_robe,
    four_door_robe,
    five_door_robe,
    six_door_robe
  };

  // The kind's half opening in door sizes and the prefix of its label ("" for one door).
  static double half_width_in_doors(kind k);
  static std::string label_prefix(kind k);

  // Each command draws its kind with the module's one door state.
  template <kind K>
  static void run() {
    state().draw(K);
  }

  double door_size = 820;
  double text_height = 2.5;

 private:
  static zu_door& state();
  zu_door();
  void draw(kind k);
  int pick_opening();
  int find_far_face();
  void draw_kind();
  void draw_label();
  void tag_last(const std::string& type);

  kind kind_ = single_passage;
  std::string prefix_;
  sds_name set_ = {0, 0};
  sds_point m_ = {0, 0, 0}, h_ = {0, 0, 0}, f_ = {0, 0, 0};
};

class zu_arch {
 public:
  static void run_aar();
};
