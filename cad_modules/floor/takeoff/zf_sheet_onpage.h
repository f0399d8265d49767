// The floor sheet summary (c:jof): the floor sheets by kind and length, the edge formers by kind
// and length, and the screws (rounded up to whole packs) and glue the sheets need, drawn as the
// "Floor Sheet Summary" table; the floor framing report lists the sheets, glue and screws.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_sheet_onpage {
 public:
  zf_sheet_onpage() = default;
  zf_sheet_onpage(const zf_sheet_onpage&) = delete;
  zf_sheet_onpage& operator=(const zf_sheet_onpage&) = delete;
  ~zf_sheet_onpage();

  static void run_jof();  // c:jof
  void make_table();
  // The report's sheeting lines for the caller's selection (the caller keeps the set).
  static void collect_report_lines(std::vector<std::string>& lines, const sds_name selection);

  // Each line: three quoted fields (description, part number, unit; an edge former's unit is the
  // unquoted "mm"), field 3 the length (screws: "1"; glue: "1"), field 4 the quantity.
  std::vector<std::string> sheet_lines, screw_lines, glue_lines, edge_lines;
  sds_name floor_selection = {0, 0};
  bool owns_selection = false;
  int widest_description = 0;

 private:
  int select_sheeting();
  void count(bool with_edges);
  void append_totals();
  void draw_table();
  std::vector<double> sheet_quantities_, screw_quantities_, glue_quantities_, edge_counts_;
};

// The sheeting entities' types: the sheets' hatches, inserts, polylines and lines, and the edge
// formers.
extern const char* const kSheetingTypes;
