// The valley support library editor of c:trusseditvalley: the "AVAILABLE_VALLEY" records of a
// system data file's "[VALLEY LIBRARY]", named by member name. Every write gathers the section's
// records, wherever they stand in the file, directly below the header, the saved one last.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_add_valley : public module_dialog {
 public:
  static constexpr int kName = 1000, kPartNumber = 1001, kQuantity = 1002, kFixing = 1003, kFixingQuantity = 1004,
                       kBracket = 1005, kBracketQuantity = 1006, kMinimum = 1007, kRounding = 1008,
                       kChooseFixing = 1009, kChooseBracket = 1010, kSupply = 1011, kList = 1012, kDelete = 1013,
                       kGroup = 1014;
  static constexpr int kAdd = kOk;
  static constexpr int kWritable = 5100, kIncomplete = -5002;

  zt_add_valley();
  static void run();  // c:trusseditvalley

  bool OnInitDialog() override;
  void OnOK() override { on_add(); }

  void list_records();
  void show_record();
  void clear_fields();
  std::string compose_record() const;
  int validate();

  void on_add();
  void on_delete();
  void on_select();
  void choose_type(std::string& field, const std::vector<std::string>& choices);

  std::string system, current, name, part_number, quantity, fixing, fixing_quantity, bracket, bracket_quantity, minimum,
      rounding;
  bool supply = false;
  std::vector<std::string> valleys, fixing_choices, bracket_choices;

 private:
  void write(const std::string& record);
};
