// Component colours (c:rco): a colour name for each group of roofing components (sheeting,
// fascia, guttering, cappings, flashings, downpipes), chosen from the roof system's "Colours"
// lines in the colours dialog (143), kept as the drawing's current colours and written to the
// selected components, which the listings and order files print.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

inline constexpr int kColourRows = 9;

// The component applications of each row (a host wildcard list).
extern const char* const kColourRowApps[kColourRows];
// Nine "1" (none of the row's components among the entities) or "0" characters.
std::string colour_presence_mask(const std::vector<std::vector<long>>& entities);

class zr_colours : public module_dialog {
 public:
  static constexpr int kResource = 143;
  zr_colours();
  bool OnInitDialog() override;
  void OnOK() override;
  static void run_rco();

  std::string rows[kColourRows];
  std::string mask = std::string(kColourRows, '1');
  std::vector<std::string> names;
  std::vector<std::vector<long>> entities;

  // Writes the current colours record and each entity's zr_colour.
  void assign() const;

 private:
  void choose(int row);
};

}  // namespace zeltroof
