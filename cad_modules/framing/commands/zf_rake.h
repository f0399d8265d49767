// Raked walls by angle (c:pra) or by rise (c:prh): the user picks wall panels one after another;
// the end nearer the pick keeps its height, the far end rises, the "panel code" record takes the
// new heights and rake angle, and the panel's noggin rows are recomputed for its new height. A
// typed angle or rise becomes the default of this and later commands ("raked settings").
#pragma once

#include <string>

#include "host/sds.h"

class zf_rake {
 public:
  static constexpr const char* kDefaultSettings = "300 5.0";

  static void run_pra();  // c:pra
  static void run_prh();  // c:prh
  void rake_by_angle_loop();
  void rake_by_height_loop();

  void read_rake_settings();
  // 5100 when a panel was picked.
  int pick_by_angle();
  int pick_by_height();
  void rake_by_angle();
  void rake_by_height();
  void update_raked_noggins() const;

 private:
  std::string setting(int field) const;
  double setting_number(int field) const;  // refused when it is no number
  void store_settings(const std::string& settings);
  std::string rise_text() const;
  int pick(const std::string& prompt);
  // The picked panel's "panel code" record, its length in mm and whether the pick lies nearer
  // its start; false when the entity is no wall panel.
  bool read_picked_panel(std::string& record, double& length, bool& near_start) const;
  void finish_panel(const std::string& record) const;

  std::string settings_ = kDefaultSettings;
  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1;
  sds_name panel_ = {0, 0};
  sds_point pick_ = {0, 0, 0};
};
