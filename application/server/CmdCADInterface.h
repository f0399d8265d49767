// The object of command scripts, "CmdCADInterface" (TCmdCADScript): picking points with the
// mouse on the active CAD view and drawing a line between two points given as text.
#pragma once

#include "automation/Dispatch.h"

inline constexpr char16_t CmdCADScriptProgID[] = u"Morvanta.CmdCADScript";
inline constexpr char16_t CmdCADScriptCLSID[] = u"{939131AF-9CF0-4331-BACB-A7925D546468}";

automation::Ref<automation::Dispatch> NewCmdCADScriptObject();
