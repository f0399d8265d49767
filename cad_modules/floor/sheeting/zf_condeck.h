// Formwork deck sheets: the sheeting hatch of a deck (parallel lines at right angles to the joists,
// one deck sheet width apart) becomes single sheets, each strip between two lines, closed by the
// floor's boundaries, one closed polyline with the sheet record, its quantity text and a label of
// its length across the joists. A strip ahead of every line is outlined first, then the strip
// behind each line that has none yet.
#pragma once

#include <string>

#include "host/sds.h"

class zf_condeck {
 public:
  zf_condeck() = default;
  zf_condeck(const zf_condeck&) = delete;
  zf_condeck& operator=(const zf_condeck&) = delete;
  ~zf_condeck();

  // Turns the hatch into sheets inside the boundaries; the hatch and its lines are gone afterwards.
  void run(const sds_name hatch, const sds_name boundaries);
  // The outline's extent at right angles to the joists; 0 for an entity that is not a polyline.
  double measure_length(const sds_name outline) const;

  double joist_direction = 0, unit = 1;
  std::string record;

 private:
  bool explode_hatch(const sds_name hatch);
  void build_boundary_set(const sds_name boundaries);
  void outline_ahead();
  void outline_behind();
  void make_sheet(const sds_point seed, double label_turn);
  void label_sheet(const sds_point seed, double label_turn, double length);
  sds_name lines_ = {0, 0}, boundary_set_ = {0, 0};
  sds_point reference_ = {-1000000, -1000000, 0}, along_ = {0, 0, 0}, across_ = {0, 0, 0};
};
