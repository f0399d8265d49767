// The full-roof layout of c:tdt and c:dt: the designer picks a rectangular roof block and an end type
// for each end, and every truss of the block is laid as a plan truss line (common, gable, hip, jack,
// truncated, girder, saddle, dutch, trimmer, outrigger and the others), the eaves are rebuilt and
// outriggers placed at the gable ends.
//
// One zt_full_detail lives for one command: its fields are the layout state, set before they are
// read; the roof-end handlers and the generators are its operations, in one source file per family:
//   zt_full_detail.cpp           the command, the block, the end types and the per-end prompts
//   layout_truss_lines.cpp       the plan truss lines, markers and eave lines (both layouts)
//   roof_end_composition.cpp     the two passes and the roof-end handlers
//   layout_geometry.cpp          spacing, heights, datum, searches and the jack clean-up
//   common_trusses.cpp           gable, truss-end and common trusses, tapered ridges, gable frames
//   jack_trusses.cpp             side, end, centre and corner jacks
//   hip_trusses.cpp              hips (both layouts)
//   truncated_trusses.cpp        truncated runs, girders and saddle-end trusses (both layouts)
//   trimmers.cpp                 trimmers (both layouts)
//   dutch_outrigger_trusses.cpp  dutch trusses, outriggers and vertical supports
//   saddle_trusses.cpp           saddles (both layouts)
//   radial_trusses.cpp           radial, crown and boomerang trusses (the fans of both layouts)
//   ceiling_trusses.cpp          ceiling joists and hip ceiling lines (both layouts)
//   hip_end_half_trusses.cpp     the half trusses of a hip end of construction "0"
//   dutch_end_half_trusses.cpp   the half trusses of a dutch end of construction "0"
// The block and the prompts both layouts ask are in layout_block.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "truss/layout/zt_layout_state.h"

class zt_full_detail : public zt_layout_state {
 public:
  // c:tdt and c:dt: the whole command.
  void run();

  // ---- state besides the shared one
  double drop_off = 0;
  double half_span = 0;
  double entered_pitch = 0;
  double last_jack_offset = 0;    // the distance from its corner of the last recording end jack
  double radial_half_length = 0;  // how far a radial half truss stops short of the crown
  std::vector<double> saddle_distances;
  std::vector<std::string> left_end_names, right_end_names, left_end_pairs, right_end_pairs;
  std::string ask_pitch_per_end, left_end_code, right_end_code;

  double face_pitch() const override { return entered_pitch; }

  // ---- the command's steps, in order
  void fill_end_types();
  bool ask_end_types();
  void widen_roof_block();
  void load_settings();
  void make_anticlockwise();

  // The per-end prompts of the handlers.
  double ask_end_pitch(const sds_point p, const sds_point q);
  int measure_end_pitch();
  void ask_drop_off();

  // ---- plan truss lines
  bool place_layout_truss(int kind, std::string type, double pitch);  // true when made
  void place_truss_marker(const sds_point tip, const std::string& layer, const std::string& side);
  void mark_truss();  // a marker at each end of the truss just placed, on "Truss", side "LH"
  void place_eave_truss(const sds_point from, const sds_point to);
  void erase_foreign_end_eaves(int end);

  // ---- the passes and the roof-end handlers
  void run_first_pass();
  void run_second_pass();
  void hip_end_handler_left();
  void hip_end_handler_right();
  void dutch_end_handler_left();
  void dutch_end_handler_right();
  void long_hip_handler();
  void tapered_ridge_handler();
  void girder_and_saddles_handler();
  void attached_saddle_handler_left();
  void attached_saddle_handler_right();
  void common_trusses_mode_0();
  void gable_frame_handler();
  void boomerang_handler();
  void equal_radial_handler();
  void unequal_radial_handler();
  void radial_jack_run(const sds_point p, const sds_point q, const sds_point x);
  void radial_half_pair(const sds_point v, const sds_point x);
  void radial_jack_run_mid(const sds_point p, const sds_point q, const sds_point x);

  // ---- geometry routines of the full roof
  double apex_distance() const;  // D = half_span x tan(end_pitch) / tan(entered_pitch)
  void left_apex(sds_point out) const;
  void right_apex(sds_point out) const;
  double pitch_along_roof(double p1, double p2, const sds_point x) const;
  double radial_line_pitch(const sds_point p, const sds_point q) const;
  void set_truncated_height();
  // Each false, placing nothing for the run, when the spacing is not above 0 (said once).
  bool truncated_spacing(double length, int& counter);
  // False, with truss_spacing as it was, when the spacing or the averaged length is not above 0.
  bool jack_spacing();
  bool jack_spacing_half_span();
  bool collect_saddle_distances(const sds_point m, const sds_point r, std::string& end_code);

  // ---- gable, truss-end and common trusses
  void lay_left_gable_truss();
  void lay_right_gable_truss();
  void lay_left_end_truss();
  void lay_right_end_truss();
  void lay_left_hip_ridge_truss();
  void lay_dropped_saddle_end_truss();
  void lay_right_hip_ridge_truss();
  void lay_commons_from_both_ends();
  void lay_middle_common_truss();
  void lay_tapered_commons_equally(double p1, double p2);
  void lay_tapered_commons_from_both_ends(double p1, double p2);
  // The shared steps of the two ends and of the commons.
  void lay_gable_at(const double* end_corner, const double* start_corner, const double* from, const double* to,
                    double* at_end, double* at_start);
  void lay_end_line_truss(const double* start, const double* end);
  void lay_hip_ridge_truss(const double* corner, const double* other, const double* from, const double* to,
                           double* at_end, double* at_start);
  void lay_left_common(double pitch);   // a spacing on from the left working corners, moving them
  void lay_right_common(double pitch);  // the same from the right ones
  void even_bays();                     // the spacing evened over the gap between the working corners
  int pair_cycles() const;
  void shorten_half_gable_start(const sds_name line, const std::string& type, const std::string& gshort);
  void shorten_gable_start(const sds_name line, const sds_point x, const std::string& type, const std::string& gshort);
  void shorten_gable_end(const sds_name line, const sds_point x, const std::string& type, const std::string& gshort);

  // ---- jacks
  void place_hip_side_jacks_a();
  void place_hip_side_jacks_b();
  void place_hip_side_jacks_c();
  void place_hip_side_jacks_d();
  void place_dutch_side_jacks_a();
  void place_dutch_side_jacks_b();
  void place_dutch_side_jacks_c();
  void place_dutch_side_jacks_d();
  void place_hip_end_jacks_a();
  void place_hip_end_jacks_b();
  void place_hip_end_jacks_c();
  void place_hip_end_jacks_d();
  void place_dutch_end_jacks_a();
  void place_dutch_end_jacks_b();
  void place_dutch_end_jacks_c();
  void place_dutch_end_jacks_d();
  void place_long_hip_end_jacks_a();
  void place_long_hip_end_jacks_b();
  void place_hip_centre_jack_left();
  void place_hip_centre_jack_right();
  void place_dutch_centre_jack_left();
  void place_dutch_centre_jack_right();
  void place_long_hip_centre_jack();
  void place_left_corner_jacks_lh();
  void place_left_corner_jacks_rh();
  void place_right_corner_jacks_lh();
  void place_right_corner_jacks_rh();

  // ---- hips
  void place_hip_end_hips_left();
  void place_hip_end_hips_right();
  void place_dutch_hips_left();
  void place_dutch_hips_right();
  void place_long_hip_hips();

  // ---- truncated trusses and girders
  void place_truncated_run_left();
  void place_truncated_run_right();
  void place_dutch_truncated_run_left();
  void place_dutch_truncated_run_right();
  void place_long_hip_far_truncated();
  void place_saddle_end_truss_left();
  void place_saddle_end_girder_left();
  void place_saddle_end_truss_right();
  void place_saddle_end_girder_right();

  // ---- trimmers
  void place_trimmers_left();
  void place_trimmers_right();

  // ---- dutch trusses, outriggers and vertical supports
  void lay_left_dutch_truss();
  void lay_right_dutch_truss();
  void lay_outriggers();
  void lay_vertical_support(const sds_point p, const sds_point q);
  void lay_dutch_at(const double* end_corner, const double* start_corner, const double* from, const double* to,
                    double* at_end, double* at_start);

  // ---- saddles
  void place_girder_end_saddles_right();
  void place_dropped_saddles();
  void place_add_on_end_truss();
  void place_add_on_saddles();
  void place_double_saddles_outer();
  void place_double_saddle_at_end();
  void place_attached_saddle(const std::string& code);
  // Radial, crown and boomerang trusses.
  void lay_radial_girder();
  void lay_radial_half_truss(const sds_point p, const sds_point q);
  void lay_left_crown_truss();
  void lay_right_crown_truss();
  void lay_left_radial_crown_truss();
  void lay_boomerang_fan_b(const sds_point kb, const sds_point ka);
  void lay_boomerang_fan_a(const sds_point kb, const sds_point ka);
  void lay_boomerang_corner_truss(const sds_point kb, const sds_point ka);
  void place_boomerang_truss();  // one "Std" at end_pitch, marked
  double hip_setback() const;    // h: where the hip end reaches the main roof's ridge height
  // Ceiling joists and hip ceiling lines.
  void lay_ceiling_joists();
  void lay_left_hip_ceiling_lines();
  void lay_right_hip_ceiling_lines();
  // Half trusses of hip ends of construction "0".
  void place_hip_half_girders_left();
  void place_hip_end_half_jacks_a();
  void place_hip_end_half_jacks_b();
  void place_hip_half_crown_left();
  void place_hip_side_half_jacks_a();
  void place_hip_side_half_jacks_b();
  void place_hip_half_girders_right();
  void place_hip_end_half_jacks_c();
  void place_hip_end_half_jacks_d();
  void place_hip_half_crown_right();
  void place_hip_side_half_jacks_c();
  void place_hip_side_half_jacks_d();
  // Half trusses of dutch ends of construction "0".
  void place_dutch_half_girders_left();
  void place_dutch_end_half_jacks_a();
  void place_dutch_end_half_jacks_b();
  void place_dutch_half_centre_left();
  void place_dutch_side_half_jacks_a();
  void place_dutch_side_half_jacks_b();
  void place_dutch_half_girders_right();
  void place_dutch_end_half_jacks_c();
  void place_dutch_end_half_jacks_d();
  void place_dutch_half_centre_right();
  void place_dutch_side_half_jacks_c();
  void place_dutch_side_half_jacks_d();

 private:
  // The half-jack runs of construction "0" (hip and dutch ends), told once on a description of
  // their corner: stepped along corner -> step_to, running along corner -> toward, to the hip line
  // (reach_hip_line) or as long as their distance from the corner, at most `cap`.
  enum class half_spacing { averaged_side, averaged_end, own };
  enum class half_eave { none, to_hip_line, to_dutch_cap };
  struct half_jack_run {
    const double* corner;
    const double* step_to;
    const double* toward;
    bool left_end, reach_hip_line;
    double cap, stop;
    half_spacing spacing;
    const char *type, *halfjack, *marker_layer, *marker_side;
    bool records_offset, toe_at_end_pitch, placed_at_end_pitch;
    half_eave eave;
  };
  void place_half_jack_run(const half_jack_run& run);
  bool own_jack_spacing();
  double hip_half_cap(bool left_end, double base) const;
  void place_hip_half_girders(bool left_end);
  void place_hip_half_crown(bool left_end);
  void place_dutch_half_girders(bool left_end);
  void place_dutch_half_centre(bool left_end);
  void place_valley_saddles(const sds_point apex, const sds_point p0, const double* from, const double* to,
                            const double* start_corner, const double* end_corner, const double* run_from,
                            const double* run_to);
  // The saddles of a girder-and-saddles end, left or right.
  void place_girder_end_saddles(bool left_end);

  // The jack runs, each family told once on a description of its corner.
  struct side_jacks;
  struct end_jacks;
  struct centre_jack;
  struct corner_jack;
  void place_side_jacks(const side_jacks& run);
  void place_end_jacks(const end_jacks& run);
  void place_centre_jack(const centre_jack& jack);
  void place_corner_jack(const corner_jack& jack, const char* handed_type);
  bool handed_jacks() const;
  // Whether a generator of a family still to come placed a truss since `before`.
  bool placed_since(const sds_name before) const;
  struct truncated_end;
  truncated_end truncated_end_of(bool left);
  void place_truncated_trusses(const truncated_end& end, double limit, double margin, bool hip_end,
                               double spacing_length, bool toe_each);
  struct saddle_end;
  saddle_end saddle_end_of(bool left);
  void place_saddle_end_truss(const saddle_end& end);
  void place_saddle_end_girder(const saddle_end& end);
  void attached_saddle_end(const double* p, const double* q, const double* p_far, const double* q_far,
                           std::string& code, const std::string& other_code);
};
