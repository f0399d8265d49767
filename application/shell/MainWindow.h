// The main window of the detailing application: menus and tool bars, the CAD view of the current
// plan, and the places where the project tree, the layer bar and the plan tools attach. It starts
// and stops the session's window settings, answers the project model's requests
// (IMainWindowServices) and handles its messages, and closes only after the user agreed (and
// saved, when the project changed).
//
// It owns the shell's pieces and answers their requests: the project files (new, open, save,
// recent files; IProjectFilesWindow), the project tree (IProjectTreeWindow, IProjectDialogs), the
// layer bar on the tool bar and the plan tools on the plan's CAD view. Frames open in the build
// window, docked in place of the CAD view.
#pragma once

#include <array>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/MenuItemHint.h"
#include "forms/InternationalForm.h"
#include "gui/Actions.h"
#include "project/MainWindowServices.h"
#include "shell/PluginManager.h"
#include "shell/ProjectFiles.h"
#include "shell/ProjectTree.h"

class TCmdCADView;
class TLayerBar;
class TPlanTools;
class TProjectProperties;
class TUtf8Ini;

// Posted to the main window.
inline constexpr std::uint32_t wmMainEntityChanged = 5024;  // an entity container's content changed
inline constexpr std::uint32_t wmMainLoaded = 5027;         // a project was built or loaded

// "DXF to Lines" (Envelopes false) and "DXF to Frame" (true): the drawing viewer the program hands
// in, run on the current plan; both stay disabled while none is set.
std::function<void(TPlan& Plan, bool Envelopes)>& MainWindowDrawingImport();

class TfrmMain : public TInternationalForm,
                 public IMainWindowServices,
                 public IProjectFilesWindow,
                 public IProjectTreeWindow,
                 public IProjectDialogs,
                 public IPluginHost {
 public:
  using TControl::SetCaption;

  TfrmMain();
  ~TfrmMain() override;

  // Why the settings could not all be written when the window closed (a full disk); empty when
  // they were. The window closes all the same.
  const std::string& SettingsError() const { return FSettingsError; }

  // ---- IMainWindowServices
  void ShowProjectProperties(const TProject& Project) override;
  void HideProjectProperties() override;
  // Fills the project's summary again (the options changed the unit system).
  void RefreshProjectProperties();
  void ClearCurrentCADView() override;
  void ShowPlanTools(std::uint8_t aKind) override;
  void ShowCAD(TEntities& Drawing, std::function<void()> OnCancel) override;
  void ReleaseCAD() override;
  void OnGenerateIDs(TPlanEntities& Sender) override;
  void FocusCAD() override;
  void PostMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) override;
  // Handles the posted messages (the application's idle time does).
  void ProcessPostedMessages();

  // ---- IProjectFilesWindow
  IProjectTreeObserver* ProjectTree() override;
  void ProjectClosing() override;
  void ProjectOpened(TProject& Project) override;
  void EnableSave(bool Enabled) override;
  void EnableExports(bool Enabled) override;
  void SetLoading(bool Value) override;
  // Title: application name, version, project file name.
  void SetCaption() override;

  // ---- IProjectTreeWindow
  TProject* Project() override { return FFiles->Project(); }
  bool Loading() override { return FLoading || FFiles->Loading(); }
  TCmdCADView& CADView() override { return *CAD; }
  void CurrentChanged(bool PlanMenusVisible) override;
  void NodeLevelChanged(int Level) override;
  // Marks the project changed and enables saving, exports and printing.
  void CADChange() override;
  void MouseOutsideDrawing() override;
  bool MouseInDrawing() override;

  // ---- IProjectDialogs: the property dialogs and the build window
  bool EditProject(TProject& Project) override;
  bool EditPlan(TPlan& Plan) override;
  RFrameDialogResult EditFrame(TObject2D& Reference, bool ByGroup) override;
  void OpenBuildWindow(TFrame& Frame) override;

  // ---- IPluginHost: plug-ins add to this window's menus and copy its project tree
  gui::TForm& PluginMenuForm() override { return *this; }
  gui::TControl& PluginProjectTree() override;
  void ZoomPlanExtents() override;

  // ---- the pieces
  TProjectFiles& Files() const { return *FFiles; }
  TProjectTree& Tree() const { return *FTree; }
  TLayerBar& LayerBar() const { return *FLayerBar; }
  TPlanTools& PlanTools() const { return *FPlanTools; }
  gui::TActionList& Actions() { return alMain; }
  gui::TAction& Action(std::string_view Name) const;

  // ---- state
  // Asks "Close Morvanta?"; true for Yes.
  bool CheckClose(const std::string& Caption);
  // The plan menus and the Edit items that act on a plan.
  void MenusVisible(bool Value);
  // Closing asks nothing and saves nothing, and start-up dialogs are skipped (tests, screenshots).
  void SetCloseWithoutQuestions(bool Value) { FCloseWithoutQuestions = Value; }

 protected:
  void FormCreate() override;

 private:
  void BuildMenus();
  void BuildToolBars();
  void BuildActions();
  void FormShow();
  void FormActivate();
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  void RestoreSettings();
  void SaveSettings();
  void BuildShellPieces();
  void UpdatePaste();
  void ShowPropertyForm(gui::TForm& Form);
  void SelectionProperties();
  void HidePropertyForm();
  void BuildLanguageMenu();
  void KeyPressed(char32_t& Key);
  void KeyReleased(int& Key, gui::TShiftState Shift);
  void DropFiles(const std::vector<std::string>& Files);
  void EnableWired(std::initializer_list<const char*> Names);
  gui::TAction* SnapAction(int Index) const;

  gui::TActionList alMain;
  gui::TImageList FToolBarPictures;  // the main tool bar's
  std::unique_ptr<TCmdCADView> CAD;
  std::unique_ptr<TProjectFiles> FFiles;
  std::unique_ptr<TProjectTree> FTree;
  std::unique_ptr<TLayerBar> FLayerBar;
  std::unique_ptr<TPlanTools> FPlanTools;
  std::unique_ptr<TProjectProperties> FProjectProperties;  // while the project is selected
  TMenuItemHint miHint;
  bool FLoading = false;
  bool FInitialChecksDone = false;
  bool FUpdateChecked = false;  // the update check runs at the first showing only
  bool FCloseWithoutQuestions = false;
  int FIdleHandler = 0;
  int FFramePropertiesWidth = 276, FFramePropertiesHeight = 445;
  std::string FDDPolygonTag = "0", FDDDistanceTag = "0";
  // Each snap and aid switch as the settings left it: one is stored only when the user changed it.
  std::array<bool, 8> FSnapStart{};
  std::string FSettingsError;
  struct TPosted {
    std::uint32_t Msg;
    std::intptr_t WParam, LParam;
  };
  std::deque<TPosted> FPosted;
};
