// The parts of the member table of "Morvanta_": the project, plan and frame members, and the
// placing members.
#pragma once

#include "automation/NativeObject.h"

class TfrmMain;

// The main window an automation object works through.
TfrmMain& MainOf(automation::Dispatch& Object);

void AddProjectMembers(automation::NativeClass& Class);
void AddPlacingMembers(automation::NativeClass& Class);
