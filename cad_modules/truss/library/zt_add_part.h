// The layout parts library editor of c:trussaddpart: the "PART" records of a system data file's
// "[LAYOUT PARTS LIBRARY]", one at a time. A record is named by its data ID and part name; Add
// replaces the record of that pair (or adds one) directly below the section header, Delete removes
// it, and every list, Add and Delete reads the file afresh.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_add_part : public module_dialog {
 public:
  static constexpr int kSystem = 1000, kPartName = 1001, kPartNumber = 1002, kDataId = 1003, kQuantity = 1004,
                       kRounding = 1005, kList = 1006, kDelete = 1007;
  static constexpr int kAdd = kOk;  // "Add/Update", the default button; it does not close the dialog
  static constexpr int kWritable = 5100, kIncomplete = -5002;

  zt_add_part();
  static void run();  // c:trussaddpart

  bool OnInitDialog() override;
  void OnOK() override { on_add(); }

  void list_records();
  void find_record();
  void show_record();
  void clear_fields();
  int validate();
  // The record line composed from the fields.
  std::string compose() const;
  // True for a line of the record named by the data ID and part name in the fields.
  bool is_edited(const std::string& line) const;

  void on_add();
  void on_delete();
  void on_pick();
  void on_system_dropdown();
  void on_system_change();

  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  std::string system, current, part_name, part_number, data_id, quantity, rounding;

 private:
  std::map<int, CReadOnlyEdit> looks_;
};
