// "Add Drawing to Library" (dialog 139, c:jad): the connection detail drawings of the current
// floor system. Add closes the form; the entities and the base point are picked at the command
// line, the drawing is written under the block folder's "zeltfloor" folder and its CON_DWG record
// stored below "[CONNECTION DWGS]". Delete removes the record named in the name box, and its
// drawing only with it. The floor system file is changed only when it could be read whole.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zj_add_dwg : public module_dialog {
 public:
  static constexpr int kResource = 139;
  static constexpr int kList = 1015, kName = 1000, kDescription = 1001, kAdd = 1, kDelete = 3;

  zj_add_dwg(std::string system, std::vector<std::string> lines);
  static void run_jad();  // c:jad
  bool OnInitDialog() override;
  void OnOK() override;  // "Add": closes the form for the picks

  std::string name, description, selected;
  bool add_requested = false;

  // The checks of Add, each failing one alerted; true when all passed.
  bool check_entries() const;
  // After the form closed with Add: the picks, the drawing and the record.
  void add_at_command_line();
  void remove_named();

 private:
  void fill_list();
  std::string system_;
  std::vector<std::string> lines_, names_;
};
