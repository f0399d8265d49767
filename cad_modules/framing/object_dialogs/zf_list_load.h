// The applied loads viewer: the eight loads over a wall panel or an opening, as the calling dialog
// read them from its records. In imperial drawings the seven line loads show in psf; the horizontal
// wind load keeps its value and only its label changes. Nothing is written back.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

class zf_list_load : public module_dialog {
 public:
  static constexpr int kResource = 242;
  static constexpr int kDead = 1008, kRoofLive = 1012, kSnow = 1007, kWindUp = 1009, kWindDown = 1010,
                       kFloorLive = 1013, kWallMass = 1014, kHorizontalWind = 1015;
  static constexpr int kDeadLabel = 1044, kRoofLiveLabel = 1066, kSnowLabel = 1059, kWindUpLabel = 1060,
                       kWindDownLabel = 1061, kFloorLiveLabel = 1077, kWallMassLabel = 1078,
                       kHorizontalWindLabel = 1079;
  static constexpr double kKpaToPsf = 20.8854;

  zf_list_load();
  // Loads in kN/m (the horizontal wind load in kN/m2); shows them modally and returns when closed.
  static void show_applied_loads(double dead, double roof_live, double snow, double wind_up, double wind_down,
                                 double floor_live, double wall_mass, double horizontal_wind);
  bool OnInitDialog() override;

  double unit_factor = 1;
  std::string dead, roof_live, snow, wind_up, wind_down, floor_live, wall_mass, horizontal_wind;
};
