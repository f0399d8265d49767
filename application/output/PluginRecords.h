// The records in which the model answers plug-ins: those of the plug-in protocol, and the route
// record of the builder scripts.
#pragma once

#include "interface/PluginRecords.h"

#include <string>

// A route: its name and its two end points as " x , y , 0 " texts.
struct RExplicitData {
  std::string Name, Start, Finish;
};
