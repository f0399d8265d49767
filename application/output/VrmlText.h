#pragma once
// Text pieces of the VRML writers.

#include <cstddef>
#include <string>

#include "Plotwell/Primitives.h"

namespace vrml {
// A number with a fixed count of decimals, as the VRML files write them.
inline std::string F(double v, int d) { return FormatFixed(v, d); }
// n blanks of indentation.
inline std::string Sp(int n) { return std::string(std::size_t(n), ' '); }
}  // namespace vrml
