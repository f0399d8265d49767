// The bath dialog: the height of the picked bath rails, shown in the drawing's units, flagged
// pink-red when the picked rails differ, and written to every confirmed rail on "Change".
#pragma once

#include <string>

#include "zf_object_dialog.h"

class zf_list_bath : public zf_object_dialog {
 public:
  static constexpr int kResource = 201, kHeight = 1000;

  zf_list_bath();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  std::string height;          // as shown
  std::string height_as_read;  // field 0 of the first rail, millimetres as stored

 private:
  void read_first_bath();
  void flag_differing_baths();
};
