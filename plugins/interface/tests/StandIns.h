// Stand-ins of the detailing application for plug-in tests: an automation interface that logs
// every call and fails on demand, a plug-in interface with menu records, an ini file in a
// scratch folder and a selection dialog, and project items that answer test records.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "collections/Collections.h"
#include "gui/Forms.h"
#include "interface/PluginInterface.h"

#include "utf8ini/Utf8Ini.h"

namespace standin {

// Logs each call as "Name(arg, arg, ...)"; numbers in their shortest exact form, flags as
// "true"/"false", point arrays as "[x y; x y]".
class TRecordingMorvanta : public IMorvanta {
 public:
  std::vector<std::string> Log;
  std::set<std::string> FailOn;  // names of calls that report failure
  bool AutoExtend = false;

  // Runs after a NewProject is logged: the application opens the new project and starts every
  // plug-in again for it.
  std::function<void()> OnNewProject;
  std::uint32_t LastFrame = 0;  // NewFrame answers the next number
  double StickWidth = 89, TextWidth = 0;
  std::uint32_t CurrentFrame = 0;

  TStatus NewProject(const std::string& Name, const std::string& Client, const std::string& JobNum) override;
  TStatus SaveProject(const std::string& Filename) override;
  TStatus OpenProject(const std::string& Filename) override;
  TStatus NewFrame(const std::string& Name, std::uint8_t Kind, double X1, double Y1, double X2, double Y2, double Pitch,
                   double Elevation, std::uint32_t& Frame) override;
  TStatus NewPlan(const std::string& Kind, const std::string& Name, double Elevation) override;
  TStatus Set_ClipRef(std::int32_t Value) override;
  TStatus Get_StickWidth(double& Width) override;
  TStatus PlacePlate(const std::string& Name, double X1, double Y1, double X2, double Y2) override;
  TStatus PlaceFlippedPlate(const std::string& Name, double X1, double Y1, double X2, double Y2) override;
  TStatus PlaceStud(const std::string& Name, double X1, double Y1, double X2, double Y2) override;
  TStatus PlaceFlippedStud(const std::string& Name, double X1, double Y1, double X2, double Y2) override;
  TStatus Export(const std::string& FolderName) override;
  TStatus PlaceServiceHoles(double X1, double Y1, double X2, double Y2) override;
  TStatus PlaceBoltHoles(double X1, double Y1, double X2, double Y2) override;
  TStatus SelectConfiguration(std::int32_t PlanKind, const std::string& Filename) override;
  TStatus PlaceExplicitTool(const std::string& Name, double X1, double Y1, double X2, double Y2) override;
  TStatus PlaceLabel(const std::string& Text, double X, double Y, double Size, double Angle) override;
  TStatus Get_TextWidth(const std::string& Text, std::int32_t Size, double& Width) override;
  TStatus Set_CurrentLayer(const std::string& Name) override;
  TStatus PlaceLine(double X1, double Y1, double X2, double Y2) override;
  TStatus Box() override;
  TStatus Reinforce(float Offset, float Length, bool Tight) override;
  TStatus Set_SuppressID(bool Flag) override;
  TStatus PlaceFace(const std::string& Name, const std::string& Layer, const TPointArray& Points) override;
  TStatus ExportRFD(const std::string& Dest, bool& Done) override;
  TStatus Set_ProtectTemplate(bool Flag) override;
  TStatus PlaceLineEx(double X1, double Y1, double X2, double Y2, const std::string& Layer, bool InPlan) override;
  TStatus PlaceLabelEx(const std::string& Text, double X, double Y, double Size, double Angle, const std::string& Layer,
                       bool InPlan) override;
  TStatus PlaceFaceEx(const std::string& Name, const std::string& Layer, const TPointArray& Points, bool InPlan,
                      bool Closed) override;
  TStatus OpenPlan(std::uint32_t Plan) override;
  TStatus PlaceCircle(double X, double Y, double Radius, const std::string& Layer, bool InPlan) override;
  TStatus Get_CurrentFrame(std::uint32_t& Frame) override;
  TStatus Set_CurrentFrame(std::uint32_t Frame) override;
  TStatus PlaceLabelCentered(const std::string& Text, double X, double Y, double Size, double Angle,
                             const std::string& Layer, bool InPlan) override;
  TStatus Get_AutoExtend(bool& Flag) override;
  TStatus Set_AutoExtend(bool Flag) override;
  TStatus ApplyClipDelta() override;
  TStatus Get_SettingsDir(std::string& Folder) override;
  TStatus ChamferStart() override;
  TStatus ChamferEnd() override;
  std::string ErrorDescription() override { return FError; }

  // The log entries whose call name is Name.
  std::vector<std::string> Calls(const std::string& Name) const;

 private:
  TStatus Record(const std::string& name, const std::string& args);
  std::string FError;
};

std::string Num(double v);

// An item of the selection dialog's tree, in tree order.
struct TSelectEntry {
  IPluginItem* Item = nullptr;
  bool Enumerate = true;  // selected, or an ancestor of a selected item
};

class TStandInPlugin : public IPluginInterface {
 public:
  // The ini file lives in the given folder.
  explicit TStandInPlugin(const std::string& folder);
  ~TStandInPlugin() override;

  struct TMenuRecord {
    std::string Path;  // "File,Import" or the popup's name
    TAddMenuData Data;
  };
  std::vector<TMenuRecord> Menu;
  std::shared_ptr<TRecordingMorvanta> CAD = std::make_shared<TRecordingMorvanta>();
  IProject* Project = nullptr;
  std::vector<TSelectEntry> SelectItems;
  bool EncryptedTooling = false;
  int Zooms = 0;
  bool Cancel = false;  // the selection dialog's cancel flag

  void AddToMenu(const TAddMenuData& R) override;
  void AddToPopupMenu(const std::string& PopupName, const TAddMenuData& R) override;
  std::shared_ptr<IMorvanta> GetCADInterface() override { return CAD; }
  std::string GetCurrentLanguage() override { return "en"; }
  IProject* GetProjectInterface() override { return Project; }
  std::shared_ptr<gui::TForm> GetSelectDlg(TSelectionTreeInterfaceCallbackProc EnumProc, TValidSelection ValidSelection,
                                           bool EnumAncestors, bool DisplayExportOrder) override;
  void GetSelectDlgProgressData(TProgressData& Data) override;
  bool UsingEncryptedTooling() override { return EncryptedTooling; }
  // By category; a category without an entry has no machine.
  std::map<int, RMachineData> Machines;
  RMachineData FrameMachine(int Category) override {
    const auto m = Machines.find(Category);
    if (m != Machines.end()) return m->second;
    RMachineData none;
    none.Fail = true;
    return none;
  }
  void UpdateBuildFormDrawing() override {}
  void ZoomPlanExtents() override { ++Zooms; }
  ICADAddons* GetCADAddOns() override { return nullptr; }
  std::string ReadIniString(const std::string& Section, const std::string& Key, const std::string& Default) override;
  void WriteIniString(const std::string& Section, const std::string& Key, const std::string& Value) override;
  int ReadIniInt(const std::string& Section, const std::string& Key, int Default) override;
  void WriteIniInt(const std::string& Section, const std::string& Key, int Value) override;
  bool ReadIniBool(const std::string& Section, const std::string& Key, bool Default) override;
  void WriteIniBool(const std::string& Section, const std::string& Key, bool Value) override;

  TUtf8Ini& Ini() { return *FIni; }
  // Presses a menu item's handler, as a click on it.
  void ClickMenu(const std::string& text);

 private:
  std::unique_ptr<TUtf8Ini> FIni;
  std::weak_ptr<gui::TForm> FSelectDlg;
};

// The selection dialog: "btnExport" enumerates the entries, "btnCancel" sets the cancel flag,
// "rgExportOrder" chooses the order, "pbProgress" counts.
class TSelectDlg : public gui::TForm {
 public:
  TSelectDlg(TStandInPlugin& owner, TSelectionTreeInterfaceCallbackProc proc, bool displayOrder);
  int Enumerated = 0;

 private:
  void Export();
  TStandInPlugin& FOwner;
  TSelectionTreeInterfaceCallbackProc FProc;
};

// Test items.
class TTestStick : public TObject, public IStick {
 public:
  RStickData Data;
  RStickData Boxing, Reinforcing, StartBox, EndBox;
  std::function<void()> OnRead;  // runs each time the main record is read
  RStickData RForceStickData() override { return Reinforcing; }
  RStickData StickData() override;
  RStickData BoxingStickData() override { return Boxing; }
  RStickData StartBoxData() override { return StartBox; }
  RStickData EndBoxData() override { return EndBox; }
  double DistToNearestDimple(const RPoint2D&) override { return 0; }
};

class TTestFrame : public IFrameData {
 public:
  TTestFrame() : Sticks(10, 10) {}
  RFrameData Data;
  TDCollection Sticks;  // owns its members
  int BuildCount = 0;
  TTestStick& AddStick(const std::string& name, const std::string& type, std::int32_t section);
  RFrameData FrameData() override;
  void BuildOperations() override { ++BuildCount; }
  // The plug-ins read frames only: the drawing operations are not used.
  void AddObject(std::unique_ptr<TObject2D>) override {}
  TObject2D* AddLineEntity(const RPoint2D&, const RPoint2D&) override { return nullptr; }
  TObject2D* AddPolyLineEntity(const TPolyLine&) override { return nullptr; }
  TObject2D* AddCircleEntity(const RPoint2D&, double) override { return nullptr; }
  TObject2D* AddRectEntity(const RPoint2D&, const RPoint2D&) override { return nullptr; }
  TObject2D* GetClosestIntersection(const TCoord2D&, const TLine2D&, double&,
                                    const std::vector<std::type_index>&) override {
    return nullptr;
  }
  std::vector<TObject2D*> GetObjectsOnLayer(const std::string&) override { return {}; }
  double DistToNearestDimple(const RPoint2D&) override { return 0; }
  void DeleteObjectsOnLayer(const std::string&) override {}
  TBox StickExtents() const override { return Data.FrameExtents; }
};

class TTestPlan : public IPlanData {
 public:
  RPlanData Data;
  RPlanData PlanData() override { return Data; }
};

class TTestProject : public IProject {
 public:
  RProjectData Data;
  RProjectData ProjectData() override { return Data; }
  bool ValidExport(std::string&) override { return true; }
};

}  // namespace standin
