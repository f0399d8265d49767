// "Truss Onpage Cutting List Options" (dialog 159): the prefixes of the member kinds, their order,
// collecting commons, continuous numbering and the sort of the on-page cutting lists, kept as one
// record in the registry value "on_page_options" (15 fields ending "ENDCL"). The job settings
// dialog opens it from "Cutting List Options".
#pragma once

#include <array>
#include <string>

#include "common/dialogs/module_dialog.h"

class zt_update_parts : public module_dialog {
 public:
  static constexpr const char* kDefaultRecord = "T B H W R 0 1 1 2 3 4 5 0 1 ENDCL";
  static constexpr int kFirstPrefix = 1000, kFirstOrder = 1005, kCollect = 1034, kContinuous = 1035,
                       kSortByLength = 1036, kSortLeftToRight = 1037, kRestoreDefault = 279, kSaveAsDefault = 292,
                       kBattens = 32810;

  zt_update_parts();
  // The holder's entry: the stored record, then the dialog on it.
  int edit_options();
  void load_options();
  int show_options_dialog();
  void set_fields(const std::string& from);
  bool validate_options() const;
  std::string written_record() const;

  void OnOK() override;  // "Save"
  void restore_defaults();
  void sort_clicked(int box);
  void order_changed(int edit);

  std::string record;
  std::array<std::string, 5> prefixes, orders;
  bool collect = false, continuous = false, by_length = false, left_to_right = false;
};
