// The builder automation object "CADInterface": what a frame-builder script uses to place
// sticks, holes, tools, lines, labels and dimensions in the frame being built, edit and extend
// them, ask geometric questions and read the frame's data. The application hands it the values
// its windows own through TScriptInterfaceContext; the object itself keeps only its point and
// extension settings.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Plotwell/Object2D.h"
#include "Plotwell/Primitives.h"
#include "automation/NativeObject.h"
#include "automation/Variant.h"

class IFrameDisplay;
class TCADDraw;
class TConfiguration;
class TEntities;
class TFrame;
class TFrameEntities;
class TFrameObject;
class TLine2D;
class TPlan;

enum class TBuildType : std::uint8_t {
  btNil,
  btPlate,
  btFlippedPlate,
  btStud,
  btFlippedStud,
  btServiceHole,
  btBoltHole,
  btLine,
  btRect,
  btLabel,
  btExplicit
};

// What to pick in the pick form, in its stored order.
enum class TPick : std::uint8_t {
  ptOffsetWidth,
  ptCenter,
  ptStick,
  ptOffset,
  ptFrameReference,
  ptPointDistance,
  ptPointDistanceEx,
  ptElevationPoints,
  ptFace
};

// One pick a script asks for: the form shows Entities with Entity as the object picks refer to.
struct RPickRequest {
  TPick Pick = TPick::ptOffset;
  TEntities* Entities = nullptr;
  bool UseRefEdge = false;
  int Count = 1;
  std::string Prompt;
  TObject2D* Entity = nullptr;
};

// The application's values the object reads; the application keeps them current while a frame
// is built and clears the entities and frame display afterwards.
struct TScriptInterfaceContext {
  TFrameEntities* ScriptEntities = nullptr;
  IFrameDisplay* CurrentFrameDisplay = nullptr;
  TPlan* ActivePlan = nullptr;
  // The active CAD view's drawing object: texts and dimensions are measured and made with it.
  TCADDraw* ActiveDrawer = nullptr;
  // Imperial display as it was before the rebuild turned it off for the script.
  bool ImperialUnits = false;
  std::string ProductVersion;
  // Runs the pick form; the answer is empty when the user cancels. Without it a pick answers empty.
  std::function<automation::Variant(const RPickRequest&)> Pick;
};

// The arguments of an automatic truss build.
struct RAutoTrussRequest {
  IFrameDisplay* CurrentFrameDisplay = nullptr;
  TExtendCode ExtendCode = TExtendCode::ecNull;
  bool ExtendToRay = true;
  double LeftEave = 0, MaxBotDist = 0, MaxTopDist = 0, RightEave = 0;
  TFrameEntities* ScriptEntities = nullptr;
  class TScriptInterface* Interface = nullptr;
};

// The automatic truss builders as the scripts reach them (defined with the builders).
void RunAutoTrussBuilder(const RAutoTrussRequest& Request);
void RunAutoTrussTemplateBuilder(double LeftEave, double RightEave, const automation::Variant& IgnoreIDs,
                                 IFrameDisplay* FrameDisplay);

// The context of the builder objects scripts get by name; the shell sets its Pick (the pick form).
TScriptInterfaceContext& BuilderContext();
// Registers "CADInterface" with the script site and the template manager class with the class
// registry; installing the frame-script runner does it.
void RegisterBuilderObjects();

// Copy mode of Mirror and Offset, shared by every script object of the process; false at start.
bool& ScriptCopyMode();
// Copy mode off and the stick clip reference back to its first value: done when a frame build starts.
void ResetScriptPlacingState();

class TScriptInterface : public automation::NativeObject {
 public:
  explicit TScriptInterface(TScriptInterfaceContext& Context);

  // Point texts: "x,y", "dist<angle", either with a leading "@" relative to LastPoint, "@" alone.
  std::optional<RPoint2D> ReadPoint(std::u16string_view Text);
  // The common step of the placing members: the new entity's identifier, or -1.
  int PlaceEntity(TBuildType Kind, const std::string& Name, std::u16string_view Start, std::u16string_view End,
                  const std::string& LabelText = {}, double LabelSize = 0, double LabelAngle = 0);
  void PlaceDimension(std::u16string_view Start, std::u16string_view End, std::u16string_view Middle,
                      int FixedExtensions, int Precision, double DimSize, std::u16string_view Style);
  int PlaceStickAxis(int ID, double Offset);
  int Mirror(int ID, int Axis);
  int Offset(int ID, double Amount);
  void Translate(double DX, double DY);
  void Box(int ID);
  void Reinforce(int ID, double Offset, double Length, bool Tight);
  void NoExport(int ID);
  void UseDoubleDimple(int ID);
  void Chamfer(int ID, bool AtStart);
  void Select(int ID);
  void DeselectAll();
  void EraseConstructionLines();

  // Extension and queries.
  void Extend(int ID, int Axis);
  void ExtendToWeb(int ID, int Web, double Distance);
  void ExtendToLip(int ID, int Lip);
  void ExtendToFurthest(int ExtendeeID, int ExtendToID);
  void ExtendToWebEx(int ID, int Web, double Clearance);
  void ExtendToLipEx(int ID, int Lip, double Clearance);
  void UpdateStickLength(int StickID, double Growth, int UpdateStart, int UpdateEnd);
  automation::Variant Intersection(int Axis1, int Axis2);
  bool Intersects(int Axis1, int Axis2);
  double Length(int ID);
  // Plain "x,y" texts: 1 with the point, -1 when either part is not a number.
  static int GetXY(std::u16string_view Text, double& X, double& Y);
  static double Distance(std::u16string_view Start, std::u16string_view End);
  int IsStick(std::u16string_view Where);
  int StickHit(std::u16string_view Where);
  automation::Variant ClosestStick(double X, double Y, double AngleInDegs, automation::Variant& Dist);
  void DrawingExtents(automation::Variant& Top, automation::Variant& Left, automation::Variant& Bottom,
                      automation::Variant& Right);
  automation::Variant IDToName(int ID, bool IncludeRefNum);
  int StickOverFeature(std::u16string_view Start, std::u16string_view End);
  automation::Variant GetEnvelope();
  automation::Variant SelectedAutoTriples();

  // The features of the frame's script record, and the array values dialog while it is open.
  void AddFeature(const std::string& FeatureName, const std::string& FeatureType);
  void ChangeAttribute(const automation::Variant& FeatureName, const automation::Variant& FeatureType,
                       const std::string& AttributeName, const std::string& AttributeValue);
  void DeleteFeature(const std::string& FeatureName, const std::string& FeatureType);
  int GetListIndex(const automation::Dispatch* IClass, const std::string& Attribute);
  static void AddStringToArrayList(const std::string& Text);
  static void DeleteAllArrayValues();
  automation::Variant TemplateManager();

  // Frame data.
  automation::Variant FrameLength();
  automation::Variant SectionValue(bool Stud, int What);
  double FrameElevation();
  void SetFrameElevation(double Value);
  double FramePitch();
  void SetFramePitch(double Value);
  automation::Variant PlanWidth();
  automation::Variant ElevationWidth(bool Stud);
  automation::Variant FrameOrientation();
  double TextWidth(std::u16string_view Text, int Size);
  std::string CurrentLayer();
  void SetCurrentLayer(const std::string& Name);
  automation::Variant GetConfigData(const std::string& Section, const std::string& Key);
  automation::Variant RunPick(TPick Pick, const std::string& Prompt, bool UseRefEdge, int Count);
  void AutoTruss(double MaxTopDist, double MaxBotDist, double LeftEave, double RightEave);
  void UpdateAutoTrussTemplate(double LeftEave, double RightEave, const automation::Variant& IgnoreIDs);

  const TScriptInterfaceContext& Context() const { return Ctx; }

  RPoint2D LastPoint{0, 0};
  bool ExtendToRay = true;
  TExtendCode ExtendCode = TExtendCode::ecNull;

 private:
  std::unique_ptr<TObject2D> NewEntity(TBuildType Kind, const std::string& Name, std::u16string_view Start,
                                       std::u16string_view End, const std::string& LabelText, double LabelSize,
                                       double LabelAngle, RSnapResult& Snap);
  TObject2D* EntityOrFail(int ID) const;
  TFrameObject* FramePart(int ID) const;
  TLine2D* LineAxis(int ID, const char* Message) const;
  TFrameObject* StickOrNull(int ID) const;
  TFrame* Frame() const;
  TConfiguration* FrameConfiguration() const;
  TEntities* FrameDrawing() const;
  // The drawing of the frame being built; raises without a current frame display.
  TEntities& BuildingDrawing() const;
  void TrimTo(TFrameObject& Stick, const TLine2D& Target);
  TExtendCode ClearanceEnd(TFrameObject& Stick, const TLine2D& Side) const;

  TScriptInterfaceContext& Ctx;
};

// The member table of "CADInterface" with its dispatch identifiers.
std::shared_ptr<const automation::NativeClass> ScriptInterfaceClass();
