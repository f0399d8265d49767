// The frame of one panel laid out member by member in the panel's own plane: a wall panel, a webbed
// beam, a ceiling panel or a webbed joist. x runs along the frame from its start, y up from its
// base, both in millimetres. The object finds the panel's entity by its name, reads the panel's wall
// system file once per system, picks the material entry of every member kind once per material
// record, works out the outline, heights and length, and runs the member steps that fill its lists.
// Its owner (the detailing dialog, the print object) keeps one for its whole life and reads the
// lists after each run; `dump` writes them all as text.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/geometry/segment_list.h"
#include "common/records/kept_records.h"
#include "framing/panel_detailing/frame_lists.h"
#include "host/sds.h"

// Member kind slots of the member material entries.
enum member_slot : std::size_t {
  kBottomPlate = 0,
  kTopPlate = 1,
  kHead = 2,
  kSill = 3,
  kNoggin = 4,
  kSolidNoggin = 5,
  kStud = 6,
  kKBrace = 7,
  kStrapBrace = 8,
  kWeb = 9,
  kBlock = 10,
  kBath = 11,
  kOpeningHead = 12,  // the LINTEL or PHEAD entry of the opening being worked on
  kMaterialSlots = 15
};

struct wall_plan;

class zf_panel_create {
 public:
  zf_panel_create();
  ~zf_panel_create();
  zf_panel_create(const zf_panel_create&) = delete;
  zf_panel_create& operator=(const zf_panel_create&) = delete;

  // ---- Request (set by the owner before a run) ----
  std::string request;      // field 0 is the panel name
  sds_name selection = {};  // the candidate entities (owned by the caller)
  long selection_length = 0;

  // Builds the wall, then the beam, then the ceiling of the requested name (list mode 0) into the
  // same lists. Answers the index within the selection of the entity built last, 0 when none was
  // found or the panel was refused (then `not_built` says why and the lists are empty).
  int run(int list_mode);
  // Every list, record and value of the object as text, one item a line, for tests and reports.
  std::string dump() const;

  // ---- Results of a run ----
  int units_mode = 2, precision = 0;
  double u = 1.0;  // drawing units per millimetre
  sds_name panel_entity = {};
  int panel_quantity = 0;
  int result_index = 0;
  std::string not_built;  // why the last run refused the panel; empty when it did not
  // The refusals told so far ("<panel>: <reason>"), kept from run to run: the owner lays one panel
  // out again and again (the dialog's preview, stepping and check, the usage report, printing, the
  // build), and each refusal is told once, naming its panel.
  std::set<std::string> told_refusals;

  std::string code_record;            // walls "panel code"; beams "panel beam"; ceilings "panel ceiling"
  std::string trace_record;           // walls "panel trace"; ceilings the ceiling record
  std::string load_record;            // walls "panel load"
  std::string material_record;        // "panel material" followed directly by "panel material b"
  std::string build_record;           // walls "panel build"; empty for beams and ceilings
  std::string left_join, right_join;  // panels joined at the start and the end (joists: end labels)

  double b0 = 0, b1 = 0;  // start and end offsets of the frame
  // How far in from the frame's start and end its shorter face ends where the end is cut at an
  // angle to the wall it meets (0 at a square end): the end stud stands there, inside the frame.
  double end_cuts[2] = {0, 0};
  double h1 = 0, h2 = 0;                         // frame height at the start and at the end
  double length = 0;                             // L
  double left_x_offset = 0, right_x_offset = 0;  // 0 for walls; negative values widen the ends
  four_point_outline frame_outline;              // F0..F3, drawing coordinates
  four_point_outline local_outline;              // P0..P3, panel coordinates

  labelled_pair_list openings;          // start x, end x, "panel opening" record
  member_segment_list members;          // start, end, material record, angle text
  labelled_point_list parts;            // point and part record (joists: connectors)
  member_segment_list dimension_texts;  // point, rotation, offset direction, side code, length
  member_segment_list failures;         // point and message
  std::vector<std::string> notes;       // note records: x, y, position code, 0, text
  labelled_pair_list stud_positions;    // start x, end x, kind ("S")
  segment_list noggin_lines;            // per noggin, from its right end to its left end
  stud_list studs;                      // per stud its two edges, centre and stud code
  std::vector<double> x_positions;      // stud centres, web positions, joist bay ends
  std::string part_record;
  segment_list top_outline;   // segments of the frame's top line
  std::vector<double> spans;  // 0 and L, then the x pairs that bound the openings

  // ---- Wall system data kept from run to run ----
  std::vector<std::string> system_lines;     // MATERIAL, PHEAD and LINTEL lines in file order
  std::vector<std::string> component_lines;  // COMPONENT lines in file order
  std::vector<std::string> hold_down_lines;  // HDOWN lines in file order
  std::string noggin_setting, build_setting;
  std::string frame_name;  // the frame's entity as refusals name it
  std::string cached_system;
  bool system_read = false;            // a system file has been read into the held lines
  std::vector<std::string> materials;  // member material entries, kMaterialSlots texts
  std::string cached_material;
  std::string component_cache;            // the component line last looked up
  std::set<std::string> told_components;  // system and component names told missing in this run

  // ---- Webbed joist data (set by the owner before `layout_webbed_joist`) ----
  std::string joist_record;  // "zj_wdata"
  double joist_scale = 1.0;
  sds_point origin = {}, top_left = {}, top_right = {};

  // ---- Frame member creation ----
  void reset();
  int find_wall();
  int find_beam();
  int find_ceiling();
  int read_wall_system(const std::string& name);
  void resolve_materials();
  void resolve_member_material(const std::string& kind, std::size_t field);
  void set_member_material(const std::string& kind, const std::string& name, std::size_t slot);
  void wall_outline();
  void refuse_over_length();
  void find_end_cuts();
  void beam_outline();
  void ceiling_outline();
  void local_outline_from_heights();
  void collect_openings();
  bool create_wall_frame();
  bool create_beam_frame();
  bool create_ceiling_frame();
  // The component line whose field 1 is the name before the first "-" of the text (kept while it
  // still matches); empty when none.
  std::string lookup_component(const std::string& text);
  // Refuses the panel being built: the lists are emptied and the reason kept in `not_built`.
  void refuse(const std::string& reason);

  // ---- Plates, end studs and member pattern of beams and ceilings ----
  void create_beam_members();
  void add_plates();
  void add_end_studs(const std::string& suffix);
  void add_intermediate_studs();
  void add_pattern_members();

  // ---- Braces and bath rails ----
  void add_braces();
  void add_bath_rails();
  void add_strap_brace(const std::string& brace, const std::string& bdata, double s1, double s2);
  void add_kbrace_to_noggins(const std::string& brace, double s1, double s2);
  void add_kbrace_stepped(const std::string& brace, double s1, double s2);
  void add_kbrace_middle_bay(const std::string& brace, double s1, double s2);
  void add_kbrace_single_bay(const std::string& brace, double s1, double s2);
  void add_kbrace_stud_to_stud(const std::string& brace, double s1, double s2);
  void add_xbrace_stud_to_stud(const std::string& brace, double s1, double s2);
  void add_xbrace_stepped(const std::string& brace, double s1, double s2);
  void add_kbrace_centred(const std::string& brace, double s1, double s2);
  void add_xbrace_centred(const std::string& brace, double s1, double s2);
  void add_kbrace_member(sds_point a, sds_point b);
  std::vector<double> noggin_heights_at(double x, int flag) const;
  std::vector<double> stud_edge_positions(double s1, double s2) const;
  std::vector<double> stud_centres(double s1, double s2) const;
  int orient_positions(std::vector<double>& positions) const;
  int orient_pair(double& s1, double& s2) const;
  std::string fixing_part_record(const std::string& brace);
  void add_crossing_parts(const sds_point a, const sds_point b, const std::string& record);
  int next_kbrace_limit(const sds_point p, int d, double& limit) const;
  void add_strap_fitting(const std::string& brace, const sds_point p1, const sds_point p2, int side);
  void add_double_brace_note(const std::string& bdata, double s1, double s2);
  void add_bath_rail(const sds_point a, const sds_point b, const sds_point r, const std::string& bath);

  // ---- Noggin pieces at listed positions ----
  void add_listed_noggins();

  // ---- Ceiling frames ----
  void create_ceiling_members();
  void place_ceiling_battens();
  void add_ceiling_noggins();

  // ---- Webbed joists ----
  void layout_webbed_joist();
  void find_component_record_of_joist();
  std::string find_end_joist_label(const std::string& side) const;
  void add_joist_chords();
  void collect_support_positions();
  void add_support_verticals();
  void add_vertical_top_connector(double x);
  void layout_webs();
  bool divide_bays();
  void add_webs(int direction);

  // ==== openings, noggin rows, plates and studs of the detailed frame ====
  // The operations below are named here so that the step order above can call them; their
  // definitions live beside this class in their own files.
  void add_bottom_plate();
  void add_top_plates();
  void add_studs();
  void add_opening_members();
  void add_noggins(const std::string& heights);
  void add_special_noggins();
  int top_line_height_at(double& height, double x, double depth) const;
  int is_under_top_line(double x, double y) const;
  int member_top_under_plate(const std::string& record, double& height, double x1, double x2) const;
  int find_stud_left_of(double& out_x, std::string& face, double x) const;
  int find_stud_right_of(double& out_x, std::string& face, double x) const;
  int is_clear_of_gaps(double x) const;
  void lower_by_plate_noggin(double& y) const;
  void lay_out_member_pattern_0(const std::string& code, const std::string& record, const std::string& suffix,
                                double xl, double xr);
  void lay_out_member_pattern_1(const std::string& code, const std::string& record, const std::string& suffix,
                                double xl, double xr);
  void lay_out_member_pattern_2(const std::string& record, const std::string& suffix, double xl, double xr);
  void lay_out_member_pattern_3(const std::string& record, const std::string& suffix, double xl, double xr);
  // Values the member steps read: fields of the member material entries, the wall's flags.
  double top_edge_angle() const;    // upper-left to upper-right corner
  double reference_height() const;  // 1.25 x the larger end height: the top of every vertical probe
  // A field of a member material entry (a MATERIAL line cut at its kind, or a LINTEL or PHEAD line)
  // as a number by the one rule: 0 for a member the wall has no material for ("NA", or a slot the
  // table lacks); a field that is missing or no number is refused naming the system file, the
  // material and the field.
  double material_field(std::size_t slot, int field) const;
  double material_list_entry(std::size_t slot, int field, int entry) const;  // entry of a bracketed field
  // The same for a member's material text as the member lists hold it.
  double material_number(const std::string& material, int field, int entry = -1) const;
  // Field n of another line of the wall system (HDOWN) as a number, refused as above.
  double system_line_number(const std::string& line, int n, const char* name) const;
  int load_kind_position() const;  // "panel load" field 1: L 0, S 1, N 2, else -1
  // The last character of the trace flag text is `last` and the wall's load kind is switched on.
  bool trace_flag_asks(char last) const;
  std::string stud_code_at(std::size_t i) const;  // field 10 of the stud record
  std::string stud_label_code(std::size_t i) const;
  std::string end_stud_text() const;  // a ceiling's field 20
  // The red line stamp of the frame built last (its code record's field 14, a ceiling's 12); none
  // when no frame was built.
  std::string red_line_stamp(bool ceiling) const;  // the same of stud_positions' label i

  // Frame geometry queries.
  int extended_top_height_at(double& height, double a, double b, double c) const;
  void clamp_span_to_panel(double& first, double& second) const;
  int span_inside_outline(double x1, double x2, double y) const;
  int is_middle_inside_outline(double a, double b, double y) const;  // 1 inside the local outline
  int contains_point(const sds_point point) const;                   // 1 inside the frame outline
  int is_outside_openings(double x) const;
  double clamp_stud_position(double x) const;

  // Plates, top plate steps and connection records.
  std::vector<std::string> collect_top_steps() const;
  void point_on_top_edge(const std::string& entry, sds_point out) const;
  void add_sloped_top_piece(sds_point a, sds_point b);
  void add_step_top_piece(sds_point a, sds_point b, double h);
  void set_back_top_plate_ends(sds_point first, sds_point second, double depth) const;
  void add_second_top_plate();
  void add_plate_noggin(const sds_point first, const sds_point second);
  void clip_to_cut_ends(sds_point a, sds_point b) const;
  void add_join_records(const std::string& letter, int field);
  void add_top_corner_marks();
  void add_hold_down_records();
  // The nearest a bolt hole may stand to a frame end (the roll-former's BoltHoleToEnd default).
  static constexpr double kBoltHoleToEnd = 20.0;
  double hold_down_position(double along_wall) const;
  // A bolt through the bottom plate needs room for its nut and washer on the plate's web: its
  // hole keeps this far from the face of every stud that stands on the plate.
  static constexpr double kBoltClearOfStud = 25.0;
  // Once every member is laid out, each hold-down's bolt hole that a stud standing on the bottom
  // plate covers moves to the nearest place clear of the studs and out of the doorways that keeps
  // within the edge distance of the wall's HDOWN line of where the hold-down was set, 20 mm from
  // the frame ends, the line's least spacing from the other holes and its greatest from the holes
  // beside it; where there is none, to the nearest such place on either side within the spacing
  // the tie-downs are checked at, so long as the tie-down check holds of the holes where they then
  // stand. A hole with no such place refuses the panel, naming the hole and what can be moved.
  void clear_hold_downs_of_studs();
  // The engineering's tie-down check of a row of holes along the frame: the spacing it takes the
  // tie-downs at (mm), their capacity (N), the net uplift (N/mm) and the openings along the frame.
  struct tie_down_row {
    double spacing = 0, capacity = 0, uplift = 0;
    std::vector<std::pair<double, double>> openings;
    // Whether the check holds of the holes at `p` wherever it held of them at `set` (the same
    // holes as the engineering set them), along a frame `frame` mm long.
    bool holds(const std::vector<double>& p, const std::vector<double>& set, double frame) const;
    // Whether a row laid again at `p` (holes dropped or added) keeps each rule that held of `set`
    // as a whole: every frame end (and, under an uplift, jamb) within the spacing of a hole, no
    // two holes beside each other outside an opening wider apart than it or nearer than `least`,
    // and no tie-down carrying more than its capacity.
    bool holds_when_laid(const std::vector<double>& p, const std::vector<double>& set, double frame,
                         double least) const;
    // Whether every frame end (and, under an uplift, jamb) that a hole of `set` stood within the
    // spacing of still has a hole of `p` within it.
    bool keeps_ends_reached(const std::vector<double>& p, const std::vector<double>& set, double frame) const;
  };
  // How often a row laid again is cleared of the studs afresh.
  static constexpr int kRelayRounds = 8;
  // One pass over the bolt holes: false when it laid the row again, to be passed over again.
  bool clear_hold_down_row(const std::vector<std::pair<double, double>>& blocked, const std::string& line);
  // The row laid again where the hole set at `failing` has no place near it, the holes `others`
  // where they stand: the stretch around it laid afresh between the holes either side, widened a
  // hole at a time; none where no row keeps every rule.
  std::optional<std::vector<double>> relaid_tie_downs(std::vector<double> others, double failing,
                                                      const std::vector<double>& set,
                                                      const std::vector<std::pair<double, double>>& blocked,
                                                      double least, double spacing, const tie_down_row& check) const;
  tie_down_row tie_down_check(const std::string& line) const;
  std::string unplaceable_hole(std::size_t k, double x, const std::vector<std::pair<double, double>>& blocked,
                               double edge, double least, double spacing, const tie_down_row& check) const;
  // The HDOWN line the stud update took for the panel: the first for its wind class or "XXXX".
  std::string hold_down_line() const;
  double hold_down_spacing(const std::string& line) const;  // the line's greatest spacing, mm

  // Noggin rows.
  void add_noggin_rows(const std::string& heights);
  void add_staggered_noggins(const std::string& heights);
  void opening_zone(std::size_t i, double& bottom, double& top) const;  // the cleared zone of opening i
  std::vector<double> free_spans_at(double y) const;
  int is_clear_of_openings(double x, double y) const;
  double minimum_noggin_length() const;
  // Two studs whose facing sides stand this close or closer stand side by side, fixed to each
  // other: no noggin spans the gap between them, as no staggered noggin gets a gap of 10 or less.
  static constexpr double kSideBySide = 10;
  // The least bay a noggin piece needs between the studs it crosses: half a stud's width. The
  // notches the roll-former cuts over each stud reach past its faces, and the machine keeps its
  // tool clearance beside each cut; in a narrower bay what is left of the web cannot take the
  // piece's fixing (between a jamb 11 to 19 from the end stud none is left at all, and the piece
  // comes off the machine as two loose flanges).
  double least_noggin_bay() const;
  // The widest stretch between s and e that no stud stands in.
  double widest_bay(double s, double e) const;
  void trim_span_to_top(double& start, double& end, double y) const;
  int stud_left_face(double& x) const;
  int stud_right_face(double& x) const;
  std::vector<double> collect_stud_centres() const;
  void add_row_mark(double y);
  void add_noggin_mark(double x, double y);

  // Studs, special noggins and connection points.
  void end_stud_span(const std::string& record, const sds_point p, const sds_point q, double& x1, double& x2) const;
  struct stud_candidate;
  void make_room_beside_end_studs(std::vector<stud_candidate>& found, bool at_start, bool at_end, double w) const;
  // A stud where the sheeting of a face ends at the inner face of the wall the frame runs across
  // at a corner (`crossing_wall_depth` in from that end), unless one stands there already.
  void add_corner_studs(std::vector<stud_candidate>& found, double w) const;
  std::vector<std::pair<double, int>> sheet_edges_at_corners() const;
  // A stud behind the end of each wall that butts in along the frame (the build record's junction
  // positions), unless one stands there already, so that wall's end stud has one to be fixed to.
  void add_studs_behind_butting_walls(std::vector<stud_candidate>& found, double w) const;
  void add_special_noggin_rows(const std::string& snx, const std::string& side, double start, double end);
  static std::string orient_special_noggin_material(std::string material, const std::string& snx);
  void add_plate_connections(labelled_point_list& points);
  void add_member_connections(labelled_point_list& points);
  void add_connections_along(labelled_point_list& points, const sds_point from, const sds_point to);

  // Members round the openings. The head list gathers heads, top chords and sills of all openings
  // so that members of neighbouring openings at one height can be joined.
  int find_system_record(const std::string& key, const std::string& name, std::size_t slot);
  void add_opening_label(const std::string& record, double x1, double x2);
  void widen_opening_to_studs(double& x1, const std::string& record, double& x2);
  void refuse_opening_near_ends(const std::string& record, double x1, double x2);
  void refuse_openings_across_butting_walls();
  // How deep (mm) the wall stands that the frame runs across at its start or end, to that
  // wall's far face at an outer corner: the room begins there. 0 where the frame stops at a face
  // or ends free.
  double crossing_wall_depth(bool at_start) const;
  // The walls of the candidate entities in plan, as the end fits read them.
  wall_plan selection_wall_plan() const;
  void add_jamb_packing(const std::string& record, int d, const std::string& face, double s, double g);
  void add_single_jamb_packer(int d, double s, double t, double head, double sill);
  void add_split_jamb_packers(int d, double s, double t, double head, double sill);
  void add_head_and_top_chord(const std::string& record, member_segment_list& heads, double x1, double x2);
  void add_sill(const std::string& record, member_segment_list& heads, double x1, double x2);
  void head_span_ends(double& a, double& b) const;
  void sill_span_ends(double& a, double& b) const;
  int jamb_stud_count(double span) const;
  double snap_to_stud_right_edge(double v) const;
  double snap_to_stud_left_edge(double v) const;
  void clip_span_under_top(double& a, double& b, double y) const;
  double webbed_lintel_top_height(const std::string& record, double a, double b) const;
  void add_lintel_web_studs(const std::string& record, double x1, double x2, double top_chord);
  void add_sill_mark(const std::string& record, double a, double b);
  void head_list_add(member_segment_list& heads, const std::string& material, double a, double y, double b) const;
  void head_list_add_reversed(member_segment_list& heads, const std::string& material, double b, double y,
                              double a) const;
  void flush_head_list(const member_segment_list& heads);
  void add_lintels(const std::string& record, double x1, double x2);
  void extend_lintel_bearing(double& x1, double& x2) const;
  void add_lintel_label(const std::string& record, double x1, double x2);
  void add_cross_head(const std::string& record, double x1, double x2);
  void add_phead(const std::string& record, double x1, double x2);
  void add_purlins(const std::string& record, double x1, double x2);
  void add_head_studs(const std::string& record, double x1, double x2);
  void add_welded_head_studs(const std::string& record, double x1, double x2);
  void add_sill_studs(const std::string& record, double x1, double x2);
  void add_welded_sill_studs(const std::string& record, double x1, double x2);
  void purlin_drop(const std::string& record, double& y) const;
  static std::string weld_part_text(const std::string& mark);
  void add_webbed_lintel(const std::string& record, double x1, double x2);
  bool fill_web_positions(double x1, double x2);
  // One diagonal web of a webbed lintel from A to B: the low end stands on the head (or the top
  // chord), the high end under the top line.
  void add_lintel_web(const std::string& record, const std::string& suffix, double xl, double xr, double ax, double bx,
                      bool a_is_low, bool single_slope);
  std::string material_text(std::size_t slot) const;  // empty for a slot the table lacks
  std::string build_field(int n) const;               // field n of the BUILD_SETTING line
  // Field n of one of the frame's records (or of its opening's) as a number by the one rule,
  // refused naming the frame (or opening), the record and the field.
  double frame_number(const std::string& record, const char* app, int n, const char* name, int group = -1) const;
  // One of the frame's records (or a record the layout made or read from the wall system) under the
  // one rule: a field read from it that the record lacks is refused naming the frame and the record.
  kept_record kept(const std::string& record, const char* app) const;
  // The frame as a refusal names it ("the wall panel L2 (handle 3F)", else "the frame").
  std::string frame_label() const { return frame_name.empty() ? "the frame" : frame_name; }
  std::string noggin_field(int n) const;  // field n of the NOGGIN_SETTING line
  // Field n of the BUILD_SETTINGS or NOGGIN_SETTING line as a number by the one rule: "X" (which
  // the shipped system writes for a value it does not set) and a field an older line lacks (past
  // its end, or after its "EOL") are not set (0); any other text that is no number is refused
  // (record_error naming the system file, the record and the field).
  double build_number(int n, const char* name) const;
  // A list of places the stud layout kept in the "panel build" record (field n, a quoted group):
  // empty where it wrote "X" for none or where an older record ends ("EOL") before it.
  std::string build_list(int n) const;
  double noggin_number(int n, const char* name) const;
  // "<path of the wall system file>" for a refusal, or the system's name when it has no path.
  std::string system_file_name() const;
  // ==== end of openings, noggin rows, plates and studs of the detailed frame ====
};
