// Offsets. c:offset (also c:fo and c:o) repeats offsets at one distance, kept in OFFSETDIST, and
// copies a wall trace so that the clear gap between the two equals the distance. c:mo makes up to
// three parallel copies of a picked entity at the distances and colours of the record "multiple
// offset" (millimetres) and recolours the picked entity; Return at its first prompt opens the setup.
#pragma once

#include <array>
#include <string>

namespace offsets {

void run_offset();
void run_mo();

// The three copies' distances from the picked entity in millimetres (0: no copy) and colours.
struct copy_plan {
  double distance;
  int colour;
};
std::array<copy_plan, 3> plan_of(const std::string& record);

}  // namespace offsets
