// What the wall engineering says of each detailed frame before a machine file is written: a frame
// whose wall failed its design (a head that no lintel carries, studs that cannot carry their
// loads, as the design steps left them on the wall) reaches no machine file unless the user says
// so. Every machine writer of the module runs through `clear_frames_for_output` first.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace wall_output {

struct failed_frame {
  int view = 0;
  std::string name;    // the frame's panel name ("L3")
  std::string reason;  // the design steps' own words
};

// The frames of the drawing's numbered views whose wall carries a design failure, in view order.
std::vector<failed_frame> survey_failed_frames();

// The gate: true when the writer may run. A frame that failed is named with its reasons and the
// user asked: Yes writes every frame as it is; No (the default) holds the failed frames back,
// naming them, and the writer writes the others, the command failing for what it left out; when
// no frame passed nothing is written and the command fails.
bool clear_frames_for_output();

// The views of the frames held back in this run, which the writers walk past (`read_view` and
// the writers that walk the views their own way), and whether a member's first corner lies in
// one (for a writer that selects the whole drawing).
bool is_held_view(int view);
bool on_held_view(const sds_name ent);
void set_held_views(std::vector<int> views);

}  // namespace wall_output
