// c:psn and its chooser window: one of the wall system's "SNX" noggin blocks placed across a wall.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"
#include "host/sds.h"

class zf_special_noggin : public zf_dialog {
 public:
  static constexpr int kList = 1015, kWeak = 1003, kStrong = 1004, kAddEditData = 156;

  zf_special_noggin();
  static void run_psn();
  // Loops, since the library editor needs the window out of the way while it runs.
  static void show_dialog();

  bool OnInitDialog() override;
  void OnOK() override { on_insert(); }
  void load_noggin_library();
  void update_orientation_checks();
  void on_select_noggin();
  void on_weak_axis();
  void on_strong_axis();
  void on_insert();
  void on_add_edit_data();
  // Called once the window is gone: asks for the wall and places the block.
  void insert_chosen();
  int pick_location();
  void compute_rotation();
  void tag_inserted_noggin();

  std::vector<std::string> lines;  // one per list row
  std::string chosen, rotation;
  bool weak = false, strong = false;
  sds_point picked = {0, 0, 0};
  sds_name wall = {0, 0};

 private:
  void enable_checks(bool enabled);
  bool add_edit_ = false;
  double factor_ = 1;
};
