// The portal-frame building drawn from one settings record: the plan (outlines, labelled gridlines
// with their spacings, overall dimensions) and the frame in 3D (portal frames, end-wall mullions,
// ties, floor framing, roof sheets and ridge capping), each member and fixing tagged with the
// extended data the material report counts. One instance lives as long as the module.
//
// Layers by index: 0 lchm_column, 1 lchm_rafter, 2 lchm_king, 3 lchm_tie, 4 lchm_collar,
// 5 lchm_stump, 6 lchm_bearer, 7 lchm_joist, 8 lch_outline, 9 lch_roofline, 10 lch_gridline,
// 11 lch_dim, 12 lchm_mullion, 13 lch_plate, 14 lchm_rsheet; by name lch_jtext, lch_rstext,
// lch_ridge and the label layers lch_Rtext, lch_Ttext, lch_Btext.
#pragma once

#include <string>
#include <vector>

#include "common/files/record_file.h"

class zt_lc3d {
 public:
  struct point {
    double x = 0, y = 0, z = 0;
  };

  zt_lc3d();  // reads the dimension text height once
  static zt_lc3d& instance();

  // The whole build. The system file is read and the settings checked before anything is erased:
  // a build that cannot be drawn says why and leaves the drawing as it was (false).
  bool draw_building(std::string record);
  // The portal, roof, batten and ridge records of the system file: empty once the ridge record was
  // found with every record taken holding the fields the build reads, else why not (a record short
  // of fields, a field that is no number, a length under 1 mm, no ridge record for the cladding).
  std::string read_system_file(const record_file_text& file);
  // Works out the plan grid from the numbers; empty when the settings cannot be drawn, else why not.
  std::string fit_grid();

  std::string settings, portal_record, roof_record, batten_record, ridge_record;
  point centre{-100000, -100000, 0}, bottom_left, top_left, bottom_right, top_right;
  double length = 0, width = 0, floor_height = 0, ceiling_height = 0, gable_overhang = 0, eave_overhang = 0, slope = 0,
         portal_spacing = 0, joist_spacing = 0, bearer_spacing = 0;
  double text_height = 0;
  double depth = 0, flange = 0, lip = 0, thickness = 0, max_member = 0;
  double portal_count = 0, bearer_bays = 0, joists_per_bay = 0, batten_rows = 0;
  std::vector<double> portals, bearers, splices;

  void draw_portals();
  void draw_end_mullions();
  void draw_eave_ties();
  void draw_centre_ties();
  void draw_floor();
  void draw_portal_joists();
  void draw_joists();
  void draw_stumps();
  void draw_bearers();
  void draw_roof();
  void count_batten_rows();
  void draw_roof_sheets();
  void draw_sheet_lines();
  void draw_sheet_labels();
  void draw_ridge();

  void draw_member(point p1, point p2, double angle, double member_length, double level, int colour, int layer);
  void rotate_last(const char* axis, point p, double level, double angle);
  void draw_plate(point p1, point p2, double angle, double level, double height);
  void draw_holddown(point p, double a1, double a2);
  void draw_member_label(point p, double a1, double a2, double member_length, const std::string& label);

 private:
  void read_numbers();
  void draw_plan();
  void draw_gridlines();
  void draw_dimensions();
  void draw_joist_text(double x, const char* suffix);
  void draw_long_member(point p, double angle, double piece, double level, int colour, int layer, const char* label);
  void tag_screws_per_bearer(int per_piece);
  void tag_screws_per_bay(int per_piece, double piece_length);
  double eave_level() const { return floor_height + ceiling_height; }
  std::vector<std::string> layers_;
};
