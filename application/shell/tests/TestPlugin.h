// The plug-in the plug-in host's tests load: it keeps what the host hands it, adds the menu items
// the test asks for at every InitPlugin, walks a selection as an exporter does, writing one line
// per item it is handed, and offers a blind export that reports what it reached.
#pragma once

#include "interface/PluginInterface.h"

#include <string>
#include <utility>
#include <vector>

struct TTestPluginState {
  PPluginInterface Plugin;  // the last interface object handed over
  int InitCount = 0;
  std::vector<TAddMenuData> Menus;                           // added at every InitPlugin
  std::vector<std::pair<std::string, TAddMenuData>> Popups;  // popup name, item
  std::vector<std::string> Walk;
};

// The exports besides InitPlugin: "TestPluginState", "TestPluginWalk" and "Function_1" (the
// blind export of a database export plug-in).
using TTestPluginStateProc = TTestPluginState* (*)();
using TTestPluginWalkProc = bool (*)(IPluginItem* Item, bool Ask, TExportOrder Order);
