// "Floor Member Listing" (dialog 135), the form of c:jli: the first member of the selection
// listed, its section, level, label, system and loads changed here and written, member by
// member after a question, on every member taken.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "floor/members/member_list.h"

class zj_list : public module_dialog {
 public:
  static constexpr int kResource = 135;
  static constexpr int kLabel = 1000, kSize = 1003, kRl = 1004, kDeadCalc = 1006, kLength = 1007, kClearance = 1008,
                       kCeilingCalc = 1009, kDead = 1010, kLive = 1011, kAsLine = 1012, kCeiling = 1013, kSnow = 1014,
                       kPoint = 1015, kServices = 1016, kSystem = 1043, kType = 1044, kUsage = 1045, kCategory = 1046;
  zj_list(listed_member listed, member_list_values values);
  static void run_jli();
  bool OnInitDialog() override;
  // Amend: closes only when every load is a number and no services load is typed.
  void OnOK() override;

  member_list_values values;
  std::string chosen;  // the MEMBER line of the type shown
  // The level, label and load fields: blue on white once the user changes them.
  std::map<int, CReadOnlyEdit> coloured;

 private:
  void fill_types(bool take_values);
  void take_load(std::string& field, int id);
  listed_member listed_;
  std::vector<std::string> lines_;
  std::map<int, std::string> last_shown_;
  std::map<int, std::string> labels_;
  bool shown_once_ = false;
};
