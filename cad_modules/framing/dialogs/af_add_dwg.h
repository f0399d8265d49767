// The detail drawing library: construction and fabrication details (CON_DWG and FAB_DWG records
// below "[DETAIL DWG]"), each a drawing cut out of the current drawing into the block folder's
// "zeltwall" folder. Add closes the dialog and continues at the command line with the picks.
#pragma once

#include <string>
#include <vector>

#include "library_editor.h"

class af_add_dwg : public library_editor {
 public:
  static constexpr int kList = 1015, kSystem = 1000, kSystemButton = 1031, kName = 1002, kDescription = 1001,
                       kConstruction = 1003, kFabrication = 1004, kAdd = 1, kDelete = 3, kClose = 2;
  af_add_dwg();
  bool OnInitDialog() override;

  // The command "c:paneladddetail" and the detail insert dialog's "Add Dwg".
  static void run_paneladddetail();
  static int show_editor();

  std::string name, description;
  bool construction = true, fabrication = false;

 private:
  void load_library();
  void on_list_double_click();
  void on_delete();
  // After the dialog closed with Add: the picks, the drawing and the record.
  void add_at_command_line();
  std::vector<std::string> names_;
  std::string selected_;
};
