// The walls of a drawing in plan as the end fits read them (each wall's centre line, drafted and
// actual widths and handle, with the openings that stand in it), and the length of frame those
// fits give a wall: the one measure the stud update sets a frame's ends by, the panel detailing
// refuses a frame as too long by, and the over-length break (c:pab) breaks a wall by.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framing/engineering/wall_ends.h"
#include "host/sds.h"

struct wall_plan {
  std::vector<wall_ends::wall> walls;
  std::vector<std::pair<long, long>> names;  // each wall's entity
  // The wall drawn by the entity; walls.size() when it is none of them.
  std::size_t index_of(const sds_name ent) const;
};

// The walls ("panel trace") among the entities, and the openings ("panel opening") among them
// that stand in one of those walls. Widths in drawing units at `units_per_mm`.
wall_plan read_wall_plan(const std::vector<std::pair<long, long>>& entities, double units_per_mm);

// The text of the stud member from its "STUD" keyword on, where the system file's line is a stud
// line naming the material; empty otherwise.
std::string stud_member_text(const std::string& line, const std::string& material);

// The frame of the wall drawn by `panel` as the stud update sets it out: the clearances in from
// (negative: out past) its traced ends and its length, all in mm. Its wall system gives the stud
// width that decides a tied corner and the least clearance of a free end.
struct frame_extent {
  double start_clearance = 0, end_clearance = 0, length = 0;
};
frame_extent wall_frame_extent(const wall_plan& plan, const sds_name panel, double units_per_mm);
