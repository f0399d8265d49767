// The font options dialog: whether SHX fonts are used, where they are searched and the default.
#pragma once

#include "forms/InternationalForm.h"

class TUtf8Ini;

class TfmFonts : public TInternationalForm {
 public:
  TfmFonts();
  // Shows the process's font options; on OK stores them and saves them into Options (the
  // per-user settings file). True on OK.
  static bool FontsOptionsExecute(TUtf8Ini& Options);

 private:
  void UpdateEnabled();
};
