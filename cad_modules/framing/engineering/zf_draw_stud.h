// The stud position update: decides where the studs of every wall panel stand. It erases the
// studs of an earlier run, then walks the wall panels one by one, reads each panel's records and
// its wall system file, finds what bears on or interrupts the panel (openings, stud arrays,
// braces, meeting walls, beams, roof and girder trusses, floor members), fits and draws the
// "panel stud" outlines, and leaves the panel's "panel build" and "panel hdown" records.
//
// The sources follow the steps: zf_draw_stud.cpp (driver and panel data), zf_draw_stud_place.cpp
// (fitting and drawing a stud), zf_draw_stud_walls.cpp (end, junction and meeting-wall studs, the
// panel ends and the build record), zf_draw_stud_openings.cpp (jamb and trimmer studs),
// zf_draw_stud_beams.cpp, zf_draw_stud_common.cpp (common studs), zf_draw_stud_hold_downs.cpp
// (hold-downs and brace studs) and zf_draw_stud_loads.cpp (top plate check, truss and floor
// point loads and the load combinations). The command c:pbs lives with the module's commands.
#pragma once

#include "brace_hold_downs.h"

#include <set>
#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/geometry/segment_list.h"
#include "common/records/kept_records.h"
#include "common/views/reference_views.h"
#include "framing/engineering/wall_ends.h"
#include "framing/engineering/wall_plan.h"
#include "host/sds.h"

struct VdText;  // a text result of ZeltCodes

class zf_draw_stud {
 public:
  // The section calculator's design-code export; tests hand in a stand-in to watch the calls.
  using section_code_call = int (*)(const char*, const char*, const char*, const char*, VdText*, VdText*);

  zf_draw_stud();
  zf_draw_stud(const zf_draw_stud&) = delete;
  zf_draw_stud& operator=(const zf_draw_stud&) = delete;

  static void run_pbs();  // c:pbs
  // The whole drawing; marks job status flag 3 also when nothing was selected.
  void update_drawing();
  // The caller's set, which keeps the new studs and loses the erased ones; not freed here.
  void update_stud_positions(sds_name set);
  void set_section_calculator(section_code_call call) { section_code_ = call; }

  // Governing downward and uplift combinations of the stud point loads. The default family always
  // writes; every other writes only when the design code name selects it.
  static void combine_loads_default(const std::string& code, double& down, double& up, double g, double q, double s,
                                    double wu, double wd);
  static void combine_loads_bs5950(const std::string& code, double& down, double& up, double g, double q, double s,
                                   double wu, double wd);
  static void combine_loads_sasfa(const std::string& code, double& down, double& up, double g, double q, double s,
                                  double wu, double wd);
  static void combine_loads_russia(const std::string& code, double& down, double& up, double g, double q, double s,
                                   double wu, double wd);
  static void combine_loads_env(const std::string& code, double& down, double& up, double g, double q, double s,
                                double wu, double wd);
  static void combine_loads_aisi_csa(const std::string& code, double& down, double& up, double g, double q, double s,
                                     double wu);

 protected:
  struct meeting_wall {
    sds_name ent;
    sds_point first_corner;
    double near_face, far_face;  // along the panel
  };

  // Driver and panel data.
  int select_wall_data();
  void process_panels();
  void delete_old_studs();
  void delete_studs_of_set_panels();
  void load_reference_views();
  int begin_panel();  // steps 1-7 of a panel: records, geometry, zones and the system file
  void place_panel_studs();
  int read_panel_records();
  void reset_panel();
  void read_panel_geometry();
  void check_heavy_wall();
  void collect_array_zones();
  void collect_opening_zones();
  void read_system_file();
  void read_junction_and_posts(const std::string& line);
  void read_stud_member(const std::string& line);
  void make_post_texts();
  std::string face_side(const sds_point p) const;
  int wall_type_number() const;
  int offset_points(int i, sds_point a, sds_point b) const;
  void offset_panel_line();
  bool entity_at(int i, sds_name ent) const;
  bool inside_panel(const sds_point p) const;
  std::string load_option(int entry) const;  // entry of the stud options group (load field 5)
  double mm(double value) const { return value * units_per_mm_; }

  // Fitting and drawing studs.
  int try_place_stud(const std::string& member, const std::string& kind, double x);
  void draw_stud(const std::string& kind, const std::string& member, double x);
  // A stud with its web at `edge` (which may lie before the wall's start, where the frame runs
  // out past it) and its flanges towards the wall's end, or towards its start when `backward`.
  int try_place_stud_at(const std::string& member, const std::string& kind, double edge, bool backward);
  void draw_stud_at(const std::string& kind, const std::string& member, double edge, bool backward);
  // The frame's ends along the wall, where the end clearances put them.
  double frame_start() const { return mm(start_clearance_); }
  double frame_end() const { return panel_length_ - mm(end_clearance_); }
  // Where the frame's full-depth members may stand: its ends, less the depth of an end cut at an
  // angle to the wall it meets (the shorter face ends there).
  double stud_start() const { return frame_start() + mm(start_cut_); }
  double stud_end() const { return frame_end() - mm(end_cut_); }
  void make_stud_entity(const sds_point v[6], int visibility, const std::string& member, const std::string& kind);
  void record_stud_zone(double x, double w);
  bool clashes(double lo, double hi) const;
  int stud_clash(double a, double b) const;
  int opening_covers(double a, double b) const;
  std::string gap_stud_kind(const std::string& member, double x) const;
  void fixed_stud_positions(std::vector<double>& positions) const;
  double member_width(const std::string& member) const;

  // End, junction and meeting-wall studs; panel ends and the build record.
  void find_meeting_walls(std::vector<meeting_wall>& walls) const;
  // Whether the wall drawn by `ent` meets this one at a mitred corner (the end fits' word).
  bool mitred_with(const sds_name ent) const;
  void place_end_studs();
  void place_junction_studs();
  void draw_junction_stud(const std::string& face, double x);
  void place_meeting_wall_studs();
  void place_partition_studs(const std::string& mode, double from, double to);
  void record_meeting_wall(const sds_name wall, double a, double b);
  void read_plan_walls();
  void find_end_clearances();
  void find_end_junctions();
  void write_panel_build();

  // Openings.
  double jamb_stud_count(double width) const;
  void adjust_stud_count_for_posts(double& count) const;
  void place_jamb_studs();
  void place_trimmer_studs();
  void check_opening_hold_downs(const std::string& record, double count, double a, double b);

  // Beams.
  void place_beam_studs();
  void place_beam_bearing_studs(const sds_name beam, const std::string& record, const sds_point end,
                                const sds_point other, int field);
  void place_start_beam_stud(double b, double u, double t);
  void place_end_beam_stud(double b, double u, double t);
  void place_face_beam_studs(const sds_name beam, double u, double t);
  void beam_stud_before_junction_zone(double x);
  void beam_stud_after_junction_zone(double x);
  void widen_to_junction_zone(double& a, double& b) const;
  void record_beam_pocket(double a, double b, double u, double t);

  // Common studs.
  void place_common_studs();
  void fill_gap_single(const std::string& kind, double x0, double x1, double c, double s);
  void fill_gap_boxed(const std::string& kind, double x0, double x1, double c, double s);
  void fill_gap_pair(const std::string& kind, double x0, double x1, double c, double s);
  void fill_gap_single_forward(const std::string& kind, double x, double c, double s);
  void fill_gap_single_backward(const std::string& kind, double x, double c, double s);
  void fill_gap_boxed_forward(const std::string& kind, double x, double c, double s);
  void fill_gap_boxed_backward(const std::string& kind, double x, double c, double s);
  void fill_gap_pair_forward(const std::string& kind, double x, double c, double s);
  void fill_gap_pair_backward(const std::string& kind, double x, double c, double s);

  // Hold-downs and braces.
  void read_hold_down_line(const std::string& line);
  void tell_without_hold_downs();
  int add_hold_down(double x);
  // A girder's end takes a hold-down each side, whatever the least spacing of the others: its
  // uplift is the girder's, not a share of the wall's.
  void add_girder_hold_down(double x);
  void fill_hold_downs(double a, double b, double c);
  void hold_down_spacing(double& spacing) const;
  void add_brace_hold_downs(double d1, double d2);
  void add_opening_hold_downs(const std::string& record, double n, double p1, double p2);
  void place_brace_studs();
  void place_hold_downs();
  void write_hold_downs();
  double hold_down_field(int n) const;
  // Field n of one of the wall's records (or of a quoted group in one: `group` its field) as a
  // number by the one rule, refused naming the wall, the record and the field.
  double wall_number(const std::string& record, const char* app, int n, const char* name, number_range range = {},
                     int group = -1) const;
  // The wall's height from its code record: (start + 2 x end) / 3.
  double wall_height() const;
  // The panel's net uplift under the wind, N/mm (kN/m); 0 or less where the dead load holds it.
  double tie_down_uplift() const;
  // The spacing the tie-downs are filled in at and checked at: the HDOWN line's, or closer where
  // their capacity carries the wall's uplift only so far (drawing units).
  double assumed_tie_down_spacing() const;
  void name_unheld_places(const std::vector<double>& written, double uplift, const std::string& label);

  // Top plate and point loads.
  void check_top_plate(std::string line);
  void apply_point_loads();
  void collect_truss_loads();
  int is_bearing_truss(const sds_name ent) const;
  int truss_bearing_position(int i, const sds_name ent, double& d);
  int truss_line(int i, const sds_name ent, sds_point p1, sds_point p2);
  void place_girder_studs(const sds_name ent, double d);
  void place_girder_pair(double d);
  void place_girder_single(double d);
  void warn_girder_on_opening(double d);
  void collect_floor_loads();
  int is_bearing_floor_member(const sds_name ent) const;
  int floor_member_position(int i, const sds_name ent, double& d);
  void place_truss_load_studs(const std::vector<double>& positions);
  void place_floor_load_studs(const std::vector<double>& positions);
  void place_point_load_studs(const std::vector<double>& positions, const std::string& kind, double reach);
  void point_load_reach(int n, int floor, double& reach) const;
  void load_studs_single(const std::vector<double>& positions, const std::string& kind, double reach);
  void load_studs_boxed(const std::vector<double>& positions, const std::string& kind, double reach);
  void load_studs_pair(const std::vector<double>& positions, const std::string& kind, double reach);
  // A cripple (a stud the opening's head cuts) under each truss over an opening that no stud
  // stands within a flange of, so the truss bears on it as on a full stud.
  void place_cripples_under_trusses(const std::vector<double>& positions);
  bool stud_within(double lo, double hi) const;
  // The top plate between the studs either side of every truss the imposed load update put on
  // the panel ("panel truss points") that lands off a stud, outside the openings (whose heads
  // carry them): bending, shear and the two together for the truss's reaction as a point load on
  // the span between the studs' faces. A plate that fails is named and fails the command.
  struct plate_load {
    std::string at;                       // "Panel L8: the top plate under J1 at 200 mm"
    double x = 0, left = -1, right = -1;  // the truss and the faces of the studs either side
    double loads[5] = {};                 // G, Q, Wu, Wd, S (kN)
    double down = 0, up = 0;              // the downward combination and the net uplift (kN)
  };
  void check_plate_under_trusses();
  void check_plate_span(const plate_load& load, const std::vector<plate_load>& all);

  reference_point_list reference_offsets_;
  int count_ = 0;
  int index_ = 0;
  int heavy_wall_ = 0;
  sds_name selection_ = {0, 0};
  sds_name panel_ = {0, 0};
  std::vector<double> hold_downs_;
  // The ends of the panel's braces (mm) and their hold-down values: a tie-down there is one device
  // with the brace's hold-down (brace_hold_downs).
  std::vector<brace_end> brace_ends_;
  labelled_pair_list array_zones_;
  labelled_pair_list opening_zones_;
  labelled_pair_list stud_zones_;
  std::string truss_positions_, floor_positions_;
  std::string hold_down_line_, top_plate_text_, design_code_;
  sds_point line_start_ = {0, 0, 0}, line_end_ = {0, 0, 0};
  sds_point corner1_ = {0, 0, 0}, corner2_ = {0, 0, 0}, corner3_ = {0, 0, 0}, corner4_ = {0, 0, 0};
  sds_point ref_line_start_ = {0, 0, 0}, ref_line_end_ = {0, 0, 0};
  std::string start_junction_ = "NA", end_junction_ = "NA";
  std::string junction_positions_;
  std::string build_settings_;
  std::string post2_text_, post3_text_, post4_text_, post5_text_;
  double stud_width_ = 0;
  double units_per_mm_ = 1;
  double base_level_ = 0;
  double panel_length_ = 0;
  double start_clearance_ = 0, end_clearance_ = 0;
  double start_cut_ = 0, end_cut_ = 0;
  double stud_spacing_ = 0;
  double top_plate_negative_ = 0, top_plate_positive_ = 0;
  std::string material_;
  std::string trace_record_, load_record_, code_record_;
  std::string wall_;            // the wall as refusals name it
  library_record system_line_;  // the system file's line being read, with its file and line
  library_record hold_down_record_, build_settings_record_;
  std::string stud_text_;
  std::string stud_summary_;
  std::string system_name_;
  std::string load_field5_, load_field7_;
  std::string junction_text_;
  std::string load_type_;

  // What the system file texts were read for: the file and the wind class that chose the HDOWN
  // line (the two material names are read back from the member texts themselves).
  std::string loaded_system_, loaded_wind_class_;
  bool spacing_alerted_ = false;
  // Panels whose tie-downs cannot carry their uplift, each said with its worst tie-down.
  std::vector<std::string> tie_down_failures_;
  // Top plates that cannot carry a truss landing between studs, each with its panel and truss.
  std::vector<std::string> plate_failures_;
  // The walls of the selection in plan, read once a run for the end clearances, and their entities.
  wall_plan plan_;
  bool plan_walls_read_ = false;
  // The systems and wind classes whose missing HDOWN record was told in this run, each once.
  std::set<std::string> told_without_hold_downs_;
  section_code_call section_code_;  // VdCode unless a test hands in another
};
