// The records in which the detailing application describes a project's items to plug-ins, and
// the interfaces of those items. The application and every plug-in compile this one header, so
// both sides agree on it by construction.
//
// The contract across the library boundary:
// - The host and its plug-ins are built by the same compiler from the same headers: records are
//   ordinary C++ structs (texts are std::string, owned by the record) with their fields in the
//   order given here, and interfaces are C++ classes whose virtual operations keep the order
//   given here. No packed layout or calling convention is promised beyond that; a plug-in built
//   from other headers is not supported.
// - Items are plain model objects of the host that answer the interfaces they have through
//   dynamic_cast from IPluginItem: a project answers IProject, a plan IPlanData, a frame
//   IFrameData, and every framing stick of a frame's drawing (RFrameData::Sticks) IStick.
// - The host owns every item. Reference counting does not apply: a plug-in must not keep an item,
//   a record's Sticks collection or a Frames entry beyond the project it was read from.
// - A record whose Fail is set carries nothing usable.
// - Lengths and coordinates are millimetres; dates are days since 30 December 1899.
#pragma once

#include "Plotwell/Primitives.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class TCoord2D;
class TDCollection;
class TLine2D;
class TObject2D;
class TPolyLine;

// The drawing of an item on its plan.
struct RDwgData {
  RPoint2D P1, P2, P3, P4;
  RPoint2D TextPosition;
  double TextAngle = 0;
  bool AllowChange = false;  // whether the receiver may change the item's drawing
};

// A project: names, and the tallies of fasteners and of plate and stud material per frame kind.
struct RProjectData {
  std::string Name, Client, JobNum;
  double CreateDate = 0;
  std::int32_t IntFloorFasteners = 0, ExtFloorFasteners = 0, RoofFasteners = 0, SubfloorFasteners = 0,
               MiscellaneousFasteners = 0;
  double PlateMaterialFloorExt = 0, PlateMaterialFloorInt = 0, PlateMaterialRoof = 0, PlateMaterialSubfloor = 0,
         PlateMaterialMiscellaneous = 0;
  double StudMaterialFloorExt = 0, StudMaterialFloorInt = 0, StudMaterialRoof = 0, StudMaterialSubfloor = 0,
         StudMaterialMiscellaneous = 0;
  bool Fail = false;
};

// Every item a plug-in is handed.
class IPluginItem {
 public:
  virtual ~IPluginItem() = default;
};

// An entry of an item list: its name and the item (owned by the host).
struct RNamedItem {
  std::string Name;
  IPluginItem* Item = nullptr;
};

struct RPlanData {
  std::int32_t ID = 0;
  std::string Name;
  std::string PlanType;
  double Elevation = 0;
  std::vector<RNamedItem> Frames;  // the plan's frames by full name; each answers IFrameData
};

struct RFrameData {
  std::int32_t ID = 0;
  std::string Name;
  std::string FrameType;
  bool ExternalWall = false;
  std::int32_t Quantity = 0;
  double Pitch = 0, Angle = 0, Elevation = 0;
  // The frame's drawing entities (of the source frame for a clone), owned by the host; the
  // framing sticks among them answer IStick.
  const TDCollection* Sticks = nullptr;
  std::vector<std::string> Envelope;  // the corners of the frame's plan entity, "x,y" each
  TBox FrameExtents{};
  RDwgData Plan;  // the frame's entity on its plan
  std::string Mode;
};

struct RStickData {
  std::string Name;  // a derived piece's name carries its kind in brackets: "S1 (Reinforcing)"
  double Length = 0;
  bool Flipped = false;
  std::uint8_t Flags = 0;  // bit n for flag n
  bool NoExport = false;
  std::string StickType;   // "Plate" or "Stud"
  std::string Operations;  // the stick's machine operations as bytes: "<punch>@<position>;" each
  std::string Start, Finish;
  bool Boxed = false, Reinforced = false, BoxedEnds = false;
  double ForceLength = 0, ForceOffset = 0;
  bool ForceTight = false;
  RDwgData Plan;
  RPoint2D StartMid, EndMid;
  bool Fail = false;
  std::int32_t SectionID = 0;
};

// A machine frames are made on: its name and the sections it rolls for plates and for studs, each
// its web and flange; PlateTrack when its plates are a track (a channel without lips) that its
// studs sit in, rather than a section of their own kind facing them.
struct RMachineData {
  std::string Name;
  double PlateWeb = 0, PlateFlange = 0, StudWeb = 0, StudFlange = 0;
  bool Fail = false;
  bool PlateTrack = false;
};

class IProject : public virtual IPluginItem {
 public:
  virtual RProjectData ProjectData() = 0;
  // Whether the project may be exported; on false aMessage holds the reasons.
  virtual bool ValidExport(std::string& aMessage) = 0;
};

class IPlanData : public virtual IPluginItem {
 public:
  virtual RPlanData PlanData() = 0;
};

// A frame. The operations that add, find and delete entities act on the frame's drawing, which
// owns what is added.
class IFrameData : public virtual IPluginItem {
 public:
  virtual RFrameData FrameData() = 0;
  // Makes the machine operations of every stick anew.
  virtual void BuildOperations() = 0;
  // Inserts the entity into the drawing, which owns it from then on.
  virtual void AddObject(std::unique_ptr<TObject2D> aObject) = 0;
  // A line, rectangle or circle made, put on the layer "Construction" (unless the layer list
  // places new entities on the current layer), and inserted; the entity answered.
  virtual TObject2D* AddLineEntity(const RPoint2D& startPoint, const RPoint2D& endPoint) = 0;
  // A copy of the polyline inserted; the copy answered.
  virtual TObject2D* AddPolyLineEntity(const TPolyLine& aPolyLine2Clone) = 0;
  virtual TObject2D* AddCircleEntity(const RPoint2D& centrePoint, double aRadius) = 0;
  virtual TObject2D* AddRectEntity(const RPoint2D& startPoint, const RPoint2D& endPoint) = 0;
  // The nearest entity of the classes (any class when empty) that TestLine meets, seen from
  // ReferenceCoord, with its distance in Distance; null when none.
  virtual TObject2D* GetClosestIntersection(const TCoord2D& ReferenceCoord, const TLine2D& TestLine, double& Distance,
                                            const std::vector<std::type_index>& OfType) = 0;
  // The drawing's entities on the layer (owned by the drawing); empty for none or an unknown layer.
  virtual std::vector<TObject2D*> GetObjectsOnLayer(const std::string& aLayerName) = 0;
  virtual double DistToNearestDimple(const RPoint2D& Where) = 0;
  // Frees every entity of the drawing on the layer; nothing for an unknown layer.
  virtual void DeleteObjectsOnLayer(const std::string& aLayerName) = 0;
  virtual TBox StickExtents() const = 0;
};

class IStick : public virtual IPluginItem {
 public:
  virtual RStickData RForceStickData() = 0;
  virtual RStickData StickData() = 0;
  virtual RStickData BoxingStickData() = 0;
  virtual RStickData StartBoxData() = 0;
  virtual RStickData EndBoxData() = 0;
  virtual double DistToNearestDimple(const RPoint2D& aPoint) = 0;
};
