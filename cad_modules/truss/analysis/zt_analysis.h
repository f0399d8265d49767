// The preparation of a truss for the analysis engine: the design loads from the truss's data
// record, its loading set and its wind class; the member groups and the node list of the truss;
// the load record (the design line of the analysis input file). The analysis commands own one
// `zt_analysis` per run, fill its member groups from the drawing and call these operations.
// Lengths in mm; loads in kN, kPa and kN/m (= N/mm), negative downwards.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/sds.h"
#include "truss/analysis/load_cases.h"

struct kept_record;

// A group of members (chords, webs, supports or point-load marks) of one truss: at most 800.
struct analysis_point {
  double x = 0, y = 0, z = 0;
};

struct member_group {
  static constexpr int kCapacity = 800;
  struct member {
    int flag = 0;
    analysis_point start, end, start_copy, end_copy;
    std::array<std::string, 5> text;  // chords and webs: 0 material, 1 handle, 4 type; supports: 1
                                      // handle, 2 restraint code; point loads: 1 handle, 3 load
    double length = 0;
  };
  std::vector<member> members;
  int count() const { return static_cast<int>(members.size()); }
  // False, with the group unchanged, when the group is full.
  bool add(const member& m);
};

struct analysis_node {
  analysis_point point;
  std::array<std::string, 3> text;  // 0 capacity text handle, 1 point-load record, 2 the command's
};

class zt_analysis {
 public:
  static constexpr int kMaxNodes = 800;

  // Design loads.
  std::string truss_record_head, truss_load, truss_type, truss_id, loading_set, design_code, load_record;
  double truss_spacing = 0, bc_load_width = 0, heel_height = 0, pitch = 0;
  double snow_load = 0, wind_speed = 0, wind_pressure = 0;
  double cpe_uplift = 0, cpe_down = 0, cpi_uplift = 0, cpi_down = 0;
  double tc_restraint = 0, bc_restraint = 0, hc_restraint = 0, slenderness_factor = 0;
  double tc_dead_load = 0, tc_live_load = 0, tc_snow_load = 0, tc_wind_uplift = 0, tc_wind_down = 0;
  double bc_dead_load = 0, bc_live_load = 0, bc_snow_load = 0, internal_uplift = 0, internal_down = 0;

  // The truss data record ("zt_data" of the truss label; enclosing brackets are dropped), read by
  // the kept records' rule: a record cut before its toe pair (field 26), or whose spacing (field 2),
  // pitch pair (3), oncoming span (23) or toe height (26) is no number of its range, is refused
  // (record_error) naming the label, the record and the field.
  void read_truss_data(const kept_record& record);
  void read_truss_data(std::string record);
  // The heel height from field 26 of the record, limited by the toe height the job settings give
  // for the pitch (the caller works it out: toe_height_text of the job's settings) and by the
  // job settings' toe field (field 34 of their second text).
  void compute_heel_height(double toe_height, double job_toe_field);
  int read_wind_and_snow();
  // 0.000613 V^2 for the codes of the "B" family, else 0.0006 V^2 (kPa of m/s).
  static double wind_pressure_of(const std::string& code, double speed);
  void compute_line_loads();
  void apply_bc_load_width();
  // The load record of the analysis input's design line for the design codes of the "A" and "SA"
  // families (capacity factors 0.85 and 0.90) and of the "B" family (1); a code of no family
  // leaves the record holding the code alone.
  void build_load_record_a();
  void build_load_record_sa();
  void build_load_record_b();

  // Member groups and the node list.
  member_group bottom_chords, top_chords, horizontal_chords, webs, supports, point_loads;
  std::vector<analysis_node> nodes;
  int node_count() const { return static_cast<int>(nodes.size()); }
  analysis_point current_point;

  static void order_end_points(analysis_point& a, analysis_point& b);
  int support_exists_near() const;  // 1 when a support starts less than 19 mm from current_point
  static void compute_group_lengths(member_group& group);
  void compute_all_member_lengths();
  // The node index of the first node less than 5 mm from the point (elevations ignored), else 999.
  int find_node(analysis_point& point) const;
  // Each member's start and end point (start points only for point loads) not yet a node becomes
  // one. False, with a message and the list kept as it was before the call, when the truss would
  // have more than 800 nodes.
  bool add_member_end_nodes(member_group group);
  bool add_point_load_nodes(member_group group);
  void attach_point_load_records();
  // Each node's coordinates into the analysis tables (after size_load_tables), with its restraint
  // code and support handle from the supports starting less than 5 mm from it ("RRR" and "XXXX"
  // without one; a later support wins; a support record not of 3 letters keeps "RRR") and its
  // capacity text handle.
  void write_node_rows();
  static void mark_released_end(int& node, std::string& end_code);

  // Member geometry: member ends moved onto the members they meet, supports placed on the chords,
  // members cut where others cross them (pieces of 10 mm or less dropped), webs where restraint
  // marks cross them, and long chords at their midpoints; boxed members marked (flag 2 for a
  // chord, one more for a web). A group that would grow beyond 800 members is left as it was,
  // with a message.
  void join_bottom_chords();
  void join_top_chords();
  void join_horizontal_chords();
  void join_webs();
  void drop_supports_to_members(member_group group);
  void snap_supports_to_member_ends(member_group group);
  bool split_members(member_group& target, member_group cutting);
  bool split_at_midpoints(member_group& group);
  bool split_webs_at_restraints(member_group& group);
  void mark_boxed_chords(member_group& group, const std::vector<std::array<long, 2>>& marks, bool by_points);
  void mark_boxed_webs(member_group& group);

  // The numbering diagram on the paper-space layout, inside the window of the truss's drawing
  // sheet: what lay in the window on the layout is erased; every member drawn with its number (the
  // bottom chords first, then the top chords, the horizontal chords and the webs; 50 high, colour 2
  // on "Element_text", 100 below a bottom chord's middle, 100 above a top or horizontal chord's, 65
  // right of a web's) and every node with its number (half the text size, colour 84 on
  // "Node_text"). The host is left in model space.
  analysis_point sheet_window[2];
  double text_size = 0;              // the host's "dimtxt" when the object was made
  sds_name capacity_texts = {0, 0};  // the truss's joint capacity texts, for the joint text updater
  zt_analysis();
  void draw_numbering_diagram();
  void write_node_numbers();

  // The status of the truss on its status text ("zt_status") and at the prompt.
  std::string analysis_status = "Failed";
  double utilisation = 0;
  sds_name status_text = {0, 0};
  // "Analysis Status = <status> <utilisation>%" at the prompt and on the status text, colour 2
  // when "Passed", else 1.
  void show_analysis_status();
  // With fewer than two supports: "Non Structural" (colour 2) for a jack truss, else "Support
  // Failure" (colour 5, and at the prompt).
  void report_missing_supports();

  // Load combinations and load cases.
  std::vector<std::string> combination_names;
  int service_combinations = 0;
  std::vector<analysis_point> concentrated_load_points;
  std::vector<int> concentrated_load_nodes;
  zt_pframe* pframe = &module_pframe();

  // The combinations of the load record's path, by the code's family ("SA", "A", "B"); false, with
  // a message and nothing added, for a code of none of them.
  bool append_prefix_combinations();
  // The combinations and load cases of the module's own path for the exact design code; false,
  // with a message, for a code of no set (the truss would be analysed without loads).
  bool set_combinations();
  void build_cases();
  void locate_concentrated_loads();
  void size_load_tables();
  void add_node_load_case(int& counter, double g, double q, double wu, double wd, double s);
  void add_concentrated_load_case(int& counter, int node, double g, double factor, double load);
  void add_member_load_case(int& counter, double g, double q, double wu, double wd, double s, bool internal);
  static void member_direction(const member_group& group, int index, double& sine, double& cosine);
  static zt_pframe& module_pframe();  // the module's one analysis object

  // ---- The analysis commands c:tan (mode 0), c:tar (1, then the report) and c:tanb (2, then the
  // numbering diagram) on the detailed truss whose border lies nearest the view centre; the
  // plain-member path writes "trussin.txt" for the engine, the design-code path (member type mark
  // "2007") hands the model to the member checks. The status is left on the truss label.
  // A truss that c:tan analysed and that does not pass is named with the status its text shows, and
  // the command fails: a design that cannot be made as it stands.
  // Run as the command itself (`command`), a sheet whose label, loads or loading set could not be
  // read (said by an alert) fails the run too.
  static void run_analysis(int mode, bool command = false);
  void analyse(int mode);
  bool analysed = false;    // the run got as far as analysing (the status text shows its result)
  bool unreadable = false;  // the sheet's label, loads or loading set could not be read
  void fail_unless_passed() const;
  // The truss's entities inside the border, sorted into the kinds below; what an earlier run left
  // is cleared. 0, with the alert, for a loading designation or truss spacing of no use.
  int collect_truss_entities();
  void mark_in_progress();    // "Analysis Status = In Progress", colour 5, "zt_status" Passed
  void draw_load_text();      // the loading set record inside the border, with "load_text"
  int load_loading_set();     // 1 when the loading designation names a usable loading set
  int read_batten_spacing();  // the top-chord restraint spacing from the job's batten record
  void reset_check_report();
  // Each false, with a message, when its table would hold more than 800 entries.
  bool fill_chord_table(member_group& group, const std::vector<std::array<long, 2>>& entities, bool lower_edge);
  bool fill_web_table();
  bool fill_marker_table(member_group& group, const std::vector<std::array<long, 2>>& entities, bool supports);
  void snap_to_chord_edge();
  void attach_capacity_texts();
  // Refuses a model that would name node 1000 (an element end with no node) or overrun a table.
  bool model_is_complete() const;
  std::string choose_engine(int mode);
  std::string run_truss_engine(int mode);
  void run_member_checks(int mode);
  void add_member_rows(const member_group& group, int& counter, double restraint, const char* tag);
  void write_input_header(std::ostream& out) const;
  void write_node_lines(std::ostream& out) const;
  void write_element_lines(std::ostream& out, const char* tag, const member_group& group) const;
  void write_load_cases(std::ostream& out, const char* prefix, const double factors[6][3]) const;
  // The plain-member path's input file, written whole ("trussin.txt" of the temporary folder).
  bool write_input_file() const;
  void release_selections();
  void refuse_analysis();  // "Internal Error" on the label, marked failed

  std::string member_type_mark, truss_design_record;
  std::vector<std::array<long, 2>> bottom_set, top_set, horizontal_set, web_set, support_set, point_load_set,
      boxed_bottom_set, boxed_top_set, boxed_horizontal_set, boxed_web_set, restraint_set;

 private:
  bool add_nodes(const member_group& group, bool ends);
  void build_load_record(const char* prefix, const char* factors);
  std::string loading_field(int n) const;
  double loading_real(int n) const;
  std::string raw_heel_;
};
