// Automatic breaking of over-length wall panels: every wall panel of the current sheet view (of
// the whole drawing when it has no sheet views, as a plan just traced) whose frame is longer than
// its wall system allows (the frame the wall's ends give it, as the panel detailing measures it)
// is split at the farthest wall junction within that length, or else at a place between openings
// that keeps clear of them, until every piece fits; a place that leaves a remainder fitting as it
// is comes first, so that two pieces make the wall where two can; panels that cannot be split are
// marked and counted, and a wall whose breaks would leave a piece over length is left whole (no
// piece of it cut). No break falls in an opening or nearer than two stud places to one; a wall that
// butts into a panel across one of its openings is refused, naming both, and the panel is left
// whole.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/sds.h"
#include "selection.h"

class zf_auto_break {
 public:
  static void run_pab();  // c:pab
  // The body of the command; the wall layout import runs it on the panels it has made. False when
  // the drawing has sheet views and none holds the view centre (said on the command line).
  bool break_over_length_panels();
  long remaining_over_length() const { return over_length_.count(); }

 private:
  struct panel_shape {
    sds_point c1, c2, c3, c4;
    // maximum: how far from its start the panel may be broken, its first piece's frame then being
    // the longest its wall system allows.
    double width = 0, length = 0, maximum = 0;
    // whole: the least distance from its start a break leaves a remainder the wall system allows.
    double whole = 0;
  };
  struct opening_span {
    double lo = 0, hi = 0;  // along the panel from its first corner, drawing units
    std::string name;
  };
  void treat_panel(const sds_name panel);
  static std::string wall_label(const sds_name panel);
  std::vector<opening_span> openings_in(const sds_name panel) const;
  std::vector<std::pair<long, long>> plan_entities() const;
  void add_junction_candidates(const sds_name panel, const panel_shape& shape);
  double opening_break(const sds_name panel, const panel_shape& shape);
  bool split_panel(const sds_name panel, const panel_shape& shape, double at);

  // The breaks made in one wall: taken back, all of them, when a piece of it is left over length,
  // so that a wall that cannot be broken is left whole rather than cut into pieces that fit no
  // better.
  struct break_chain {
    std::pair<long, long> first;
    sds_point end1 = {0, 0, 0}, end2 = {0, 0, 0};  // its end corners before the first break
    std::vector<std::pair<long, long>> made;
  };
  void record_break(const sds_name panel, const panel_shape& shape);
  long take_back_unfinished_breaks();

  double factor_ = 1.0;
  std::vector<break_chain> chains_;
  owned_selection panels_, openings_, over_length_;
  std::vector<double> candidates_;
  std::vector<std::pair<double, std::string>> junctions_;  // the faces of walls butting in, with their labels
};
