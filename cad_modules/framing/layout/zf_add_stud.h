// Stud adding on a detailed panel: boxing gives each handed stud a second stud in the same place
// facing the other way; adding beside puts a stud alongside each one. Every new stud standing on
// the bottom plate gets a C-section mark drawn end-on below the panel on the layer "Panel_mark".
#pragma once

#include <string>

#include "framing/layout/find_panel_view.h"
#include "host/sds.h"

class zf_add_stud {
 public:
  static constexpr const char* kMarkLayer = "Panel_mark";

  // Boxing needs the panel's build settings to allow boxed studs (field 12 "1"); otherwise
  // "\nSorry...Boxed Studs Not Allowed...\n" and nothing is added. Members that are not studs are
  // passed over.
  void box_studs(const sds_name members);
  // "\nSorry...Insufficient Information...\n" when the panel cannot be found.
  void add_studs_beside(const sds_name members);

 private:
  int find_panel();
  int read_panel_data();
  // Copies each stud of the set with its material record and lets `place` move the copy's
  // corners; a stud the host refuses to copy is passed over.
  template <class Place>
  void copy_studs(const sds_name members, Place place);
  void reverse_copy(const sds_name copy, const std::string& material);
  void shift_copy(const sds_name copy, const std::string& material);
  void draw_section_mark(sds_point q, sds_point p, const std::string& material) const;

  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  panel_view view_;
  double base_ = 100000000;  // the lowest corner 1 of the bottom plates
  bool has_bottom_plate_ = false;
  std::string panel_data_;  // "detail bdata" of the panel label
};
