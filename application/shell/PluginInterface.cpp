#include "PluginInterface.h"

#include "BuildWindow.h"
#include "Plotwell/Commands/CADAddOns.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "PluginManager.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "dialogs/SelectDlg.h"
#include "gui/Controls.h"
#include "gui/Forms.h"
#include "gui/Translation.h"
#include "project/Project.h"
#include "sections/Sections.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <functional>

namespace {

// Menu captions compared as the user reads them: letter case and "&" marks do not count.
std::string MenuKey(std::string_view Caption) {
  std::string s;
  for (char c : Caption)
    if (c != '&') s += char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Replaces an item of the same caption under Parent with a new one for R, so that the repeated
// initialisation (once per project) leaves one item per command.
// A plug-in's command may make a whole project (an import does, frame by frame and stick by
// stick): the project tree reaches its view once, when the command ends.
void RunHoldingProjectTree(const std::function<void()>& Command) {
  IPluginHost* host = PluginManager().Host();
  gui::TControl* tree = host ? &host->PluginProjectTree() : nullptr;
  if (tree) tree->BeginTreeUpdate();
  try {
    Command();
  } catch (...) {
    if (tree) tree->EndTreeUpdate();
    throw;
  }
  if (tree) tree->EndTreeUpdate();
}

void PlaceItem(gui::TControl& Parent, const TAddMenuData& R) {
  const std::string caption = gui::Translate(R.Text);
  if (gui::TControl* old = FindMenuItem(Parent, caption)) Parent.Remove(*old);
  auto& item = Parent.Add(gui::TControlKind::MenuItem).SetCaption(caption);
  item.SetHint(gui::Translate(R.Hint));
  if (R.Handler) item.OnClick = [h = R.Handler](gui::TControl& Sender) { RunHoldingProjectTree([&] { h(&Sender); }); };
}

}  // namespace

gui::TControl* FindMenuItem(gui::TControl& Parent, std::string_view Caption) {
  const std::string key = MenuKey(Caption);
  for (std::size_t i = 0; i < Parent.ChildCount(); ++i)
    if (MenuKey(Parent.Child(i).Caption()) == key) return &Parent.Child(i);
  return nullptr;
}

std::vector<std::string> SplitCommaText(std::string_view Text) {
  std::vector<std::string> r;
  std::size_t i = 0;
  const auto blank = [&](std::size_t k) { return static_cast<unsigned char>(Text[k]) <= ' '; };
  while (i < Text.size()) {
    while (i < Text.size() && blank(i)) ++i;
    if (i >= Text.size()) break;
    std::string item;
    if (Text[i] == '"') {
      for (++i; i < Text.size(); ++i) {
        if (Text[i] != '"') {
          item += Text[i];
        } else if (i + 1 < Text.size() && Text[i + 1] == '"') {
          item += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < Text.size() && Text[i] != ',' && !blank(i)) item += Text[i++];
    }
    r.push_back(item);
    while (i < Text.size() && blank(i)) ++i;
    if (i < Text.size() && Text[i] == ',') ++i;
  }
  return r;
}

std::function<std::shared_ptr<IMorvanta>()>& PluginAutomationFactory() {
  static std::function<std::shared_ptr<IMorvanta>()> factory;
  return factory;
}

void TPluginInterface::AddToMenu(const TAddMenuData& R) {
  IPluginHost* host = PluginManager().Host();
  gui::TControl* menu = host ? host->PluginMenuForm().MainMenu() : nullptr;
  if (!menu) return;
  for (const std::string& caption : SplitCommaText(R.Where)) {
    menu = FindMenuItem(*menu, gui::Translate(caption));
    if (!menu) return;  // a path that does not exist adds nothing
  }
  PlaceItem(*menu, R);
}

void TPluginInterface::AddToPopupMenu(const std::string& PopupName, const TAddMenuData& R) {
  IPluginHost* host = PluginManager().Host();
  gui::TControl* popup = host ? host->PluginMenuForm().FindOrNull(PopupName) : nullptr;
  if (!popup || popup->Kind() != gui::TControlKind::PopupMenu || popup->ChildCount() == 0) return;
  PlaceItem(*popup, R);
}

std::shared_ptr<IMorvanta> TPluginInterface::GetCADInterface() {
  const auto& factory = PluginAutomationFactory();
  return factory ? factory() : nullptr;
}

std::string TPluginInterface::GetCurrentLanguage() { return gui::Language(); }

IProject* TPluginInterface::GetProjectInterface() { return FProject; }

RMachineData TPluginInterface::FrameMachine(int Category) {
  RMachineData r;
  const TConfiguration* c = FProject ? FProject->ProjectConfiguration(Category) : nullptr;
  if (!c || !c->Plate || !c->Stud || !c->Plate->SectionProfile || !c->Stud->SectionProfile) {
    r.Fail = true;
    return r;
  }
  r.Name = c->Name();
  r.PlateWeb = c->Plate->SectionProfile->Web();
  r.PlateFlange = c->Plate->SectionProfile->Flange();
  r.StudWeb = c->Stud->SectionProfile->Web();
  r.StudFlange = c->Stud->SectionProfile->Flange();
  r.PlateTrack = c->Plate->SectionProfile->ClassName() == "TUSection";
  return r;
}

std::shared_ptr<gui::TForm> TPluginInterface::GetSelectDlg(TSelectionTreeInterfaceCallbackProc anEnumProc,
                                                           TValidSelection aValidSelection, bool EnumAncestors,
                                                           bool DisplayExportOrder) {
  IPluginHost* host = PluginManager().Host();
  if (!host) return nullptr;
  std::shared_ptr<TSelectDlg> dlg =
      gui::CreateForm<TSelectDlg>(host->PluginProjectTree(), aValidSelection, EnumAncestors, std::move(anEnumProc));
  dlg->Find("rgExportOrder").SetVisible(DisplayExportOrder);
  SelectDialog = dlg;
  return dlg;
}

void TPluginInterface::GetSelectDlgProgressData(TProgressData& Data) {
  const std::shared_ptr<TSelectDlg> dlg = SelectDialog.lock();
  if (!dlg) return;
  Data.ProgressBar = &dlg->Find("pbExport");
  Data.Cancel = &dlg->Cancel;
}

void TPluginInterface::UpdateBuildFormDrawing() {
  if (TfrmBuild* build = ActiveBuildWindow()) build->CAD().UpdateStaticBMP();
}

void TPluginInterface::ZoomPlanExtents() {
  if (IPluginHost* host = PluginManager().Host()) host->ZoomPlanExtents();
}

ICADAddons* TPluginInterface::GetCADAddOns() { return &CADAddOns(); }

std::string TPluginInterface::ReadIniString(const std::string& Section, const std::string& Key,
                                            const std::string& Default) {
  return SystemIni().ReadString(Section, Key, Default);
}
void TPluginInterface::WriteIniString(const std::string& Section, const std::string& Key, const std::string& Value) {
  SystemIni().WriteString(Section, Key, Value);
}
int TPluginInterface::ReadIniInt(const std::string& Section, const std::string& Key, int Default) {
  return SystemIni().ReadInteger(Section, Key, Default);
}
void TPluginInterface::WriteIniInt(const std::string& Section, const std::string& Key, int Value) {
  SystemIni().WriteInteger(Section, Key, Value);
}
bool TPluginInterface::ReadIniBool(const std::string& Section, const std::string& Key, bool Default) {
  return SystemIni().ReadBool(Section, Key, Default);
}
void TPluginInterface::WriteIniBool(const std::string& Section, const std::string& Key, bool Value) {
  SystemIni().WriteBool(Section, Key, Value);
}
