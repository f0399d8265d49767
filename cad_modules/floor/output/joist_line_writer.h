// The joist-line writer family (Kelmarsh, and the DMR and Gorsen writers that give it their own
// values): a plate section of the chords and a stud section of the webs, each member a header line
// and its tool lines (code 2 crossings of reference lines, code 5 chord notches and web positions,
// code 1 the cut length), each joist given quantity times or once with its quantity.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

struct joist_line_values {
  const char* suffix;                    // ".cnc"
  bool capital_stem;                     // the stem in capitals
  const char* plate_heading;             // "Plates for "
  const char* stud_heading;              // "Studs for "
  std::vector<const char*> chord_types;  // field 1 begins with one of these: "P"
  const char* bottom_label;              // " BPlate "
  const char* top_label;                 // " TPlate "
  const char* web_label;                 // " Web "
  bool type_in_header;                   // the member type follows the label
  std::vector<const char*> plate_types;  // the reference line 'plate_inset' in for these, else 'other_inset'
  double plate_inset, other_inset;
  double notch;           // the chord notch distance
  bool quantity_on_line;  // " QTY=<field 20>" on the joist line, the joist written once
  const char* start_prompt;
  const char* end_prompt;
};

class joist_line_writer : public floor_writer {
 public:
  explicit joist_line_writer(joist_line_values values) : v_(std::move(values)) {}
  void run();

 private:
  void begin_joist();
  void write_members(const char* app, const std::vector<const char*>& types, const char* label, bool chord);
  std::string member_type(const sds_name member) const;
  bool reference_line(const sds_name member, sds_point a, sds_point b) const;
  void add_crossings(const sds_name member);
  void add_chord_notches(const sds_name chord, std::vector<std::string>& lines);
  void copy_joist_lines();

  joist_line_values v_;
  std::vector<std::string> plate_lines_, stud_lines_, joist_plate_lines_, joist_stud_lines_;
  std::string joist_mark_;
  int joist_quantity_ = 0;
};
