// The packer library editor of c:trussaddpacker: the "TRUSS_PACKER" records of a system data
// file's "[PACKER LIBRARY]", named by packer name. Lengths are stored in millimetres and shown in
// the drawing's units. Add and Delete each read the file again and write it at once, so neither
// loses what another editor wrote meanwhile, and a Delete is not lost by closing the dialog.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_add_packer : public module_dialog {
 public:
  static constexpr int kName = 1000, kPartNumber = 1001, kLength = 1002, kWidth = 1003, kQuantity = 1004,
                       kFastenerQuantity = 1005, kColour = 1006, kColourButton = 1007, kFastener = 1008,
                       kLoadBearing = 1009, kList = 1010, kDelete = 1011;
  static constexpr int kAdd = kOk;
  static constexpr int kWritable = 5100, kIncomplete = -5002;

  zt_add_packer();
  static void run();  // c:trussaddpacker

  bool OnInitDialog() override;
  void OnOK() override { on_add(); }

  void list_records();
  void show_record();
  void clear_fields();
  // The record line, or "" when a length cannot be read as a distance (the alert is given).
  std::string compose_record();
  int validate();

  void on_add();
  void on_delete();
  void on_pick();
  void on_fastener_dropdown();
  void on_fastener_change();

  std::string system, current, name, part_number, length, width, quantity, fastener_quantity, colour, fastener;
  bool load_bearing = false;

 private:
  std::string millimetres(const std::string& typed) const;
  std::map<int, CReadOnlyEdit> looks_;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
