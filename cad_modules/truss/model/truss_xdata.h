// The extended-data applications under which drawn trusses keep their data: one text record per
// application on the job record, the truss border, the members, labels and fixings.
#pragma once

#include <array>

#include "truss/model/truss_globals.h"

namespace truss_xdata {

// In the order they are registered.
extern const std::array<const char*, 30> kApplications;

// Registers every application before trusses are drawn; a record of drawn trusses being rechecked
// (build mode 3) draws nothing and registers nothing. A refused name is not reported: each writer
// registers its application again before it writes.
void register_apps(const truss_globals& t);

}  // namespace truss_xdata
