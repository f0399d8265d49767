#include "Startup.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Branding.h"
#include "Commands/FrameFactory.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Object2D.h"
#include "Roof/Panel.h"
#include "Splash.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/DefaultConfigs.h"
#include "config/EnvironmentOptions.h"
#include "dialogs/GuiModelServices.h"
#include "dialogs/PrintSelect.h"
#include "forms/InternationalForm.h"
#include "gui/Backend.h"
#include "gui/Forms.h"
#include "gui/Timers.h"
#include "gui/Translation.h"
#include "scripting/LogFile.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

namespace {

TProgramArguments& CurrentCommandLine() {
  static TProgramArguments c;
  return c;
}

void WritePanelFrameNames(TUtf8Ini& Ini) {
  const TPanelFrameNames& n = PanelFrameNames();
  Ini.WriteString("FrameNames", "RoofPanel", n.RoofPanel);
  Ini.WriteString("FrameNames", "CeilingPanel", n.CeilingPanel);
  Ini.WriteString("FrameNames", "FloorPanel", n.FloorPanel);
}

// Messages told before the main window can show them (mostly warnings of the settings): told on
// standard error at once and shown, each with its kind, when the window is made.
struct RStartupMessage {
  std::string Text;
  TMessageKind Kind;
};
std::vector<RStartupMessage>& StartupWarnings() {
  static std::vector<RStartupMessage> warnings;
  return warnings;
}

// While the settings are read (and while the main window reads its own), a message box would
// show a window half made: the warnings are collected. Without Always, only where nobody shows
// messages yet (tests install their own).
class TCollectStartupWarnings {
 public:
  explicit TCollectStartupWarnings(bool Always = false) : FCollect(Always || !ModelServices().ShowMessage) {
    if (!FCollect) return;
    FPrevious = std::move(ModelServices().ShowMessage);
    ModelServices().ShowMessage = [](std::string_view Text, TMessageKind Kind) {
      std::fprintf(stderr, "Morvanta: %.*s\n", int(Text.size()), Text.data());
      StartupWarnings().push_back({std::string(Text), Kind});
    };
  }
  ~TCollectStartupWarnings() {
    if (FCollect) ModelServices().ShowMessage = std::move(FPrevious);
  }
  TCollectStartupWarnings(const TCollectStartupWarnings&) = delete;
  TCollectStartupWarnings& operator=(const TCollectStartupWarnings&) = delete;

 private:
  bool FCollect;
  std::function<void(std::string_view, TMessageKind)> FPrevious;
};

// The program writes every line of its settings whole: a file that ends inside a line was cut short
// (an interrupted copy, a full disk), and its last value may be only part of what was saved.
void WarnWhenCutShort(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.empty() || text.back() == '\n' || text.back() == '\r') return;
  const std::string last =
      text.substr(text.find_last_of("\r\n") == std::string::npos ? 0 : text.find_last_of("\r\n") + 1);
  ShowUserMessage(FormatText(gui::Translate("The settings file \"%s\" ends inside a line (\"%s\"): it may have "
                                            "been cut short, and that setting may not be what was saved."),
                             {File, ShownText(last, 60)}),
                  TMessageKind::Warning);
}

// Lines that are no "key=value" line (or hold control characters) are no setting any reader takes;
// they are left out, so that the program's next write leaves a file of settings only.
void WarnOfLinesThatAreNoSettings(TUtf8Ini& Ini) {
  const std::vector<std::string> dropped = Ini.RemoveLinesThatAreNoValues();
  if (dropped.empty()) return;
  // At once: the file is read afresh after each batch of writes, and would bring them back.
  try {
    Ini.UpdateFile();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Morvanta: %s\n", e.what());
  }
  std::string lines;
  for (std::size_t i = 0; i < dropped.size() && i < 5; ++i) {
    std::string line;
    for (char c : dropped[i].substr(0, 60)) line += (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') ? '?' : c;
    lines += "\n   " + line;
  }
  if (dropped.size() > 5) lines += "\n   ...";
  ShowUserMessage(FormatText(gui::Translate("The settings file \"%s\" holds lines that are no settings; they are left "
                                            "out and not written back:%s"),
                             {Ini.FileName(), lines}),
                  TMessageKind::Warning);
}

// What the program's frames are tooled with: its configuration folders, and each default machine
// of the settings, which every new job is framed on. A run with nobody to answer has nobody to
// change them either: each that cannot be used is an error, which ends the run with status 1.
void CheckTheMachines() {
  const auto Tell = [&](const std::string& Text) {
    std::fprintf(stderr, "Morvanta: %s\n", Text.c_str());
    StartupWarnings().push_back({Text, TMessageKind::Error});
  };
  for (const std::string& Folder : {TemplateMachinesDir(), ToolActionsDir()}) {
    std::error_code Error;
    if (!std::filesystem::is_directory(Folder, Error))
      Tell(FormatText(gui::Translate("The program's configuration folder \"%s\" is missing: no machine can be "
                                     "read"),
                      {Folder}));
  }
  std::vector<std::string> Told;
  for (const TDefaultConfigRow& Row : DefaultConfigs()) {
    if (Row.MachineFile == "Unassigned" || std::find(Told.begin(), Told.end(), Row.MachineFile) != Told.end()) continue;
    Told.push_back(Row.MachineFile);
    try {
      TConfiguration Machine(Row.MachineFile, TConfigType::ctSaved, Row.PlateSectionID, Row.StudSectionID);
      if (!Row.ToolActionFile.empty()) Machine.SetCurrentToolActions(Row.ToolActionFile);
      // A machine file that is not there reads as the built-in default, which has no tool action
      // file: the file itself is what is missing (the user's machine folder may be gone).
      if (Machine.IsDefault())
        Tell(FormatText(gui::Translate("The machine file \"%s\" is not in the folder \"%s\": the frames on it "
                                       "cannot be tooled"),
                        {Row.MachineFile, UserConfigDir()}));
      else if (Machine.DefaultToolActions())
        Tell(MissingToolActionFileText(Row.MachineFile, Machine.CurrentToolActions()));
    } catch (const std::exception& E) {
      Tell(E.what());
    }
  }
}

}  // namespace

void InitialiseSettings() {
  SetApplicationName(DefaultApplicationName);
  StartupWarnings().clear();
  const TCollectStartupWarnings collect;
  TUtf8Ini& ini = SystemIni();
  WarnWhenCutShort(ini.FileName());
  WarnOfLinesThatAreNoSettings(ini);
  UserScriptsDir();  // made when missing
  // A new user's machine folder, where the first start's wizard saves the first machine. A folder
  // the user chose elsewhere is left alone: it may be a drive that is not there today.
  if (UserConfigDir() == UserDataDir() + "User Defined Configurations/") sys::ForceDirectories(UserConfigDir());
  ReadProgramSettings(ini);
  LoadStartupSettings();
  LoadEnvironmentOptions(ini);
  LoadPanelFrameNames(ini);
  LoadFrameNames(ini);
  ReadDefaultConfigs(ini);
  SetApplicationFontName(ProgramSettings().ApplicationFont);
  TLayers& layers = Layers();
  layers.Init([]() -> TUtf8Ini& { return SystemIni(); });
  std::vector<std::string> layerWarnings;
  layers.LoadDefaults(ini, true, &layerWarnings);
  for (const std::string& warning : layerWarnings) ShowUserMessage(warning, TMessageKind::Warning);
  layers.UseCurrentLayer = ini.ReadBool("LayerManagement", "UseCurrent", false);
  layers.SaveDefaults(ini);
  try {
    UpdateMachineFiles();
  } catch (const std::exception& e) {
    // A damaged machine file must not stop the program; the configuration dialogs show it again.
    std::fprintf(stderr, "Morvanta: %s\n", e.what());
  }
  LogFile().Clear();
}

bool FinaliseSettings() {
  bool written = true;
  try {
    TUtf8Ini& ini = SystemIni();
    WriteProgramSettings(ini);
    WriteEnvironmentOptions(ini);
    WritePanelFrameNames(ini);
    WriteFrameNames(ini);
    TdlgPrintSelect::Save(ini);
    if (TLayers* layers = TLayers::AccessInstance(0)) {
      ini.WriteBool("LayerManagement", "UseCurrent", layers->UseCurrentLayer);
      layers->SaveDefaults(ini);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Morvanta: the settings were not all saved: %s\n", e.what());
    written = false;
  }
  TLayers::ReleaseInstance();
  ClearMachineSeries();
  CloseSystemIni();
  return written;
}

const TProgramArguments& StartupCommandLine() { return CurrentCommandLine(); }

TStartup::TStartup(TProgramArguments CommandLine) {
  CurrentCommandLine() = std::move(CommandLine);
  // A project opened with nobody to choose another machine for its frames cannot be worked on
  // rightly when one of its machines cannot be used: the run ends with status 1.
  OldConfigReading().UnusableMachinesAreErrors = CurrentCommandLine().CloseWhenIdle;
  InitialiseSettings();
}

TStartup::~TStartup() { Stop(); }

bool TStartup::Stop() {
  if (FStopped) return true;
  FStopped = true;
  if (FIdleHandler) gui::RemoveIdleHandler(FIdleHandler);
  FIdleHandler = 0;
  FMainWindow.reset();
  const bool written = FinaliseSettings();
  CurrentCommandLine() = TProgramArguments();
  OldConfigReading().UnusableMachinesAreErrors = false;
  return written;
}

const TProgramArguments& TStartup::CommandLine() const { return CurrentCommandLine(); }

gui::TForm& TStartup::Start(const TMainWindowFactory& CreateMainWindow) {
  gui::SetLanguage(SystemIni().ReadString("Internationalisation", "LanguageCode", "en"), gui::DefaultLocaleFolder());
  GetBrandingData();
  if (BrandingData().Loaded) SetApplicationName(BrandingData().Name);
  // The model and its commands ask their questions through these; without them every question
  // would silently take its default answer.
  InstallGuiModelServices();
  {
    const TCollectStartupWarnings collect(true);
    FMainWindow = CreateMainWindow();
    // An interactive start is told of a machine it cannot use when the first job is made on it.
    if (CommandLine().CloseWhenIdle) CheckTheMachines();
  }
  // Told on standard error already; a start that asks no questions shows no boxes either, but
  // its errors are told again as errors, so that such a run ends with status 1.
  for (const RStartupMessage& m : StartupWarnings())
    if (!CommandLine().CloseWhenIdle || m.Kind == TMessageKind::Error) ShowUserMessage(m.Text, m.Kind);
  StartupWarnings().clear();
  SetNoLabels(CommandLine().NoLabels);
  if (CommandLine().Automation) {
    FMainWindow->EnsureView();
    FMainWindow->Hide();
    return *FMainWindow;
  }
  ShowSplash();
  FMainWindow->Show();
  if (CommandLine().CloseWhenIdle)
    FIdleHandler = gui::AddIdleHandler([this] {
      gui::RemoveIdleHandler(FIdleHandler);
      FIdleHandler = 0;
      if (FMainWindow && FMainWindow->IsShowing()) FMainWindow->Close();
    });
  return *FMainWindow;
}

void TStartup::ShowSplash() {
  auto splash = gui::CreateForm<TSplash>();
  const TBrandingData& b = BrandingData();
  if (b.Loaded) {
    splash->Find("lblVersion")
        .SetBounds(b.VersionLabelLeft, b.VersionLabelTop, splash->Find("lblVersion").Width(),
                   splash->Find("lblVersion").Height());
    if (b.NameLabel) {
      splash->Name = b.Name;
      auto& name = splash->Find("lblName");
      name.SetBounds(b.NameLabelLeft, b.NameLabelTop, name.Width(), name.Height());
      // The branded name is shown: a reseller who asks for the label wants to see it.
      name.SetVisible(true);
    }
    if (!splash->SetImage(b.Image))
      std::fprintf(stderr, "Morvanta: the splash picture %s is not a bitmap\n", b.Image.c_str());
  }
  if (CommandLine().NoSplash) return;
  splash->Show();
  splash->Find("lblName").SetCaption(splash->Name);
  gui::Backend().ProcessMessages();
  if (OnSplash) OnSplash(*splash);
  const std::int64_t start = gui::TickCount();
  for (std::int64_t left = SplashTime; left > 0; left = SplashTime - (gui::TickCount() - start))
    gui::WaitForEvents(static_cast<int>(left));
  splash->Hide();
}
