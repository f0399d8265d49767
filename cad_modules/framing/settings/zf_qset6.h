// The ceiling panel and stud array settings page of the settings sheet.
#pragma once

#include <string>

#include "qset_page.h"

class zf_qset6 : public qset_page {
 public:
  zf_qset6();
  // The wall system the page offers its choices from: page 0's.
  std::string system_name;
  // After a system change on page 0: the stud array's material type becomes "Auto", in red.
  void choose_auto_material();
};
