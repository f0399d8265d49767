// The plug-in protocol between the detailing application and its plug-ins: the records in which
// the application describes a project's items, the interfaces of those items, the automation
// interface `IMorvanta` through which a plug-in builds into the open project, and
// `IPluginInterface`, handed to a plug-in's `InitPlugin` for every project opened or created.
// A plug-in is a shared library with the extension ".mvl" exporting `InitPlugin`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TDCollection;
namespace gui {
class TControl;
class TForm;
}  // namespace gui

struct RPoint2D {
  double X = 0, Y = 0;
};

// The drawing of an item on its plan; stored as the 89-byte packed record (see DwgDataAsString).
struct RDwgData {
  RPoint2D P1, P2, P3, P4;
  RPoint2D TextPosition;
  double TextAngle = 0;
  bool AllowChange = false;
};

struct RProjectData {
  std::string Name, Client, JobNum;
  double CreateDate = 0;  // days since 30 December 1899, as the application keeps dates
  std::int32_t IntFloorFasteners = 0, ExtFloorFasteners = 0, RoofFasteners = 0, SubfloorFasteners = 0,
               MiscellaneousFasteners = 0;
  double PlateMaterialFloorExt = 0, PlateMaterialFloorInt = 0, PlateMaterialRoof = 0, PlateMaterialSubfloor = 0,
         PlateMaterialMiscellaneous = 0;
  double StudMaterialFloorExt = 0, StudMaterialFloorInt = 0, StudMaterialRoof = 0, StudMaterialSubfloor = 0,
         StudMaterialMiscellaneous = 0;
  bool Fail = false;
};

struct RPlanData {
  std::int32_t ID = 0;
  std::string Name, PlanType;
  double Elevation = 0;
  std::vector<std::string> Frames;
};

struct RFrameExtents {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct RFrameData {
  std::int32_t ID = 0;
  std::string Name, FrameType;
  bool ExternalWall = false;
  std::int32_t Quantity = 0;
  double Pitch = 0, Angle = 0, Elevation = 0;
  // The frame's drawing members; owned by the frame. Members that are sticks answer IStick.
  const TDCollection* Sticks = nullptr;
  std::vector<std::string> Envelope;
  RFrameExtents FrameExtents;
  RDwgData Plan;
  std::string Mode;
};

struct RStickData {
  std::string Name;
  double Length = 0;
  bool Flipped = false;
  std::uint8_t Flags = 0;
  bool NoExport = false;
  std::string StickType;   // "Plate" or "Stud" for the two kinds sorted by the export order
  std::string Operations;  // the stick's machine operations, as bytes
  std::string Start, Finish;
  bool Boxed = false, Reinforced = false, BoxedEnds = false;
  double ForceLength = 0, ForceOffset = 0;
  bool ForceTight = false;
  RDwgData Plan;
  RPoint2D StartMid, EndMid;
  bool Fail = false;  // the application could not fill the record
  std::int32_t SectionID = 0;
};

// Items of a project as the selection dialog hands them to a plug-in. An item answers the
// interfaces it has through dynamic_cast.
class IPluginItem {
 public:
  virtual ~IPluginItem() = default;
};

class IProject : public virtual IPluginItem {
 public:
  virtual void ProjectData(RProjectData& Data) = 0;
};

class IPlan : public virtual IPluginItem {
 public:
  virtual void PlanData(RPlanData& Data) = 0;
};

class IFrameEx : public virtual IPluginItem {
 public:
  virtual void FrameData(RFrameData& Data) = 0;
  virtual void BuildOperations() = 0;
};

class IStick : public virtual IPluginItem {
 public:
  virtual void RForceStickData(RStickData& Data) = 0;
  virtual void StickData(RStickData& Data) = 0;
  virtual void BoxingStickData(RStickData& Data) = 0;
  virtual void StartBoxData(RStickData& Data) = 0;
  virtual void EndBoxData(RStickData& Data) = 0;
};

// The status of an automation call: 0 is success; on failure ErrorDescription says why.
using TStatus = std::int32_t;
constexpr TStatus S_OK_STATUS = 0;

// Two-dimensional point arrays of automation calls: index 0 to n-1 over the points, then x and y.
using TPointArray = std::vector<std::array<float, 2>>;

// The automation interface of the detailing application. It keeps a current plan, frame and
// stick between calls.
class IMorvanta {
 public:
  virtual ~IMorvanta() = default;
  virtual TStatus NewProject(const std::string& Name, const std::string& Client, const std::string& JobNum) = 0;
  virtual TStatus NewPlan(const std::string& Kind, const std::string& Name, double Elevation) = 0;
  virtual TStatus NewFrame(const std::string& Name, std::uint8_t Kind, double X1, double Y1, double X2, double Y2,
                           double Pitch, double Elevation) = 0;
  virtual TStatus Set_ClipRef(std::int32_t Value) = 0;
  virtual TStatus Set_SuppressID(bool Flag) = 0;
  virtual TStatus Set_ProtectTemplate(bool Flag) = 0;
  virtual TStatus PlaceFace(const std::string& Name, const std::string& Layer, const TPointArray& Points) = 0;
  virtual TStatus PlaceFaceEx(const std::string& Name, const std::string& Layer, const TPointArray& Points, bool InPlan,
                              bool Closed) = 0;
  virtual TStatus ApplyClipDelta() = 0;
  virtual TStatus PlacePlate(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceFlippedPlate(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceStud(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceFlippedStud(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus Box() = 0;
  virtual TStatus Reinforce(float Offset, float Length, bool Tight) = 0;
  virtual TStatus PlaceExplicitTool(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceLineEx(double X1, double Y1, double X2, double Y2, const std::string& Layer, bool InPlan) = 0;
  virtual TStatus PlaceLabelEx(const std::string& Text, double X, double Y, double Size, double Angle,
                               const std::string& Layer, bool InPlan) = 0;
  virtual TStatus Get_AutoExtend(bool& Flag) = 0;
  virtual TStatus Set_AutoExtend(bool Flag) = 0;
  // The text of the error behind the last failed call.
  virtual std::string ErrorDescription() = 0;
};

// Raised again by a plug-in when an automation call reports failure.
class EAutomationFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Raises EAutomationFailure with the application's text when the status is a failure.
void CheckStatus(IMorvanta& CAD, TStatus Status);

struct TAddMenuData {
  std::string Text;
  std::string Where;  // comma-separated captions of the menu path, "File,Import"
  std::string Hint;
  std::function<void(void* Sender)> Handler;
  bool CanSave = false;
};

struct TProgressData {
  gui::TControl* ProgressBar = nullptr;
  bool* Cancel = nullptr;
};

enum TExportOrder : std::uint8_t { eoDefault, eoPlatesFirst, eoStudsFirst };

// Which items the selection dialog accepts as a selection.
enum class TValidSelection : std::uint8_t { vsAnyItem, vsFrames };

// The selection dialog's callback: the item, whether more items follow, the chosen order.
// Returning false stops the enumeration.
using TEnumProc = std::function<bool(IPluginItem* Selection, bool Ask, TExportOrder Order)>;

class IPluginInterface {
 public:
  virtual ~IPluginInterface() = default;
  virtual void AddToMenu(const TAddMenuData& R) = 0;
  virtual void AddToPopupMenu(const std::string& PopupName, const TAddMenuData& R) = 0;
  virtual std::shared_ptr<IMorvanta> GetCADInterface() = 0;
  virtual std::string GetCurrentLanguage() = 0;
  virtual IProject* GetProjectInterface() = 0;
  // The selection dialog, made but not shown; it lives as long as this interface.
  virtual gui::TForm* GetSelectDlg(TEnumProc EnumProc, TValidSelection ValidSelection, bool EnumAncestors,
                                   bool DisplayExportOrder) = 0;
  virtual void GetSelectDlgProgressData(TProgressData& Data) = 0;
  virtual bool UsingEncryptedTooling() = 0;
  virtual void ZoomPlanExtents() = 0;
  virtual std::string ReadIniString(const std::string& Section, const std::string& Key, const std::string& Default) = 0;
  virtual void WriteIniString(const std::string& Section, const std::string& Key, const std::string& Value) = 0;
  virtual int ReadIniInt(const std::string& Section, const std::string& Key, int Default) = 0;
  virtual void WriteIniInt(const std::string& Section, const std::string& Key, int Value) = 0;
  virtual bool ReadIniBool(const std::string& Section, const std::string& Key, bool Default) = 0;
  virtual void WriteIniBool(const std::string& Section, const std::string& Key, bool Value) = 0;
};

using PPluginInterface = std::shared_ptr<IPluginInterface>;
