// The panel build: turns each selected panel of the detailing list into a detailed panel sheet in
// a new drawing made from the block folder's template: border and title (zf_panel_border), the
// members as traces with section marks under the studs, parts, dimension texts, the label with the
// panel's "detail *" records, diagonal, joins, notes, failures and the red-line stamp. The frame of
// each panel is laid out by zf_panel_create; this class places it on the sheet.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framing/panel_detailing/zf_panel_border.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "host/sds.h"

namespace gui {
class TDeviceContext;
}

// ---- What the preview and the printed sheet draw alike, in the panel's plane ----
struct panel_xy {
  double x = 0, y = 0;
};
// The point moved by the distance in the direction (degrees, counter-clockwise).
panel_xy panel_polar(panel_xy from, double degrees, double distance);
// The four corners of a member: S, E, E and S moved by the material's width (field 2) across it,
// at the angle text's degrees, or square to S-E on its left when the text is "X".
std::array<panel_xy, 4> member_outline(const sds_point s, const sds_point e, const std::string& material,
                                       const std::string& angle_text);
// Studs, junction studs and verticals show their section under the panel.
bool takes_section_mark(const std::string& material);
// A part's glyph by its shape code (record field 8) and size (field 7): a circle of radius
// trunc(size / 2) about the point ("C"), or the closed ring of a hexagon ("H"), diamond ("D") or
// square ("S"); neither for another code.
struct part_glyph {
  panel_xy centre;
  bool circle = false;
  int radius = 0;
  std::vector<panel_xy> ring;
};
part_glyph part_glyph_of(const sds_point at, const std::string& record);

// Moves a dimension text's reference point A (and the point B) for its side code: "m" centres the
// text of width cw on A, "l" starts it there, "r" ends it there; any other code moves neither.
// Directions are the rotation a in degrees, counter-clockwise.
void align_dimension_text(const std::string& side, double a, double cw, double ch, sds_point A, sds_point B);
// What a dimension shows: its length in the units, led by "--- " on side "l", followed by " ---"
// on side "r".
std::string dimension_text(const std::string& side, const std::string& length, int units_mode, int precision);
// The top-left corner of a dimension text of extent cw by ch that runs along the rotation a: its
// anchor is the point moved by the offset in the direction d; the text's middle line passes
// through the anchor, and the text ends there ("r"), starts there ("l") or is centred on it ("m").
panel_xy dimension_text_corner(const sds_point point, double a, double d, double offset, const std::string& side,
                               double cw, double ch);

// Amounts totalled by key: keys equal without regard to letter case share one total and keep the
// first one's spelling, in the order they first appear.
class line_totals {
 public:
  void add(const std::string& key, double amount);
  // Each key, a blank and the factor times its total (a whole number), in first-appearance order.
  std::vector<std::string> lines(double factor) const;

 private:
  std::vector<std::string> keys_;
  std::vector<double> totals_;
};

// Swaps the end pairs of a panel whose fourth corner lies right of its first edge; 5100 always.
int correct_panel_orientation(const sds_name ent);
// The named view ("A" .. "Z", "AA" .. "AZ") whose rectangle holds the view centre, else the last one
// read; false when the drawing has no view "A" (then no panel is inside).
bool find_view_rectangle(sds_point lower_left, sds_point upper_right);

class zf_panel_build {
 public:
  zf_panel_build();
  virtual ~zf_panel_build();
  zf_panel_build(const zf_panel_build&) = delete;
  zf_panel_build& operator=(const zf_panel_build&) = delete;

  // The candidate entities (owned by the caller) and the per-entity displacements, start to end.
  sds_name selection = {0, 0};
  long selection_length = 0;
  std::vector<double> start_x, start_y, end_x, end_y;

  double unit_factor = 1.0;    // sheets: 1 in millimetres, 1/25.4 in inches
  double source_factor = 1.0;  // of the drawing the build started from
  int units_mode = 2, precision = 0;

  // The panel list: one line per panel (field 0 the name, the number after the first "[" the
  // quantity) and which lines are selected.
  std::vector<std::string> lines;
  std::vector<bool> selected;

  zf_panel_create panel;
  zf_panel_border border;
  int quantity = 1;

  // The number after the line's first "[" (leading digits); 1 without a "[" or below 1. A name
  // that begins with digits is no quantity.
  static int line_quantity(const std::string& line);

  // Every candidate of the drawing (panels, floor and roof entities, reference marks, support
  // lines) into the selection; the host's status.
  int select_panels();

  // Freezes the working layers and locks "w_label" in the current drawing, remembering each
  // layer's flag word; restore_working_layers puts them back.
  void set_working_layers();
  void restore_working_layers();
  // Opens the new drawing from the template and writes the job record into it; false, with the
  // source drawing still current, when the host could not make it.
  bool start_panel_drawing();
  static void write_job_data(const std::string& job);
  static void stamp_release_versions();
  // Moves both points by the displacement of the entity at the index (end minus start).
  void apply_displacement(int index, sds_point a, sds_point b) const;
  // Lays the named panel out; answers the index of its entity in the displacement list.
  virtual int load_panel(const std::string& name);

  // The whole build over the selected lines; false when the new drawing could not be started (the
  // working layers are then restored and nothing is drawn).
  bool build_panels();

  // The steps of one sheet, in build order.
  void prepare_sheet(int total);
  void draw_member_traces();
  void draw_parts();
  void draw_dimension_texts();
  void draw_panel_label(int index);
  void draw_diagonal_text();
  void draw_join_texts();
  void draw_note_texts();
  void draw_failure_texts();
  void draw_redline_text();
  // The sheet's cutting list, from the members and parts drawn for it.
  void draw_cutting_list();
  void restore_sheet_units();

  // The panel list: one line per listed wall, webbed beam and ceiling panel of the selection as
  // the filter record admits them, ordered by panel number or by the truck stacks, each with its
  // display text (field 0 the panel name) and whether the panel failed. Walls and beams whose
  // corners run the wrong way are corrected in the drawing on the way.
  struct panel_line {
    std::string key, text;
    bool failed = false;
  };
  std::vector<panel_line> collect_panel_lines(const std::string& filter);

  // ---- The current panel in the detailing dialog: preview and bill of materials ----
  // How a panel point lands on the preview's logical plane: (ox + x, oy + y), truncated. s is
  // panel millimetres per pixel at zoom 1, z the zoom factor (a larger one shows the panel smaller).
  struct preview_mapping {
    double s = 1, ox = 0, oy = 0, z = 1;
  };
  // Draws the current panel (notes, failures, dimension texts, joins, stamp, the list line's text,
  // members with their section marks, parts) on a context already mapped to the preview; nothing
  // when the panel list is empty.
  void paint_panel(gui::TDeviceContext& dc, const preview_mapping& m, const std::string& line_text) const;
  // The first member whose outline holds the panel point: its material record and length.
  bool find_member_at(double x, double y, std::string& material, double& length) const;
  // The balloon text of a member: material, usage, length and weight (lbs in inches).
  std::string member_tip_text(const std::string& material, double length) const;
  // The current panel's members grouped by usage, material and length (usage, material, length,
  // mass per metre, quantity), and its parts by name (name, quantity); both sorted as text and
  // multiplied by the panel quantity.
  std::vector<std::string> collect_member_lines() const;
  std::vector<std::string> collect_part_lines() const;
  // The usage report's lines of the current panel under its name, each added q times.
  void add_usage_lines(const std::string& name, int q, std::vector<std::string>& members,
                       std::vector<std::string>& parts) const;

  // What the current sheet's members and parts are (the cutting list's input).
  const std::vector<std::pair<long, long>>& sheet_entities() const { return sheet_set_; }

 private:
  void map(const sds_point in, sds_point out) const;
  void draw_section_mark(const sds_point start, const sds_point end, const std::string& material);
  std::vector<std::pair<long, long>> sheet_set_;
  void add_last_to_sheet();
  std::map<std::string, int> saved_layers_;
};
