// The "Text Editor" (c:de): one text's value in a multi-line edit, "Change" or "Close".
#pragma once

#include <string>

#include "common/dialogs/zf_dialog.h"

class zu_text_edit : public zf_dialog {
 public:
  static constexpr int kResource = 144;
  static constexpr int kText = 1000;

  zu_text_edit();
  // Shows the value; true with the value as changed after "Change".
  static bool edit(std::string& value);

  std::string text;
};
