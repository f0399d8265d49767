// The XML import file of the detailing application: every truss sheet of the drawing becomes one
// FRAME per copy of its truss, placed on the roof by the sheet view's placement record of that
// copy (or on the default line from the origin 2000 along x), with one STICK per member and the
// TOOL_ACTIONs of its notches, web lines, box-screw dimples and detail marks. Written to the
// machine output folder as "<drawing>-T.xml". Every text taken from the drawing is escaped.
// A sheet the truss builder drew ("To Cad") holds member outlines instead of detailed members:
// each becomes a STICK of its frames in the same way.
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class rolled_section;

class zt_morvanta : public truss_output::truss_output_writer {
 public:
  void run();

  // A sheet point on the roof line p1 -> p2 of the current copy, as "x,height,y" (1 decimal).
  std::string roof_point(const sds_point p) const;
  // The same point on the roof: plan position into q, its height answered.
  double to_roof(const sds_point p, sds_point q) const;

  std::string truss_type;
  sds_point p1 = {0, 0, 0}, p2 = {2000, 0, 0};
  double lowest_x = 0, lowest_y = 0;
  // The sheet's members' extent from the lowest chord point: along the truss and up.
  double along_min = 0, along_max = 0, rise_min = 0, rise_max = 0;
  std::vector<std::string> stick_lines, tool_lines;

 private:
  void write_header(const std::string& base);
  bool read_truss_type();
  void place_copy(const std::string& frame_name);
  void write_frame_start(const std::string& frame_name);
  void find_lowest_chord_point();
  void find_member_extent();
  void extend_by(const sds_point a, const sds_point b);
  void write_members(int pass);
  void write_member(const sds_name member, int pass);
  // The STICK lines of one member from a to b (sheet points).
  void add_stick(const std::string& mark, int pass, const sds_point a, const sds_point b, bool flipped);
  // A bottom chord's "Web" actions at equal divisions of at most 2000, then an empty line.
  void add_web_lines(const sds_point a, const sds_point b);
  // A sheet the truss builder drew: one FRAME per copy of its take-off's quantity, with one STICK
  // per member outline (chords as plates, rails and webs as studs) and the bottom chords' web
  // lines.
  void write_builder_sheet();
  int frames_written = 0;  // of this run: none, and no file is written
  // The sheet's one section from its members' material records ("75,40"); false, the refusal
  // kept, when its members are of two sections or one has none.
  bool read_sheet_section();
  bool take_section(const rolled_section& section);
  std::string section_, refusal_;  // the sheet's section; the first truss refused, and why
  void add_tool(const std::string& name, const sds_point s, const sds_point e);
  void add_across(const std::string& name, const sds_point a, const sds_point b, double along);
  void add_dimples(const sds_name member);
  void add_marks(const sds_name member);
  void close_frame();
};
