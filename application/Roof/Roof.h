// The roof entity: a roof outline with the roof lines (ridges, hips, valleys) of its straight
// skeleton and its roof faces. The automatic roof builds one from an outline and puts copies of
// the skeleton's lines into the drawing as ordinary lines.
#pragma once

#include "Plotwell/Object2D.h"

#include <memory>

class TEntities;
class TPolygon;

// What the automatic roof hands to CreateAuto.
struct RRoofInfo {
  TPolygon* OutLine = nullptr;  // not owned
  double EaveOffset = 500;
  TEntities* aCAD = nullptr;  // the drawing of the CAD view; not owned
};

class TRoof : public TObject2D {
 public:
  double EaveOffset = 0;
  // Never nil: an empty outline until one is set, so that every roof can be stored.
  std::unique_ptr<TPolygon> Outline;
  std::unique_ptr<TDCollection> RoofLines;  // of TLine2D, or nil
  std::unique_ptr<TDCollection> Faces;      // of TRoofFace, or nil

  TRoof();
  // The entity body, the roof lines, the faces, the eave offset and the outline's body.
  explicit TRoof(TDStream& S);
  ~TRoof() override;
  void Store(TDStream& S) const;

  // Inserts a copy of every roof line of the outline's straight skeleton into CmdCAD; the roof
  // itself keeps no roof lines.
  void CreateAuto(const RRoofInfo& RoofInfo, TEntities& CmdCAD);

  std::unique_ptr<TObject2D> CreateClone() const override;
  // A roof is not drawn by itself: its lines and faces are entities of their own.
  void Draw(TCADDraw& aCAD) override;
  void Offset(double aDist, const TCoord2D* P) override;
  void SetGrip(double X, double Y) override;
};

// Registers the roof (5016).
void RegisterRoofEntityType();
