// The roof measures of a truss layout, estimated from its plan lines for the accessories table:
// each truss line contributes a strip of its length (with the eave lines at its ends) times its
// tributary width, the width being half the distance to its nearest parallel neighbour on either
// side; jack and hip rafters have rules of their own. Lengths and areas are in drawing units.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zt_roof_area {
 public:
  zt_roof_area() = default;

  void compute(const sds_name selection);

  double roof_area = 0;             // along the slope, eaves included
  double plan_area_with_eaves = 0;  // plan area, eaves included
  double plan_area = 0;             // standard trusses and jacks, without eaves
  double mean_spacing = 0;          // mean tributary width of the standard trusses
  double mean_width = 0;            // mean of plan length + tributary width of the standard trusses
  double perimeter_with_eaves = 0;
  double plan_perimeter = 0;
  double end_truss_length = 0;  // standard trusses that end the roof (stn_one, girders, gables)
  // Per loading set four entries: its name, its summed roof area and "0", its summed end length.
  std::vector<std::string> loading_set_areas;
  // Set when the selection holds no standard truss: there is no mean width to divide by.
  bool no_standard_trusses = false;

  double half_spacing(const sds_name line, double angle, double fraction) const;
  double eave_length_at(const sds_point at) const;
  double length_to_truncation(const sds_name line) const;
  void add_loading_set_area(const sds_name line, double area, double end_length);

 private:
  void add_standard_trusses();
  void add_jack_rafters();
  void add_hip_rafters();
  long count() const;
  bool entity(long i, sds_name out) const;
  sds_name ss_ = {0, 0};
};
