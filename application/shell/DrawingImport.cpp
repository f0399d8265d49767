// Wiring of the drawing viewer and its converters.
#include "shell/DrawingImport.h"

#include <filesystem>
#include <memory>

#include "DXFViewer.h"
#include "Plotwell/Entities.h"
#include "config/AppSettings.h"
#include "framing/Frame.h"
#include "project/Plan.h"
#include "server/AutomationState.h"
#include "server/PluginMorvanta.h"
#include "shell/BuildWindow.h"
#include "shell/MainWindow.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

namespace {

// The program folder's "Settings.ini", when there is one: the font options' defaults.
std::unique_ptr<TUtf8Ini>& ProgramOptions() {
  static std::unique_ptr<TUtf8Ini> options;
  return options;
}

// The window that shows the drawing is told to zoom to its extents; a drawing no window shows
// is left alone.
void ZoomExtents(TEntities& Drawing, const void* Import) {
  if (IOwnsEntities* owner = Drawing.Owner())
    if (IMessageWindow* window = owner->GetHandle())
      window->PostMessage(wmZoomExtents, 0, reinterpret_cast<std::intptr_t>(Import));
}

}  // namespace

void InstallDrawingImport(TfrmMain& Main) {
  auto factory = [&Main] { return NewPluginMorvanta(Main); };
  DXFConverter().CADFactory = factory;
  DXFConverter().PostRefresh = [](TConvertMode Mode, std::uint32_t Target) {
    if (Mode == cmPlan)
      ZoomExtents(PlanOfHandle(Target).Drawing(), &DXFConverter());
    else
      ZoomExtents(FrameOfHandle(Target).Drawing(), &DXFConverter());
  };
  EnvelopeConverter().CADFactory = factory;
  EnvelopeConverter().PostRefresh = [](std::uint32_t Plan) {
    ZoomExtents(PlanOfHandle(Plan).Drawing(), &EnvelopeConverter());
  };
  const std::filesystem::path defaults = std::filesystem::path(sys::ProgramDir()) / "Settings.ini";
  std::error_code ec;
  ProgramOptions() =
      std::filesystem::is_regular_file(defaults, ec) ? std::make_unique<TUtf8Ini>(defaults.string()) : nullptr;
  TDXFViewerHost& host = DXFViewerHost();
  host.Settings = [] { return &SystemIni(); };  // the program closes and reopens the file
  host.ProgramOptions = ProgramOptions().get();
  host.LastDrawing = &ProgramSettings().DXFViewerDir;
  MainWindowDrawingImport() = [](TPlan& Plan, bool Envelopes) {
    TDXFViewer::Execute({AutomationHandle(Plan), Plan.Kind(), Plan.Elevation},
                        Envelopes ? vm3DPolygons : vmPlanEntities);
  };
  BuildWindowDrawingImport() = [](TFrame& Frame) { TDXFViewer::Execute({AutomationHandle(Frame)}, vmFrameEntities); };
}

void RemoveDrawingImport() {
  MainWindowDrawingImport() = nullptr;
  BuildWindowDrawingImport() = nullptr;
  TDXFViewer::FreeDXFViewer();
  const TDXFViewerHost keep{nullptr, nullptr, nullptr, DXFViewerHost().NewPrintJob, DXFViewerHost().SaveImage};
  DXFViewerHost() = keep;
  ProgramOptions().reset();
  ResetDXFConverter();
  ResetEnvelopeConverter();
}
