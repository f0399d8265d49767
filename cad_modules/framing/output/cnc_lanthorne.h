// The -W.out machine file of the Lanthorne roll-former: wall by wall, every plate and every stud
// of the detailed frames with its length and tool lines, from the short marker records ("vd_mc",
// "vd_me", "vd_bplate" ...) the frames carry. Every written stud and brace gets its number text
// ("zt_cnc_mark"); a second run replaces them.
//
// The -W.job writer of the DMR roll-former (cnc_dmr) reads the same markers and shares the tool
// rules here, with its own distances.
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class cnc_lanthorne : public output_writer {
 public:
  cnc_lanthorne() = default;
  void write_output();

  struct entity {
    sds_name name;
  };
  using entity_list = std::vector<entity>;

  // The marker texts and presence of an entity ("" when absent).
  static std::string marker_text(const sds_name ent, const char* app);
  static bool marked(const sds_name ent, const char* app);
  // Members of 50 or less are not written.
  static bool long_enough(double length);

  // Own first edge moved the offset into the member (from corner 1 toward corner 2).
  void member_reference_line(const sds_name member, sds_point start, sds_point end) const;

  // Tool rules: each appends "   <position> <code>" lines to `out`.
  // Crossings of the member's reference line with the others' (ends: 4 clear), at d + shift.
  void add_crossings(const sds_name member, const entity_list& others, double shift, std::vector<std::string>& out);
  // Centre lines of `others` on the member's first edge, kept 20 from its ends; `clear` is the
  // distance from an end inside which a centre line is not written (0: any meeting).
  void add_centres(const sds_name member, const entity_list& others, double clear, std::vector<std::string>& out);
  void add_hole_marks(const sds_name member, const entity_list& marks, std::vector<std::string>& out);
  void add_jack_stud_tools(const sds_name member, const entity_list& others, std::vector<std::string>& out);
  void add_floor_line_tool(const sds_name member, double shift, std::vector<std::string>& out);
  // The brace's code-5 holes: from its first end up to the last crossing of its first half
  // (answers the lead), and from the first crossing of its second half to its far end (answers
  // the tail). A half that no member crosses gets no holes.
  double add_brace_start_holes(const sds_name brace, const entity_list& others, std::vector<std::string>& out);
  double add_brace_end_holes(const sds_name brace, const entity_list& others, double lead, double far_limit,
                             std::vector<std::string>& out);
  // Far end not below the first end, corner 1 not below corner 2.
  static void orient_brace(const sds_name brace);

  void draw_stud_number(const sds_name stud, int n);
  void draw_web_number(const sds_name member, int n);

  // The run's state besides the frame's.
  std::string label;
  entity_list view_members, plate_set, stud_set, member_set, mark_set;
  sds_point floor_points[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  bool floor_known = false;
  // Members given a heading: none, and the file would hold only its section titles.
  int members_written = 0;

 protected:
  virtual double reference_offset(const std::string& code) const { return code.rfind('P', 0) == 0 ? 15 : 17; }
  virtual double stud_number_offset() const { return 0.5; }
  virtual double web_number_offset() const { return 0.65; }
  virtual const char* file_suffix() const { return "-W.out"; }
  // What a run that found no member to write says it looked for.
  virtual const char* looked_for() const {
    return "No panel sheet holds a plate, noggin, brace or stud to write (a \"vd_mc\" code P75, P95, P12, S75, S95 "
           "or S12 with its kind marker and \"vd_me\" description, longer than 50)";
  }

  // The frame's four-digit field; the refusal names the wall and the member number.
  std::string tool_line(double position, char code, int n);
  int current = 0;  // the member being written, for a refusal
  void read_wall_label();
  void read_floor_points(const sds_name plate);
  void select_members(const std::string& types, const std::string& apps);
  void run_views();
  virtual void write_view();

 private:
  void sort_members();
  void write_plates(const char* marker, const char* alt_marker, const char* word);
  void write_braces();
  void write_studs();
  void text(const char* justification, const sds_point at, const std::string& rotation, int n);
};
