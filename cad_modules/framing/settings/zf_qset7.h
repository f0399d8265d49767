// The settings sheet's last page: the module's folders and the drawing options of the system.
#pragma once

#include "qset_page.h"

class zf_qset7 : public qset_page {
 public:
  zf_qset7();
};
