// "Zelt Steel Profiles" (dialog 287, c:qst): a steel section of the section table chosen by type
// and designation, its insert scale, one of nine insertion positions and whether it may be turned
// after placing. "Insert" (or a double click on a designation) keeps the choices ("Zelt Steel")
// and places the section (floor/steel/steel_insertion).
#pragma once

#include <array>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "floor/steel/steel_insertion.h"
#include "floor/steel/steel_sections.h"

class zj_steel : public module_dialog {
 public:
  static constexpr int kResource = 287;
  static constexpr int kType = 1000, kScale = 1001, kChooseType = 1005, kRotate = 1012, kDesignations = 1015,
                       kPicture = 1023;
  // The position boxes in the order of the record.
  static constexpr std::array<int, 9> kPositions = {1013, 1016, 1014, 1017, 1019, 1018, 1020, 1022, 1021};

  zj_steel();
  static void run_qst();  // c:qst

  bool OnInitDialog() override;
  void OnOK() override;  // "Insert"
  // Saves the choices and places the section; the dialog has closed.
  void insert_section();

  steel_choice choice;
  steel_section_table table;
  int picture = 288;
  bool insert_requested = false;

 private:
  void fill_designations(const std::string& select_prefix);
  void show_type_picture();
  void on_select_type();
  void on_position(int index);
  void on_designation_double_click();
  bool take_selection();
  std::array<bool, 9> checks_{};
  bool rotate_ = false;
};
