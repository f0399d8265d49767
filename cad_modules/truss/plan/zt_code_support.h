// c:ts and c:th: drawn lines, light polylines and arcs coded as the support lines the truss layout
// and the take-offs recognise: ordinary supports (kind 0, c:ts) or hanging beams (kind 1, c:th).
// An arc becomes chords about twice the dimension text height long. Every support line lies on
// layer "Support_line" and carries "support_line" "1" and "zt_truss" "Support_Line"; a hanging
// beam is dash-dotted, colour 30, with "zt_hang_beam" "1"; an ordinary one is continuous in the
// sheet options' support colour (field 10).
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_code_support {
 public:
  ~zt_code_support();  // redraws
  void run(int kind);
  // Replaces the arc by chords on layer "0", added to the set; the arc is erased. The sweep is
  // taken anticlockwise from the start angle to the end angle.
  void arc_to_lines(const sds_name arc, owned_selection& lines);
  // A wall the wall module traced, picked: a line along its centre line joins the lines, over
  // the whole wall, every frame it was broken into (collinear traces meeting end to end).
  void wall_line(const sds_name trace, owned_selection& lines);
  // Why a picked line is no support line: a mark of the truss layout (a line carrying one of its
  // "zt_..." or "roof_line" records), or a piece lying within one traced wall's length, along it,
  // and shorter than it by more than two wall widths. Names the line; empty when it may be coded.
  static std::string refusal(const sds_name line);
  // The number of chords of an arc (0 for an arc of no sweep).
  static int chord_count(double sweep, double radius, double text_height);

  std::string sheet_options;
  double text_height = 0;
};
