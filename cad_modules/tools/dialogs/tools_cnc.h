// "CNC Options" (c:acnc): nine buttons, one per machine operation; a button closes the form with
// its tool word chosen. Closing it otherwise chooses nothing.
#pragma once

#include <string>

#include "common/dialogs/zf_dialog.h"

class tools_cnc : public zf_dialog {
 public:
  static constexpr int kResource = 161;
  struct tool {
    int id;
    const char* caption;
    const char* word;
  };
  // Top to bottom as the form shows them.
  static constexpr tool kTools[] = {
      {1017, "Lip Notch", "Lip"},          {1018, "Noggin Notch", "Noggin"}, {1019, "LH Flange", "LNotch"},
      {1021, "RH Flange", "RNotch"},       {1023, "Mitre Notch", "Mitre"},   {1020, "Service Hole", "Service"},
      {1022, "Holddown Hole", "Holddown"}, {1027, "Truss Hole", "Truss"},    {1028, "Swage", "Swage"},
  };

  tools_cnc();
  std::string chosen;  // the tool word of the button pressed, else empty
};
