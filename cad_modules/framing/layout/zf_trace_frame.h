// Wall frame tracing (c:tf, c:ptf): one wall panel drawn by hand from two points on a wall line
// and a side (or its centre line), the current drafting width wide, carrying the current panel
// drawing options; with code-as-you-go on it is coded at once.
#pragma once

#include <string>

#include "host/sds.h"

class zf_trace_frame {
 public:
  // The code frame lives above this area; the module sets it. It codes the entity made last.
  static inline void (*code_last_entity)() = nullptr;

  static void run_tf();  // c:tf, c:ptf

  // Every step; the job's regeneration steps are marked outstanding whether or not a wall was drawn.
  void trace_wall();
  int pick_wall_line();
  int pick_other_side();
  void wall_corners();
  void apply_offset();
  void draw_wall_trace();
  void normalise_corners();

 private:
  double factor_ = 1.0;
  std::string options_;
  sds_point s_ = {0, 0, 0}, e_ = {0, 0, 0}, p3_ = {0, 0, 0}, p4_ = {0, 0, 0};
  sds_point side_ = {0, 0, 0};
  int side_answer_ = RTNONE;
};
