// The summary tables drawn onto the plan: the trusses chosen, the location picked with its remembered
// alignment, a frame traced by one polyline (outline, title line and, in the three-column layout,
// the two column dividers), the title and the rows drawn with the host's text command, everything
// on layer "Report" in colour 41 and grouped. Every length is a multiple of the text height DIMTXT.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class onpage_table {
 public:
  enum class layout { two_column, three_column };
  struct prompts {
    const char* value_name;  // the alignment's registry value
    const char* keywords;
    const char* first;   // followed by the alignment and " >..."
    const char* second;  // after a keyword
  };

  onpage_table(layout kind, prompts texts);
  onpage_table(const onpage_table&) = delete;
  onpage_table& operator=(const onpage_table&) = delete;
  ~onpage_table();

  // The text height and the drawing's units.
  void read_units();
  // The user's pick of the entities carrying the application, or all of them on Return; where
  // there are none, says "<kind> Not Found" and fails the command.
  int select_trusses(const char* application, const char* kind);
  // The base point and the alignment; the answer to the last point request. Return or Escape
  // fails the command.
  int pick_report_location();
  // The frame for n data rows; the title point and the first row's column points.
  void draw_frame(std::size_t rows);
  void place_report_text(const sds_point at, const char* justification, const std::string& text);
  void draw_title(const std::string& title);  // underlined, centred in the title row
  // One row: a text per column (left, then right-aligned), then the column points move down.
  void draw_row(const std::vector<std::string>& texts);
  // Groups what was drawn.
  void group_report();

  double table_width() const { return 35 * t_; }
  double title_height() const;
  double row_height() const;
  const std::string& alignment() const { return alignment_; }

  owned_selection trusses;
  double t_ = 2.5, factor_ = 1;
  int lunits_ = 2, luprec_ = 4;

 private:
  double inset() const;
  layout kind_;
  prompts texts_;
  std::string alignment_ = "L";
  sds_point base_ = {0, 0, 0}, title_ = {0, 0, 0};
  std::vector<std::array<double, 3>> columns_;
  sds_name report_ = {0, 0};
};
