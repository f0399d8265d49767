// The member material library: the members available to a wall system (AVAILABLE_MATERIAL
// records), with sizes and weights kept exactly as typed. Every store or delete gathers the
// material records of the file into one block directly below "[AVAILABLE MATERIALS]". The system
// is the one the drawing's walls name.
#pragma once

#include <string>
#include <vector>

#include "library_editor.h"

class zf_add_member : public library_editor {
 public:
  static constexpr int kSystem = 1014, kSystemButton = 1015, kName = 1000, kCncCode = 1001, kProfile = 1012,
                       kProfileButton = 1011, kHeight = 1003, kWidth = 1006, kWeight = 1007, kColour = 1008,
                       kColourButton = 1013, kList = 1033, kAdd = 6, kDelete = 7, kClose = 2;
  zf_add_member();
  bool OnInitDialog() override;

  // The command "c:paneladdmaterial".
  static void run_paneladdmaterial();
  static int show_editor();
  // The system of the drawing's first wall trace that names one, else the stored frame
  // settings', else "Generic".
  static std::string find_system();

  // The AVAILABLE_MATERIAL line of the (checked) texts.
  std::string insert_record() const;

  std::string name, cnc_code, profile, height, width, weight, colour;

 private:
  void declare_handlers();
  void load_materials();
  void on_list_double_click();
  void on_add();
  void on_delete();
  void clear_fields();
  bool check_entries();
  // Drops the records of the name, adds `record` when given, gathers the block and reloads.
  void rewrite(const std::string& name, const std::string& record);
  std::vector<std::string> records_;
  std::string selected_;
};
