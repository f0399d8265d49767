// The "Wind Speed Calculator" (c:qcw): the four site parameters of AS 4055 chosen from lists, the
// wind class with its ultimate, permissible and serviceability speeds looked up at once. "Insert"
// closes the dialog and draws a boxed report at a picked point, left or right of it as the user
// last chose ("Wind align"). Other modules run "c:qcw" as a reference tool and read nothing back.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"
#include "host/sds.h"
#include "tools/calculators/wind_classification.h"

class zt_wind : public zf_dialog {
 public:
  static constexpr int kResource = 136;
  static constexpr int kRegion = 1000, kTerrain = 1001, kShielding = 1002, kTopography = 1003, kUltimate = 1004,
                       kPermissible = 1005, kServiceability = 1006, kClass = 1007, kChooseRegion = 1017,
                       kChooseTerrain = 1018, kChooseShielding = 1019, kChooseTopography = 1020, kPicture = 1024;
  // The pictures: the regions map, the terrain categories, the shielding, the topography.
  static constexpr int kRegionPicture = 137, kTopographyPicture = 139, kShieldingPicture = 140, kTerrainPicture = 141;

  zt_wind();
  static void run_qcw();
  bool OnInitDialog() override;

  // Looks the current choice up in the table; nothing changes for a key it does not hold.
  void work_out_result();
  // The report at the picked point: the side asked for and stored, then the box, its title and
  // eight lines, grouped. Nothing is drawn when no point is given.
  void insert_report();

  std::string region = "Region A", terrain = "Terrain 2.5", shielding = "Shield FS", topography = "T2 Topograph";
  std::string ultimate, permissible, serviceability, wind_class, result;
  int picture = kRegionPicture;

 private:
  void choose(std::string& value, const std::vector<std::string>& items, int picture_id);
  void show_picture(int picture_id);
  void paint_picture(gui::TCanvas& canvas, const gui::TRect& frame);
  wind_classification::table table_;
};
