// The script runtime objects scripts create by program identifier:
// "Scripting.Dictionary" and "Scripting.FileSystemObject".
#pragma once

#include <string_view>

#include "automation/Dispatch.h"

namespace vbscript {

// Adds both classes to the process's class registry (repeating is harmless).
void registerScriptRuntimeObjects();

// A new runtime object for its program identifier, or null when the
// identifier is not one of them (or a host registered its own under it).
automation::Ref<automation::Dispatch> scriptRuntimeObject(std::u16string_view progId);

automation::Ref<automation::Dispatch> newDictionary();
automation::Ref<automation::Dispatch> newFileSystemObject();

}  // namespace vbscript
