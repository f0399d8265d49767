// The truss drawing: a built truss drawn onto a sheet of its own in the host drawing.
//
// Layers and entities of a drawn truss (every later reader of a drawn truss relies on them):
//   "Border"          the sheet border, a 7-vertex polyline (rectangle from the lower left, then the
//                     title strip line 3 t up), colour 2, with "view name", "border size", "text
//                     size", "takeoff data", "shape data", "geometry data", "load data", "batten
//                     data", "truss reference" (point) and "engineer data", in this order
//   "border_text"     the title block: "bor7_company", "bor7_view", "bor7_dwg", "bor7_client",
//                     "bor7_job"; a named view per sheet carries "text size"
//   "Truss_member"    member outlines (closed, 4 vertices: start, start moved by the depth to the
//                     left, end moved, end), colour of the record's field 5, the kind's application
//                     ("truss bchord", "truss tchord", "truss hchord", "truss rchord", "truss
//                     wchord") holding the member record; the hatch of a doubled member's second
//                     outline carries an application named by the outline's handle
//   "Truss_text"      member labels ("member text" and the outline's handle), "BT" end texts,
//                     fastener counts ("fixing qty"), colour 3
//   "Support_point"   support symbols, colour 3, "zt_support" = "FFR" or "RFR"
//   "Truss_part"      fixing and hole circles, "Truss Fixing" = the fixing record or node label
//   "Truss_dimension" ordinates (colour 61, "Truss dims" = "B", "T", "L", "R"), fastener and notch notes
//   "Pitch_marker"    pitch triangles (colour 3) and their texts (61)
//   "Truss_label"     mark and quantity (2), engineering status (1 failed or suspect, else 2) with
//                     "engineer data"
//   "Cutting_list"    members and parts lists, colour 61, "cutting list" = "1"
//
// Sheets: sheet n + 1 stands 1000 mm (times the unit factor) above sheet n, ten to a column; the
// eleventh starts a new column right of the widest sheet so far. Truss points (mm) are drawn at
// point times the unit factor plus the placement offset; every size on a sheet is a multiple of
// its text size t.
#pragma once

#include <string>

#include "common/records/kept_records.h"

#include "host/sds.h"
#include "truss/drawing/truss_cutting.h"
#include "truss/drawing/truss_details.h"
#include "truss/model/truss_globals.h"

class truss_cad {
 public:
  // The truss's extents (mm): left x of G, bottom the lowest of A, B, M, G and H, top the highest
  // of E, F, G and H.
  void set_truss_extents(const truss_globals& t);

  // Once per run before the first truss: a new drawing (output mode 1), the units and the job
  // record's marks (modes below 3).
  void prepare_drawing(truss_globals& t);
  // Draws the built truss `index` of the record's lists (its engineer record) by the output mode:
  // 3 the sheet in view cleared and reused, 4 after the last sheet of the drawing, 9 nothing,
  // any other a new sheet. A record too short for a step throws record_error; what was drawn stays.
  bool draw_truss(truss_globals& t, int index);
  // "Notch Left .. - Apex Notch .. - Notch Right .." (type 1) or with a left and a right apex.
  void notch_text(const truss_globals& t, std::string& out) const;

  // ---- sheet steps
  void start_next_sheet(truss_globals& t, int index);
  void next_sheet_origin(truss_globals& t) const;
  void size_sheet(truss_globals& t);
  void place_truss(const truss_globals& t);
  void reuse_sheet_in_view(truss_globals& t, int index);
  void find_last_sheet(truss_globals& t);
  void renumber_views() const;

  // ---- drawing steps
  void draw_members(const truss_globals& t);
  void draw_members_list(const truss_globals& t);
  void measure_members_list(const truss_globals& t);
  void draw_parts_list(const truss_globals& t);
  void draw_pitch_markers(const truss_globals& t);
  void draw_truss_label(const truss_globals& t);
  void draw_fastener_note(const truss_globals& t);
  void draw_notch_note(const truss_globals& t);
  void draw_dimensions(const truss_globals& t);
  void draw_fixings(const truss_globals& t);
  void draw_fixing_quantity(const truss_globals& t, const sds_point at, std::string record);
  void draw_end_texts(const truss_globals& t);
  void draw_holes(const truss_globals& t);

  // A truss point (mm) on the sheet.
  void to_sheet(const truss_globals& t, truss_point p, sds_point out) const;

  // Extents (mm).
  double left_x = 0, bottom_y = 0, width = 0, height = 0;
  // The sheet's text size and the offset of the truss's origin on it (drawing units).
  double text_size = 0;
  sds_point offset = {0, 0, 0};
  bool placed = false;  // a sheet was made or found in this object's life
  // The members list's widest row and widest length text (drawing units).
  double list_row_width = 0, length_column_width = 0;
  truss_cutting cutting;
  truss_details details;

 private:
  void draw_member_kind(const truss_globals& t, const member_table& members, const char* app, double inset);
  std::string draw_member_text(const truss_globals& t, const sds_point a, const sds_point b,
                               const member_table& members, int i, int side, const std::string& record);
  void hatch_member(const truss_globals& t, const sds_name outline, const std::string& handle);
  void draw_supports(const truss_globals& t);
  void draw_border(const truss_globals& t, int index);
  void make_sheet_view(const truss_globals& t);
  void draw_title_block(const truss_globals& t);
  void draw_left_pitch_marker(double pitch, const truss_globals& t);
  void draw_right_pitch_marker(double pitch, const truss_globals& t);
  void add_list_text(const sds_point at, const std::string& text, int horizontal, int vertical);
};

// A status drawn in red, on the sheet and in the fabrication view: a failed or suspect one (its
// first letter "F" or "S" in any case).
bool failing_status(const std::string& status);

// The doubled webs' inset (the first word of geometry field 19, "50 20") and a joint fixing's
// radius (its count read too where the count is drawn), read whole as the sheet and the
// fabrication view draw by them; refused (record_error) naming the truss and the field.
double sheet_web_inset(const truss_globals& t);
double sheet_fixing_radius(const kept_record& joint);

// Whether a fixing shows its fastener count (field 9): never a boxing fixing's (a record
// beginning "BOX" in any case), and only where it differs from the least count (field 5); below
// the fixing when the record ends in "B" (any case), else above.
bool fixing_count_shown(std::string record, bool& below);

// The host colour number of a colour code: "A" to "F" (any case) 256, 60, 140, 201, 85 and 31,
// else the code read as a whole number (0 for a text that is none).
int member_colour_number(const std::string& code);
