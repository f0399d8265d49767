// The main window of the detailing application: menus and tool bars, the CAD view of the current
// plan, and the places where the project tree, the layer bar and the plan tools attach. It starts
// and stops the session's window settings, answers the project model's requests
// (IMainWindowServices) and handles its messages, and closes only after the user agreed (and
// saved, when the project changed).
//
// Attach points for the pieces other units build:
//   ProjectTreePlace()   the panel below the project tool bar, for the project tree
//   LayerBarPlace()      the panel right of the main tool bar, for the current-layer list
//   CADView()            the plan's CAD view: plan commands register there, framing versions of
//                        its editing commands replace the generic ones
//   SetProjectFiles()    the project file manager (IProjectFiles)
//   OnShowPlanTools      arranges the plan tools for a plan kind
//   OnGenerateIDs        renames tree nodes after renumbering
//   Actions()            the window's actions; a later unit gives an action its OnExecute and
//                        enables it (actions without a handler stay disabled)
#pragma once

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

class TCmdCADView;
class TUtf8Ini;

// What the main window asks of the project file manager.
class IProjectFiles {
 public:
  // The open project has changes that are not saved.
  virtual bool Modified() const = 0;
  // Marks the open project changed (an edit in the CAD view).
  virtual void SetModified() = 0;
  // The project's file name as shown to the user ("untitled.mvp" for a new one).
  virtual std::string FileName() const = 0;
  // Saves the project (asking for a name when it has none); false when cancelled or failed.
  virtual bool Save() = 0;
  // Opens a project file (the command line's, a dropped one, a recent one); an empty name starts
  // a new project.
  virtual void OpenFile(const std::string& FileName) = 0;
  // Frees the open project as the window closes.
  virtual void CloseProject() = 0;
  // Its own keys at close ("FileComp"/"LastFile", "LastTemplate").
  virtual void WriteSettings(TUtf8Ini& Ini) = 0;

 protected:
  ~IProjectFiles() = default;
};

// Posted to the main window.
inline constexpr std::uint32_t wmMainEntityChanged = 5024;  // an entity container's content changed
inline constexpr std::uint32_t wmMainLoaded = 5027;         // a project was built or loaded

// The clipboard format "Plan" of the main window's CAD view, registered on first use.
unsigned PlanClipboardFormat();

class TfrmMain : public TInternationalForm, public IMainWindowServices {
 public:
  using TControl::SetCaption;
  static constexpr int MaxRecentFiles = 5;

  TfrmMain();
  ~TfrmMain() override;

  // ---- IMainWindowServices
  void ShowPropertyForm(gui::TForm& Form) override;
  void ClearCurrentCADView() override;
  void ShowPlanTools(std::uint8_t aKind) override;
  void ShowCAD(TEntities& Drawing, std::function<void()> OnCancel) override;
  void ReleaseCAD() override;
  void OnGenerateIDs(TPlanEntities& Sender) override;
  void FocusCAD() override;
  void PostMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) override;
  // Handles the posted messages (the application's idle time does).
  void ProcessPostedMessages();

  // ---- attach points
  gui::TControl& ProjectTreePlace() const;
  gui::TControl& LayerBarPlace() const;
  TCmdCADView& CADView() const { return *CAD; }
  gui::TActionList& Actions() { return alMain; }
  gui::TAction& Action(std::string_view Name) const;
  void SetProjectFiles(IProjectFiles* Files) { FFiles = Files; }
  std::function<void(std::uint8_t aKind)> OnShowPlanTools;
  std::function<void(TPlanEntities& Sender)> OnRenumbered;

  // ---- state
  // Marks the project changed and enables saving, exports and printing.
  void CADChange();
  // Title: application name, version, project file name.
  void SetCaption();
  // Asks "Close Morvanta?"; true for Yes.
  bool CheckClose(const std::string& Caption);
  // The plan menus and the Edit items that act on a plan.
  void MenusVisible(bool Value);
  // Closing asks nothing and saves nothing, and start-up dialogs are skipped (tests, screenshots).
  void SetCloseWithoutQuestions(bool Value) { FCloseWithoutQuestions = Value; }
  bool Loading = false;

  // The recent-files list of File > Reopen, newest first.
  const std::vector<std::string>& RecentFiles() const { return FRecentFiles; }
  void AddRecentFile(const std::string& FileName);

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
  void BuildRecentMenu();
  void BuildLanguageMenu();
  void KeyPressed(char32_t& Key);
  void KeyReleased(int& Key, gui::TShiftState Shift);
  void DropFiles(const std::vector<std::string>& Files);
  void EnableWired(std::initializer_list<const char*> Names);
  gui::TAction* SnapAction(int Index) const;

  gui::TActionList alMain;
  std::unique_ptr<TCmdCADView> CAD;
  TMenuItemHint miHint;
  IProjectFiles* FFiles = nullptr;
  gui::TForm* FPropertyForm = nullptr;
  bool FInitialChecksDone = false;
  bool FCloseWithoutQuestions = false;
  int FIdleHandler = 0;
  int FFramePropertiesWidth = 276, FFramePropertiesHeight = 445;
  std::string FDDPolygonTag = "0", FDDDistanceTag = "0";
  std::vector<std::string> FRecentFiles;
  struct TPosted {
    std::uint32_t Msg;
    std::intptr_t WParam, LParam;
  };
  std::deque<TPosted> FPosted;
};
