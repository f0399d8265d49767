// Bath marking in the wall layout: the designer gives the bath (rail) height or keeps the last
// one, and picks the bath's outline as a rectangle or as a parallelogram from two edges. The
// outline is a TRACE on the layer "insert" carrying the height as "panel bath", labelled "Bath";
// the height is kept on layer "0" and in the registry for the next bath.
#pragma once

#include <string>

#include "host/sds.h"

class zf_bath {
 public:
  static constexpr const char* kBathApp = "panel bath";
  static constexpr const char* kBathLayer = "insert";
  static constexpr int kBathColour = 151;

  // "c:pbi" and "c:bi": one bath, then a redraw.
  static void run_pbi();

  zf_bath();
  // The command body; the object snap mode is restored however it ends.
  void mark_bath();

 private:
  int read_bath_height();
  int thaw_insert_layer() const;
  int pick_first_corner();
  int pick_other_corner();
  int pick_second_edge();
  int check_corners() const;
  int draw_bath() const;
  void store_height() const;
  std::string shown_height() const;

  double height_ = 500, label_height_ = 0, factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  sds_point p1_ = {0, 0, 0}, p2_ = {0, 0, 0}, p3_ = {0, 0, 0}, p4_ = {0, 0, 0};
};
