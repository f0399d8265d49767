// "Add a Floor Member" (dialog 151), the form of c:jim: the usage and section chosen from the
// floor system's members for that usage, the level, and the options line, cut-in and double.
// "Add" saves the choices and places the member; "G" takes the level of a picked member.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "floor/members/add_member.h"

class zf_add : public module_dialog {
 public:
  static constexpr int kResource = 151;
  static constexpr int kSize = 1003, kRl = 1004, kSystem = 1006, kType = 1007, kChooseType = 1008, kUsage = 1009,
                       kChooseUsage = 1010, kCategory = 1011, kShowAsLine = 1012, kCutIn = 1013, kSpare = 1014,
                       kDouble = 1015, kPickRl = 1016, kPicture = 1033;
  static constexpr int kPictureArt = 199;  // the floor framing, no member singled out
  zf_add(std::string settings, add_choices choices, std::string rl);
  static void run_jim();
  void OnOK() override;  // "Add"

  add_choices choices;
  std::string system, record, letter = "J";
  bool spare = true, pick_rl = false;

 private:
  void choose_type();
  void choose_usage();
  std::string settings_;
};
