// The roof bracing library editor of c:trussaddbrace: the "ROOF_BRACING_<wind>-<loading>" record
// of one load combination in a system data file's "[ROOF BRACING]". There is no list and no
// Delete: the user chooses a combination, its record is shown, and Add/Update writes it back
// directly below the header. The brace name is read-only, so only combinations that have a record
// can be stored.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_add_brace : public module_dialog {
 public:
  static constexpr int kLoad = 1000, kChooseLoad = 1001, kName = 1002, kPartNumber = 1003, kLength = 1004, kLap = 1005,
                       kCapacity = 1006, kPart = 1007, kChoosePart = 1008, kPartQuantity = 1009, kEndFastener = 1010,
                       kChooseEnd = 1011, kEndQuantity = 1012, kMidFastener = 1013, kChooseMid = 1014,
                       kMidQuantity = 1015, kSingle = 1016, kDouble = 1017, kGroup = 1018;
  static constexpr int kAdd = kOk;
  static constexpr int kWritable = 5100, kIncomplete = -5002;

  zt_add_brace();
  static void run();  // c:trussaddbrace

  bool OnInitDialog() override;
  void OnOK() override { on_add(); }

  void read_lists();
  void find_record();
  void show_record();
  // The entry whose field 0 is the data ID (the last of several); "" when none.
  static std::string lookup_entry(const std::vector<std::string>& list, const std::string& id);
  std::string compose_record() const;
  int validate();
  void on_add();
  void choose(std::string& field, const std::vector<std::string>& list);

  std::string system, current, load, name, part_number, length, lap, capacity, part, part_quantity, end_fastener,
      end_quantity, mid_fastener, mid_quantity;
  bool single = false, cross = true;
  std::vector<std::string> loads, parts, fasteners;
};
