// The tooling calculator: the geometric facts of one ordered pair of a frame drawing, a framing
// stick (the connector) and another entity of the same drawing (the connectee: a stick or a
// route). It finds up to 26 named intersection points with their flags, and sets the connector's
// automatic end chamfers; the classifier decides the tools.
//
// (A, B) and (B, A) are two computations, each for its own connector. Everything is computed on
// plain values, without making entities, since it runs for every pair of sticks on every draw.
#pragma once

#include "ToolingClassifier.h"

class TConfiguration;
class TFrameObject;
class TObject2D;

class TToolingCalculator {
 public:
  static RClassification ClassifyIntersection(TFrameObject& Connector, TObject2D& Connectee, TConfiguration& Config);
};
