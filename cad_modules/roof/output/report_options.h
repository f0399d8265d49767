// The take-off options dialog (144): one check box per group of materials, parts and fixings the
// take-off reports, the dependent boxes following their main box, and "Do Report" storing the
// choice as "report_settings" of section "Zeltroof", which the take-off reads at once.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

class zr_report_options : public module_dialog {
 public:
  static constexpr int kResource = 144;
  static constexpr int kRoofSheeting = 1027, kRoofBattens = 1028, kInsulation = 1029, kCappings = 1030, kGutters = 1031,
                       kFascias = 1032, kRoofFixings = 1033, kBattenFixings = 1034, kCappingFixings = 1035,
                       kGutterParts = 1036, kGutterFixings = 1037, kFasciaParts = 1038, kFasciaFixings = 1039,
                       kDownpipes = 1040, kDownpipeParts = 1041, kDownpipeFixings = 1042, kCeilingBattens = 1043,
                       kCeilingBattenFixings = 1044, kEaveLinings = 1045, kJoiningStrips = 1046, kLiningFixings = 1047,
                       kCappingParts = 1048;

  // The boxes from the stored switches; `mode` (1 or 2) is the take-off that opened the dialog.
  zr_report_options(const std::string& settings, int mode);
  void OnOK() override;
  // The text "Do Report" stores: positions 0-17 and 19-22 from the boxes, the mode digit at 18,
  // then "1111".
  std::string settings_text() const;
  bool flags[23] = {};

 private:
  void follow(int main_box);
  int mode_;
};

}  // namespace zeltroof
