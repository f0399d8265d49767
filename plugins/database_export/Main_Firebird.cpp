// The roll-former export plug-in's handler.
#include "Main_Firebird.h"

#include <cstdio>

#include "DataModule.h"
#include "collections/Collections.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "gui/Translation.h"
#include "system/Folders.h"

namespace {
constexpr const char* Section = "Strata Export";
std::unique_ptr<THandler> GHandler;
}  // namespace

THandler& Handler() {
  if (!GHandler) GHandler = std::make_unique<THandler>();
  return *GHandler;
}

void FreeStrataExport() {
  GHandler.reset();
  FreeDataModule();
}

void InitStrataExport(const PPluginInterface& Plugin) {
  gui::SetLanguage(Plugin->GetCurrentLanguage(), gui::DefaultLocaleFolder());
  Handler().PluginInterface = Plugin;
  TAddMenuData R;
  R.Text = "Rollformer file";
  R.Where = "File,Export";
  R.Hint = "Exports database style rollformer file";
  R.Handler = [](void* Sender) { Handler().Execute(Sender); };
  R.CanSave = true;
  Plugin->AddToMenu(R);
  Plugin->AddToPopupMenu("puExport", R);
}

void THandler::Execute(void*) { ExportAll(nullptr); }

std::string THandler::ChooseExportDir() {
  // The folder is asked every time, starting in the one chosen last while it is still there.
  std::string dir = PluginInterface->ReadIniString(Section, "ExportDir", "");
  if (!dir.empty() && !sys::DirectoryExists(dir)) dir.clear();
  if (!gui::SelectFolder(gui::Translate("Folder for roll-former files"), dir) || dir.empty()) return {};
  // The folder is kept for the next export; settings that cannot take it (a full disk) do not
  // stop this one.
  try {
    PluginInterface->WriteIniString(Section, "ExportDir", dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Strata_Export: the export folder was not kept in the settings: %s\n", e.what());
  }
  return dir;
}

bool THandler::Cancelled() const { return !Blind && ProgressData.Cancel && *ProgressData.Cancel; }

bool THandler::ExportAll(void* Data) {
  Blind = Data != nullptr;
  ExportDir = Blind ? std::string(static_cast<const char*>(Data)) : ChooseExportDir();
  if (ExportDir.empty()) return false;
  NeedDB = true;
  DBOK = false;
  FFailed = false;
  SelectDialog = PluginInterface->GetSelectDlg(
      [this](IPluginItem* item, bool ask, TExportOrder order) { return EnumProc(item, ask, order); },
      TValidSelection{vsProject, vsPlan, vsAnyFrame}, true, true);
  ProgressData = {};
  PluginInterface->GetSelectDlgProgressData(ProgressData);
  bool written = false;
  try {
    if (Blind) {
      // A blind export has no one to answer the dialog: the whole project is exported as its
      // "Select All" and "Export" would.
      if (gui::TControl* all = SelectDialog->FindOrNull("btnSelectAll")) all->InputClick();
      SelectDialog->Find("btnExport").InputClick();
    } else {
      // An empty selection closes the dialog with the retry result: it is shown again.
      while (SelectDialog->ShowModal() == gui::mrRetry) {
      }
    }
    if (DBOK && !FFailed && !Cancelled()) {
      Publish();
      written = true;
    }
  } catch (const std::exception& e) {
    gui::MessageDlg(e.what(), gui::TMsgDlgType::mtError, gui::mbOK);
  }
  SelectDialog.reset();
  ProgressData = {};
  Generator.reset();
  dmSQL().DeleteDB();  // the working files go on every path
  DBOK = false;
  return written;
}

void THandler::Publish() {
  TdmSQL& dm = dmSQL();
  dm.Commit();
  dm.GBakDB();
  dm.MakeRO();
  if (!dm.CopyDB()) return;
  ExportFile = dm.ExportFile;
}

bool THandler::MakeDatabase() {
  NeedDB = false;
  IProject* project = PluginInterface->GetProjectInterface();
  FProject = RProjectData{};
  FProject.Fail = project == nullptr;
  if (project) FProject = project->ProjectData();
  if (FProject.Fail) {
    gui::MessageDlg(gui::Translate("Failed to get plugin interface"), gui::TMsgDlgType::mtError, gui::mbOK);
    return false;
  }
  TdmSQL& dm = dmSQL();
  dm.ExportDir = ExportDir;
  dm.Blind = Blind;
  dm.EncryptedTooling = PluginInterface->UsingEncryptedTooling();
  DBOK = dm.MakeDB(FProject.Name) && dm.OpenDB();
  if (DBOK) Generator = std::make_unique<TFirebirdGenerate>(dm);
  return true;
}

bool THandler::EnumProc(IPluginItem* aSelection, bool, TExportOrder Order) {
  if (NeedDB && !MakeDatabase()) return false;
  if (!DBOK || FFailed || Cancelled()) return false;
  bool result = true;
  if (!Blind && ProgressData.ProgressBar) ProgressData.ProgressBar->SetValue(ProgressData.ProgressBar->Value() + 1);
  try {
    WriteItem(aSelection, Order, result);
  } catch (const EDatabaseError& e) {
    // The first failed row ends the export: its rows would attach to the wrong parents.
    FFailed = true;
    dmSQL().CloseDB();
    gui::MessageDlg(e.what(), gui::TMsgDlgType::mtError, gui::mbOK);
    return false;
  }
  return result;
}

void THandler::WriteItem(IPluginItem* Item, TExportOrder Order, bool& Result) {
  if (dynamic_cast<IProject*>(Item)) {
    Generator->Project(FProject);
  } else if (auto* plan = dynamic_cast<IPlanData*>(Item)) {
    Generator->Plan(plan->PlanData());
  } else if (auto* frame = dynamic_cast<IFrameData*>(Item)) {
    const RFrameData r = frame->FrameData();
    frame->BuildOperations();
    Generator->Frame(r);
    std::vector<IStick*> all, plates, studs;
    for (int i = 0; r.Sticks && i < r.Sticks->Count(); ++i) {
      auto* stick = dynamic_cast<IStick*>(r.Sticks->At(i));
      if (!stick) continue;
      all.push_back(stick);
      const std::string type = stick->StickData().StickType;
      if (type == "Plate") plates.push_back(stick);
      if (type == "Stud") studs.push_back(stick);
    }
    if (Order == eoDefault) {
      ExportStickList(all, Result);
    } else {
      ExportStickList(Order == eoPlatesFirst ? plates : studs, Result);
      ExportStickList(Order == eoPlatesFirst ? studs : plates, Result);
    }
  }
}

void THandler::ExportStickList(const std::vector<IStick*>& Sticks, bool& Result) {
  for (IStick* s : Sticks) {
    gui::ProcessMessages();  // lets the dialog's Cancel button be pressed
    if (!Cancelled()) ExportStick(*s, Result);
  }
}

void THandler::ExportStick(IStick& Stick, bool& Result) {
  const RStickData r = Stick.StickData();
  if (r.NoExport) return;
  if (r.Fail) {
    Result = false;
    return;
  }
  Generator->Stick(r);
  const auto companion = [&](RStickData (IStick::*read)()) {
    const RStickData c = (Stick.*read)();
    if (!c.Fail) Generator->Stick(c);
  };
  if (r.Boxed) {
    companion(&IStick::BoxingStickData);
  } else if (r.Reinforced) {
    companion(&IStick::RForceStickData);
  } else if (r.BoxedEnds) {
    companion(&IStick::StartBoxData);
    companion(&IStick::EndBoxData);
  }
}
