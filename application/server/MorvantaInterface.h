// The automation object "Morvanta.Morvanta_" (TMorvanta): what the XML import plug-in and outside
// clients use to build a project: start, open, save and export projects, add plans and frames,
// choose machine configurations, and place sticks, tool routes, lines, texts, faces and circles
// in the current frame or plan. Every object works on the building state of AutomationState.h.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/Dispatch.h"
#include "automation/NativeObject.h"

class TfrmMain;

inline constexpr char16_t MorvantaProgID[] = u"Morvanta.Morvanta_";
inline constexpr char16_t MorvantaCLSID[] = u"{B069A92B-21FF-11D6-8218-0000E87F65F9}";

// The member table of "Morvanta_" with its dispatch identifiers.
std::shared_ptr<const automation::NativeClass> MorvantaClass();

// A new automation object on the main window: layer "0" current, no current plan, frame or stick.
automation::Ref<automation::Dispatch> NewMorvantaObject(TfrmMain& Main);
