// The tooling calculator: the geometric facts of one ordered pair of a frame drawing, a framing
// stick (the connector) and another entity of the same drawing (the connectee: a stick or a
// route). It finds up to 26 named intersection points with their flags, and sets the connector's
// automatic end chamfers; the classifier decides the tools.
//
// (A, B) and (B, A) are two computations, each for its own connector. Everything is computed on
// plain values, without making entities, since it runs for every pair of sticks on every draw.
#pragma once

#include "ToolingClassifier.h"

#include <memory>

class TConfiguration;
class TFrameObject;
class TObject2D;

// The sides and ends of the sticks of one frame, each read once while the operations of the whole
// frame are made: every stick meets several others, and no stick moves meanwhile. Only for that
// span; sides read with another configuration than the first one are not kept.
class TFrameShapes {
 public:
  TFrameShapes();
  ~TFrameShapes();
  TFrameShapes(const TFrameShapes&) = delete;
  TFrameShapes& operator=(const TFrameShapes&) = delete;
  struct TImpl;  // ToolingCalculator.cpp's own
  TImpl* Impl() const { return F.get(); }

 private:
  std::unique_ptr<TImpl> F;
};

class TToolingCalculator {
 public:
  static RClassification ClassifyIntersection(TFrameObject& Connector, TObject2D& Connectee, TConfiguration& Config,
                                              TFrameShapes* Shapes = nullptr);
};
