// Boxed members of a drawn truss (c:tbp, c:tbm): a box is a second outline over a member or over
// part of it, carrying a copy of the member's record marked "B" (full) or "P" (partial), hatched,
// and fixed with one centre row or two edge rows of box fasteners. Picking a boxed member takes
// its box off again. Member record field 17: "S" plain, "D" with a full box; on a box "B" or "P".
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"
#include "truss/drawing/truss_details.h"

class truss_box {
 public:
  // The command: a member picked is boxed, or unboxed when it has a box; "P" (or any text) boxes
  // part of a member between two points.
  void pick_point();
  void box_member_at_point();
  void box_part_of_member();
  // Boxes a member over its whole length without the toggle, the mark or the lists (the webs
  // drawn by hand).
  void box_given_member(const sds_name given);
  // RTNORM with `selection`, `member` and `member_record` set; RTCAN when there is no member.
  int find_member_at_point();
  // The toggle over `selection`: boxes erased with their fasteners and linked entities, members
  // marked plain; RTNORM when no box was erased, RTCAN when one was.
  int unbox_selected();
  void box_member();
  void box_between_points();

  std::string member_record;
  sds_point first_point = {0, 0, 0}, second_point = {0, 0, 0};
  owned_selection selection;
  sds_name member = {0, 0};
  truss_details details;

 private:
  void draw_box(const sds_point (&c)[4], const std::string& kind);
};
