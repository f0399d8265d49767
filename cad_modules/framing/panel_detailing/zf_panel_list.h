// The cutting list of a detailed panel sheet: a box beside the frame, hanging from the upper-right
// corner of the sheet's view, that lists each distinct material length with its count, each
// distinct part with its total quantity, and the panel's weight. It is built from the members
// themselves, so that it always agrees with what is drawn; every entity of a list lies on the
// layer "panel_list" and carries "detail list" = "1", by which a later run finds and replaces it.
//
// Callers make one on the stack and call one entry operation: the panel build hands over its
// sheet and calls build_lists; the commands that edit a detailed panel call build_parts_list for
// the sheet under the view centre; update_all_lists redraws the list of every numbered view.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_panel_list {
 public:
  static constexpr const char* kLayer = "panel_list";
  static constexpr const char* kApp = "detail list";
  static constexpr const char* kHeading = "%%uPanel Cutting List";

  zf_panel_list() = default;
  ~zf_panel_list();
  zf_panel_list(const zf_panel_list&) = delete;
  zf_panel_list& operator=(const zf_panel_list&) = delete;

  int lunits = 2;
  int luprec = 0;
  // The members of the current window. build_lists leaves it to the caller; the two other entry
  // operations select and free it themselves.
  sds_name selection = {0, 0};
  double text_height = 0;
  double units_factor = 1.0;  // drawing units per millimetre: 1, or 1/25.4 in an inch drawing
  sds_point window_lower_left = {0, 0, 0};
  sds_point window_upper_right = {0, 0, 0};

  // Collects, measures and draws the list of the selection in the window. 5100.
  int build_lists();
  // Redraws the list of the sheet whose view holds the view centre; nothing when there is none.
  int build_parts_list();
  // Redraws the list of every numbered view, from "1" up to the first missing number; a view
  // without members loses its old list and the walk goes on to the next number.
  int update_all_lists();

  // The view named by the number, when it carries the sheet's text height: window (after the
  // margin) and text height filled, 5100; else -5002.
  int load_view(int number);
  // The first numbered view whose window holds the view centre strictly inside and that carries
  // a text height, loaded as load_view does; -5002 when none does.
  int find_centre_view();
  // Erases the old list entities of the window, then selects its members: 5100 when any.
  int select_view_members();
  void erase_old_list() const;  // the list entities ("detail list") in the view's window

  // One line per material and length (counts parallel), then one per part; see the .cpp for the
  // fields of a line.
  void collect_materials(std::vector<std::string>& lines, std::vector<double>& counts) const;
  void collect_parts(std::vector<std::string>& lines) const;
  // 1.0, name width, length width, count width, total width.
  std::vector<double> measure_columns(const std::vector<std::string>& lines) const;
  void draw_list(const std::vector<std::string>& lines, const std::vector<double>& widths) const;
  void draw_rows(const std::vector<std::string>& lines, const sds_point left, const sds_point right,
                 const sds_point length) const;
  // One list text; nothing for "X".
  void put_text(const sds_point at, const std::string& text, int horizontal, int vertical) const;

 private:
  // The text shown in the length column: a material line's length as a drawing length, a part
  // line's quantity as a plain number.
  std::string length_column_text(const std::string& line) const;
  void free_selection();
  bool held_ = false;
};
