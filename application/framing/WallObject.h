// A wall of a plan: a stick in plan view whose length is the wall's length and whose width is its
// thickness, owning the frame that details the wall in elevation. The frame's drawing measures X
// from the wall's start point, so a change of length at the start end shifts the frame's
// contents. With the auto-extend switch on, a wall that moves trims and extends itself and the
// walls it meets so that corners, T-junctions and collinear joints close up.
#pragma once

#include "FrameDisplay.h"
#include "Stick.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFrame;
class TPolygon;
class TWallObject;

// What the active command offers to undo the walls that an automatic extension changes: each
// grip handed over is restored when the command is undone.
class IDragUndo {
 public:
  virtual void AddPotentialDragItem(TObject2D& Entity, int GripIndex) = 0;

 protected:
  ~IDragUndo() = default;
};

// The drag-undo interface of the CAD view's active command, or null; the main window sets the
// query.
std::function<IDragUndo*()>& ActiveDragUndo();

// The neighbours of a wall (not owned).
struct TWallExtendData {
  std::vector<TWallObject*> Guests;      // butt into this wall
  std::vector<TWallObject*> Hosts;       // this wall butts into them
  std::vector<TWallObject*> End1Shared;  // corners at this wall's start end
  std::vector<TWallObject*> End2Shared;  // corners at its far end
};

class TWallObject : public TStick, public IFrameDisplay {
 public:
  static constexpr double Margin = 50;

  double StartDragLength = -1;

  TWallObject(std::string_view aName, std::uint8_t aKind, const TConfiguration* aConfig, const RSnapResult* snapData,
              const RPoint2D& eP, const RPoint2D& sP);
  // A wall laid along a line, on the side of the line where P lies (centred on the line without
  // P), so that a drawn outline becomes the wall's face.
  static std::unique_ptr<TWallObject> CreateFromLine(std::string_view aName, std::uint8_t aKind,
                                                     const TConfiguration* aConfig, const TCoord2D* P,
                                                     const TLine2D& aLine);
  // The stick body; the frame is attached by the plan loader (SetFrame).
  explicit TWallObject(TDStream& S);
  ~TWallObject() override;
  void Store(TDStream& S) const { TStick::Store(S); }

  // ---- IFrameDisplay ---------------------------------------------------------------------------
  TObject2D* AsObject() override { return this; }
  bool GetIsNewObject() override { return FIsNewObject; }
  bool GetIsSelected() override { return Selected(); }
  void SetIsNewObject(bool Value) override { FIsNewObject = Value; }
  // The entity's own selection event: it fires whenever the wall is selected or deselected.
  void SetOnSelect(std::function<void(TObject2D&)> Event) override;
  double BaseLength() override { return Length(); }
  TConfiguration* Configuration() override;
  TFrame* GetFrame() override { return FFrame.get(); }
  void SetFrame(std::unique_ptr<TFrame> Frame) override;
  std::unique_ptr<TFrame> TakeFrame() override;
  void SetRebuildFrameStatus() override;
  void SetSuppressID(bool Value) override;

  // ---- stick ---------------------------------------------------------------------------------------
  // The wall's thickness for a configuration (the frame's when null).
  double GetWidth(const TConfiguration* aConfig) const override;
  std::string GetText() const override;
  // The frame's node in the project tree shows the frame's new full name.
  void SetRefNum(std::int16_t Value) override;
  // Never over a selected wall or one without a frame; over the wall's outline, the frame's node
  // is selected in the project tree when its plan's node is open.
  bool Over(const RPoint2D& aPoint) override;
  std::unique_ptr<TObject2D> CreateClone() const override;
  // A copy with a copy of the frame (its own drawing, no plan yet).
  std::unique_ptr<TObject2D> Clone() const override;
  void SetGrip(double X, double Y) override;
  bool EndSnap(const RSnapResult& SnapData, bool isNew) override;
  void Offset(double aDist, const TCoord2D* P) override;
  bool TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                  TOwnedEntities* Replacements) override;
  // The outline, the frame's features, the positions of its studs, the label and the view arrow.
  void Draw(TCADDraw& aCAD) override;
  // The view-direction arrow at the middle of side 2.
  void DrawFrameViewRef(TCADDraw& aCAD);
  // The arrow's outline in local coordinates (a shaft along +X and a triangular head).
  RPointArray ViewArrowTemplate() const;

  // ---- automatic extension ------------------------------------------------------------------------
  // A plan files its walls' extents, so that a wall finds its neighbours without looking at every
  // wall of the plan.
  bool FiledByExtent() const override { return true; }
  // The outline grown by aDist on every side (owned by the caller).
  std::unique_ptr<TPolygon> GetGrownPolygon(double aDist) const;
  // The neighbours within the margin, or null when none qualifies.
  std::unique_ptr<TWallExtendData> GetWallExtendData(double aDist);
  // Trims and extends this wall and its neighbours against each other (the data found, or
  // AWallData). Only the walls that belong to one another meet (KeepOwnCorners).
  void DoAutoExtend(TWallExtendData* AWallData);
  // Leaves out of Data the walls that stand near this wall but are no partners of it: a wall
  // beside it (parallel, not in line), and at an end the wall beside the one whose corner that end
  // is (the next house's party wall a terrace puts within the margin): an end meets its own
  // corner wall, the nearest of walls that stand side by side there.
  void KeepOwnCorners(TWallExtendData& Data);
  void UpdateCloneLengths();
  // TrimExtend, then the frame's drawing cut to the changed wall.
  bool TrimExtendWithFrame(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                           TOwnedEntities* Replacements);
  // Cuts the frame's drawing to the wall after a change of length; false for a frame whose
  // script is "<new>".
  bool TrimFrame(const RPoint2D& OldStart, double OldLength);

 private:
  void SimpleTrimExtend(TWallObject& W, TWallObject& Other, bool FarSide);
  void DoShared(TWallObject& A, TWallObject& B);
  void Process(TWallObject& B);
  void ProcessShared(std::vector<TWallObject*>& List);
  void ApplyShift(TWallObject& W, double Shift);
  void PutOnLayers();
  void DrawFeatures(TCADDraw& aCAD, TFrame& Shown);
  void DrawStudMarks(TCADDraw& aCAD, TFrame& Shown);

  struct TEmptyWall {};
  explicit TWallObject(TEmptyWall);
  TWallObject(std::string_view aName, std::uint8_t aKind, const TConfiguration* aConfig, const TCoord2D* P,
              const TLine2D& aLine);
  // Name, layers and drag event of a new wall.
  void FinishNew(std::string_view aName);
  // The thickness of a wall framed with the configuration.
  static double WallWidth(const TConfiguration& C);

  bool FIsNewObject = true;
  std::unique_ptr<TFrame> FFrame;
};

// Registers the wall object: written as 5011, read from 5011 and from the older 5018.
void RegisterWallTypes();
