// The half-roof layout of c:tht and c:dht: a roof block that falls one way, from its side d-a down to
// the eave side b-c, laid with half trusses that span its whole width a-b. Its state is the layout
// state both layouts share, with the whole width as its span and the codes of its first (a-b) and
// second (c-d) end; its trusses are placed by place_half_layout_truss, which writes the half roof's
// end pitch (a hip its hip pitch) and standard trusses as half trusses. The block is not turned: a,
// b, c, d are taken as picked, and the command asks no pitch per end and has no "More" list.
//
// Its operations, in one source file per family as the full roof's:
//   zt_half_detail.cpp           the command, its single pass and the roof-end handlers
//   half_roof_trusses.cpp        gable, end, common, crown and boomerang half trusses
//   half_jack_trusses.cpp        the jacks and the half trusses of construction "0"
// and the half-roof twins in the full roof's family files (hips, truncated trusses and girders,
// trimmers, saddles, ceilings).
#pragma once

#include <string>

#include "truss/layout/zt_layout_state.h"

class zt_half_detail : public zt_layout_state {
 public:
  // c:tht and c:dht: the whole command.
  void run();

  double span = 0;  // distance a-b
  std::string first_end_code, second_end_code;

  // ---- the command's steps, in order
  bool ask_end_types();
  void load_settings();
  void widen_roof_block();
  void run_pass();
  void hip_end_handler(bool first_end);
  void dutch_end_handler(bool first_end);
  void boomerang_handler();
  void lay_half_commons();

  // ---- plan truss lines
  bool place_half_layout_truss(int kind, std::string type);  // true when made
  void place_half_truss_marker(const sds_point tip, const std::string& layer);
  void place_half_truss_marker_sided(const sds_point tip, const std::string& layer, const std::string& side);
  void place_half_eave_truss(const sds_point from, const sds_point to);

  // ---- gable, end, common and crown half trusses
  void lay_half_left_gable_truss();
  void lay_half_right_gable_truss();
  void lay_half_left_end_truss();
  void lay_half_right_end_truss();
  void lay_half_left_hip_ridge_truss();
  void lay_half_right_hip_ridge_truss();
  void lay_half_commons_from_both_ends();
  void lay_half_middle_truss();
  void lay_half_left_hip_crown_truss();
  void lay_half_right_hip_crown_truss();
  // Boomerang fans and the corner truss.
  void lay_half_boomerang_fan_a(const sds_point kb, const sds_point ka);
  void lay_half_boomerang_fan_b(const sds_point kb, const sds_point ka);
  void lay_half_boomerang_corner_truss(const sds_point kb, const sds_point ka);

  // ---- jacks
  void lay_half_right_hip_jacks();
  void place_half_hip_end_jacks_b();
  void place_half_dutch_end_jacks_b();
  void place_half_dutch_end_jacks_c();
  void place_half_hip_side_jacks_b();
  void place_half_hip_side_jacks_c();
  void place_half_dutch_side_jacks_b();
  void place_half_dutch_side_jacks_c();
  void place_half_corner_jacks_b();
  void place_half_corner_jacks_c();
  // Half trusses of hip and dutch ends of construction "0".
  void place_half_hip_girder_b();
  void place_half_hip_girder_c();
  void place_half_hip_end_trusses_b();
  void place_half_hip_end_trusses_c();
  void place_half_hip_side_trusses_b();
  void place_half_hip_side_trusses_c();
  void place_half_dutch_girder_b();
  void place_half_dutch_girder_c();
  void place_half_dutch_side_trusses_b();
  void place_half_dutch_side_trusses_c();
  void place_half_dutch_end_trusses_b();
  void place_half_dutch_end_trusses_c();

  // ---- hips
  void place_half_hip_b();
  void place_half_hip_c();
  void place_half_dutch_hip_b();
  void place_half_dutch_hip_c();
  // ---- truncated trusses and girders
  void place_half_truncated_run_first();
  void place_half_truncated_run_second();
  void place_half_dutch_truncated_run_first();
  void place_half_dutch_truncated_run_second();
  void place_half_saddle_end_girder_first();
  void place_half_saddle_end_girder_second();
  // ---- trimmers
  void place_half_trimmers_first();
  void place_half_trimmers_second();
  // ---- saddles beyond an S or SA end
  void place_half_saddles_first();
  void place_half_saddles_second();
  // ---- ceilings
  void lay_half_ceiling_joists();
  void lay_half_left_hip_ceiling_lines();
  void lay_half_right_hip_ceiling_lines();

 private:
  struct stepped_run;
  void place_stepped_run(const stepped_run& run);
  bool half_run_spacing();
  void place_half_girder(bool first_end, bool dutch);
  void place_half_truncated_trusses(bool first_end, double limit, bool hip_end);
  double half_truncated_limit() const;
  void place_half_saddle_end_truss(bool first_end);
  void place_half_saddles(bool first_end);
  void lay_half_gable(bool first_end);
  void lay_half_end_truss(bool first_end);
  void lay_half_hip_ridge_truss(bool first_end);
  void lay_half_hip_crown_truss(bool first_end);
  void lay_half_common_from(bool first_end);
  void even_half_bays();
};
