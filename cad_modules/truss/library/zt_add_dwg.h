// The detail drawing library of c:tad: the construction and fabrication details of a system
// ("CON_DWG" and "FAB_DWG" records of the data file's "[DETAIL DWG]": the drawing name and the
// description, both quoted), each a drawing cut out of the current drawing into the block folder's
// "zelttruss" folder. "Add" closes the dialog and continues at the command line with the picks;
// "Delete" removes every record of the selected name and its drawing. Every write reads the file
// again and replaces it through a temporary file; a name that could leave the detail folder is
// refused, so no drawing is written or deleted outside it.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_add_dwg : public module_dialog {
 public:
  static constexpr int kDescription = 1001, kName = 1002, kConstruction = 1003, kFabrication = 1004, kList = 1015,
                       kSystem = 1109, kAdd = kOk, kDelete = 3;
  static constexpr const char* kFolder = "zelttruss";

  zt_add_dwg();
  static void run();  // c:tad

  bool OnInitDialog() override;
  void OnOK() override;  // "Add": the values taken over, the dialog closed

  // The data file's lines and the detail names in them; the section line is added to the lines
  // held when no line is one. False, with the reason said, when the file cannot be read.
  bool load_data_file();
  void fill_list();
  void list_systems();
  void on_system_change();
  void on_drawing_pick();
  void on_delete();
  // After "Add": the picks, the checks, the drawing and its record.
  void add_at_command_line();
  // The record of the values ("" with the alert when incomplete or already named).
  std::string check_entry();
  bool save_data_file();

  std::string system, name, description;
  bool construction = true, fabrication = false;
  std::vector<std::string> lines, names;

 private:
  double factor_ = 1;
};
