// The print options text of the main truss dialog's print: 18 characters "1" or "0" and " EOL",
// stored as "print_options" (section "Zelttruss"). Flag 0 the truss sheets, 1 the materials usage,
// 2 the engineering summary, 3 to 9 the node, member, deflection, bending, shear, axial and load
// diagrams, 10 to 16 the node input, member input, material input, node result, member result,
// capacity and compliance tables, 17 every load case instead of the one shown.
#pragma once

#include <string>

inline constexpr const char* kDefaultPrintOptions = "101000000000000000 EOL";

// Flag i is on when character i of the text is exactly "1".
inline bool print_flag(const std::string& options, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < options.size() && options[static_cast<std::size_t>(i)] == '1';
}
