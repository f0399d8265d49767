// Finds the snap point of a drawing nearest to the mouse: end points of lines, faces and
// polylines, centres of circles and arcs, insertion points of texts and inserts, and crossings
// of the straight edges of different entities in plan.
#pragma once

#include <functional>
#include <vector>

#include "DXFEntities.h"
#include "SnapMarker.h"

struct TSnapResult {
  TObjectSnapMode Kind = osNone;  // osNone: nothing within reach
  TDXFPoint Point;
  const TDXFEntity* Entity = nullptr;
};

// The point nearest to Mouse on the screen among those of the kind asked (osAll: any kind), within
// Aperture pixels in X and Y. ToScreen maps a drawing point to the screen.
TSnapResult FindSnap(const std::vector<TDXFEntity>& Entities, TObjectSnapMode Mode, gui::TPoint Mouse, int Aperture,
                     const std::function<gui::TPoint(const TDXFPoint&)>& ToScreen);
