// The truss record: the working data of one truss while it is built, analysed, drawn or reported.
// It holds the job's records (one entry per truss in each record list), the libraries of the
// system data file, the outline points and the tables the generators fill. load_truss_spec(n)
// makes truss n the current one; clear_members empties the tables before each build.
//
// A record shorter than a field an operation needs, and an index outside a list or a table,
// throw record_error: the operation stops there and the truss is not built.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "truss/model/truss_tables.h"
#include "truss/support/real_matrix.h"

class truss_globals {
 public:
  // Host results of the chord point searches.
  static constexpr int kFound = 5100, kNotFound = -5002;

  // ---- the record (29.106)
  void clear_members();
  void load_truss_spec(int n);
  void read_takeoff_record(const std::string& record);
  void parse_loading_set(const std::string& text);
  void read_support_positions(const std::string& text);
  void read_shape_fields();
  void select_materials();
  void apply_material_selection(std::string& bottom, std::string& top, std::string& web) const;
  void collect_fixings();
  void expand_part_trusses();
  void make_half_truss_whole(const std::string& word);
  void make_parallel_truss_whole(const std::string& word);
  void set_truss_status(int n);
  std::string find_material(const std::string& name) const;
  std::string find_fixing_record(const std::string& name) const;

  // ---- build operations (29.107)
  int bottom_chord_point_at_x(truss_point p, truss_point& out) const;
  int bottom_chord_inner_point_at_x(truss_point p, truss_point& out) const;
  int top_chord_inner_point_at_x(truss_point p, truss_point& out) const;
  int top_chord_underside_point_at_x(truss_point p, truss_point& out) const;
  int point_above_line_at_x(truss_point start, truss_point end, truss_point p, truss_point& out) const;
  int point_below_line_at_x(truss_point start, truss_point end, truss_point p, truss_point& out) const;
  // Kinds: 0 bottom chord, 1 top chord, 2 horizontal chord, 3 rail, 5 bottom chord piece.
  void add_member(truss_point start, truss_point end, truss_point segment_start, truss_point segment_end, int kind,
                  int flag1, int flag2);
  int add_web_between_chords(truss_point p1, truss_point p2, int mark_bottom, int mark_top);
  int add_web_between_points(truss_point p1, truss_point p2, int mark_bottom, int mark_top);
  // How far a web between the chords runs into the chord at its end `face` (its centre line's
  // point at the chord's face offset; `from` its other end) and where that end's joint screw
  // stands.
  void lap_web_end(truss_point face, truss_point from, bool bottom, double clear, double chord_depth, double half,
                   truss_point& end, truss_point& screw) const;
  void add_joint_node(truss_point p, const std::string& mark);
  void add_box_nodes(truss_point start, truss_point end);
  // The fixing record of the word from shape fields i (first fixing) and 21 (second) and value
  // field j; answers how many of the two fixings `fixings` holds (the callers act on 2).
  int find_fixing(const std::string& word, int i, int j, std::string& out, int use_one) const;

  // ---- rail ends under the top chord (29.108)
  void rail_left_end(truss_point& p, truss_point q, truss_point& out) const;
  void rail_right_end(truss_point& p, truss_point q, truss_point& out) const;
  double rail_end_allowance(double pitch_degrees) const;

  // Shape and geometry fields as read from the current records.
  const std::string& shape_field(int i) const;
  const std::string& geometry_field(int i) const;
  double shape_real(int i) const;
  double geometry_real(int i) const;
  // Word n of geometry field i ("50 20"), read whole; `absent` when the field leaves it out and it
  // may be left out.
  double geometry_word(int i, std::size_t n, bool optional = false, double absent = 0) const;
  double material_depth(const std::string& material) const;

  // ---- data
  int lunits = 2, luprec = 0, load_case_count = 0, element_count = 0, node_count = 0;
  analysis_node_table analysis_nodes;
  std::vector<double> support_positions;
  real_matrix node_cases, element_cases, element_results;
  std::array<member_table, 5> dimension_tables;
  double drawing_unit_factor = 1;
  double top_chord_depth = 0, bottom_chord_depth = 0, web_depth = 0, rail_depth = 0;
  int no_left_overhang = 0, no_right_overhang = 0;
  int truss_type = 0, web_pattern = 0, view_number = 0, view_total = 0, build_mode = 0;
  double span = 0, spacing = 0, left_pitch = 0, right_pitch = 0, truss_height = 0, rail_height = 0,
         girder_carried_width = 0, least_web_length = 0;
  double member_total = 0;
  std::string system_name, shape_name, wind_class, roof_type, truss_label, left_drop_off, right_drop_off,
      girder_load_positions;
  std::string material_selection;
  struct {
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  } extents;
  truss_point bottom_left, bottom_right, heel_left, heel_right, apex, bottom_apex, plateau_left, plateau_right,
      top_left_end, top_right_end;
  member_table bottom_chord_members, top_chord_members, horizontal_chord_members, web_members, rail_members,
      bearing_members, joint_nodes, marked_holes;
  segment_table bottom_chord_segments, top_chord_segments, horizontal_chord_segments, web_segments, rail_segments;
  // The loads placed on a drawn truss (c:tpl) as the recheck reads them back: each at its point on
  // a chord's drawn face (start), with its loads record (name1: dead, live, wind and snow, kN).
  member_table point_loads;
  double left_truncation = 0, right_truncation = 0, left_overhang = 0, right_overhang = 0, left_bottom_pitch = 0,
         right_bottom_pitch = 0, left_heel_height = 0, right_heel_height = 0, quantity = 0, snow_load = 0;
  std::string top_chord_material, bottom_chord_material, web_material, rail_material, status_text, takeoff_record,
      shape_record, geometry_record, job_details, load_name, load_record, batten_record;
  // The last analysis's largest deflection against its limit and the largest load of a joint that
  // no fasteners hold against its first fastener (%; 0 when none), which fail a truss whatever its
  // members' ratios: the engineering diagram shows them beside the members' ratios.
  double deflection_ratio = 0, joint_ratio = 0;
  int failed_joint_node = 0;  // the analysis node of joint_ratio (0: no joint fails)
  // The joint screws of the built truss that no place holds whole in its members clear of their
  // ends ("SUB screw at x,y", truss coordinates); the drawing names them.
  std::vector<std::string> unplaced_screws;
  // The status of a truss whose span is too short for its generator to build it (engineer code
  // "T"): it has nothing to stand on or to engineer, whatever its supports.
  static constexpr const char* kSpanTooShort = "Span Too Short";
  // Marks the built truss `n` too short to build when its generator placed no web (a standard,
  // truncated or parallel-chord truss of a web pattern) or no member at all (the others); true then.
  bool mark_span_too_short(int n);
  // The truss drawing's run: the output mode (1 new drawing, 2 current, 3 update the sheet in
  // view, 4 append, 9 nothing), the current sheet's corners and the right edge of the sheets laid
  // out (drawing units); the cutting list's rows and one truss's weight (kg); the preview's scale
  // (drawing units per pixel) and zoom.
  int output_mode = 2;
  double sheet_x0 = 0, sheet_y0 = 0, sheet_x1 = 0, sheet_y1 = 0, sheets_right_edge = 0, truss_weight = 0,
         view_scale = 1, view_zoom = 1;
  std::vector<std::string> member_rows, part_rows;
  // What a drawn truss's members of each kind (bottom, top and horizontal chords, webs, rails)
  // weigh as their outlines are drawn (kg), read back with them; below 0 where the member tables
  // hold the members' records to weigh them by (a truss built here).
  std::array<double, 5> drawn_mass{-1, -1, -1, -1, -1};
  std::vector<std::string> geometry_fields, shape_fields, fixings, case_names, element_dimensions, element_shapes,
      element_properties, load_records, batten_records, material_library, fixing_library, takeoff_records,
      shape_records, geometry_records, load_library, engineer_records;

 private:
  int chord_point(const truss_point (&parts)[2][2], truss_point p, double y_low, double y_high, truss_point& out,
                  int& part) const;
  std::string member_name(const std::string& material, bool doubled) const;
};
