// The special noggin command: lists the noggins the wall system file offers, lets the user choose
// one and which axes it may use, and inserts its block across the picked wall, pointing towards
// the face picked against. The block keeps its library line and the axis used as "panel snx".
#pragma once

#include <string>
#include <vector>

#include "framing/dialogs/zf_dialog.h"
#include "host/sds.h"

class zf_special_noggin : public zf_dialog {
 public:
  static constexpr int kList = 1015, kWeak = 1003, kStrong = 1004, kAddEditData = 156;

  zf_special_noggin();
  static void run_psn();  // c:psn
  // Runs the dialog and what was chosen in it; the wall object lists open it the same way.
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
  // After the dialog: picks the wall, inserts the chosen noggin and tags it.
  void insert_chosen();
  int pick_location();
  void compute_rotation();
  void tag_inserted_noggin();

  std::vector<std::string> lines;  // the noggin lines, in file order
  std::string chosen, rotation;
  bool weak = false, strong = false;
  sds_point picked = {0, 0, 0};
  sds_name wall = {0, 0};

 private:
  void enable_checks(bool enabled);
  bool add_edit_ = false;
  double factor_ = 1;
};
