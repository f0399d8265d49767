// The webbed joist build: one webbed beam record turned into the fabrication sheet of one joist
// inside the drawing border, an elevation centred on the current view. The beam type (WBEAM_TYPE),
// the four sections (PROPERTIES of the bottom chord, top chord, webs and end webs) and the fixing
// (FIXING) come from the floor system file the record names. Drawn in order: the join texts and
// the status block, three dimensions, the chords with their end details, the end webs, the webs
// over supports and the inclined webs of the type's pattern with a fixing at every panel point,
// the panel-point marks and support symbols, the parts summary and cutting list, the outline
// sketch, the fasteners note and the warning of a red status. A record whose quantity, beam type
// or sections cannot be had draws nothing and says what is missing.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zj_build {
 public:
  zj_build() = default;
  zj_build(const zj_build&) = delete;
  zj_build& operator=(const zj_build&) = delete;
  ~zj_build();

  // Prepares and draws; false, drawing nothing, when the record is refused (see refusal).
  bool build(const std::string& record);
  // Reads the record, the border, the beam type, its sections and its fixing; false, with the
  // reason in refusal, when the quantity is not above 0 or the floor system file, the beam type
  // or a section cannot be had, or the type's depth or panel length is not above 0.
  bool prepare(const std::string& record);
  // Draws the joist of the record prepared last.
  void draw();
  std::string refusal;

  // What the build works from, kept for the caller after a build.
  std::string record, beam_type, bottom_section, top_section, web_section, end_web_section, fixing;
  std::string system, beam_name, mark, left_join, right_join, supports_text, left_end, right_end;
  double length = 0, quantity = 0, rake = 0, depth = 0, dimtxt = 1, dimexo = 0;
  double left_extension = 0, right_extension = 0;
  sds_point bl = {0, 0, 0}, br = {0, 0, 0}, tl = {0, 0, 0}, tr = {0, 0, 0};
  sds_point bsl = {0, 0, 0}, bsr = {0, 0, 0}, tsl = {0, 0, 0}, tsr = {0, 0, 0};
  sds_point border_lower_left = {0, 0, 0}, border_upper_right = {0, 0, 0};
  bool border_found = false;
  // Positions along the joist from its left end, sorted; the panel points' x where the webs met
  // the bottom and the top set-out line, in the order the webs were drawn.
  std::vector<double> supports, bottom_panels, top_panels;

 private:
  double type_real(int field) const;
  void set_out();
  void read_supports();
  void draw_joins();
  void draw_status_block();
  void draw_dimensions();
  void draw_bottom_chord();
  void draw_top_chord();
  void draw_notch_mark(const sds_point corner, double direction, const char* justification);
  void lay_end_webs();
  void lay_support_webs();
  void lay_webs_pattern();
  // A web between the panel points below p and above q, of the web or end-web section.
  void draw_web(const sds_point p, const sds_point q, const std::string& section);
  void draw_fixing(const sds_point at);
  void mark_panel_points(std::vector<double> panels, bool bottom);
  void draw_supports();
  void draw_tables();
  void draw_outline();
  void draw_fastener_note();
  void draw_warning_marker();
  void free_sets();

  sds_name members_ = {0, 0}, parts_ = {0, 0};
};
