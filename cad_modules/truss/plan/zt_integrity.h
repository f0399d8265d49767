// c:tic, the layout integrity check before output: a roof without any roof bracing, and trusses
// longer than their member allows (field 35 of their property record, millimetres), which get a
// yellow mark. Both findings come in one alert. The roll-forming system can switch each warning
// off: field 1 of its "IC_WARN" line, one 0/1 character per warning (bracing first, length second).
#pragma once

#include <string>

class zt_integrity {
 public:
  static void run_tic();
  void run();

  static constexpr const char* kDefaultSwitches = "11111111111111";
  std::string message, switches = kDefaultSwitches;
  int over_length = 0, braces = 0;
};
