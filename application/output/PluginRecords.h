// The records in which the model answers plug-ins about its sticks and routes. The host copies
// them out field by field; the packed layout that plug-in modules see is made where the plug-in
// protocol is.
#pragma once

#include "Plotwell/Primitives.h"

#include <cstdint>
#include <string>

// The drawing of an item on its plan.
struct RDwgData {
  RPoint2D P1, P2, P3, P4;
  RPoint2D TextPosition;
  double TextAngle = 0;
  bool AllowChange = false;
};

struct RStickData {
  std::string Name;
  double Length = 0;
  bool Flipped = false;
  std::uint8_t Flags = 0;
  bool NoExport = false;
  std::string StickType;   // "Plate" or "Stud"
  std::string Operations;  // 8-bit text
  std::string Start, Finish;
  bool Boxed = false, Reinforced = false, BoxedEnds = false;
  double ForceLength = 0, ForceOffset = 0;
  bool ForceTight = false;
  RDwgData Plan;
  RPoint2D StartMid, EndMid;
  bool Fail = false;  // the record could not be filled: nothing else in it counts
  std::int32_t SectionID = 0;
};

// A route: its name and its two end points as " x , y , 0 " texts.
struct RExplicitData {
  std::string Name, Start, Finish;
};
