// The floor's on-page tables (the bracket, member and sheet summaries): a ruled box drawn into the
// drawing at a picked point, sized in multiples of the text height h ("dimtxt"): a title band
// 2.22 h high with the underlined title, then one row of 1.666 h for each line, in columns whose
// widths are given in text heights. The picked point is the box's top left corner, or with the
// alignment "R" its top right one; the alignment is kept per table in the registry. Every entity
// of the table is collected and the table is made one group.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

struct onpage_column {
  double width;        // in text heights
  bool right_aligned;  // "mr" at the right line less h / 1.8, else "ml" at the left line plus h / 1.8
};

// The entities of a report: the user's selection with a filter of the entity types and the
// extended-data applications, or with Return (any answer but a selection or a cancel) the
// drawing's. Prompts the text first; answers the host's status of the last selection.
int select_report_entities(const char* types, const char* apps, const char* prompt, sds_name out);

// Asks "Select Location for Report...Left, Right < A >..." with the keywords L and R; a keyword
// becomes the alignment and the point is asked again. The alignment ("L" when none is kept) is
// written back to the setting whatever the answer. Answers the host's status of the last point
// prompt; snaps are endpoint while asking and off after.
int ask_table_location(const char* setting, sds_point at, std::string& alignment);

class onpage_table {
 public:
  // `rows` body rows below the title band; the one polyline ends back at the left end of the
  // title line, or with `end_at_first_column` at the top of the first column line.
  onpage_table(double text_height, std::vector<onpage_column> columns, int rows, const sds_point picked,
               const std::string& alignment, bool end_at_first_column = false);
  onpage_table(const onpage_table&) = delete;
  onpage_table& operator=(const onpage_table&) = delete;
  ~onpage_table();

  // The outline, the title line and the column lines as one polyline (PLINEWID 0), then the title.
  void draw_frame(const std::string& title);
  // A text in a column of a row (from 0; row n is the line below the box); with an application,
  // the text carries that extended data. Empty texts make nothing.
  void text(std::size_t column, int row, const std::string& text, const char* app = nullptr,
            const std::string& data = {});
  // Groups the entities made (the group takes them).
  void group();

  double width() const;  // in drawing units

 private:
  double x_of_line(std::size_t line) const;  // 0: the left edge; i: the right line of column i - 1
  double h_;
  std::vector<onpage_column> columns_;
  int rows_;
  sds_point top_left_ = {0, 0, 0};
  bool end_at_first_column_;
  sds_name made_ = {0, 0};
};
