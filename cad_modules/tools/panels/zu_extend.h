// Extend (c:pe) and trim (c:pt) of wall-panel traces: one end of each picked trace is brought,
// square to its panel, to the face of a boundary trace that lies towards the pick, and the
// panel's heights follow its new length.
#pragma once

#include "host/sds.h"
#include "tools/panels/panel_trace.h"

class zu_extend {
 public:
  static void run_pe();
  static void run_pt();

  enum class end_choice { none, start, finish };
  struct side {
    sds_point a, b;  // the boundary edge's two corners
  };
  // The boundary edge whose midpoint is strictly nearer the pick is edge 2; else edge 1.
  static void choose_near_side(const panels::corners& boundary, const sds_point pick, side& near_side, side& far_side);
  static end_choice choose_end(const panels::corners& trace, const side& near_side, const side& far_side,
                               const sds_point pick);
  // Writes the chosen end's corners on the near side's line, square to the panel.
  static void move_end(const sds_name trace, const panels::corners& c, end_choice end, const side& near_side,
                       const sds_point pick);

 private:
  void run(const char* boundary_prompt, const char* trace_prompt);
};
