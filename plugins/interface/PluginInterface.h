// The plug-in protocol between the detailing application and its plug-ins: the records and item
// interfaces of PluginRecords.h (whose head states the contract across the boundary), the automation
// interface `IMorvanta` through which a plug-in builds into the open project, and
// `IPluginInterface`, handed to a plug-in's `InitPlugin` for every project opened or created.
// A plug-in is a shared library with the extension ".mvl" exporting `InitPlugin`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PluginRecords.h"

class ICADAddons;
namespace gui {
class TControl;
class TForm;
}  // namespace gui

// The status of an automation call: 0 is success; on failure ErrorDescription says why.
using TStatus = std::int32_t;
constexpr TStatus S_OK_STATUS = 0;

// Two-dimensional point arrays of automation calls: index 0 to n-1 over the points, then x and y.
using TPointArray = std::vector<std::array<float, 2>>;

// The automation interface of the detailing application (the members of "Morvanta.Morvanta_", in
// the order of its member table). It keeps a current plan, frame and stick between calls, shared
// by every such object. A member's result comes back through its last argument; a result that
// the member does not give leaves that argument as it was. Plans and frames are held by handle.
class IMorvanta {
 public:
  virtual ~IMorvanta() = default;
  virtual TStatus NewProject(const std::string& Name, const std::string& Client, const std::string& JobNum) = 0;
  virtual TStatus SaveProject(const std::string& Filename) = 0;
  virtual TStatus OpenProject(const std::string& Filename) = 0;
  virtual TStatus NewFrame(const std::string& Name, std::uint8_t Kind, double X1, double Y1, double X2, double Y2,
                           double Pitch, double Elevation, std::uint32_t& Frame) = 0;
  virtual TStatus NewPlan(const std::string& Kind, const std::string& Name, double Elevation) = 0;
  virtual TStatus Set_ClipRef(std::int32_t Value) = 0;
  virtual TStatus Get_StickWidth(double& Width) = 0;
  virtual TStatus PlacePlate(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceFlippedPlate(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceStud(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceFlippedStud(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus Export(const std::string& FolderName) = 0;
  virtual TStatus PlaceServiceHoles(double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceBoltHoles(double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus SelectConfiguration(std::int32_t PlanKind, const std::string& Filename) = 0;
  virtual TStatus PlaceExplicitTool(const std::string& Name, double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus PlaceLabel(const std::string& Text, double X, double Y, double Size, double Angle) = 0;
  virtual TStatus Get_TextWidth(const std::string& Text, std::int32_t Size, double& Width) = 0;
  virtual TStatus Set_CurrentLayer(const std::string& Name) = 0;
  virtual TStatus PlaceLine(double X1, double Y1, double X2, double Y2) = 0;
  virtual TStatus Box() = 0;
  virtual TStatus Reinforce(float Offset, float Length, bool Tight) = 0;
  virtual TStatus Set_SuppressID(bool Flag) = 0;
  virtual TStatus PlaceFace(const std::string& Name, const std::string& Layer, const TPointArray& Points) = 0;
  virtual TStatus ExportRFD(const std::string& Dest, bool& Done) = 0;
  virtual TStatus Set_ProtectTemplate(bool Flag) = 0;
  virtual TStatus PlaceLineEx(double X1, double Y1, double X2, double Y2, const std::string& Layer, bool InPlan) = 0;
  virtual TStatus PlaceLabelEx(const std::string& Text, double X, double Y, double Size, double Angle,
                               const std::string& Layer, bool InPlan) = 0;
  virtual TStatus PlaceFaceEx(const std::string& Name, const std::string& Layer, const TPointArray& Points, bool InPlan,
                              bool Closed) = 0;
  virtual TStatus OpenPlan(std::uint32_t Plan) = 0;
  virtual TStatus PlaceCircle(double X, double Y, double Radius, const std::string& Layer, bool InPlan) = 0;
  virtual TStatus Get_CurrentFrame(std::uint32_t& Frame) = 0;
  virtual TStatus Set_CurrentFrame(std::uint32_t Frame) = 0;
  virtual TStatus PlaceLabelCentered(const std::string& Text, double X, double Y, double Size, double Angle,
                                     const std::string& Layer, bool InPlan) = 0;
  virtual TStatus Get_AutoExtend(bool& Flag) = 0;
  virtual TStatus Set_AutoExtend(bool Flag) = 0;
  virtual TStatus ApplyClipDelta() = 0;
  virtual TStatus Get_SettingsDir(std::string& Folder) = 0;
  virtual TStatus ChamferStart() = 0;
  virtual TStatus ChamferEnd() = 0;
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
  std::string Text;   // caption of the new item (translated by the host)
  std::string Where;  // comma text of the menu path from the menu bar, "File,Import"; empty: the bar
  std::string Hint;   // translated by the host
  std::function<void(void* Sender)> Handler;  // called with the clicked menu item
  bool CanSave = false;                       // the plug-in's own; the host does not read it
};

// The selection dialog's progress bar and cancel flag, valid while the dialog lives.
struct TProgressData {
  gui::TControl* ProgressBar = nullptr;
  bool* Cancel = nullptr;
};

// The order in which a plug-in hands out the sticks of a frame.
enum TExportOrder : std::uint8_t { eoDefault, eoPlatesFirst, eoStudsFirst };

// The kinds of items a selection may hold.
enum TValidSelectionType : std::uint8_t {
  vsProject,
  vsPlan,
  vsAnyFrame,
  vsBuiltFrame,
  vsModifiedFrame,
  vsPreProcessedFrame,
  vsUnbuiltFrame,
  vsUnknown,
  vsAtLeastOneFrame  // not a kind: the selection must hold a frame
};

// A set of TValidSelectionType, bit n for member n.
class TValidSelection {
 public:
  constexpr TValidSelection() = default;
  constexpr TValidSelection(std::initializer_list<TValidSelectionType> Kinds) {
    for (auto k : Kinds) FBits = std::uint16_t(FBits | (1u << k));
  }
  constexpr bool Contains(TValidSelectionType Kind) const { return (FBits >> Kind) & 1u; }
  constexpr std::uint16_t Bits() const { return FBits; }

 private:
  std::uint16_t FBits = 0;
};

// The selection dialog's callback: the item, whether to ask before it (two or more items are
// selected and it is not the tree's last), the chosen stick order. Returning false stops.
using TSelectionTreeInterfaceCallbackProc = std::function<bool(IPluginItem* aSelection, bool Ask, TExportOrder Order)>;

// What the application offers a plug-in, one object per project; InitPlugin receives it. The
// plug-in keeps it alive by keeping the pointer, normally until the next InitPlugin.
class IPluginInterface {
 public:
  virtual ~IPluginInterface() = default;
  virtual void AddToMenu(const TAddMenuData& R) = 0;
  // Adds at the top of the main window's popup menu of that name; an unknown name adds nothing.
  virtual void AddToPopupMenu(const std::string& PopupName, const TAddMenuData& R) = 0;
  // A new automation object on each call (null when the application offers none).
  virtual std::shared_ptr<IMorvanta> GetCADInterface() = 0;
  virtual std::string GetCurrentLanguage() = 0;
  // The project this object was made for, or null.
  virtual IProject* GetProjectInterface() = 0;
  // A new selection dialog, not yet shown. The caller shows it modally and frees it by dropping
  // the pointer; the progress data stay valid while it lives.
  virtual std::shared_ptr<gui::TForm> GetSelectDlg(TSelectionTreeInterfaceCallbackProc anEnumProc,
                                                   TValidSelection aValidSelection, bool EnumAncestors,
                                                   bool DisplayExportOrder) = 0;
  // The last selection dialog's progress bar and cancel flag; without a live one the record
  // stays as passed.
  virtual void GetSelectDlgProgressData(TProgressData& Data) = 0;
  virtual bool UsingEncryptedTooling() = 0;
  // The machine on which the project makes the frames of a configuration category (0 external
  // walls, 1 internal walls, 2 roofs, 3 sub-floors, 4 miscellaneous); Fail when it has none.
  virtual RMachineData FrameMachine(int Category) = 0;
  virtual void UpdateBuildFormDrawing() = 0;
  virtual void ZoomPlanExtents() = 0;
  virtual ICADAddons* GetCADAddOns() = 0;
  // Values in the application's settings file; a read of a missing key answers Default.
  virtual std::string ReadIniString(const std::string& Section, const std::string& Key, const std::string& Default) = 0;
  virtual void WriteIniString(const std::string& Section, const std::string& Key, const std::string& Value) = 0;
  virtual int ReadIniInt(const std::string& Section, const std::string& Key, int Default) = 0;
  virtual void WriteIniInt(const std::string& Section, const std::string& Key, int Value) = 0;
  virtual bool ReadIniBool(const std::string& Section, const std::string& Key, bool Default) = 0;
  virtual void WriteIniBool(const std::string& Section, const std::string& Key, bool Value) = 0;
};

using PPluginInterface = std::shared_ptr<IPluginInterface>;

// The one export every plug-in has; called for every project opened or created.
extern "C" {
using TInitPluginProc = void (*)(const PPluginInterface& Plugin);
}
