// The automatic truss template: the outline of a truss cut from the roof and ceiling faces of the
// plan by the vertical plane on the truss's line (a wall's: on its reference side), drawn in
// elevation (x along the line, y up) on the layer "Auto Template" of the truss frame's drawing.
#pragma once

#include "automation/Variant.h"

#include <cstdint>
#include <vector>

class IFrameDisplay;

class TAutoTrussTemplateBuilder {
 public:
  // Draws the template of aFrameDisplay's frame from the faces of the plan drawing that holds its
  // entity, leaving out the faces whose ids are in IgnoreIDs; the eaves shorten the template at
  // its start and end. Nothing for no frame display. A bottom face crossing a top face shows a
  // message and leaves the drawing as it was.
  static void Execute(double aLeftEave, double aRightEave, const std::vector<double>& IgnoreIDs,
                      IFrameDisplay* aFrameDisplay);
};

// The script form: eaves as numbers, IgnoreIDArray a one-dimensional array of face ids (anything
// else ignores nothing).
void UpdateAutoTrussTemplate(const automation::Variant& LeftEave, const automation::Variant& RightEave,
                             const automation::Variant& IgnoreIDArray, IFrameDisplay* aFrameDisplay);
