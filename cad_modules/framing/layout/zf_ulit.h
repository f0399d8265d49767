// Member insertion commands on a detailed panel: "c:mb" mirrors braces within their bay, "c:s40"
// doubles heads, "c:s32" doubles sills and "c:ms" mirrors studs and then rewrites the panel's
// dimension texts. The fixed distances are millimetres, scaled into the drawing's units.
#pragma once

#include "host/sds.h"

class zf_ulit {
 public:
  static void run_mb();
  static void run_s40();
  static void run_s32();
  static void run_ms();

  zf_ulit();
  void mirror_braces();
  void double_heads() { double_members("\nSelect Head(s) to Double...\n", 40, 200); }
  void double_sills() { double_members("\nSelect Sill to Double...\n", -32, -100); }
  void mirror_studs();

  // The x of the nearest stud centre line start within 600 mm to the left (right) of p; false
  // when no stud lies there.
  bool find_left_stud(const sds_point p, sds_point out) const;
  bool find_right_stud(const sds_point p, sds_point out) const;

 private:
  // Stretches the picked member by `shift` mm up (negative: down) with the window reaching
  // `reach` mm beyond its corner 1-3 side, and copies it back to its former place.
  void double_members(const char* prompt, double shift, double reach);
  bool find_stud(const sds_point p, bool left, sds_point out) const;

  double factor_ = 1;
};
