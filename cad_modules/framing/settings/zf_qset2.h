// The door settings page of the settings sheet (its dialog resource, no controls yet).
#pragma once

#include "qset_page.h"

class zf_qset2 : public qset_page {
 public:
  zf_qset2();
};
