// The layout parts library editor of c:trussaddpart: the "PART" records of a system data file's
// "[LAYOUT PARTS LIBRARY]", one at a time, named by data ID and part name.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/read_only_edit.h"
#include "truss/library/id_name_editor.h"

class zt_add_part : public id_name_editor {
 public:
  static constexpr int kSystem = 1000, kPartName = 1001, kPartNumber = 1002, kDataId = 1003, kQuantity = 1004,
                       kRounding = 1005, kList = 1006, kDelete = 1007;

  zt_add_part();
  static void run();  // c:trussaddpart

  void show_record() override;
  void clear_fields() override;
  std::string compose() const override;
  int validate() override;

  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  std::string part_number, quantity, rounding;

 private:
  std::map<int, CReadOnlyEdit> looks_;
};
