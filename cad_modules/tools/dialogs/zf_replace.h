// "Replace text Options" (c:ctxt): the old and new texts of a replacement, "Change" or "Cancel".
#pragma once

#include <string>

#include "common/dialogs/zf_dialog.h"

class zf_replace : public zf_dialog {
 public:
  static constexpr int kResource = 153;
  static constexpr int kOldText = 1000, kNewText = 1001;

  zf_replace();
  // Shows the texts; true with the texts as changed after "Change".
  static bool ask(std::string& old_text, std::string& new_text);

  std::string old_text, new_text;
};
