// Lintel adding on a detailed panel: the designer picks the stud on each side of an opening and
// the lintel of the lintel record is drawn under the top plate between the studs' outer faces,
// with a note naming it; Return at the first pick of a run opens the lintel dialog, where the
// lintel type is chosen from the panel's wall system and its configuration, single or double.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"
#include "framing/layout/find_panel_view.h"
#include "host/sds.h"

class zf_add_lintel : public zf_dialog {
 public:
  static constexpr int kMaterial = 1050, kType = 1051;
  static constexpr const char* kSetting = "panel lintel";
  static constexpr const char* kLayer = "panel_member";

  zf_add_lintel();
  // The record used when the registry holds none.
  static std::string default_record();

  // Adds lintels pair of picks by pair of picks until a pick is cancelled or a step fails.
  void run();

  bool OnInitDialog() override;

  std::string lintel;         // the lintel record
  std::string panel_options;  // field 0: the wall system
  std::string material_text, type_text;

 private:
  int find_panel();
  int pick_left_stud();
  int pick_right_stud();
  int snap_stud(sds_point point, bool left) const;
  int drop_to_top_plate(sds_point point) const;
  void apply_ln_offset();
  void draw_lintel() const;
  void write_lintel_note() const;
  void setup();
  double slope_cosine() const;

  void on_dropdown_material();
  void on_select_material();
  void on_dropdown_type();
  void on_select_type();

  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  panel_view view_;
  sds_point left_ = {0, 0, 0}, right_ = {0, 0, 0};
  int added_ = 0;
  std::vector<std::string> lines_;  // the wall system's "LINTEL" lines, as listed
};
