// The labelling and post settings page of the settings sheet: labelling options and the default post.
#pragma once

#include <string>

#include "qset_page.h"

class zf_qset5 : public qset_page {
 public:
  zf_qset5();
  // The wall system the page offers its choices from: page 0's.
  std::string system_name;
};
