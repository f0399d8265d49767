// The objects of plan scripts: "PlanInterface" (TPlanScript) lays out frames on the active plan
// along lines and assigns, configures and builds each frame's builder script; "ProjectInterface"
// (TProjectScript) has a single test member. A frame's builder script runs on a script manager
// of its own, so that the plan script that is running keeps its engine.
#pragma once

#include "automation/Dispatch.h"

inline constexpr char16_t PlanScriptProgID[] = u"Morvanta.PlanScript";
inline constexpr char16_t PlanScriptCLSID[] = u"{7232E748-6B15-40D0-9A1B-5D4429155A4B}";
inline constexpr char16_t ProjectScriptProgID[] = u"Morvanta.ProjectScript";
inline constexpr char16_t ProjectScriptCLSID[] = u"{04B2FD58-AE6E-4041-8DB0-F4365A929344}";

automation::Ref<automation::Dispatch> NewPlanScriptObject();
automation::Ref<automation::Dispatch> NewProjectScriptObject();
