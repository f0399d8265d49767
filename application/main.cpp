// The detailing application Morvanta: parses the command line, starts the Qt back-end (offscreen
// with -Offscreen or without a display), makes the main window and runs until it closes. Started
// for automation (-Automation, -Embedding) the main window stays hidden; -RegServer and
// -UnregServer end at once: no registry is needed.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "DXFViewer.h"
#include "Plotwell/Layer.h"
#include "gui/Dialogs.h"
#include "gui/qt/PaintCanvas.h"
#include "gui/qt/QtBackend.h"
#include "output/PrintManager.h"
#include "server/AutomationServer.h"
#include "shell/DrawingImport.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "shell/PluginManager.h"
#include "shell/Startup.h"
#include "shell/Unattended.h"
#include "system/Process.h"

namespace {

// A print job of drawing sheets and reports on the current printer.
class TPrinterJob : public IPrintJob {
 public:
  explicit TPrinterJob(const std::string& Title) : FSurface(Title) {}
  bool Active() const override { return FSurface.Active(); }
  gui::TCanvas& Canvas() override { return FSurface.Canvas(); }
  int PixelsPerInch() const override { return FSurface.PixelsPerInch(); }
  void NewPage() override { FSurface.NewPage(); }

 private:
  mutable gui::qt::TPrinterSurface FSurface;
};

// A print job of the drawing viewer on the current printer.
class TViewerPrintJob : public IDXFPrintJob {
 public:
  explicit TViewerPrintJob(const std::string& Title) : FSurface(Title) {}
  bool Active() const override { return FSurface.Active(); }
  gui::TCanvas& Canvas() override { return FSurface.Canvas(); }
  int PixelsPerInch() const override { return FSurface.PixelsPerInch(); }

 private:
  mutable gui::qt::TPrinterSurface FSurface;
};

// The drawing viewer prints and saves pictures through the painter surfaces.
void GiveTheViewerItsSurfaces() {
  // The print dialog has set the printer's orientation already.
  DXFViewerHost().NewPrintJob = [](const std::string& Title, bool) -> std::unique_ptr<IDXFPrintJob> {
    return std::make_unique<TViewerPrintJob>(Title);
  };
  DXFViewerHost().SaveImage = [](int Width, int Height, const std::function<void(gui::TCanvas&)>& Paint,
                                 const std::string& Path) {
    gui::qt::TImageSurface surface(Width, Height);
    Paint(surface.Canvas());
    return surface.SaveToFile(Path);
  };
}

}  // namespace

int main(int argc, char** argv) {
  TProgramArguments Args = ParseCommandLine(argc, argv);
  if (Args.Help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (AnswerServerSwitches(Args, std::cout)) return 0;
  for (const std::string& s : Args.Unknown)
    std::fprintf(stderr, "Morvanta: unknown switch %s ignored (Morvanta -help lists the switches)\n", s.c_str());
  if (Args.Offscreen) sys::SetEnvironmentVariable("QT_QPA_PLATFORM", "offscreen");
  gui::qt::Initialise(argc, argv);
  // Without a display the back-end draws offscreen too: a window nobody sees has no place to keep.
  if (sys::GetEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen") Args.Offscreen = true;
  // A run that closes once started has nobody to answer its message boxes.
  std::unique_ptr<TUnattendedBackend> Unattended;
  if (Args.CloseWhenIdle && !Args.Automation) Unattended = std::make_unique<TUnattendedBackend>(gui::Backend());
  struct TPutOver {
    gui::IBackend* Previous;
    ~TPutOver() {
      if (Previous) gui::SetBackend(Previous);
    }
  } PutOver{Unattended ? gui::SetBackend(Unattended.get()) : nullptr};
  const auto Status = [&](int Run) { return Unattended && Unattended->Failed() ? 1 : Run; };
  SetPrintJobFactory(
      [](const std::string& Title) -> std::unique_ptr<IPrintJob> { return std::make_unique<TPrinterJob>(Title); });
  SetReportPrinterQuestion([] {
    gui::TPrintRequest Request;
    return gui::ExecutePrintDialog(Request);
  });
  // Every layer list loaded from the defaults, the first one at start-up too, has the standard layers.
  Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  try {
    TStartup Startup(std::move(Args));
    // The plug-ins beside the program load once the main window is made, before its first project.
    gui::TForm& Main = Startup.Start([] {
      auto Window = gui::CreateForm<TfrmMain>();
      PluginManager().LoadPlugins();
      return Window;
    });
    // The program's own main window serves automation clients.
    SetAutomationMainWindow(&static_cast<TfrmMain&>(Main));
    GiveTheViewerItsSurfaces();
    InstallDrawingImport(static_cast<TfrmMain&>(Main));
    // The program ends when its main window closes (hidden windows would keep it running).
    Main.OnClose = [Closing = Main.OnClose](gui::TForm& Form, gui::TCloseAction& Action) {
      if (Closing) Closing(Form, Action);
      if (Action != gui::TCloseAction::caNone) gui::qt::Quit(0);
    };
    const int status = gui::qt::Run();
    RemoveDrawingImport();
    SetAutomationMainWindow(nullptr);
    return Status(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Morvanta: %s\n", e.what());
    return 1;
  }
}
