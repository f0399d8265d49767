// c:tap: truss packers. The user draws a packer line across the layout; every truss or eave line
// it crosses between its ends gets a packer there (a filled TRACE rectangle on "truss_packer", its
// length along the packer line, with the chosen "TRUSS_PACKER" record of the system data file in
// "zt_packer"), unless one lies there already. The chosen record is kept in "truss_packers";
// Return at the first point opens the "Truss Packer Selection" dialog (255).
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/drawing/owned_selection.h"

class zt_packer : public module_dialog {
 public:
  static constexpr int kType = 1109, kWidth = 1001, kLength = 1002, kLoadbearing = 1003, kColour = 1004,
                       kChooseColour = 1033;
  static constexpr const char* kDefaultRecord =
      "TRUSS_PACKER \"Splayed Packer 50mm\" \"XXX\" 200 50 \"Yes\" 256 1 SC1 2";

  zt_packer();
  static void run_tap();
  void run();

  void load_settings();
  bool load_packer_records();
  int pick_packer_line();
  int select_crossing_lines();
  bool packer_at(const sds_point x) const;
  void draw_packers();
  void show_dialog();
  void show_packer();
  bool OnInitDialog() override;
  void OnOK() override;

  std::string chosen, type, width, length, loadbearing, colour;
  std::vector<std::string> names, records;
  sds_point p1 = {0, 0, 0}, p2 = {0, 0, 0};
  CReadOnlyEdit edits[4];

 private:
  void fill_types();
  void show_record_values();
  owned_selection crossing_;
  double f_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
