// "Purlin Detailer Options" (dialog 229, c:jp1): the purlin's type (or one of the 64 codes with
// "S"), mark, length, quantity, the joins at its ends, the text height that scales the detail and
// whether the hole punching follows. "Build" keeps the record ("Purlin Detail"), asks for the start
// point and draws the detail (floor/steel/purlin_detail).
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "floor/steel/purlin_detail.h"

class zj_purlin : public module_dialog {
 public:
  static constexpr int kResource = 229;
  static constexpr int kType = 1000, kMark = 1001, kLength = 1002, kQuantity = 1003, kLeftJoin = 1004,
                       kRightJoin = 1005, kChooseType = 1006, kTextHeight = 1007, kPunch = 1012, kPicture = 1023;

  zj_purlin();
  static void run_jp1();  // c:jp1

  void OnOK() override;  // "Build"
  // The record from the members; then the start point, the detail and the punching.
  void build();

  purlin_record purlin;
  int picture = 143;

 private:
  void on_select_type();
  void show_section_picture();
  bool punch_ = false;
};
