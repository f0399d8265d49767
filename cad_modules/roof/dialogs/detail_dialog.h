// c:rid: the roof system's standard details in a list (dialog 176), the chosen one inserted.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

class zr_insert : public module_dialog {
 public:
  static constexpr int kResource = 176, kList = 1033;
  explicit zr_insert(std::vector<std::string> names);
  bool OnInitDialog() override;
  std::string chosen;

 private:
  std::vector<std::string> names_;
};

void run_rid();

}  // namespace zeltroof
