// The about dialog (c:zabout, c:about): the product, its makers, the host and release versions,
// and a button that shows the release notes.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

class zr_about : public module_dialog {
 public:
  static constexpr int kResource = 254, kPicture = 1000, kContact = 1001, kNotice = 1002, kProduct = 1003,
                       kCadVersion = 1004, kFramingVersion = 1005, kRelease = 1006;
  zr_about();
  bool OnInitDialog() override;
  // The product and contact text for a dialog title.
  static std::string contact_text(const std::string& title);
};

// Shows the about dialog modally over the host's main window.
void show_about_dialog();

}  // namespace zeltroof
