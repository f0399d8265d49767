// The dialog "Label Prefix" of the example module: one edit for the prefix of new labels, refused
// until it holds letters and digits only.
#pragma once

#include <string>

#include "gui/Forms.h"

namespace example {

class TdlgLabelPrefix : public gui::TForm {
 public:
  static constexpr int kPrefixEdit = 1001;
  explicit TdlgLabelPrefix(const std::string& prefix);
  std::string Prefix() const;
  bool CloseQuery() override;

  // Shows the dialog over the current prefix; true with the new prefix after OK.
  static bool Choose(std::string& prefix);
};

}  // namespace example
