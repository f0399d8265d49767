// A plug-in for the plug-in host's tests (see TestPlugin.h).
#include "TestPlugin.h"

#include "collections/Collections.h"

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
