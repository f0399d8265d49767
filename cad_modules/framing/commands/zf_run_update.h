// Update all: every wall panel and detailed frame of the drawing takes the building options and
// service holes of its roll-former system's BUILD_SETTINGS line, and the user is told how many
// entities changed. No frame is regenerated.
#pragma once

#include <string>

class zf_run_update {
 public:
  static void run_updateall();  // c:updateall
  // The whole run; answers the number of entities whose records changed (-1 when it stopped).
  int update_all_panels();

 private:
  std::string system_name_;
  std::string build_settings_;
};
