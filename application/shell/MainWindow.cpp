/*
 * Builds the application's main window and joins its parts: actions, tool bars, menus, CAD view,
 * project tree, project files, layer bar and plan tools. The constructor creates these in the
 * order they depend on one another; FormCreate then loads the settings and starts the idle work.
 * An action hands its work to the part that owns it, and the tree and files call back into the
 * window to switch menus, drawings and property forms. Changes to the model are posted as messages
 * and handled at idle time. Closing releases the project first and then writes the settings.
 */
#include "MainWindow.h"

#include <cstdio>
#include <filesystem>

#include "Branding.h"
#include "BuildTools.h"
#include "BuildWindow.h"
#include "Commands/AutoBuildCommands.h"
#include "Commands/AutoDimensionCommand.h"
#include "Commands/BracingCommand.h"
#include "Commands/FrameImportCommands.h"
#include "Commands/FramingEditCommands.h"
#include "Commands/MorvantaDragCommand.h"
#include "Commands/PlanClipboardCommands.h"
#include "Commands/StickPlacementCommands.h"
#include "Commands/StickReinforceCommands.h"
#include "Export3D.h"
#include "ExportData.h"
#include "LayerBar.h"
#include "PlanTools.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "ProgressBar.h"
#include "ReleaseLog/UpdateCheck.h"
#include "ReleaseLog/WhatsNew.h"
#include "SpreadsheetExport.h"
#include "Startup.h"
#include "ToolPictures.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/EnvironmentOptions.h"
#include "dialogs/ConfigWizard.h"
#include "dialogs/FrameProperties.h"
#include "dialogs/MorvantaOptions.h"
#include "dialogs/PlanProperties.h"
#include "dialogs/PreviewControl.h"
#include "dialogs/PrintDlg.h"
#include "dialogs/PrintSelect.h"
#include "dialogs/ProjectProperties.h"
#include "dialogs/ProjectPropertiesDlg.h"
#include "dialogs/SelectTemplate.h"
#include "forms/AboutBox.h"
#include "forms/WindowPosition.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameObject.h"
#include "gui/Clipboard.h"
#include "gui/Dialogs.h"
#include "gui/Timers.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"
#include "server/AutomationState.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

using namespace gui;

namespace {

constexpr const char* kWindowSection = "Main Window";

// Keys under "frmMain" of the snap and aid switches, by their number (0, "None", is never stored),
// with the action each one checks.
struct TSnapSwitch {
  const char* Key;
  const char* Action;
};
// Switch number n is row n - 1: number 1 is "Auto Extend" and 8 is "Snap End". RestoreSettings,
// SaveSettings and FSnapStart count on eight rows, and FormShow on the first being auto-extend.
constexpr TSnapSwitch SnapSwitches[] = {
    {"Auto Extend", "acAutoExtend"},      {"45 Aid", "ac45Aid"},          {"Ortho Aid", "acOrthoAid"},
    {"Snap Grid", "acSnapGrid"},          {"Snap Nearest", "acSnapNear"}, {"Snap Middle", "acSnapMidd"},
    {"Snap Intersection", "acSnapInter"}, {"Snap End", "acSnapEnd"},
};

// The hint holds a short tip and a longer text with "|" between them; an empty shortcut means none
// is set.
struct TActionSpec {
  const char* Name;
  const char* Caption;
  const char* ShortCut;
  const char* Hint;
};
// The window's own actions. Those of the file manager, exports, printing, drawing import,
// options, property dialogs and plan commands stay disabled until their unit gives them a handler.
constexpr TActionSpec ActionSpecs[] = {
    {"acNew", "&New", "", "New project|Start new Morvanta Plandry project"},
    {"acOpen", "&Open", "F3", "Load project...|Load existing project from file"},
    {"acSave", "&Save", "F2", "Save project|Save current project to file"},
    {"acSaveAs", "Save &As...", "", "Save project As...|Save a copy of project to a new file"},
    {"acQuit", "E&xit", "", "Exit|Close Morvanta Plandry"},
    {"acAbout", "About", "", "About Morvanta Plandry"},
    {"acWhatsNew", "What's New", "", "View a list of the latest features and bug fixes"},
    {"acExport3D", "Export as 3D", "", "Export 3D|Export selected Plan / Frame in VRML 3D format"},
    {"acView3D", "View 3D", "", "Open VRML viewer"},
    {"acExportRFM", "Export Data", "", "Export data|Export project data as rollformer files"},
    {"acExcelExport", "Excel Export", "", "Export Excel|Export project data to excel template"},
    {"acSetExcelTemplate", "Select excel template", "", ""},
    {"acReportPrintSetup", "Reports", "", "Set report printout preferences"},
    {"acDrawingPrintSetup", "Drawings", "", "Set drawing printout preferences"},
    {"acPrintReports", "Reports", "", "Print selected reports"},
    {"acPrintDrawings", "Drawings", "", "Print selected drawings"},
    {"acPrintThumbnails", "Thumbnails", "", "Print selected thumbnails"},
    {"acDXFIn", "DXF to Lines", "", "Import DXF template"},
    {"acDXFToFrame", "DXF to Frame", "", "Create frame from DXF viewer"},
    {"acLayerManagement", "Layer Management", "", "Layer Management"},
    {"acConfigurationOptions", "Configuration Options", "", "Machine configurations"},
    {"acOptions", "Options..", "", "Program options"},
};

// Menu entries: a caption with the menu's name ("-" a separator), or an action of the window
// ("ac...") or of the CAD view ("cad:ac...").
struct TMenuSpec {
  // The control name, which must be unique in the window, as Find looks items up by it.
  const char* Name;
  const char* Item;
  // Read by MenusVisible for items in a menu of tag 0. With 0 the item is left alone, with 1 it is
  // shown and enabled along with the plan menus, and with 2 it is shown with them and its action
  // is disabled when they go.
  std::intptr_t Tag = 0;
};

struct TMenu {
  const char* Name;
  const char* Caption;
  // 1 hides and shows the whole menu with the plan menus; 0 keeps the menu and looks at the tags
  // of its items.
  std::intptr_t Tag;
  std::vector<TMenuSpec> Items;
};

// BuildMenus creates the controls from this table and MenusVisible later finds them by the same
// names, so both must read the one list.
const std::vector<TMenu>& MenuSpecs() {
  static const std::vector<TMenu> menus = {
      {"miFile",
       "&File",
       0,
       {{"miNew", "acNew"},
        {"miOpen", "acOpen"},
        {"miReopen", "Reopen"},
        {"miSave", "acSave"},
        {"miSaveAs", "acSaveAs"},
        {"miFileSep1", "-"},
        {"miExport", "Export"},
        {"miImport", "Import"},
        {"miView3D", "acView3D"},
        {"miPrinterSetup", "Printer Setup"},
        {"miPrint", "Print"},
        {"miFileSep2", "-"},
        {"miExit", "acQuit"}}},
      {"miEdit",
       "&Edit",
       0,
       {{"miConfigurationOptions", "acConfigurationOptions"},
        {"miEditSep1", "-"},
        {"miUndo", "cad:acUndo", 2},
        {"miRedo", "cad:acRedo", 2},
        {"miEditSep2", "-", 1},
        {"miCut", "cad:acCut", 2},
        {"miCopy", "cad:acCopy", 2},
        {"miPaste", "cad:acPaste", 2},
        {"miCancel", "cad:acCancel", 2},
        {"miOptions", "acOptions"},
        {"miLanguage", "Language"}}},
      {"miDraw",
       "&Draw",
       1,
       {{"miLine", "cad:acLine"},
        {"miPolyLine", "cad:acPolyLine"},
        {"miCircle", "cad:acCircle"},
        {"miRect", "cad:acRect"},
        {"miPolygon", "cad:acPolygon"},
        {"miText", "cad:acText"},
        {"miDimension", "cad:acDimension"},
        {"miMiscellaneousFrame", "acMiscellaneousFrame"},
        {"miSubFloorFrame", "acSubFloorFrame"},
        {"miTrussFrame", "acTruss"},
        {"miWallFrame", "acWall"},
        {"miFace", "acFace"},
        {"miPanel", "acPanel"},
        {"miLocation", "acLocation"},
        {"miFloorPanel", "acFloorPanel"}}},
      {"miSnaps",
       "&Snaps / Aids",
       1,
       {{"miSnapEnd", "cad:acSnapEnd"},
        {"miSnapInter", "cad:acSnapInter"},
        {"miSnapMidd", "cad:acSnapMidd"},
        {"miSnapNear", "cad:acSnapNear"},
        {"mi45Aid", "cad:ac45Aid"},
        {"miOrthoAid", "cad:acOrthoAid"},
        {"miSnapGrid", "cad:acSnapGrid"}}},
      {"miTools",
       "&Tools",
       1,
       {{"miErase", "cad:acErase"},
        {"miLayerClear", "cad:acLayerClear"},
        {"miToolsSep1", "-"},
        {"miAutoDimension", "acAutoDimension"},
        {"miAutoFace", "acAutoFace"},
        {"miAutoPanel", "acAutoPanel"},
        {"miAutoPolygon", "cad:acAutoPolygon"},
        {"miAutoRoof", "acAutoRoof"},
        {"miDatum", "cad:acDatum"},
        {"miLine2Wall", "acLine2Wall"},
        {"miLine2Truss", "acLine2Truss"},
        {"miLine2SubFloor", "acLine2SubFloor"},
        {"miLine2Misc", "acLine2Misc"},
        {"miVRMLObject", "acVRMLObject"},
        {"miArray", "cad:acArray"},
        {"miBreakFrame", "acBreakFrame"},
        {"miImportPlanLines", "acPlanIn"},
        {"miMeasureAngle", "cad:acMeasureAngle"},
        {"miMeasureDistance", "cad:acMeasureDistance"},
        {"miMirror", "cad:acMirror"},
        {"miOffset", "cad:acOffset"},
        {"miTrimExtend", "cad:acTrimExtend"},
        {"miToolsSep2", "-"},
        {"miAutoBuild", "acAutoBuild"},
        {"miConfirmFrameOK", "acConfirmFrameOK"}}},
      {"miView",
       "&View",
       1,
       {{"miZoomWindow", "cad:acZoomWindow"},
        {"miZoomAll", "cad:acZoomAll"},
        {"miZoomIn", "cad:acZoomIn"},
        {"miZoomOut", "cad:acZoomOut"},
        {"miViewSep1", "-"},
        {"miLayerManagement", "acLayerManagement"}}},
      {"miAbout", "&About", 0, {{"miAboutBox", "acAbout"}, {"miWhatsNew", "acWhatsNew"}}},
  };
  return menus;
}

// Sub-menus of File, each listing actions.
const std::vector<std::pair<const char*, std::vector<const char*>>>& SubMenus() {
  // Each first name must be an item in MenuSpecs, because BuildMenus finds it by name and adds the
  // actions below it.
  static const std::vector<std::pair<const char*, std::vector<const char*>>> subs = {
      {"miExport", {"acExportRFM", "acExport3D", "acExcelExport", "acSetExcelTemplate"}},
      {"miImport", {"acDXFToFrame", "acDXFIn"}},
      {"miPrinterSetup", {"acReportPrintSetup", "acDrawingPrintSetup"}},
      {"miPrint", {"acPrintReports", "acPrintDrawings", "acPrintThumbnails"}},
  };
  return subs;
}

// Auto build's progress shown in the progress bar window.
class TProgressWindow : public IBuildProgress {
 public:
  // Makes a new window for each build; a window left from an earlier one is released by the
  // assignment.
  void Start(int Max) override {
    FForm = CreateForm<TfrmProgressBar>();
    FForm->SetRange(Max);
    FForm->Show();
  }
  // Does nothing before Start or after Close.
  void Step(const std::string& Hint, int Position) override {
    if (FForm) FForm->Step(Hint, Position);
  }
  void Close() override { FForm.reset(); }

 private:
  std::unique_ptr<TfrmProgressBar> FForm;
};

// The build window's properties: those of the first selected framing stick, else of the first
// selected entity.
ICADCommandRef BuildWindowProperties(const RBuildToolContext& X) {
  // The command runs later than this call, so the callback is copied, while the view is held by
  // address and must outlive the command.
  auto routine = [Properties = X.Properties, View = &X.View](TCADCommand&) {
    // An empty view or a window without a properties callback makes the command do nothing.
    if (!View->Entities() || !Properties) return;
    const std::unique_ptr<TDCollectionView> selected = View->Entities()->BuildSelectedCollection();
    // A framing stick wins over whatever was selected before it: with a line and then a stick
    // selected, the stick's properties open.
    TObject* chosen = selected->FirstThat([](TObject* o) { return dynamic_cast<TFrameObject*>(o) != nullptr; });
    if (!chosen && selected->Count() > 0) chosen = selected->At(0);
    if (chosen) Properties(*static_cast<TObject2D*>(chosen));
  };
  return ICADCommandRef(MakeCommand<TPropertiesCommand>(X.Action, std::move(routine), X.View).Get());
}

// The framing versions of the build window's drag, move, trim/extend, offset and the
// auto-extend switch, its stick placement, bracing, doubling and flipping commands, the frame line
// import, automatic dimensions and the properties; rows that
// already have their command keep it.
void GiveBuildToolsTheirCommands() {
  for (RBuildTool& Row : BuildToolTable()) {
    // Also lets this function run again without replacing anything.
    if (Row.Make) continue;
    // A key that matches none of the tests below leaves its row without a command.
    const std::string_view Key = Row.Key;
    if (Key == "DRAG") Row.Make = ViewCommand<TMorvantaDragCommand>;
    if (Key == "MOVE") Row.Make = ViewCommand<TMorvantaMoveCommand>;
    if (Key == "TRIM_EXTEND") Row.Make = ViewCommand<TMorvantaTrimExtendCommand>;
    if (Key == "OFFSET") Row.Make = ViewCommand<TMorvantaOffsetCommand>;
    if (Key == "AUTO_EXTEND") Row.Make = ViewCommand<TAutoExtendCommand>;
    if (Key == "PLATE") Row.Make = FlippedCommand<TPlacePlateCommand>;
    if (Key == "STUD") Row.Make = FlippedCommand<TPlaceStudCommand>;
    if (Key == "EXPLICIT_TOOL")
      Row.Make = [](const RBuildToolContext& X) {
        // This command takes the window's explicit tools as well as the view, so it is made here
        // from the context.
        return ICADCommandRef(MakeCommand<TPlaceExplicitTool>(X.Action, X.ExplicitTools, X.View).Get());
      };
    if (Key == "SERVICE_ROUTE") Row.Make = ViewCommand<TPlaceServiceRouteCommand>;
    if (Key == "LINE_2_PLATE") Row.Make = FlippedCommand<TLine2PlateCommand>;
    if (Key == "LINE_2_STUD") Row.Make = FlippedCommand<TLine2StudCommand>;
    if (Key == "BRACING") Row.Make = FlippedCommand<TPlaceBracingCommand>;
    if (Key == "FACE_2_FACE") Row.Make = ViewCommand<TFace2FaceCommand>;
    if (Key == "BACK_2_BACK") Row.Make = ViewCommand<TBack2BackCommand>;
    if (Key == "FLIP_STICK") Row.Make = ViewCommand<TFlipStickCommand>;
    if (Key == "IMPORT_FRAME_LINES") Row.Make = ViewCommand<TFrameImportCommand>;
    if (Key == "AUTO_DIMENSION") Row.Make = ViewCommand<TAutoDimensionCommand>;
    if (Key == "PROPERTIES") Row.Make = BuildWindowProperties;
  }
}

}  // namespace

// Created at the first call, so another unit can set it whatever the order of start-up. It is
// empty until then, and users must test it before calling.
std::function<void(TPlan& Plan, bool Envelopes)>& MainWindowDrawingImport() {
  static std::function<void(TPlan & Plan, bool Envelopes)> import;
  return import;
}

// The order of the steps matters. Tool bars look up actions; the layer bar needs a panel made with
// the tool bars; the plan tools need the CAD view; the menus need the actions of both the CAD view
// and the plan tools.
TfrmMain::TfrmMain() : TInternationalForm("frmMain", DefaultApplicationName) {
  SetClientSize(1024, 720);
  // The window gets keys ahead of the focused control, so KeyPressed can send typing to the CAD
  // view.
  SetKeyPreview(true);
  SetAcceptFiles(true);
  BuildActions();
  BuildToolBars();
  auto& tree = Add(TControlKind::Panel, "pnlTreeview").SetAlign(TAlign::alLeft).SetWidth(200);
  tree.Add(TControlKind::ToolBar, "tbProject").SetAlign(TAlign::alTop);
  auto& projectTree = tree.Add(TControlKind::Panel, "pnlProjectTree").SetAlign(TAlign::alClient);
  projectTree.Add(TControlKind::TreeView, "tvProject").SetAlign(TAlign::alClient);
  Add(TControlKind::PopupMenu, "puProject");
  Add(TControlKind::Splitter, "spTreeForm").SetAlign(TAlign::alLeft);
  auto& cad = Add(TControlKind::Panel, "pnlCAD").SetAlign(TAlign::alClient);
  // Created inside pnlCAD, whose place property forms and the build window take over later.
  CAD = std::make_unique<TCmdCADView>(cad);
  BuildShellPieces();
  BuildMenus();
  // Handlers are attached after all the parts they use exist.
  OnShow = [this](TControl&) { FormShow(); };
  OnActivate = [this](TControl&) { FormActivate(); };
  OnCloseQuery = [this](TForm&, bool& CanClose) { FormCloseQuery(CanClose); };
  OnClose = [this](TForm&, TCloseAction&) { FormClose(); };
  OnMenuHover = [this](TForm&, TControl* Item) { miHint.DoActivateHint(Item); };
  OnDropFiles = [this](TForm&, const std::vector<std::string>& Files) { DropFiles(Files); };
  OnKeyPress = [this](TControl&, char32_t& Key) { KeyPressed(Key); };
  OnKeyUp = [this](TControl&, int& Key, TShiftState Shift) { KeyReleased(Key, Shift); };
  // Comes last, so that others reach the window through MainWindowServices only once it is
  // complete.
  SetMainWindowServices(this);
}

// Takes the window apart in an order that keeps callbacks from reaching freed parts: outside hooks
// first, then the project, then the pieces that point to one another.
TfrmMain::~TfrmMain() {
  // Cleared only if this window is still the host, so a host set later by someone else stays.
  if (PluginManager().Host() == this) PluginManager().SetHost(nullptr);
  // The handler captures this window and uses the CAD view, so it must go before either is freed.
  if (FIdleHandler) RemoveIdleHandler(FIdleHandler);
  // The project goes while the tree and the CAD view can still let go of it.
  FFiles->CloseProject();
  // The view lets go of its drawing before the plan tools and the tree are destroyed.
  CAD->SetEntities(nullptr);
  FPlanTools.reset();
  FLayerBar.reset();
  FTree.reset();
  FFiles.reset();
  if (MainWindowServices() == this) SetMainWindowServices(nullptr);
  if (AppState().ActiveCADView == CAD.get()) AppState().ActiveCADView = nullptr;
  // The factory and the template choices below are global and would otherwise outlive the window
  // that set them.
  BuildProgressFactory() = nullptr;
  TemplateChoice() = {};
  AppState().ScriptManager.reset();
  // Counterpart of LoadSectionCollection in FormCreate.
  FreeSectionCollection();
}

// Creates the tree first, then files, layer bar and plan tools, and last installs the global hooks
// for templates, progress and scripts.
void TfrmMain::BuildShellPieces() {
  FTree = std::make_unique<TProjectTree>(Find("tvProject"), *this, *this);
  FTree->AttachPopup(Find("puProject"));
  AddActionList(FTree->Actions());
  TControl& tbProject = Find("tbProject");
  tbProject.SetImages(&FTree->ActionImages());
  // Leaving out the first two letters turns "acNewPlanFloor" into the button name
  // "tbNewPlanFloor".
  for (const char* a :
       {"acDeleteSelected", "acNewPlanFloor", "acNewPlanRoof", "acNewPlanSubFloor", "acNewPlanMiscellaneous"})
    tbProject.Add(TControlKind::ToolButton, std::string("tb") + (a + 2)).SetAction(&FTree->Action(a));
  FFiles = std::make_unique<TProjectFiles>(*this);
  // Without an active project the object test gives false, so the bar treats the layers as free to
  // delete.
  FLayerBar = std::make_unique<TLayerBar>(
      Find("pnlLayerBar"), Layers(),
      [](int Index) { return AppState().ActiveProject && AppState().ActiveProject->ObjectOnLayer(Index); },
      [this] { CAD->UpdateStaticBMP(); });
  TPlanTools::RHost host;
  // The settings are read and written at the time of each call, so the plan tools follow a change
  // made in the options.
  host.UsingInternalWalls = [] { return ProgramSettings().UsingInternalWalls; };
  host.SetUsingInternalWalls = [](bool Internal) { ProgramSettings().UsingInternalWalls = Internal; };
  host.MenusVisible = [this](bool Value) { MenusVisible(Value); };
  host.Properties = [this](TCADCommand&) { SelectionProperties(); };
  // From here on Action also finds the plan tools' actions, which BuildMenus depends on.
  FPlanTools = std::make_unique<TPlanTools>(*CAD, std::move(host));
  AddActionList(FPlanTools->Actions());
  // The plan import of the main tool bar and the Tools menu is the plan tools' command.
  Find("tbPlanIn").SetAction(&FPlanTools->Action("acPlanIn"));
  // Both choices are global hooks that show a dialog; the destructor empties them.
  TemplateChoice().ChooseFrame = [] { return TdlgSelectFrame::Execute(nullptr, ActiveBuildFrame()); };
  TemplateChoice().ChoosePlan = [](const std::vector<TPlan*>& Plans) { return TdlgSelectPlan::Execute(Plans); };
  // Walls record their automatic extension in the running command; stick ends read its keys.
  InstallFramingCommandHooks();
  // Auto build shows its progress; builder scripts run on the frame-script manager.
  BuildProgressFactory() = [] { return std::make_unique<TProgressWindow>(); };
  // The runner is installed and the script manager created before any project can be opened and
  // built from this window.
  InstallFrameScriptRunner();
  AppState().ScriptManager = std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), UserScriptsDir());
  GiveBuildToolsTheirCommands();
}

// Runs before the project files, layer bar and CAD view exist. The handlers therefore reach them
// through this window when they are executed, never here.
void TfrmMain::BuildActions() {
  for (const TActionSpec& s : ActionSpecs) {
    TAction& a = alMain.Add(s.Name);
    a.SetCaption(s.Caption).SetHint(s.Hint);
    // An empty shortcut text is skipped, leaving the action without a key.
    if (*s.ShortCut) a.SetShortCut(TextToShortCut(s.ShortCut));
    // Every action starts disabled; EnableWired and the project events switch on those that can
    // work.
    a.SetEnabled(false);
  }
  AddActionList(alMain);
  Action("acQuit").OnExecute = [this](TAction&) { Close(); };
  // One handler serves both imports: "acDXFIn" passes false and "acDXFToFrame" passes true for
  // Envelopes. The value is copied, as the handler outlives the loop.
  for (const auto& [name, envelopes] : {std::pair{"acDXFIn", false}, std::pair{"acDXFToFrame", true}})
    Action(name).OnExecute = [envelopes = envelopes](TAction&) {
      // Without an active plan or an installed import the action does nothing.
      if (AppState().ActivePlan && MainWindowDrawingImport())
        MainWindowDrawingImport()(*AppState().ActivePlan, envelopes);
    };
  Action("acAbout").OnExecute = [](TAction&) {
    TAboutBox box{ApplicationName(), ProgramVersionText(), SystemIni().ReadString("About", "Company", "")};
    box.Execute();
  };
  Action("acWhatsNew").OnExecute = [](TAction&) { TdlgWhatsNew::Execute(); };
  Action("acConfigurationOptions").OnExecute = [](TAction&) { TdlgConfigWizard::Execute(false); };
  Action("acOptions").OnExecute = [this](TAction&) {
    // The callback lets an open project summary take over changed options.
    TOptionsDialog::Execute(CAD.get(), [this] { RefreshProjectProperties(); });
  };
  // The command number goes to FileAction, so these four share one way through the project files.
  const std::pair<const char*, int> fileActions[] = {{"acNew", TFileManager::cmdNew},
                                                     {"acOpen", TFileManager::cmdOpen},
                                                     {"acSave", TFileManager::cmdSave},
                                                     {"acSaveAs", TFileManager::cmdSaveAs}};
  for (const auto& [name, tag] : fileActions)
    Action(name).OnExecute = [this, tag = tag](TAction&) { FFiles->FileAction(tag); };
  Action("acExportRFM").OnExecute = [this](TAction&) {
    // Without a project nothing is exported. The folder is that of the project file.
    if (TProject* p = FFiles->Project())
      ExportData(*p, std::filesystem::path(FFiles->FileName()).parent_path().string());
  };
  // The exports' folder choices start in the project's folder (none for an untitled project).
  const auto projectFolder = [this] {
    // The file name is cut to its folder: "/jobs/house/a.txt" gives "/jobs/house".
    return FFiles->ProjectManager().Untitled() ? std::string()
                                               : std::filesystem::path(FFiles->FileName()).parent_path().string();
  };
  Action("acExport3D").OnExecute = [this, projectFolder](TAction&) {
    if (TProject* p = FFiles->Project()) Export3D(*p, Find("tvProject"), projectFolder());
  };
  Action("acView3D").OnExecute = [](TAction&) { View3D(); };
  Action("acExcelExport").OnExecute = [this, projectFolder](TAction&) {
    if (TProject* p = FFiles->Project()) ExcelExport(*p, projectFolder());
  };
  Action("acSetExcelTemplate").OnExecute = [](TAction&) { SelectExcelTemplate(); };
  // Each print action runs one print manager over the print dialog of its kind.
  const std::tuple<const char*, TPrintSetup, TValidSelection> printActions[] = {
      {"acPrintReports", psReports, TValidSelection{vsProject, vsPlan}},
      {"acPrintDrawings", psDrawings, TValidSelection{vsPlan, vsAnyFrame}},
      {"acPrintThumbnails", psThumbnails, TValidSelection{vsPlan}}};
  for (const auto& [name, kind, valid] : printActions)
    Action(name).OnExecute = [this, kind = kind, valid = valid, projectFolder](TAction&) {
      // A new manager for each run, so nothing carries over from the last print; without a project
      // its information stays empty.
      TPrintManager manager;
      if (TProject* p = FFiles->Project())
        manager.ProjectInfo = {p->Text, p->Client, p->JobNum, FFiles->FileName(), p->CreateDate};
      manager.AskContinue = [] { return TPreviewControl::Execute(); };
      // The callback refers to the local manager, so the dialog may call it only until Execute
      // returns.
      TPrintDlg::Execute(
          PluginProjectTree(), kind,
          [&manager, kind = kind](TProject_Object* o, bool Ask) {
            // Drawings and thumbnails have their own printing; what remains is a report.
            if (kind == psDrawings) return manager.PrintDrawings(o, Ask);
            return kind == psThumbnails ? manager.PrintThumbnail(o, Ask) : manager.PrintReport(o, Ask);
          },
          valid, projectFolder());
    };
  // The two printer set-up actions: reports (also used for thumbnails) and drawings.
  const std::pair<const char*, TPrintSetup> setupActions[] = {{"acReportPrintSetup", psReports},
                                                              {"acDrawingPrintSetup", psDrawings}};
  for (const auto& [name, kind] : setupActions)
    Action(name).OnExecute = [kind = kind](TAction&) {
      TPrintManager manager;
      manager.Setup(kind);
    };
  Action("acLayerManagement").OnExecute = [this](TAction&) {
    // The settings are passed as a function, so the file is fetched when the dialog asks for it.
    FLayerBar->LayerManagement([]() -> TUtf8Ini& { return SystemIni(); });
  };
  // These work from the start. "acSave" is missing on purpose of the flow below: it is enabled by
  // CADChange or EnableSave once there is something to save.
  EnableWired({"acQuit", "acAbout", "acWhatsNew", "acConfigurationOptions", "acOptions", "acNew", "acOpen", "acSaveAs",
               "acLayerManagement", "acView3D", "acSetExcelTemplate"});
}

// Enables an action if it has a handler and disables it if not. Unknown names are skipped, and the
// plan tools' actions are not looked at.
void TfrmMain::EnableWired(std::initializer_list<const char*> Names) {
  for (const char* n : Names)
    if (TAction* a = alMain.Find(n)) a->SetEnabled(static_cast<bool>(a->OnExecute));
}

// Looks among the window's own actions first, then the plan tools' once they exist. An unknown
// name throws, so a misspelt entry in a table shows up at start-up.
TAction& TfrmMain::Action(std::string_view Name) const {
  TAction* a = alMain.Find(Name);
  if (!a && FPlanTools) a = FPlanTools->Actions().Find(Name);
  if (!a) throw std::invalid_argument("no action " + std::string(Name));
  return *a;
}

// Runs before the plan tools exist, so a button whose action is not found yet is made without one.
void TfrmMain::BuildToolBars() {
  auto& top = Add(TControlKind::Panel, "pnlTop").SetAlign(TAlign::alTop).SetLayout(TLayoutStyle::lsHorizontal);
  auto& tb = top.Add(TControlKind::ToolBar, "tbMain");
  // The returned pointer lets the caller go on setting up the button; a null action leaves it
  // plain.
  auto button = [&tb](const char* Action, TAction* a) {
    auto& b = tb.Add(TControlKind::ToolButton, std::string("tb") + (Action + 2));
    if (a) b.SetAction(a);
    return &b;
  };
  // Numbers the separators "tbSep1", "tbSep2" and so on, so that their names stay unique.
  int sep = 0;
  for (const char* a :
       {"acQuit", "-", "acNew", "acReopen", "acSaveAs", "acSave", "-", "acPrint", "acExportRFM", "acExport3D",
        "acView3D", "-", "acDXFIn", "acDXFToFrame", "acPlanIn", "-", "acLayerManagement"}) {
    if (std::string_view(a) == "-") {
      tb.Add(TControlKind::ToolButton, "tbSep" + std::to_string(++sep)).SetButtonStyle(TToolButtonStyle::tbsSeparator);
    } else if (std::string_view(a) == "acReopen") {
      // Empty for now; FormCreate attaches the recent files to it.
      auto& recent = Add(TControlKind::PopupMenu, "puReopen");
      button(a, nullptr)
          ->SetCaption("Reopen")
          .SetHint("Reopen|Reopen a recent project")
          .SetButtonStyle(TToolButtonStyle::tbsDropDown)
          .SetDropDownMenu(&recent);
    } else if (std::string_view(a) == "acExportRFM") {
      // Its drop-down offers the exports; plug-ins add theirs to it.
      auto& exports = Add(TControlKind::PopupMenu, "puExport");
      // These entries share their actions with File > Export, so enabling or disabling applies to
      // both.
      exports.Add(TControlKind::MenuItem, "puExportData").SetAction(&Action("acExportRFM"));
      exports.Add(TControlKind::MenuItem, "puExcelExport").SetAction(&Action("acExcelExport"));
      button(a, &Action(a))->SetButtonStyle(TToolButtonStyle::tbsDropDown).SetDropDownMenu(&exports);
    } else if (std::string_view(a) == "acPrint") {
      // Has no action of its own and starts disabled.
      button(a, nullptr)->SetCaption("Print").SetHint("Print|Print reports and drawings").SetEnabled(false);
    } else {
      // The plan tools' actions join once the plan tools exist.
      button(a, alMain.Find(a));
    }
  }
  // Must exist before BuildShellPieces, which puts the layer bar on it.
  top.Add(TControlKind::Panel, "pnlLayerBar").SetLayout(TLayoutStyle::lsHorizontal);
}

void TfrmMain::BuildMenus() {
  auto& mm = Add(TControlKind::MainMenu, "mmMain");
  for (const TMenu& m : MenuSpecs()) {
    auto& menu = mm.Add(TControlKind::MenuItem, m.Name).SetCaption(m.Caption).SetTag(m.Tag);
    for (const TMenuSpec& i : m.Items) {
      auto& item = menu.Add(TControlKind::MenuItem, i.Name).SetTag(i.Tag);
      // The prefix decides: "cad:acUndo" takes "acUndo" from the CAD view, "acOpen" an action of
      // the window or plan tools, and other text becomes the caption.
      const std::string_view spec = i.Item;
      if (spec.starts_with("cad:"))
        item.SetAction(&CAD->ToolAction(spec.substr(4)));
      else if (spec.starts_with("ac"))
        item.SetAction(&Action(spec));
      else
        item.SetCaption(std::string(spec));
    }
  }
  // Runs after the main loop because the parent items must exist; "acExportRFM" becomes the item
  // "miExportRFM".
  for (const auto& [sub, actions] : SubMenus())
    for (const char* a : actions)
      Find(sub).Add(TControlKind::MenuItem, std::string("mi") + (a + 2)).SetAction(&Action(a));
  SetMainMenu(&mm);
}

// ---------------------------------------------------------------- creation, show, activation

void TfrmMain::FormCreate() {
  // Completes what the constructor built: settings, commands, recent files and the idle handler.
  // Plug-ins get their host before anything is loaded.
  PluginManager().SetHost(this);
  CAD->Initialise([]() -> TUtf8Ini& { return SystemIni(); }, PlanClipboardFormat());
  // A command typed at the command line starts as its tool would.
  CAD->CommandLine().OnCommandToHistory = [this](TCommandLine&, const std::string& C) { CAD->CheckCommands(C); };
  // The framing and clipboard commands are added to the view after Initialise has set it up.
  UseFramingEditCommands(*CAD);
  UsePlanClipboardCommands(*CAD);
  FPlanTools->SetTools();
  // Tool bars show pictures, their captions as tool tips: in captions they would not fit the window.
  for (TControl* bar : {&Find("tbMain"), &Find("tbProject"), &CAD->DrawToolBar(), &CAD->ViewToolBar()})
    GiveToolButtonsPictures(*bar, &FToolBarPictures);
  // The dimension button sits on a bar of its own, reached through its parent; without the button
  // nothing is done.
  if (TControl* dimension = CAD->FindToolButton("btnDimension")) GiveToolButtonsPictures(*dimension->Parent());
  // The File menu and the tool bar's drop-down show the same list of recent files.
  FFiles->RecentFiles().Attach(Find("miReopen"));
  FFiles->RecentFiles().Attach(Find("puReopen"));
  // Passes on the files named at the command line.
  FFiles->LoadSettings(StartupCommandLine().Files);
  CAD->SetFont(ProgramSettings().PlanFont);
  CAD->SetFontSize(EnvironmentOptions().PlanFontSize);
  // No plan is open yet, so the plan menus start hidden.
  MenusVisible(false);
  CAD->LastCADCommand = {};
  SetApplicationTitle(ApplicationName());
  SetCloseWithoutQuestions(StartupCommandLine().CloseWhenIdle);
  RestoreSettings();
  // Comes after RestoreSettings, which executes snap actions, so that the user starts with an
  // empty history.
  CAD->CommandLine().ClearAllHistory();
  LoadSectionCollection();
  // Serves posted messages and the state of Paste whenever the application is idle. The handle is
  // kept for the destructor to remove.
  FIdleHandler = AddIdleHandler([this] {
    ProcessPostedMessages();
    UpdatePaste();
    // The first checks run once the window is on screen and the application has nothing else to do.
    if (IsShowing() && !FInitialChecksDone) FormActivate();
  });
  TInternationalForm::FormCreate();
}

// Reads the settings that SaveSettings writes; the defaults apply at the first start.
void TfrmMain::RestoreSettings() {
  TUtf8Ini& ini = SystemIni();
  Find("pnlTreeview").SetWidth(ini.ReadInteger("Windows", "Treeview", 200));
  // Kept in the window because EditFrame creates its dialog anew each time and hands it this size.
  FFramePropertiesWidth = ini.ReadInteger("Windows", "FramePropertiesWidth", 276);
  FFramePropertiesHeight = ini.ReadInteger("Windows", "FramePropertiesHeight", 445);
  FDDPolygonTag = ini.ReadString("frmMain", "ddPolygonTag", "0");
  FDDDistanceTag = ini.ReadString("frmMain", "ddDistanceTag", "0");
  LoadExcelTemplateSetting(ini);
  for (int i = 1; i <= 8; ++i) {
    TAction* a = SnapAction(i);
    // Executes the action instead of just checking it, so that the snap itself is switched on too.
    if (a && ini.ReadBool("frmMain", SnapSwitches[i - 1].Key, false)) a->Execute();
    // The state after restoring is noted, so SaveSettings can tell which switches the user
    // changed.
    FSnapStart[std::size_t(i - 1)] = a && a->Checked();
  }
  // A window that was minimised at the last stop comes back maximised. A window nobody sees
  // (offscreen) leaves the placement as it found it, for the next real start.
  if (!StartupCommandLine().Offscreen && ini.ReadInteger(kWindowSection, "State", 2) == 1)
    ini.WriteInteger(kWindowSection, "State", 2);
  // The settings file is closed on failure as well; the error then goes on to the caller.
  try {
    RestoreWindowFromIni(*this, ini, kWindowSection);
  } catch (...) {
    CloseSystemIni();
    throw;
  }
  CloseSystemIni();
}

// Index must be 1 to 8. The window's actions come first, then the plan tools', then the CAD
// view's; null means that none has the name.
TAction* TfrmMain::SnapAction(int Index) const {
  const char* name = SnapSwitches[Index - 1].Action;
  if (TAction* a = alMain.Find(name)) return a;
  if (TAction* a = FPlanTools->Actions().Find(name)) return a;
  return CAD->ToolActions().Find(name);
}

void TfrmMain::FormShow() {
  // Before the last project is reopened, so that an offered update comes first.
  if (!FUpdateChecked) {
    // Set before the check, so a failed check is not tried again at the next show.
    FUpdateChecked = true;
    try {
      CheckForUpdates(TVersionEx(), ApplicationName(), gui::Language());
    } catch (const std::exception&) {
      // No version record: nothing to compare with.
    }
  }
  // The project files do their first-show work before the title is set, so the title can name the
  // file they opened.
  FFiles->FirstShow();
  SetCaption();
  LoadAutoExtendSetting(SystemIni());
  // The switch starts on unless the user turned it off; its action shows it as it is.
  if (TAction* a = SnapAction(1)) {
    // Auto-extend has a setting of its own, which decides over the value RestoreSettings found.
    a->SetChecked(AutoExtendEnabled());
    // The starting state is noted again, so that this correction does not count as a change by the
    // user when settings are saved.
    FSnapStart[0] = a->Checked();
  }
  TdlgPrintSelect::Load(SystemIni());
  // Cleared again because opening a project may have left entries.
  CAD->CommandLine().ClearAllHistory();
  CloseSystemIni();
  // Runs at each show; the menu is emptied first, so its entries do not double.
  BuildLanguageMenu();
}

// Called on activation and from the idle handler; the flag lets the first call through and stops
// the rest.
void TfrmMain::FormActivate() {
  if (FInitialChecksDone) return;
  FInitialChecksDone = true;
  // The release notes once after an upgrade; start-up dialogs skipped store the version all the same.
  try {
    // The second argument says whether the notes are shown; it is false when start-up dialogs are
    // to be skipped.
    ShowWhatsNewAfterUpgrade(TVersionEx(), !StartupCommandLine().NoWhatsNew && !FCloseWithoutQuestions);
  } catch (const std::runtime_error&) {
    // No version record: nothing to compare with.
  }
  // Without any machine file the user is led through the configuration wizard once.
  if (FCloseWithoutQuestions || MachineSeriesNames().size() > 1) return;
  // Reached with at most one machine series name: a list with a single entry does not count as
  // having a machine.
  TdlgConfigWizard::Execute(true);
  // The new project picks up the machine the wizard made.
  // A project without plans has nothing to lose: it is replaced without the question to save it.
  if (TProject* p = FFiles->Project(); p && p->Plans().empty()) {
    // With the mark cleared, the new-project command finds nothing to ask about.
    p->Dirty = false;
    FFiles->FileAction(TFileManager::cmdNew);
  }
}

// Also works before the project files exist, with an empty file name. The base method is named
// outright, as this one hides it.
void TfrmMain::SetCaption() {
  const std::string file = FFiles ? FFiles->FileName() : std::string();
  TControl::SetCaption(ApplicationName() + " " + FormatText(Translate("v%s"), {ProgramVersionText()}) + " - " + file);
}

// Shows or hides what makes sense only with a plan. "Edit" has tag 0 and stays, while its items
// are treated one by one; "Draw" has tag 1 and goes as a whole.
void TfrmMain::MenusVisible(bool Value) {
  for (const TMenu& m : MenuSpecs()) {
    if (m.Tag == 1) Find(m.Name).SetVisible(Value);
    for (const TMenuSpec& i : m.Items) {
      // Items of a menu that is switched as a whole need no treatment, and neither do items of tag
      // 0.
      if (m.Tag != 0 || i.Tag == 0) continue;
      TControl& item = Find(i.Name);
      item.SetVisible(Value);
      if (i.Tag == 1) item.SetEnabled(Value);
      // Hiding disables the action, so its shortcut stops too; showing leaves it as it is and does
      // not enable it.
      if (i.Tag == 2 && item.Action()) item.Action()->SetEnabled(Value && item.Action()->Enabled());
    }
  }
}

void TfrmMain::BuildLanguageMenu() {
  TControl& menu = Find("miLanguage");
  while (menu.ChildCount() > 0) menu.Remove(menu.Child(menu.ChildCount() - 1));
  namespace fs = std::filesystem;
  const std::string folder = DefaultLocaleFolder();
  // English is listed without looking for a catalogue.
  std::vector<std::string> codes{"en"};
  std::error_code ec;
  // Errors go to ec instead of throwing: a folder that is missing or cannot be read ends the loop
  // with the entries found so far.
  for (fs::directory_iterator it(folder, ec), end; !folder.empty() && !ec && it != end; it.increment(ec))
    if (fs::exists(it->path() / "LC_MESSAGES" / "morvanta.mo")) codes.push_back(it->path().filename().string());
  // Sorting starts at the second entry, so English stays on top: "en", "nl", "de" becomes "en",
  // "de", "nl".
  std::sort(codes.begin() + 1, codes.end());
  for (const std::string& code : codes) {
    auto& item = menu.Add(TControlKind::MenuItem, "miLanguage_" + code).SetCaption(code);
    // The code is copied into the handler, since the list is gone by the time the item is clicked.
    item.OnClick = [code](TControl&) {
      if (code.size() <= 1) return;
      // Only the setting is written; the texts on screen stay as they are until the next start.
      SystemIni().WriteString("Internationalisation", "LanguageCode", code);
      MessageDlg(WrapText(Translate("Please restart Morvanta Plandry to apply this change")), TMsgDlgType::mtWarning,
                 mbOK);
    };
  }
}

// ---------------------------------------------------------------- closing

bool TfrmMain::CheckClose(const std::string& Caption) {
  return MessageBox(Translate("Close Morvanta?"), Caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Asks at most one question: with unsaved changes it is whether to save, otherwise whether to
// close.
void TfrmMain::FormCloseQuery(bool& CanClose) {
  if (FCloseWithoutQuestions) {
    // Comes before the test for changes, so in this mode the window closes even with unsaved ones.
    CanClose = true;
    return;
  }
  const std::string caption = Translate("Morvanta Plandry");
  if (FFiles->Dirty()) {
    // The changes would be lost: offer to save them, or to stay.
    const std::string text = WrapText(FormatText(Translate("Save file \"%s\"?"), {FFiles->FileName()}));
    switch (MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNoCancel, caption)) {
      // The result of saving decides: if the file was not saved, the window stays open and the
      // changes are still there.
      case mrYes: CanClose = FFiles->Save(); return;
      case mrNo: CanClose = true; return;
      // Cancel, or any other answer, keeps the window open.
      default: CanClose = false; return;
    }
  }
  CanClose = CheckClose(caption);
}

// The running command ends before its project is closed, and the view is released before the
// settings are written.
void TfrmMain::FormClose() {
  CAD->Cancel(false);
  FFiles->CloseProject();
  ReleaseCAD();
  // Takes a docked property form out of the drawing's place before the settings are saved.
  HidePropertyForm();
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    // A failure to save must not stop the closing, so it is kept and printed, and shown in a box
    // only when questions are allowed.
    FSettingsError = e.what();
    std::fprintf(stderr, "Morvanta: the settings were not all saved: %s\n", e.what());
    if (!FCloseWithoutQuestions)
      MessageDlg(FormatText(Translate("The settings were not all saved: %s"), {e.what()}), TMsgDlgType::mtError, mbOK);
  }
}

void TfrmMain::SaveSettings() {
  try {
    TUtf8Ini& ini = SystemIni();
    // An offscreen run does not overwrite the placement of the user's real window.
    if (!StartupCommandLine().Offscreen) SaveWindowToIni(*this, ini, kWindowSection);
    FFiles->StoreSettings();
    ini.WriteInteger("Windows", "Treeview", Find("pnlTreeview").Width());
    ini.WriteInteger("Windows", "FramePropertiesWidth", FFramePropertiesWidth);
    ini.WriteInteger("Windows", "FramePropertiesHeight", FFramePropertiesHeight);
    // Writes only switches that differ from their noted start: one that started on and is still on
    // leaves its stored value untouched.
    for (int i = 1; i <= 8; ++i)
      if (const TAction* a = SnapAction(i); a && a->Checked() != FSnapStart[std::size_t(i - 1)])
        ini.WriteBool("frmMain", SnapSwitches[i - 1].Key, a->Checked());
    ini.WriteString("frmMain", "ddPolygonTag", FDDPolygonTag);
    ini.WriteString("frmMain", "ddDistanceTag", FDDDistanceTag);
  } catch (...) {
    // Closed on this path as well, before the error goes on to FormClose.
    CloseSystemIni();
    throw;
  }
  CloseSystemIni();
}

// ---------------------------------------------------------------- model requests and messages

// The properties of what is selected on the current plan: the frame of a selected wall or panel,
// else the first selected entity's own properties.
void TfrmMain::SelectionProperties() {
  // Null when the current tree object is not a plan; then there is nothing to show.
  auto* plan = dynamic_cast<TPlan*>(FTree->CurrentPlan());
  if (!plan) return;
  const std::unique_ptr<TDCollectionView> selected = plan->Drawing().BuildSelectedCollection();
  // The first selected entity that has a frame wins, even if others were selected before it.
  for (TObject* o : *selected)
    if (auto* display = dynamic_cast<IFrameDisplay*>(o); display && display->GetFrame()) {
      // Set first, so that whoever handles the frame's properties finds the display it was chosen
      // from.
      CurrentFrameDisplay() = display;
      FTree->FrameProperties(*display->GetFrame());
      return;
    }
  // Reached when no selected entity has a frame; the drawing's entities are taken to be TObject2D.
  if (selected->Count() > 0) static_cast<TObject2D*>(selected->At(0))->DisplayObjectProperties();
}

void TfrmMain::ShowPropertyForm(TForm& Form) {
  // The property form takes the CAD view's place until a drawing is shown again.
  if (TForm::DockedIn(Find("pnlCAD")) != &Form) HidePropertyForm();
  // Done even if the form is already docked there, in which case it was not hidden before.
  Form.DockInPlaceOf(&Find("pnlCAD"));
  Form.Show();
}

void TfrmMain::ShowProjectProperties(const TProject& Project) {
  // Created at the first use and kept, so later calls only fill it with the given project.
  if (!FProjectProperties) FProjectProperties = CreateForm<TProjectProperties>();
  FProjectProperties->ShowDetails(Project);
  ShowPropertyForm(*FProjectProperties);
}

// Does nothing while no summary exists.
void TfrmMain::RefreshProjectProperties() {
  if (FProjectProperties) FProjectProperties->Refresh();
}

// The form is destroyed, not just hidden, so that it keeps no details of a project that is
// closing.
void TfrmMain::HideProjectProperties() {
  if (!FProjectProperties) return;
  FProjectProperties->Hide();
  FProjectProperties.reset();
}

void TfrmMain::HidePropertyForm() {
  // Whatever form is docked here is meant, not only the project summary; with none docked nothing
  // happens.
  if (TForm* form = TForm::DockedIn(Find("pnlCAD"))) {
    form->DockInPlaceOf(nullptr);
    form->Hide();
  }
}

void TfrmMain::ClearCurrentCADView() {
  // The build window may have made its own view the active one, and that one is left alone.
  if (AppState().ActiveCADView == CAD.get()) AppState().ActiveCADView = nullptr;
}

// The view is made the active one before the tools for it appear.
void TfrmMain::ShowPlanTools(std::uint8_t aKind) {
  AppState().ActiveCADView = CAD.get();
  FPlanTools->ShowPlanTools(aKind);
}

// Drawing is held by address and must stay alive until ReleaseCAD or another ShowCAD replaces it.
void TfrmMain::ShowCAD(TEntities& Drawing, std::function<void()> OnCancel) {
  HidePropertyForm();
  CAD->SetEntities(&Drawing);
  // The wrapper drops the view argument and allows an empty OnCancel.
  CAD->OnCancel = [OnCancel](TCmdCADView&) {
    if (OnCancel) OnCancel();
  };
  Find("pnlCAD").SetVisible(true);
  CAD->DrawToolBar().Invalidate();
  CAD->ViewToolBar().Invalidate();
  CAD->UpdateStaticBMP();
}

void TfrmMain::ReleaseCAD() {
  // Cancelled while the drawing is still attached, since a running command may refer to its
  // entities.
  CAD->Cancel(false);
  CAD->CommandLine().SetText("");
  CAD->SetEntities(nullptr);
  CAD->OnCancel = nullptr;
}

void TfrmMain::OnGenerateIDs(TPlanEntities& Sender) { FTree->GenerateIDs(Sender); }

void TfrmMain::FocusCAD() { SetActiveControl(&CAD->DrawAreaControl()); }

// Only queues the message; the idle handler deals with it later, so the sender finishes its own
// work first.
void TfrmMain::PostMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) {
  FPosted.push_back({Msg, WParam, LParam});
}

void TfrmMain::ProcessPostedMessages() {
  while (!FPosted.empty()) {
    // Copied and removed before it is handled, so a handler may post more; those are handled in
    // the same run.
    const TPosted m = FPosted.front();
    FPosted.pop_front();
    // A message of any other number is dropped.
    if (m.Msg == wmMainEntityChanged)
      CADChange();
    else if (m.Msg == wmMainLoaded)
      EnableWired({"acSaveAs", "acExportRFM", "acExcelExport", "acExport3D", "acReportPrintSetup",
                   "acDrawingPrintSetup", "acPrintReports", "acPrintDrawings", "acPrintThumbnails", "acOpen", "acNew"});
  }
}

// Marks the project changed and enables what then makes sense. Unlike the loaded message, this
// includes "acSave".
void TfrmMain::CADChange() {
  if (TProject* p = FFiles->Project()) p->Dirty = true;
  EnableWired({"acSave", "acSaveAs", "acOpen", "acNew", "acExportRFM", "acExcelExport", "acExport3D",
               "acReportPrintSetup", "acDrawingPrintSetup", "acPrintReports", "acPrintDrawings", "acPrintThumbnails"});
}

// ---------------------------------------------------------------- input

void TfrmMain::KeyPressed(char32_t& Key) {
  // Without an active plan the key stays with the focused control.
  if (!AppState().ActivePlan || Key == 0) return;
  CAD->KeyPress(Key);
  // Zero marks the key as used, so it is not typed into a control as well.
  Key = 0;
}

void TfrmMain::KeyReleased(int& Key, TShiftState Shift) {
  if (!AppState().ActivePlan) return;
  const TShiftState mods = Shift & (ssShift | ssCtrl | ssAlt);
  // The modifiers must match exactly: Ctrl+Shift+P and Ctrl+Alt+P fit, all three together do not.
  if (Key == 'P' && (mods == (ssCtrl | ssShift) || mods == (ssCtrl | ssAlt))) {
    AppState().ActivePlan->WriteProperties();
    return;
  }
  // Below, keys count only without a modifier held; Ctrl+F9, for example, does nothing here.
  if (mods != 0) return;
  const TPoint mouse = CAD->CursorPosition;
  switch (Key) {
    // F9 and F10 go through the mouse wheel code at the pointer's position, with opposite signs
    // for the two directions.
    case VK_F9: CAD->CADMouseWheel(Shift, mouse, 360); break;
    case VK_F10:
      CAD->CADMouseWheel(Shift, mouse, -360);
      // Marked as used, because F10 otherwise has a meaning of its own for the menu bar.
      Key = 0;
      break;
    case VK_F11: CAD->ZoomWindow(); break;
    case VK_F12: CAD->ZoomAll(); break;
    // When one of these keys is let go, the pointer is brought back to the cross hairs.
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU: CAD->MouseToCrossHairs(); break;
    default: break;
  }
}

void TfrmMain::DropFiles(const std::vector<std::string>& Files) {
  // Only one project opens at a time: more files at once are ignored.
  FFiles->DropFiles(Files);
}

// ---------------------------------------------------------------- the project files and tree

IProjectTreeObserver* TfrmMain::ProjectTree() { return &FTree->View(); }

void TfrmMain::ProjectClosing() {
  // Nothing may keep pointing into the project about to be freed.
  if (TfrmBuild* build = ActiveBuildWindow()) build->ProjectClosing();
  // The running command ends before the pointers to the plan and project are cleared, while its
  // entities still exist.
  CAD->Cancel(false);
  FTree->SetCurrentPlan(nullptr);
  CurrentFrameDisplay() = nullptr;
  AppState().ActivePlan = nullptr;
  AppState().ActiveProject = nullptr;
  // Automation clients' plans, frames and handles belong to this project.
  ForgetAutomationProject();
  // The summary shows details of this project, so it goes with it.
  HideProjectProperties();
  ProjectPropertiesTab() = 0;  // the next project's summary opens on its first tab
}

gui::TControl& TfrmMain::PluginProjectTree() { return Find("tvProject"); }

void TfrmMain::ZoomPlanExtents() { CAD->ZoomAll(); }

void TfrmMain::ProjectOpened(TProject& Project) {
  // Set before the plug-ins and the tree are told, as their handlers may ask for the active
  // project.
  AppState().ActiveProject = &Project;
  PluginManager().SetProject(&Project);
  // A project read from its file may be exported at once (a new one has no folder yet).
  EnableExports(!FFiles->ProjectManager().Untitled());
  Find("tvProject").SetSelected(FTree->View().NodeOf(&Project));
  // The project itself becomes the current object, not one of its plans.
  FTree->SetCurrentPlan(&Project);
}

void TfrmMain::SetLoading(bool Value) {
  // The project tree is shown once the project is read, not again for each of its frames.
  if (Value != FLoading) Value ? Find("tvProject").BeginTreeUpdate() : Find("tvProject").EndTreeUpdate();
  // Kept so that a repeated call with the same value does not begin or end the tree update twice.
  FLoading = Value;
}

void TfrmMain::EnableSave(bool Enabled) { Action("acSave").SetEnabled(Enabled); }

// Switches two of the exports; the Excel export is enabled with the loaded and changed messages.
void TfrmMain::EnableExports(bool Enabled) {
  Action("acExportRFM").SetEnabled(Enabled);
  Action("acExport3D").SetEnabled(Enabled);
}

void TfrmMain::CurrentChanged(bool PlanMenusVisible) {
  MenusVisible(PlanMenusVisible);
  // Kind 0 is passed when the plan menus go, so the tools do not stay behind without a plan.
  if (!PlanMenusVisible) FPlanTools->ShowPlanTools(0);
}

void TfrmMain::NodeLevelChanged(int Level) {
  // Needs a node below the top level and an installed import; without one both actions stay
  // disabled at any level.
  for (const char* a : {"acDXFIn", "acDXFToFrame"}) Action(a).SetEnabled(Level > 0 && bool(MainWindowDrawingImport()));
}

void TfrmMain::MouseOutsideDrawing() { CAD->MouseInDrawArea = false; }

bool TfrmMain::MouseInDrawing() { return CAD->MouseInDrawArea; }

bool TfrmMain::EditProject(TProject& Project) { return TdlgProject::Execute(Project); }

// Returns whether the plan changed. The drawing is repainted here only if the change went with a
// click on the ID suppression.
bool TfrmMain::EditPlan(TPlan& Plan) {
  auto Dialog = CreateForm<TdlgPlan>();
  Dialog->RefObject = &Plan;
  Dialog->ShowModal();
  if (Dialog->Changed && Dialog->SuppressIDClicked) CAD->UpdateStaticBMP();
  return Dialog->Changed;
}

RFrameDialogResult TfrmMain::EditFrame(TObject2D& Reference, bool ByGroup) {
  auto Dialog = CreateForm<TdlgFrame>();
  Dialog->RefObject = &Reference;
  Dialog->ByGroup = ByGroup;
  // The size goes in before the dialog opens and comes back after it closes, so the next dialog,
  // and through SaveSettings the next start, uses it.
  Dialog->RememberedWidth = FFramePropertiesWidth;
  Dialog->RememberedHeight = FFramePropertiesHeight;
  RFrameDialogResult R;
  R.ModalResult = Dialog->ShowModal();
  FFramePropertiesWidth = Dialog->RememberedWidth;
  FFramePropertiesHeight = Dialog->RememberedHeight;
  // The flags are passed on whatever button closed the dialog, so the caller must look at
  // ModalResult too.
  R.Changed = Dialog->Changed;
  R.Invalid = Dialog->Invalid;
  R.NameChanged = Dialog->NameChanged;
  R.CloneClicked = Dialog->CloneClicked;
  return R;
}

void TfrmMain::OpenBuildWindow(TFrame& Frame) {
  // A command still running on the plan is ended before the frame's window takes the place of
  // pnlCAD.
  CAD->Cancel(false);
  TfrmBuild::Execute(&Frame, &Find("pnlCAD"));
  // The plan's view is the current one again.
  AppState().ActiveCADView = CAD.get();
  // The frame may look different after the build, so the plan's picture is drawn again.
  CAD->UpdateStaticBMP();
}

void TfrmMain::UpdatePaste() {
  // Paste follows the clipboard: other programs and the build window change it too.
  const bool canPaste = AppState().ActivePlan && Clipboard().HasFormat(PlanClipboardFormat());
  // Set only when it differs, since this runs each time the application is idle.
  if (TAction* paste = CAD->acPaste; paste && paste->Enabled() != canPaste) paste->SetEnabled(canPaste);
}
