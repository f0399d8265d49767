// Closed 3D polygons picked point by point on snapped drawing points. A polygon closes when its
// first point is picked again; the closed ones wait in a list for the envelope converter.
#pragma once

#include "DXFEntities.h"
#include "EnvelopeConverter.h"

class TSnapMarker;

class TPolygonPicker {
 public:
  // Appends the point; true when it repeats the first (in single precision) and so closed the
  // polygon, which then joins FPolygons without the repetition.
  bool AddToPolygon(const TDXFPoint& P);
  // A click on the picture: the marked snap point is added when snapping is on and the click did not
  // start a zoom rectangle. True when a point was added.
  bool Click(const TSnapMarker* Marker, bool SnapChecked, bool ZoomRectangle);
  // Before the closed polygons are used: a polygon still being picked is dropped with a warning.
  void DiscardIncomplete();

  TEnvelope FPolygon;
  int FPolygonIndex = 0;
  bool FGettingPoints = false;
  TPolygonResults FPolygons;
};
