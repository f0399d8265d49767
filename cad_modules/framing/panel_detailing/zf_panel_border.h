// The sheets of a panel build: for each panel the next sheet's place and size in a grid of
// columns (ten sheets to a column, each 500 mm above the one before), its outline with the title
// strip, a named view of it ("1", "2", ... carrying the sheet's text height), the five title texts
// with their title-block records, and the panel origin and text height the sheet is drawn with.
// Sizes are millimetres of the panel, drawn times the unit factor.
#pragma once

#include <string>

#include "host/sds.h"

class zf_panel_border {
 public:
  // Restarts the sheet count and places the first sheet at (0, 0).
  void start_build();
  // Draws the next sheet. Set factor, length, height and total first; read lower_left,
  // upper_right, origin and text_height after.
  void next_sheet();

  int sheet = 0;           // sheets drawn so far in this build
  int total = 0;           // panels selected for the build
  std::string job_record;  // fields 0 company, 1 client, 2 job
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0}, origin = {0, 0, 0};
  double text_height = 0;
  double length = 0, height = 0;  // of the panel, millimetres
  double factor = 1;              // drawing units per millimetre
  double column_width = 0;        // of the widest sheet in the current column

 private:
  void advance_sheet_origin();
  void size_sheet();
  void draw_sheet_outline();
  void make_sheet_view();
  void draw_title_texts();
  void add_title_text(const std::string& text, double x, int justification, const char* app, const std::string& record);
  void place_panel_origin();
  sds_name titles_ = {0, 0};
};
