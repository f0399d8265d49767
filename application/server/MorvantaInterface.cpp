// The automation object "Morvanta_": its project, plan and frame members.
#include "MorvantaInterface.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "AutomationState.h"
#include "Commands/FrameFactory.h"
#include "MorvantaArgs.h"
#include "MorvantaMembers.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Layer.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "config/SectionInfo.h"
#include "framing/Frame.h"
#include "framing/FrameEntities.h"
#include "framing/WallObject.h"
#include "gui/CaseText.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "sections/Sections.h"
#include "shell/FileManager.h"
#include "shell/MainWindow.h"
#include "shell/PluginManager.h"
#include "shell/ProjectTree.h"

using automation::Dispatch;
using automation::Variant;
using namespace morvanta_args;

namespace {

// Carries only the main window. The current plan, frame and last stick are shared by the whole
// process, so creating a second object also resets what a first one was building.
class TMorvanta : public automation::NativeObject {
 public:
  explicit TMorvanta(TfrmMain& aMain) : NativeObject(MorvantaClass()), Main(aMain) {
    Layers().SetCurrent(Layers().LayerByName("0"));
    ClearAutomationState();
  }
  TfrmMain& Main;
};

using gui::Lower;

// ---- projects ---------------------------------------------------------------------------------------

void NewProject(TfrmMain& Main, Args A) {
  TProjectFiles& files = Main.Files();
  files.FileAction(TFileManager::cmdNew);
  // Fetched after the command has run, since the project that was open before is not the one to
  // fill in.
  TProject* p = files.Project();
  if (!p) Fail("Unable to start a new project", {});
  files.ProjectManager().SetFileName(files.ProjectManager().NewName());
  Main.SetCaption();
  p->Client = Text(A[1]);
  p->JobNum = Text(A[2]);
  p->SetText(Text(A[0]));
  // Going through null first makes the next call a real change of the current plan, even if the
  // tree already stood on this project.
  Main.Tree().SetCurrentPlan(nullptr);
  Main.Tree().SetCurrentPlan(p);
}

void OpenProject(TfrmMain& Main, Args A) {
  const std::string file = Given(A, 0) ? Text(A[0]) : "untitled.mvp";
  // Tested before loading, so a wrong name raises while the open project is still untouched.
  if (!std::filesystem::is_regular_file(file)) Fail("File \"%s\" does not exist", {file});
  TProjectFiles& files = Main.Files();
  files.LoadJob(file);
  // A file the project reader refused leaves a new project in its place.
  if (!files.Project() || files.FileName() != file) Fail("Unable to open the project \"%s\"", {file});
}

// A project file name without an extension gets ".mvp".
std::string ProjectFileName(Args A) {
  // Leaving the argument out gives the default name, but an empty string is refused. "house"
  // becomes "house.mvp", while "house.v2" already has an extension and stays as it is.
  std::string file = Given(A, 0) ? Text(A[0]) : "untitled.mvp";
  if (file.empty()) Fail("No file name was given for the project", {});
  if (std::filesystem::path(file).extension().empty()) file += ".mvp";
  return file;
}

void SaveProject(TfrmMain& Main, Args A) {
  // Without a project the call ends before the name is looked at, so even an empty name raises
  // nothing.
  if (!AutomationProject()) return;
  Main.Files().SaveProjectAs(ProjectFileName(A));
}

// The member table lets the folder be left out, yet with a project open a missing or empty folder
// raises an error. Without a project nothing happens.
void ExportProject(Args A) {
  TProject* p = AutomationProject();
  if (!p) return;
  const std::string folder = Given(A, 0) ? Text(A[0]) : std::string();
  if (folder.empty()) Fail("No folder was given for the export", {});
  std::string message;
  RExportReport report;
  // Thrown directly instead of through Fail, so the export's message reaches the client as it
  // stands and is not read as a format.
  if (!p->Export(folder, report, message)) throw std::runtime_error(message);
}

// A machine file by its plain name: "<name>.mcfgx" among the user's machines, or a template
// "<name>.tmcfgx".
void SelectConfiguration(Args A) {
  TProject* p = AutomationProject();
  if (!p) return;
  const int kind = Int(A[0]);
  const std::string file = Text(A[1]);
  // The kind is used as an index into Configurations, so it must lie between 0 and the size less
  // one.
  if (kind < 0 || std::size_t(kind) >= p->Configurations.size())
    Fail("There is no configuration for plans of kind %s", {std::to_string(kind)});
  if (!IsPlainFileName(file)) Fail("\"%s\" is not the name of a machine configuration file", {file});
  const std::string ext = Lower(ExtractFileExt(file));
  const bool isTemplate = ext == ".tmcfgx";
  // The extension is cut off by length, which keeps the letter case of the name: "Wall.MCFGX" has
  // 10 characters, 6 of them extension, and leaves "Wall". A name without an extension is looked
  // for among the user's machines.
  const std::string name = ext.empty() ? file : file.substr(0, file.size() - ext.size());
  if (ExistingConfigFile(isTemplate ? TemplateMachinesDir() : UserConfigDir(), name, isTemplate ? ".tmcfgx" : ".mcfgx")
          .empty())
    Fail("Configuration file \"%s\" does not exist", {file});
  // Reached only when the kind, the name and the file have all passed, so a refused request leaves
  // the project with the configuration it had. Changed is called after the swap.
  p->Configurations[std::size_t(kind)] =
      std::make_unique<TConfiguration>(name, isTemplate ? TConfigType::ctTemplate : TConfigType::ctSaved, -1, -1);
  p->Changed();
}

// The blind export of the database export plug-in: writes the roll-former file of the project
// into the folder Data names (a C string; the plug-in names the file after the project) and
// answers whether it did. ExportRFD's Dest is that folder.
using TBlindExport = bool (*)(void* Data);

bool ExportDatabase(Args A) {
  // The plug-in's function is found by name alone, so the cast holds only as long as that export
  // really has the signature of TBlindExport.
  auto exportInto = reinterpret_cast<TBlindExport>(PluginManager().FindExport("Function_1"));
  if (!exportInto) Fail("No database export plug-in is loaded", {});
  if (!AutomationProject()) return false;
  std::string folder = Text(A[0]);
  if (folder.empty()) Fail("No folder was given for the roll-former file", {});
  // The plug-in gets a pointer into the local string, which is valid only until this call returns.
  return exportInto(folder.data());
}

// ---- plans and frames ----------------------------------------------------------------------------------

std::uint8_t PlanKindOf(const std::string& Type) {
  const std::string t = Lower(Type);
  if (t == "floor") return pkWall;
  if (t == "roof") return pkRoof;
  if (t == "subfloor") return pkSubFloor;
  if (t == "misc") return pkMisc;
  Fail("Unknown plan type \"%s\"", {Type});
}

void NewPlan(Args A) {
  TProject* p = AutomationProject();
  if (!p) return;
  // All three arguments are read before AddPlan, so an unknown type or an unreadable elevation
  // raises before a plan is added. Left out, they give a floor plan named "Auto" at elevation 0.
  const std::uint8_t kind = PlanKindOf(Given(A, 0) ? Text(A[0]) : "Floor");
  const std::string name = Given(A, 1) ? Text(A[1]) : "Auto";
  const double elevation = Given(A, 2) ? Num(A[2]) : 0;
  TPlan* plan = p->AddPlan(kind);
  SetAutomationPlan(plan);
  // The current frame belonged to the earlier work. With none current, sticks are ignored until
  // NewFrame or CurrentFrame sets one.
  SetAutomationFrame(nullptr);
  plan->Elevation = elevation;
  plan->SetText(name);
}

// Answers the handle of the new frame, or 0 without a current plan. Handles count up from 1, so 0
// cannot be mistaken for a frame.
std::int32_t NewFrame(Args A) {
  TPlan* plan = AutomationPlan();
  if (!plan) return 0;
  // Only the low byte counts: 258 becomes 2. The error message below casts to the same width and
  // so names the same kind.
  const int kind = Int(A[1]) & 0xFF;
  try {
    const RPoint2D start{Num(A[2]), Num(A[3])}, end{Num(A[4]), Num(A[5])};
    std::unique_ptr<TWallObject> made = CreateFrame(Text(A[0]), *plan, start, end, nullptr, kind);
    // The plan's drawing takes ownership here. The frame must be in the plan before it is made
    // current, because the shared state drops a frame it cannot find in the open project.
    auto* wall = static_cast<TWallObject*>(InsertEntity(plan->Drawing(), std::move(made)));
    wall->SetIsNewObject(false);
    TFrame* frame = wall->GetFrame();
    SetNewAutomationFrame(frame, *plan);
    frame->Pitch = Num(A[6]);
    frame->Elevation = Num(A[7]);
    // Runs last, when the frame already has its pitch and elevation.
    wall->DoAutoExtend(nullptr);
    return std::int32_t(AutomationHandle(*frame));
  } catch (const std::exception&) {
    // Covers every standard exception from the block, an unreadable number included; the client
    // sees this text in place of the first cause.
    Fail("Error creating frame \"%s\"", {PlanKindToStr(std::uint8_t(kind))});
  }
}

double StickWidth() {
  TPlan* plan = AutomationPlan();
  const TConfiguration* c = plan ? plan->GetConfiguration() : nullptr;
  if (!c) Fail("There is no current plan", {});
  if (!c->Plate->SectionProfile || !c->Stud->SectionProfile) Fail("The configuration has no sections", {});
  // Back-to-back is tested before on-edge and so wins if both hold. A stud flange of 40 then gives
  // 80; on edge it is the plate's flange once, and otherwise the plate's web.
  if (c->BackToBack()) return 2 * c->Stud->SectionProfile->Flange();
  if (c->OnEdge()) return c->Plate->SectionProfile->Flange();
  return c->Plate->SectionProfile->Web();
}

void SetCurrentLayer(Args A) {
  const std::string name = Text(A[0]);
  TLayer* layer = Layers().LayerByName(name);
  // An unknown name raises before SetCurrent, so the current layer stays as it was.
  if (!layer) Fail("There is no layer \"%s\"", {name});
  Layers().SetCurrent(layer);
}

void TextWidth(TfrmMain& Main, Args A, Variant& R) {
  TFrame* frame = AutomationFrame();
  TCADDraw* drawer = frame && frame->Drawing().CAD() ? frame->Drawing().CAD() : nullptr;
  // The frame's own drawer is preferred. The main window's CAD view stands in when the frame has
  // none or only a plan is current; with neither plan nor frame, the result is left unset.
  if (!drawer && (frame || AutomationPlan())) drawer = Main.CADView().GetDrawer();
  if (drawer) R = Variant(drawer->GetTextWidth(Text(A[0]), Int(A[1]), false));
}

void ApplyClipDelta() {
  TFrame* frame = AutomationFrame();
  auto* wall = frame ? dynamic_cast<TStick*>(frame->Entity()) : nullptr;
  // A clip delta that is not a number means there is nothing to apply. Otherwise the whole frame
  // drawing moves along X, with Y unchanged.
  if (wall && !std::isnan(wall->ClipDeltaX())) frame->Drawing().Translate(wall->ClipDeltaX(), 0);
}

using Handler = automation::NativeClass::Handler;

}  // namespace

// The unchecked cast relies on the handlers of this table being run on TMorvanta objects only;
// another class using the table would break it.
TfrmMain& MainOf(Dispatch& Object) { return static_cast<TMorvanta&>(Object).Main; }

// After the name come the dispatch identifier and the least and greatest number of arguments. A
// setter's counts leave out the assigned value, which arrives as a[0]. AddPlacingMembers fills the
// same table, so a new identifier must be free in both; the getter and setter of one property
// share theirs.
void AddProjectMembers(automation::NativeClass& k) {
  k.method(u"NewProject", 1, 3, 3, [](Dispatch& d, Args a, Variant&) { NewProject(MainOf(d), a); });
  k.method(u"SaveProject", 2, 0, 1, [](Dispatch& d, Args a, Variant&) { SaveProject(MainOf(d), a); });
  k.method(u"OpenProject", 3, 0, 1, [](Dispatch& d, Args a, Variant&) { OpenProject(MainOf(d), a); });
  k.method(u"NewFrame", 5, 8, 8, [](Dispatch&, Args a, Variant& r) { r = Variant(NewFrame(a)); });
  k.method(u"NewPlan", 4, 0, 3, [](Dispatch&, Args a, Variant&) { NewPlan(a); });
  k.setter(u"ClipRef", 6, 0, 0, [](Dispatch&, Args a, Variant&) {
    const int ref = Int(a[0]);
    // Checked before the cast, which would turn any number into a TDragRef without complaint.
    if (ref < 0 || ref > 2) Fail("The clip reference must be 0, 1 or 2, not %s", {std::to_string(ref)});
    StickyDragRef() = TDragRef(ref);
  });
  k.getter(u"StickWidth", 7, 0, 0, [](Dispatch&, Args, Variant& r) { r = Variant(StickWidth()); });
  k.method(u"Export", 14, 0, 1, [](Dispatch&, Args a, Variant&) { ExportProject(a); });
  k.method(u"SelectConfiguration", 17, 2, 2, [](Dispatch&, Args a, Variant&) { SelectConfiguration(a); });
  k.getter(u"TextWidth", 205, 2, 2, [](Dispatch& d, Args a, Variant& r) { TextWidth(MainOf(d), a, r); });
  k.setter(u"CurrentLayer", 204, 0, 0, [](Dispatch&, Args a, Variant&) { SetCurrentLayer(a); });
  k.setter(u"SuppressID", 202, 0, 0, [](Dispatch&, Args a, Variant&) {
    TPlan* plan = AutomationPlan();
    if (!plan) return;
    try {
      plan->SetSuppressID(Flag(a[0]));
    } catch (const std::exception&) {
      Fail("Error setting flag \"%s\"", {"SuppressID"});
    }
  });
  k.method(u"ExportRFD", 206, 1, 1, [](Dispatch&, Args a, Variant& r) { r = Variant(ExportDatabase(a)); });
  k.setter(u"ProtectTemplate", 207, 0, 0, [](Dispatch&, Args, Variant&) {
    if (TFrame* frame = AutomationFrame()) frame->Drawing().Flags |= flgPreserveTemplate;
  });
  k.method(u"OpenPlan", 211, 1, 1, [](Dispatch&, Args a, Variant&) {
    // PlanOfHandle raises on a bad handle before anything is assigned, so the current plan and
    // frame then stay as they were.
    SetAutomationPlan(&PlanOfHandle(std::uint32_t(Int(a[0]))));
    SetAutomationFrame(nullptr);
  });
  k.getter(u"CurrentFrame", 212, 0, 0, [](Dispatch&, Args, Variant& r) {
    TFrame* frame = AutomationFrame();
    r = Variant(std::int32_t(frame ? AutomationHandle(*frame) : 0));
  });
  k.setter(u"CurrentFrame", 212, 0, 0, [](Dispatch&, Args a, Variant&) {
    const auto handle = std::uint32_t(Int(a[0]));
    // 0 clears the current frame, matching what the getter answers when there is none; any other
    // number must be a valid frame handle.
    SetAutomationFrame(handle ? &FrameOfHandle(handle) : nullptr);
  });
  k.getter(u"AutoExtend", 215, 0, 0,
           [](Dispatch&, Args, Variant& r) { r = Variant(std::int32_t(AutoExtendEnabled() ? 1 : 0)); });
  // Any number but 0 switches it on. PlaceStick consults the switch for each stick, so a change
  // affects only sticks placed afterwards.
  k.setter(u"AutoExtend", 215, 0, 0, [](Dispatch&, Args a, Variant&) { SetAutoExtendEnabled(Int(a[0]) != 0); });
  k.method(u"ApplyClipDelta", 216, 0, 0, [](Dispatch&, Args, Variant&) { ApplyClipDelta(); });
  k.getter(u"SettingsDir", 219, 0, 0, [](Dispatch&, Args, Variant& r) { r = Variant::fromUtf8(UserDataDir()); });
}

// Built on the first call and handed out as const afterwards, so all objects share one table and
// members can be added only inside this initializer.
std::shared_ptr<const automation::NativeClass> MorvantaClass() {
  static const auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"Morvanta_");
    AddProjectMembers(*k);
    AddPlacingMembers(*k);
    return k;
  }();
  return c;
}

automation::Ref<Dispatch> NewMorvantaObject(TfrmMain& Main) { return automation::makeRef<TMorvanta>(Main); }
