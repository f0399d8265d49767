// Label texts of the example module: a prefix and a number of three digits, "W-007".
#pragma once

#include <string>

namespace example {

// The label of a number from 0 to 999 with a prefix of letters and digits; empty for a number
// outside that range or a prefix with other characters.
std::string format_label(const std::string& prefix, int number);

}  // namespace example
