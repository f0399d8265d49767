// "Insert Truss Joint Detail" (dialog 186): c:tjd inserts the system's joint details ("JOINT
// DETAIL" records of the system data file: shown name field 2, file part field 3), c:tdd its
// other detail drawings ("DWG DETAIL"), each "<block folder><system>_<file part>.dwg" at a picked
// point at the scale of the sheet's border. The list comes back without the entries chosen until
// the user cancels or every entry was offered.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_joint_detail : public module_dialog {
 public:
  static constexpr int kResource = 186;
  static constexpr int kList = 1076;

  zt_joint_detail();
  static void run_tjd();
  static void run_tdd();
  void run(int kind);
  void insert_detail_drawing() const;

  bool OnInitDialog() override;
  void OnOK() override;

  std::string system, file_part, chosen;
  double scale = 1;
  std::vector<std::string> names, files;
};
