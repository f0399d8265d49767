#include "AutomationServer.h"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "AutomationState.h"
#include "CmdCADInterface.h"
#include "MorvantaInterface.h"
#include "PlanScript.h"
#include "Plotwell/Layer.h"
#include "PluginMorvanta.h"
#include "automation/ClassRegistry.h"
#include "framing/Frame.h"
#include "gui/Forms.h"
#include "gui/SilentBackend.h"
#include "scripting/ActiveScriptSite.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptInterface.h"
#include "scripting/TemplateManager.h"
#include "shell/CommandLine.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "shell/PluginInterface.h"
#include "shell/PluginManager.h"
#include "shell/Startup.h"

namespace {

TfrmMain*& ServingWindow() {
  static TfrmMain* Main = nullptr;
  return Main;
}

// A core started for a program that only hosts the classes.
struct TCore {
  gui::TSilentBackend Backend;
  gui::IBackend* Previous = nullptr;
  std::unique_ptr<TStartup> Startup;
};

std::unique_ptr<TCore>& Core() {
  static std::unique_ptr<TCore> C;
  return C;
}

TfrmMain& StartCore() {
  auto core = std::make_unique<TCore>();
  core->Previous = gui::SetBackend(&core->Backend);
  // As the program does: layer lists loaded from the defaults have the standard layers.
  Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  TProgramArguments arguments;
  arguments.Automation = true;
  arguments.NoSplash = true;
  arguments.NoWhatsNew = true;
  arguments.CloseWhenIdle = true;  // nothing is asked when the core closes
  core->Startup = std::make_unique<TStartup>(arguments);
  // As the program does: the plug-ins beside it load once the main window is made.
  auto& main = static_cast<TfrmMain&>(core->Startup->Start([] {
    auto window = gui::CreateForm<TfrmMain>();
    PluginManager().LoadPlugins();
    return window;
  }));
  ServingWindow() = &main;
  Core() = std::move(core);
  automation::ClassRegistry::instance().addShutdown(StopAutomationCore);
  return main;
}

// The builder object, made as the builder scripts' "CADInterface" is.
automation::Ref<automation::Dispatch> NewBuilderObject() {
  RegisterBuilderObjects();
  return TActiveScriptSite().GetItemInfo("CADInterface");
}

// The classes, registered as the program starts.
const automation::ClassRegistration Classes[] = {
    {u"Morvanta.ScriptInterface", NewBuilderObject, u"{5C3029AB-4854-11D4-809F-0000E87F65B6}"},
    {MorvantaProgID, [] { return NewMorvantaObject(AutomationMainWindow()); }, MorvantaCLSID},
    {TemplateManagerProgID, [] { return NewTemplateManagerObject(BuildingFrameDisplay()); }, TemplateManagerCLSID},
    {PlanScriptProgID,
     [] {
       AutomationMainWindow();
       return NewPlanScriptObject();
     },
     PlanScriptCLSID},
    {CmdCADScriptProgID,
     [] {
       AutomationMainWindow();
       return NewCmdCADScriptObject();
     },
     CmdCADScriptCLSID},
    {ProjectScriptProgID,
     [] {
       AutomationMainWindow();
       return NewProjectScriptObject();
     },
     ProjectScriptCLSID},
};

// The named items of plan and command scripts, and the automation object of plug-ins, made on
// the main window that hosts them.
struct TNamedItems {
  TNamedItems() {
    RegisterNamedItem("PlanInterface", NewPlanScriptObject);
    RegisterNamedItem("ProjectInterface", NewProjectScriptObject);
    RegisterNamedItem("CmdCADInterface", NewCmdCADScriptObject);
    PluginAutomationFactory() = []() -> std::shared_ptr<IMorvanta> {
      auto* main = dynamic_cast<TfrmMain*>(PluginManager().Host());
      return main ? NewPluginMorvanta(*main) : nullptr;
    };
  }
} NamedItems;

}  // namespace

void SetAutomationMainWindow(TfrmMain* Main) { ServingWindow() = Main; }

TfrmMain& AutomationMainWindow() { return ServingWindow() ? *ServingWindow() : StartCore(); }

void StopAutomationCore() {
  std::unique_ptr<TCore> core = std::move(Core());
  if (!core) return;
  TfrmMain* main = ServingWindow();
  ServingWindow() = nullptr;
  // Settings that cannot be written (a full disk) do not stop the shut-down; each failure was told
  // as it happened.
  bool settingsFailed = false;
  if (main) {
    main->Close();
    settingsFailed = !main->SettingsError().empty();
  }
  if (!core->Startup->Stop()) settingsFailed = true;
  core->Startup.reset();
  // After the main window, whose menus hold the plug-ins' handlers.
  PluginManager().FreePlugins();
  ForgetAutomationProject();
  AppState().Reset();
  gui::SetBackend(core->Previous);
  // Once the core is down: the program that hosted it ends with its failure.
  if (settingsFailed) throw std::runtime_error("Morvanta: the settings were not all saved");
}

bool AnswerServerSwitches(const TProgramArguments& Arguments, std::ostream& Out) {
  if (!Arguments.RegServer && !Arguments.UnregServer) return false;
  Out << "Morvanta: no registry is needed: every program that serves the automation classes registers them "
         "itself when it starts.\n";
  return true;
}
