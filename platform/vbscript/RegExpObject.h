// The RegExp class scripts create with New RegExp.
#pragma once

#include "automation/Dispatch.h"

namespace vbscript {

class Runtime;

// The runtime's interrupt stops a long search.
automation::Ref<automation::Dispatch> newRegExp(Runtime& runtime);

}  // namespace vbscript
