// What the wall engineering says of each detailed frame before a machine file is written: a frame
// whose wall failed its design (a head that no lintel carries, studs that cannot carry their
// loads, as the design steps left them on the wall) reaches no machine file unless the user says
// so. Every machine writer of the module runs through `clear_frames_for_output` first.
#pragma once

#include <string>
#include <vector>

namespace wall_output {

struct failed_frame {
  int view = 0;
  std::string name;    // the frame's panel name ("L3")
  std::string reason;  // the design steps' own words
};

// The frames of the drawing's numbered views whose wall carries a design failure, in view order.
std::vector<failed_frame> survey_failed_frames();

// The gate: true when the writer may run (no frame failed, or the user said to write them too),
// false having named the frames, said why nothing was written and failed the command.
bool clear_frames_for_output();

}  // namespace wall_output
