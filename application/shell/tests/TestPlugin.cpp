// A plug-in for the plug-in host's tests (see TestPlugin.h).
#include "TestPlugin.h"

#include "collections/Collections.h"

#include <fstream>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

TTestPluginState& State() {
  static TTestPluginState state;
  return state;
}

// "<name>:<type>" of each stick of the frame, in the order asked for.
std::string Sticks(const RFrameData& Frame, TExportOrder Order) {
  std::vector<std::string> all, plates, studs;
  for (int i = 0; Frame.Sticks && i < Frame.Sticks->Count(); ++i)
    if (auto* s = dynamic_cast<IStick*>(Frame.Sticks->At(i))) {
      const RStickData d = s->StickData();
      all.push_back(d.Name + ":" + d.StickType);
      (d.StickType == "Plate" ? plates : studs).push_back(all.back());
    }
  if (Order != eoDefault) {
    all = Order == eoPlatesFirst ? plates : studs;
    const auto& rest = Order == eoPlatesFirst ? studs : plates;
    all.insert(all.end(), rest.begin(), rest.end());
  }
  std::string r;
  for (const std::string& s : all) r += " " + s;
  return r;
}

}  // namespace

EXPORTED TTestPluginState* TestPluginState() { return &State(); }

EXPORTED void InitPlugin(const PPluginInterface& Plugin) {
  State().Plugin = Plugin;
  ++State().InitCount;
  for (const TAddMenuData& m : State().Menus) Plugin->AddToMenu(m);
  for (const auto& [name, m] : State().Popups) Plugin->AddToPopupMenu(name, m);
}

// The kinds are told apart as an exporter does: by asking for each interface in turn.
EXPORTED bool TestPluginWalk(IPluginItem* Item, bool Ask, TExportOrder Order) {
  std::string line = Ask ? "ask " : "";
  if (auto* project = dynamic_cast<IProject*>(Item)) {
    line += "project " + project->ProjectData().Name;
  } else if (auto* plan = dynamic_cast<IPlanData*>(Item)) {
    const RPlanData r = plan->PlanData();
    line += "plan " + r.Name + " of " + std::to_string(r.Frames.size()) + " frames";
  } else if (auto* frame = dynamic_cast<IFrameData*>(Item)) {
    const RFrameData r = frame->FrameData();
    line += "frame " + r.Name + Sticks(r, Order);
  } else {
    line += "unknown";
  }
  State().Walk.push_back(line);
  return true;
}

// The blind export a database export plug-in offers: writes "plugin.txt" into the folder Data
// names, saying what the plug-in reached through the interface object it was handed last: the
// project's name, and what two automation objects made of it answer.
EXPORTED bool Function_1(void* Data) {
  const PPluginInterface& plugin = State().Plugin;
  if (!Data || !plugin) return false;
  std::ofstream out(std::string(static_cast<const char*>(Data)) + "/plugin.txt");
  IProject* project = plugin->GetProjectInterface();
  out << "project " << (project ? project->ProjectData().Name : "none") << "\n";
  const std::shared_ptr<IMorvanta> first = plugin->GetCADInterface(), second = plugin->GetCADInterface();
  if (!first || !second) return false;
  out << "objects " << (first != second ? "two" : "one") << "\n";
  out << "plan " << first->NewPlan("Roof", "By plug-in", 100) << "\n";
  out << "bad plan " << (first->NewPlan("Attic", "Bad", 0) != S_OK_STATUS) << " " << first->ErrorDescription() << "\n";
  std::uint32_t frame = 0, current = 0;
  out << "frame " << first->NewFrame("R1", 1, 0, 0, 3000, 0, 0, 0, frame) << " " << second->Get_CurrentFrame(current)
      << " " << (frame != 0 && frame == current) << "\n";
  out << "face " << first->PlaceFaceEx("Outline", "default", {{0, 0}, {500, 0}, {500, 250}}, false, false) << "\n";
  out << "no rows " << (first->PlaceFace("None", "default", {}) != S_OK_STATUS) << " " << first->ErrorDescription()
      << "\n";
  bool autoExtend = true;
  out << "auto extend " << second->Set_AutoExtend(false) << " " << second->Get_AutoExtend(autoExtend) << " "
      << autoExtend << "\n";
  return bool(out);
}
