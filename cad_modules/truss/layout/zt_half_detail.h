// The half-roof layout: a roof block that falls one way, from its side d-a down to the eave side
// b-c, laid with half trusses. Its state is the shared layout state with the whole width a-b as its
// span and the two end codes; its trusses are placed by place_half_layout_truss, which writes the
// half roof's end pitch (a hip its hip pitch) and standard trusses as half trusses. This holds the
// hip, truncated, girder and trimmer generators of the half roof; the half-roof command and its
// other generators build on it.
#pragma once

#include <string>

#include "truss/layout/zt_layout_state.h"

class zt_half_detail : public zt_layout_state {
 public:
  double span = 0;  // distance a-b
  std::string first_end_code, second_end_code;

  void place_half_layout_truss(int kind, std::string type);
  void place_half_truss_marker(const sds_point tip, const std::string& layer);
  void place_half_truss_marker_sided(const sds_point tip, const std::string& layer, const std::string& side);
  void place_half_eave_truss(const sds_point from, const sds_point to);

  // Hips.
  void place_half_hip_b();
  void place_half_hip_c();
  void place_half_dutch_hip_b();
  void place_half_dutch_hip_c();
  // Truncated trusses and girders.
  void place_half_truncated_run_first();
  void place_half_truncated_run_second();
  void place_half_dutch_truncated_run_first();
  void place_half_dutch_truncated_run_second();
  void place_half_saddle_end_girder_first();
  void place_half_saddle_end_girder_second();
  // Trimmers.
  void place_half_trimmers_first();
  void place_half_trimmers_second();

 private:
  void place_half_truncated_trusses(bool first_end, double limit, bool hip_end);
  double half_truncated_limit() const;
  void place_half_saddle_end_truss(bool first_end);
};
