// Service holes on a detailed panel: the designer picks the two ends of a holes line (or first
// types a new hole height); a horizontal line is moved to the hole height above the underside of
// the bottom plate, and every member whose centre line it crosses gets a short mark across it on
// the layer "Marker" carrying the height as "detail service".
#pragma once

#include <string>

#include "framing/layout/find_panel_view.h"
#include "host/sds.h"

class zf_add_service {
 public:
  static constexpr const char* kApp = "detail service";

  // One run; ends silently when a step fails. ORTHOMODE is restored however it ends.
  void add_service_holes();

 private:
  void read_service_settings();
  int collect_panel();
  int pick_start();
  int pick_end();
  void place_holes();
  void draw_hole_marks() const;

  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  panel_view view_;
  double base_ = 100000000;  // the underside of the bottom plate
  std::string height_ = "900";
  sds_point start_ = {0, 0, 0}, end_ = {0, 0, 0};
};
