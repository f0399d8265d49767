// The engineering step of the portal-frame building: no analysis or member check of a portal frame
// is built here, so it says plainly that the frame is not engineered and must be designed
// elsewhere, and the command that asked for it fails.
#pragma once

#include <string>

class zt_lceng {
 public:
  static zt_lceng& instance();
  // Says why nothing is engineered; answers false, the step having done nothing.
  bool run();
  std::string settings;
};
