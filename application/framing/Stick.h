// A stick: a straight member of constant width drawn as a rectangle, the geometric base of the
// framing sticks (plates and studs) and of the wall objects of plans.
//
// Points 0 and 1 are the start and end of side 1, points 2 and 3 the end and start of side 2;
// grips 0 and 1 are the ends of the centre line and grip 2 the position of the identification
// label. The side and end lines share the stick's corner coordinates, so moving a corner moves
// every line through it. Either end of the stick follows a grip drag by its left side, its right
// side or its centre line (the drag reference); the last choice is remembered for the next stick.
#pragma once

#include "Plotwell/Line2D.h"
#include "Plotwell/Object2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class TConfiguration;
class TDStream;
class TText;

enum class TDragRef : std::uint8_t { drMid, drLeft, drRight, drDefault };

// The remembered drag reference: SnapRef answers it, first replacing it by drMid when Shift is
// held, drLeft when Ctrl is held and drRight when Alt is held, for a snap (not null) that does not
// ask for the default.
TDragRef& StickyDragRef();
TDragRef SnapRef(const RSnapResult* SnapData);
// The modifier keys held down now, as gui::TShiftState bits (ssShift, ssAlt, ssCtrl). The CAD
// view supplies it; none are held until it does.
void SetModifierKeysQuery(std::function<std::uint16_t()> Query);

class TStick : public TObject2D {
 public:
  ~TStick() override;

  // Set while the stick snaps its own ends, so that snapping does not start another auto extend.
  bool InAutoSnap() const { return FInAutoSnap; }
  void SetInAutoSnap(bool Value) { FInAutoSnap = Value; }
  double Width() const { return FWidth; }
  // The label was moved by hand and keeps its place when the stick changes.
  bool IDMoved() const { return FIDMoved; }
  double ClipDeltaX() const { return FClipDeltaX; }
  TText* IDLabel() const { return FIDLabel.get(); }

  // The stick body of the stream (type id 5004): label record, entity body, width, the two drag
  // references and the label-moved flag.
  void Store(TDStream& S) const;

  // ---- virtual operations of the stick ------------------------------------------------
  virtual void AutoSnap(TWhichEnd Which);
  virtual double GetWidth(const TConfiguration* aConfig) const = 0;
  // The label's text size.
  virtual int IDSize() const;
  virtual double Length() const;
  virtual void SetLabelGrip();
  virtual int GetFontSize() const;
  virtual void ResetWidth(double aWidth);

  // ---- overrides --------------------------------------------------------------------------
  void SetName(std::string_view Value) override;
  void SetOwner(TDCollection* Value) override;
  void SetRefNum(std::int16_t Value) override;
  void SetSelected(bool Value) override;
  bool AllPointIn(const TRect2D& aRect) const override;
  bool AnyPartIn(const TRect2D& aRect) const override;
  void CalculateParameters() override;
  std::unique_ptr<TObject2D> Clone() const override;
  TCoord2D* DragStartRef() override;
  void Draw(TCADDraw& aCAD) override;
  void DrawID(TCADDraw& aCAD) override;
  void DrawSnapMarker(gui::TCanvas& aCanvas, int Size, TCADDraw& aDrawer) override;
  bool EndSnap(const RSnapResult& SnapData, bool isNew) override;
  THitType Hit(const TCoord2D& P, double& Aperture, int& aIndex) const override;
  using TObject2D::Hit;
  void Mirror(const TLine2D& Axis) override;
  void Offset(double aDist, const TCoord2D* P) override;
  void SetGrip(double X, double Y) override;
  void Translate(double aDX, double aDY) override;
  bool TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                  TOwnedEntities* Replacements) override;

  // ---- queries and edits ----------------------------------------------------------------------
  // The coordinate a drag of the grip starts from: for an end grip the side point its drag
  // reference names, else the grip. Raises for an index other than 0, 1, 2.
  TCoord2D* DragStartRef(int GripIndex);
  void SetNewLength(double L);
  // Lengthens (negative: shortens) the stick at the start, the end or both (ecNull).
  void UpdateLength(TExtendCode aEnd, double aDelta);
  std::unique_ptr<TLine2D> GetMiddle() const;
  RPoint2D CenterPoint() const;
  const TLine2D& EndLine(TWhichEnd anEnd) const { return anEnd == TWhichEnd::etStart ? *FEnd1 : *FEnd2; }
  // Perpendicular distance of the point from the infinite line of the end.
  double PointFromEnd(TWhichEnd anEnd, const RPoint2D& aPoint) const;
  double PointFromStart(const RPoint2D& aPoint) const { return PointFromEnd(TWhichEnd::etStart, aPoint); }
  double MinimumPointFromEnd(const RPoint2D& aPoint) const;
  // True when P is at least as near to the middle of FEnd2 as to the middle of FEnd1.
  bool EndCode(const RPoint2D& P) const;
  bool IsMoreHorizontal(const TStick& aStick) const;
  bool IsVertical(double aFuzzInDegs) const;
  bool OnLabelGrip() const { return FOnGrip == 2; }
  // The side and end lines over the corners; the stick keeps them in step with its points.
  TLine2D* Side1() const { return FSide1.get(); }  // point 0 to point 1
  TLine2D* Side2() const { return FSide2.get(); }  // point 3 to point 2
  TLine2D* End1() const { return FEnd1.get(); }    // start end: point 0 to point 3
  TLine2D* End2() const { return FEnd2.get(); }    // far end: point 1 to point 2
  // How each end follows a grip drag.
  TDragRef End1DragRef() const { return FEnd1DragRef; }
  TDragRef End2DragRef() const { return FEnd2DragRef; }
  void SetEnd1DragRef(TDragRef Value) { FEnd1DragRef = Value; }
  void SetEnd2DragRef(TDragRef Value) { FEnd2DragRef = Value; }
  // The rectangle without the label.
  const TBox& BareExtent() const { return FExtentX; }

 protected:
  // Create: the rectangle from sP to eP as the drag reference of the snap places it; the label
  // of size aIDSize.
  TStick(const RPoint2D& sP, const RPoint2D& eP, double aWidth, const RSnapResult* snapData, int aIDSize);
  // CreateFromLine: both references drMid without P, else drRight when P lies on the line's
  // positive side and drLeft otherwise (also remembered).
  struct TFromLine {};
  TStick(TFromLine, const TLine2D& aLine, double aWidth, const TCoord2D* P, int aIDSize);
  // Loading constructor (the stick body of the stream).
  TStick(TDStream& S, int aIDSize);
  // An empty stick for CreateClone.
  struct TEmpty {};
  explicit TStick(TEmpty);

  // Rebuilds the side and end lines over the four corner points.
  void BuildLines();
  // The label's text length (as measured last).
  double LabelTextLength() const;
  // Places the label at the given position with the given angle and recalculates.
  void PutLabel(const RPoint2D& At, double Angle);
  // PutLabel for a stick whose CalculateParameters does nothing beyond TStick's that a moved label
  // changes: while the corners lie where the last CalculateParameters found them, only the label
  // and the extent are made again (all else would come out the same). False, and nothing done,
  // when the corners moved since or there is more to the stick's parameters (intermediate grips,
  // extra snap lines).
  bool PutLabelOnly(const RPoint2D& At, double Angle);
  // Where TStick::SetLabelGrip puts the label: by the start end, along side 1.
  void PlainLabelPlace(RPoint2D& At, double& Angle) const;
  // Side 2 from side 1 (moved right by Width), or side 1 from side 2.
  void Side2FromSide1();
  void Side1FromSide2();
  void CentreGripsHalfway();

  // The wall objects keep their width, clip shift, moved-label flag and label in the stick.
  double FWidth = 0;
  double FClipDeltaX = 0;
  bool FIDMoved = false;
  std::unique_ptr<TText> FIDLabel;

 private:
  bool FInAutoSnap = false;
  TStick(TDStream& S, std::unique_ptr<TText> Label, int aIDSize);
  void MakeLabel(int aIDSize);
  void AfterLoadStick(bool HadLabel);
  RPoint2D CorrectedSnapPoint(const RPoint2D& X, TDragRef R, TDragRef Q) const;
  void FinishCreate(const RPoint2D& eP);
  std::unique_ptr<TLine2D> FEnd1;
  std::unique_ptr<TLine2D> FEnd2;
  TDragRef FEnd1DragRef = TDragRef::drMid;
  TDragRef FEnd2DragRef = TDragRef::drMid;
  std::unique_ptr<TLine2D> FSide1;
  std::unique_ptr<TLine2D> FSide2;
  int FLabelSize = 60;
  // The corners as the last CalculateParameters found them (FCornersKept), for PutLabelOnly.
  RPoint2D FKeptCorners[4] = {};
  bool FCornersKept = false;
  // The label on the label grip, and the extent with the label's.
  void LabelParameters();
};

// Reads the label record of a stick body when the file holds one.
std::unique_ptr<TText> ReadStickLabel(TDStream& S);
