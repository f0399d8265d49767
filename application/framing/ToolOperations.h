// A tool operation: one use of one machine tool on one stick (a dimple, a hole, a notch, a cut
// along a stretch, a chamfer, a swage). It holds its start and end points in the frame drawing's
// coordinates with their distances from the stick's start; the machine output turns it into
// punches along the stick.
#pragma once

#include "collections/Collections.h"
#include "config/ConfigTypes.h"
#include "config/ToolActions.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCADDraw;
class TConfiguration;
class TDStream;
class TFrameObject;
class THoleCollection;
class TObject2D;

class TOperation : public TObject {
 public:
  double Angle = 0;  // of the owner stick's side 1 when the operation was made
  TToolDrawStyle DrawStyle = TToolDrawStyle::dsUnknown;
  RIntersection End_Position;
  double NormalAngle = 0;  // across the stick
  double NormalWidth = 0;  // the stick's width, + flipped, - not flipped
  std::int32_t Punch = 0;  // the tool's ID: the machine code
  RIntersection Start_Position;
  double ToolLength = 0;               // 0 for a point tool
  TFrameObject* OwnerStick = nullptr;  // not owned
  double StartOffset = 0;
  double EndOffset = 0;
  const TConfiguration* Config = nullptr;  // not owned

  // The operation of the tool on the stick from SPos to EPos, or nil when none results: a tool
  // without a machine number (255) or missing from the active tools, a point given to a tool
  // with a length at an end, or a stretch shorter than 1 mm.
  static std::unique_ptr<TOperation> TryCreate(const TToolData& aPunch, const RIntersection& SPos,
                                               const RIntersection& EPos, TFrameObject& aStick,
                                               const TConfiguration& Configuration, const TObject2D* aConnectee);
  // A copy moved onto another stick: offsets, width and angles measured anew there.
  TOperation(const TOperation& Original, TFrameObject& anOwnerStick);
  // The stream form (type id 5009), as the file version and the singles switch say.
  explicit TOperation(TDStream& S);
  void Store(TDStream& S) const;

  bool IsDimple() const;
  bool IsWebHole() const;
  bool IsBoltHole() const;
  bool IsWebLipCut() const;
  bool IsTab() const;
  bool IsTrussOP() const;

  // The punches of the operation, added to Holes at their places (Owner tells whether they are a
  // stud's); a punch already held there with the same tool is not added twice.
  void MakePunchOPs(const TObject2D& Owner, THoleCollection& Holes) const;

  void Draw(TCADDraw& aCAD) const { DrawOP(aCAD, DrawStyle); }
  void DrawOP(TCADDraw& aCAD, TToolDrawStyle D) const;

 private:
  TOperation() = default;
  void MeasureOn(TFrameObject& aStick);
  TToolData* Tool() const;
};

// Registers the stream type of the operations: 5009.
void RegisterOperationTypes();
