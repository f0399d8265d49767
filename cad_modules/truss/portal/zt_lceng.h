// The engineering step of the portal-frame building: it only says that it runs, and only in a
// drawing holding a settings record.
#pragma once

#include <string>

class zt_lceng {
 public:
  static zt_lceng& instance();
  void run();
  std::string settings;
};
