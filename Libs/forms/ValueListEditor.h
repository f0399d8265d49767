#pragma once
// A key-value list editor: keys on the left (fixed), values on the right, as
// the configuration dialogs show section dimensions.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/Controls.h"

class TValueListEditor {
 public:
  using TRows = std::vector<std::pair<std::string, std::string>>;

  TValueListEditor(gui::TControl& parent, std::string name);
  gui::TControl& Control() const { return FControl; }

  void Clear();
  // A new row at the end (append) or at the top.
  void InsertRow(const std::string& key, const std::string& value, bool append);
  // The value of the first row with the key; "" when there is none.
  std::string Value(std::string_view key) const;
  void SetValue(std::string_view key, const std::string& value);
  TRows Rows() const;
  void SetRows(const TRows& rows);

 private:
  gui::TControl& FControl;
};
