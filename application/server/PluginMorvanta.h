// The automation object as plug-ins reach it: IMorvanta of the plug-in protocol over a new
// "Morvanta_" object. Each call runs the object's member of the same name; an error raised
// inside it becomes a failure status whose text ErrorDescription answers.
#pragma once

#include <memory>

#include "interface/PluginInterface.h"

class TfrmMain;

// A new automation object on the main window, as IMorvanta. Making it clears the building
// state that every automation object shares.
std::shared_ptr<IMorvanta> NewPluginMorvanta(TfrmMain& Main);
