// The straight skeleton of a roof outline: the hip, ridge and valley lines of a roof whose planes
// all rise at the same pitch from the outline. The outline's edges move inwards at equal speed
// (the wavefront); the active vertices form rings, and the events where vertices meet (edge
// events) or where a reflex vertex reaches an opposite edge (split events) are taken in the
// order of the offset distance at which they happen. Faces of two pieces of one eave line (a
// wing's valleys meeting short of the main ridge) lie in one plane: no line parts them.
#pragma once

#include "collections/DoubleLinkedList.h"

#include <memory>

class TCoord2D;
class TDCollection;
class TLine2D;
class TPolygon;
class TRoofSkeletonVertex;

// A vertex of the wavefront with its two edges and its bisector. The edges are lines through the
// original edge, from this vertex towards its neighbour; vertices made by events share them.
class TVertex : public TListItem {
 public:
  std::unique_ptr<TCoord2D> Point;
  std::shared_ptr<TLine2D> Next_Edge;
  std::shared_ptr<TLine2D> Prev_Edge;
  std::unique_ptr<TLine2D> Bisector;
  double AngleBetweenEdges = 0;  // degrees, measured inside the outline
  double BisectorAngle = 0;      // degrees
  bool Reflex = false;
  void* Owner = nullptr;
  TVertex();
  ~TVertex() override;
};

// An event: where two vertices meet, or a reflex vertex reaches the edge opposite it.
class TIntersection : public TListItem {
 public:
  std::unique_ptr<TCoord2D> Point;
  TRoofSkeletonVertex* OriginA = nullptr;  // not owned
  TRoofSkeletonVertex* OriginB = nullptr;  // not owned; none for a split event
  double NextEdgeDistance = 0;             // the offset distance of the event
  bool SplitEvent = false;
  TIntersection();
  ~TIntersection() override;
};

class TRoofSkeletonVertex : public TVertex {
 public:
  std::shared_ptr<TLine2D> Temp_Next_Edge;
  std::shared_ptr<TLine2D> Temp_Prev_edge;
  bool Processed = false;
  std::unique_ptr<TIntersection> PrevIntersection;
  std::unique_ptr<TIntersection> NextIntersection;
  std::shared_ptr<TLine2D> OppositeEdge;
  bool NextEdgeBeenSplit = false;
  TRoofSkeletonVertex* OppositeEdgeSP = nullptr;  // not owned
  TRoofSkeletonVertex* OppositeEdgeEP = nullptr;  // not owned
  TRoofSkeletonVertex* V1sNext = nullptr;         // not owned
  TRoofSkeletonVertex* V2sPrev = nullptr;         // not owned
  std::unique_ptr<TIntersection> Candidate;       // the best split event found for a reflex vertex
  double MaxDistance = 0;
  int VertexListIndex = 0;
  std::unique_ptr<TLine2D> OriginalBisector;
  TRoofSkeletonVertex();
  ~TRoofSkeletonVertex() override;

  TRoofSkeletonVertex* NextV() const { return static_cast<TRoofSkeletonVertex*>(Next); }
  TRoofSkeletonVertex* PrevV() const { return static_cast<TRoofSkeletonVertex*>(Prev); }
};

class TRoofSkeletonMaker {
 public:
  TRoofSkeletonMaker();
  ~TRoofSkeletonMaker();
  TRoofSkeletonMaker(const TRoofSkeletonMaker&) = delete;
  TRoofSkeletonMaker& operator=(const TRoofSkeletonMaker&) = delete;

  // The roof lines of the outline's straight skeleton (the caller owns the collection and its
  // lines). The outline may run either way round and is not changed.
  std::unique_ptr<TDCollection> MakeSkeleton(const TPolygon& anOutLine);

 private:
  struct TWork;
  std::unique_ptr<TWork> W;
};
