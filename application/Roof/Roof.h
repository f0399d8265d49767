// The roof entity: a roof outline with the roof lines (ridges, hips, valleys) of its straight
// skeleton and its roof faces. The automatic roof builds one from an outline and puts copies of
// the skeleton's lines into the drawing as ordinary lines.
#pragma once

#include "Plotwell/Object2D.h"

#include <memory>
#include <vector>

class TEntities;
class TPolygon;

// What the automatic roof hands to CreateAuto.
struct RRoofInfo {
  TPolygon* OutLine = nullptr;  // not owned
  double EaveOffset = 500;
  TEntities* aCAD = nullptr;  // the drawing of the CAD view the roof is made in; not owned
};

class TRoof : public TObject2D {
 public:
  TRoof();
  // The entity body, the roof lines, the faces, the eave offset and the outline's body.
  explicit TRoof(TDStream& S);
  ~TRoof() override;
  void Store(TDStream& S) const;

  // Inserts a copy of every roof line of the outline's straight skeleton into the drawing of
  // RoofInfo and answers the lines inserted (the drawing's own), so that the caller can record
  // them for undo; the roof itself keeps no roof lines.
  std::vector<TObject2D*> CreateAuto(const RRoofInfo& RoofInfo);

  double EaveOffset() const { return FEaveOffset; }
  void SetEaveOffset(double Value) { FEaveOffset = Value; }
  // Never nil: an empty outline until one is set, so that every roof can be stored.
  const TPolygon& Outline() const { return *FOutline; }
  void SetOutline(std::unique_ptr<TPolygon> Value);
  const TDCollection* RoofLines() const { return FRoofLines.get(); }  // of TLine2D, or nil
  void SetRoofLines(std::unique_ptr<TDCollection> Value) { FRoofLines = std::move(Value); }
  const TDCollection* Faces() const { return FFaces.get(); }  // of TRoofFace, or nil
  void SetFaces(std::unique_ptr<TDCollection> Value) { FFaces = std::move(Value); }

  std::unique_ptr<TObject2D> CreateClone() const override;
  // A roof is not drawn by itself: its lines and faces are entities of their own.
  void Draw(TCADDraw& aCAD) override;
  void Offset(double aDist, const TCoord2D* P) override;
  void SetGrip(double X, double Y) override;

 private:
  double FEaveOffset = 0;
  std::unique_ptr<TPolygon> FOutline;
  std::unique_ptr<TDCollection> FRoofLines;
  std::unique_ptr<TDCollection> FFaces;
};

// Registers the roof (5016).
void RegisterRoofEntityType();
