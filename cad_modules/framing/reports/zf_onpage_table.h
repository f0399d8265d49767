// What the on-page tables share: the items of the current sheet, the location prompt with its
// remembered alignment, the frame (outline, title band and column lines as one open polyline),
// the title and the row grid. Every entity a table draws lies on layer "report" in colour 41,
// and the table is grouped so that it moves and erases as one.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_onpage_table {
 public:
  // The alignment settings of the tables: beams, posts and openings share one.
  enum class prompt_group { onpage, design, summary };

 protected:
  zf_onpage_table();
  ~zf_onpage_table();
  zf_onpage_table(const zf_onpage_table&) = delete;
  zf_onpage_table& operator=(const zf_onpage_table&) = delete;

  void read_units();  // text height, unit factor, lunits and luprec
  // The items of the types carrying any of the applications whose group 10 point lies strictly
  // inside the sheet (saved view) holding the view centre; 5100 when one was kept.
  int select_items(const char* types, const char* apps);
  // The picked point and alignment; the host's answer to the last point prompt.
  int pick_location(prompt_group group);
  // Turns the picked point into the top-left corner, draws the frame and the title and puts the
  // row anchors under the title band. Grid frames draw the two column lines at col1 and
  // col1 + col2 from the left edge.
  void draw_frame(double width, std::size_t rows, bool grid, double col1, double col2, const std::string& title);
  // Row anchors of the current row: a left-aligned text a margin right of a left edge, a
  // right-aligned one a margin left of a right edge (edges measured from the left edge).
  void add_left(double edge, const std::string& text);
  void add_right(double edge, const std::string& text);
  void next_row() { row_y_ -= row_height_; }
  void add_text(int alignment, const sds_point at, const std::string& text);
  void group_created();
  // A text between double quotes, so that it reads back as one field of a row.
  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

  double th_ = 1;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 4;
  sds_name items_ = {0, 0};
  long item_count_ = 0;
  std::string align_ = "L";
  sds_point pick_ = {0, 0, 0};
  std::vector<std::string> rows_;
  double row_height_ = 0, margin_ = 0;

 private:
  sds_name created_ = {0, 0};
  double left_ = 0, row_y_ = 0;
};
