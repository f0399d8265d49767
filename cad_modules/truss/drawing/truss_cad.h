// The drawing module's part of a build and of "To Cad": the extents and size of the truss being
// built, and the drawn truss. Until the detailed drawing routines come, a truss is drawn as what
// the recheck and the take-off read back from it: its border (a closed outline carrying "border
// size", the truss's six data records, its reference point and text size), one outline per member
// under the application of its kind ("truss bchord" ... "truss rchord") with the member's record,
// drawn around its cutting line, its supports (circles carrying "zt_support"), its fixings ("truss fixing"), its
// engineering status text ("engineer data") and its view text; the job record is marked "zt_2010".
#pragma once

#include "truss/model/truss_globals.h"

class truss_cad {
 public:
  // The horizontal extent from G to H and the vertical extent from the lowest of A, B, M, G and
  // H to the highest of E, F, G and H, with the resulting width and height.
  void set_truss_extents(const truss_globals& t);

  // Before the trusses of a "To Cad" are drawn: the job record's "zt_2010" mark, and the view
  // number the next truss takes (one after the highest of the borders already drawn).
  void prepare_drawing(truss_globals& t);
  // Draws the built truss `index` of the record's lists above the views already drawn; false when
  // the host refused an entity. The view is zoomed to its border.
  bool draw_truss(truss_globals& t, int index);

  double x_min = 0, y_min = 0, x_max = 0, y_max = 0, width = 0, height = 0;
  // The four corners of a member's outline in the order a trace keeps them: its start, the start
  // moved sideways by its depth (the member's direction plus 90 degrees), its end, the end moved.
  static void member_corners(const member_table& members, int i, truss_point (&corners)[4]);
  // The outline drawn for cutting line i of a kind (0 bottom chords and rails, 1 top and horizontal
  // chords, 3 webs), in the same corner order.
  static void line_outline(const segment_table& lines, int i, double depth, int kind, truss_point (&corners)[4]);
  // The distance between the reference points of two views drawn one above the other.
  static constexpr double kViewStep = 12000;
};
