// The settings sheet's last page: the nine folders the CAD-host modules share (registry section
// "Zeltseries") and the drawing settings record "sheet options" (section "Zelttruss": roof and
// support line colours, roof line type, aperture and pick box sizes). Nothing of it is stored in
// the drawing.
#pragma once

#include <string>

#include "qset_page.h"

class zf_qset7 : public qset_page {
 public:
  enum : int {
    kAperture = 1013,
    kPickBox = 1016,
    kMainFolder = 1047,
    kLibraryFolder = 1048,
    kDataFolder = 1049,
    kRoofLineType = 1050,
    kExeFolder = 1051,
    kMenuFolder = 1052,
    kManualFolder = 1053,
    kCncFolder = 1054,
    kBlockFolder = 1055,
    kPrintFolder = 1056,
    kRoofColour = 1057,
    kSupportColour = 1058,
  };
  static constexpr const char* kDefaultSheetOptions = "x x x x x x x 1 4 Hidden 30 8 8";

  zf_qset7();
  void load_page() override;
  bool save_page() override;

  std::string aperture, pick_box, roof_line_type;

 protected:
  void build() override;

 private:
  void choose_main_folder();
  void choose_folder(int id);
  void choose_colour(int id);
};
