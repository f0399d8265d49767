// The frame factory: everything that makes a new frame on a plan goes through it. A frame is
// carried by a wall object, which takes its width from the machine configuration and creates and
// owns its frame; the factory picks the configuration and the name by the frame kind. The name
// prefixes per kind ("FrameNames" in the settings file) are kept here for the whole process.
#pragma once

#include "Plotwell/Object2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TCoord2D;
class TLine2D;
class TPlan;
class TUtf8Ini;
class TWallObject;

// The name prefixes of new wall, truss, sub-floor and miscellaneous frames.
struct TFrameNames {
  std::string External = "Ex";
  std::string Internal = "In";
  std::string Truss = "Ts";
  std::string Subfloor = "Sf";
  std::string Misc = "Ms";
};
TFrameNames& FrameNames();
// Reads the five names from section "FrameNames"; a missing key gives the default.
void LoadFrameNames(const TUtf8Ini& Ini);
// Writes the five names back (at shut-down).
void WriteFrameNames(TUtf8Ini& Ini);
void ResetFrameNames();

// The name prefix of a frame kind; only the lower seven bits count. Kinds past miscellaneous
// raise EMorvantaException.
std::string FrameKindToName(int aKind);

// A new wall object from Start to End with a new frame of the kind, named after the kind. The
// configuration is the plan's external-wall one for external walls, else the plan's. The wall is
// not inserted anywhere: the caller puts it into a drawing. Its frame is GetFrame().
std::unique_ptr<TWallObject> CreateFrame(TPlan& aPlan, const RPoint2D& Start, const RPoint2D& End,
                                         const RSnapResult* SnapData, int aKind);
// The same with a name of the caller's.
std::unique_ptr<TWallObject> CreateFrame(std::string_view aName, TPlan& aPlan, const RPoint2D& Start,
                                         const RPoint2D& End, const RSnapResult* SnapData, int aKind);
// A new wall object of the kind laid along a line, on the side where the clicked point lies, with
// its new frame; configuration and name as above, not inserted anywhere.
std::unique_ptr<TWallObject> CreateFrameFromLine(TPlan& aPlan, const TLine2D& aLine, const TCoord2D& aPoint, int aKind);
