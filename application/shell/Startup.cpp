#include "Startup.h"

#include <cstdio>
#include <exception>

#include "Branding.h"
#include "Commands/FrameFactory.h"
#include "Plotwell/Layer.h"
#include "Roof/Panel.h"
#include "Splash.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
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

}  // namespace

void InitialiseSettings() {
  SetApplicationName(DefaultApplicationName);
  TUtf8Ini& ini = SystemIni();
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
  layers.LoadDefaults(ini, true);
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
  FMainWindow = CreateMainWindow();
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
