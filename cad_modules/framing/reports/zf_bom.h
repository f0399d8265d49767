// The bill of materials (c:bom): comma-separated line files in the user's temporary folder, one
// line per framing item of a layout ("bom_layout.tmp"), or, in a drawing of detailed items (one
// holding the title block "bor7"), one file each for panel, truss and joist members and parts.
// Items are not merged: every entity gives its own line.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_bom {
 public:
  static void run_bom();  // the handler of c:bom

  // The whole run: prompts, the mode, the files. False when a file could not be written (the
  // file is named on the command line, the completion prompt is left out and the command fails).
  // After the completion prompt the files that hold lines are named, as the user looks for them.
  bool generate();

  // Description of a truss type code ("GABLE" -> "Gable Truss"), letter case ignored; the code
  // itself when it is not a known type.
  static std::string truss_type_name(const std::string& code);

 private:
  bool has_border();
  void write_layout_bom();
  void write_border_boms();
  // Selects entities of the types carrying any of the applications; false when none.
  bool select(const char* types, const char* apps);
  void free_selection();
  void start_file();
  void write_file(const std::string& name);
  void add_header_line();

  void add_wall_lines();
  void add_beam_lines();
  void add_post_lines();
  void add_truss_lines();
  void add_truss_part_lines();
  void add_floor_lines();
  void add_floor_part_lines();
  void add_floor_sheet_lines();
  void add_rainwater_lines();
  void add_panel_member_lines();
  void add_panel_part_lines(const char* app, const char* kind, int name_field, int qty_field);
  void add_truss_member_lines();
  void add_joist_member_lines();

  static std::string wall_material_text(const std::string& code);
  int count_wall_braces(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4);
  int count_wall_shs(sds_point c1, sds_point c2, sds_point c3, sds_point c4);
  // count, height sum (m), width sum (m), area sum (m2), each followed by a comma
  std::string wall_opening_totals(sds_point c1, sds_point c2, sds_point c3, sds_point c4, bool full_height);

  std::vector<std::string> lines_;
  sds_name selection_ = {0, 0};
  long count_ = 0;
  bool selected_ = false;
  bool failed_ = false;
  std::vector<std::string> written_;  // the files written with lines, in order
};
