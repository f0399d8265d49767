// Reference marks (c:ref): a numbered circle with an arrow pointing at a picked point. Marks come
// in pairs of one number, a primary mark ("vd_ref_a") in the main view and a secondary mark
// ("vd_ref_b") in another view, by which the reference views map one view onto the other.
#pragma once

#include <string>

#include "host/sds.h"

class zf_reference {
 public:
  static void run_ref();  // c:ref

  zf_reference();
  ~zf_reference();
  zf_reference(const zf_reference&) = delete;
  zf_reference& operator=(const zf_reference&) = delete;

  void place_mark();
  const std::string& kind() const { return kind_; }
  double number() const { return number_; }

 private:
  void select_marks();
  void scan_marks();
  int pick_point();
  void draw_mark();
  void tag_last();

  std::string kind_ = "a";
  double number_ = 1.0;
  double size_ = 0;
  sds_point point_ = {0, 0, 0};
  sds_name marks_ = {0, 0}, mark_ = {0, 0};
  bool have_marks_ = false, have_mark_ = false;
};
