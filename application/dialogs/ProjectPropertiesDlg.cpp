#include "ProjectPropertiesDlg.h"

#include "ConfigPanel.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"

using namespace gui;

namespace {

// The pages in the order they show, with the index of the configuration each edits.
constexpr std::pair<int, const char*> Pages[] = {
    {1, "Internal Wall"}, {0, "External Wall"}, {2, "Roof"}, {3, "Subfloor"}, {4, "Miscellaneous"}};

}  // namespace

TdlgProject::TdlgProject() : TdlgTabbed("dlgProject", "Project Properties") {
  SetClientSize(410, 520);
  TControl& Main = MainPage().SetLayout(TLayoutStyle::lsAbsolute);
  const std::pair<const char*, const char*> Fields[] = {
      {"ebName", "Name:"}, {"ebClient", "Client name:"}, {"ebJobNum", "Job Number:"}};
  int Top = 14;
  for (const auto& [Name, Text] : Fields) {
    Main.Add(TControlKind::Label, std::string("lbl") + (Name + 2)).SetCaption(Text).SetBounds(12, Top + 3, 100, 18);
    Main.Add(TControlKind::Edit, Name).SetBounds(114, Top, 220, 24);
    Top += 34;
  }
  TControl& Page = PageControl()
                       .Add(TControlKind::TabSheet, "tsConfiguration")
                       .SetCaption("Configuration")
                       .SetLayout(TLayoutStyle::lsAbsolute);
  TControl& Inner = Page.Add(TControlKind::PageControl, "pcConfiguration")
                        .SetBounds(4, 4, TConfigPanel::PanelWidth + 12, TConfigPanel::PanelHeight + 14);
  for (const auto& [Index, Caption] : Pages) {
    TControl& Sheet = Inner.Add(TControlKind::TabSheet, std::string("tsConfig") + std::to_string(Index))
                          .SetCaption(Caption)
                          .SetTag(Index);
    FPanels[std::size_t(Index)] = std::make_unique<TConfigPanel>(Sheet, std::to_string(Index), Index);
    TConfigPanel& P = *FPanels[std::size_t(Index)];
    P.OnChange = [this] { Change(*this); };
    P.OnOptionsClosed = [this] { OptionsClosed(); };
    P.OptionsReadOnly = [](const TConfiguration& C) { return C.ConfigType == TConfigType::ctSaved; };
  }
  Page.Add(TControlKind::Button, "btnCopyToAll")
      .SetCaption("Copy To All")
      .SetBounds(12, TConfigPanel::PanelHeight + 24, 110, 26)
      .OnClick = [this](TControl&) { CopyToAllClick(); };
  WatchChanges(Main);
  OnActivate = [this](TControl&) { FormActivate(); };
}

TdlgProject::~TdlgProject() = default;

bool TdlgProject::Execute(TProject& Project) {
  auto Dialog = CreateForm<TdlgProject>();
  Dialog->RefObject = &Project;
  Dialog->ShowModal();
  return Dialog->Changed;
}

void TdlgProject::FormCreate() {
  for (const auto& Panel : FPanels)
    for (const std::string& Name : Panel->UntranslatedNames()) AddToIgnore(Name);
  TdlgTabbed::FormCreate();
  PageControl().SetActivePageIndex(0);
  Find("pcConfiguration").SetActivePageIndex(0);
}

void TdlgProject::BuildList() {
  TdlgTabbed::BuildList();
  for (const auto& Panel : FPanels) Panel->FillConfigList();
}

void TdlgProject::DoShow() {
  FActivated = false;
  TdlgTabbed::DoShow();
}

// Once per showing: the dialog belongs to the open project.
void TdlgProject::FormActivate() {
  if (FActivated) return;
  FActivated = true;
  if (!AppState().ActiveProject) throw EMorvantaException(Translate("No global current plan set"));
  FActiveProject = AppState().ActiveProject;
  SetCaption(FormatText("%s - %s", {Caption(), FActiveProject->Text}));
}

void TdlgProject::Get() {
  TProject& P = Project();
  Find("ebName").SetText(P.Text);
  Find("ebClient").SetText(P.Client);
  Find("ebJobNum").SetText(P.JobNum);
  for (int I = 0; I < ConfigCount && std::size_t(I) < P.Configurations.size(); ++I)
    if (const TConfiguration* C = P.Configurations[std::size_t(I)].get()) FPanels[std::size_t(I)]->Show(*C);
  TdlgTabbed::Get();
}

void TdlgProject::Apply() {
  TProject& P = Project();
  std::string Name = Find("ebName").Text();
  if (!EnvironmentOptions().UseUnicodeMachineFiles) {
    Name = EnforceAscii(Name, false);
    Find("ebName").SetText(Name);
  }
  P.Text = Name;
  P.Client = Find("ebClient").Text();
  P.JobNum = Find("ebJobNum").Text();
  std::array<bool, ConfigCount> Changes{};
  bool Any = false;
  for (int I = 0; I < ConfigCount && std::size_t(I) < P.Configurations.size(); ++I) {
    const TConfiguration* Own = P.Configurations[std::size_t(I)].get();
    Changes[std::size_t(I)] = !Own || Own->IsDifferentTo(Panel(I).Temp());
    Any = Any || Changes[std::size_t(I)];
  }
  if (Any && MessageDlg(WrapText(Translate("The configuration has been changed. This will invalidate any built "
                                           "frames. Accept change?")),
                        TMsgDlgType::mtWarning, mbYesNo) == mrYes) {
    for (int I = 0; I < ConfigCount && std::size_t(I) < P.Configurations.size(); ++I)
      P.Configurations[std::size_t(I)] = TConfiguration::Clone(Panel(I).Temp());
    for (TPlan* Plan : P.Plans()) {
      if (Plan->Kind() == pkWall) {
        if (Plan->UsingProjectsConfig() && Changes[pkWall]) Plan->ApplyPlanConfigToFrames(false);
        if (Plan->UsingProjectsExtConfig() && Changes[pkWallExt]) Plan->ApplyPlanConfigToFrames(true);
      } else if (Plan->UsingProjectsConfig() && Plan->Kind() < ConfigCount && Changes[Plan->Kind()]) {
        Plan->ApplyPlanConfigToFrames(false);
      }
    }
    P.UpdateMappedExplicits();
  }
  TdlgTabbed::Apply();
}

// As the Copy To All of the configuration wizard, but the whole dialog is read again from the
// project, with each page showing a copy of the configuration of the page shown.
void TdlgProject::CopyToAllClick() {
  const TControl* Shown = Find("pcConfiguration").ActivePage();
  if (!Shown) return;
  const std::unique_ptr<TConfiguration> Source = TConfiguration::Clone(Panel(int(Shown->Tag())).Temp());
  TProject& P = Project();
  Find("ebName").SetText(P.Text);
  Find("ebClient").SetText(P.Client);
  Find("ebJobNum").SetText(P.JobNum);
  for (const auto& Panel : FPanels) Panel->Show(*Source);
  Change(*this);
}

void TdlgProject::OptionsClosed() {
  for (const auto& Panel : FPanels) Panel->RefillViewer();
}

bool TdlgProject::CloseQuery() {
  for (const auto& Panel : FPanels) Panel->TakeEscapeReport();
  return TdlgTabbed::CloseQuery();
}
