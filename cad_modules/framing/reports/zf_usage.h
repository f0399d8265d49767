// The material usage report: how much roll-formed section the detailed wall panels use, grouped
// by section, by panel and by member usage, with piece lengths, counts, total lengths and weights,
// and the placed parts with their totals rounded up to the multiples they come in. The rows are
// built once (`usage_report`); the dialog (`zf_usage`, template 328) shows one tab's table of
// them, prints it and writes the members and parts to a CSV file.
//
// Lengths are kept in millimetres and weights in kilograms; a drawing whose units are not
// decimal shows lengths converted to inches in its own units mode and weights in pounds.
#pragma once

#include <string>
#include <vector>

#include "common/geometry/segment_list.h"
#include "host/sds.h"
#include "report_list_dialog.h"

class usage_report {
 public:
  using table = std::vector<std::vector<std::string>>;
  static constexpr const char* kTabNames[4] = {"By Material", "By Panel", "By Usage", "Material Summary"};

  // Drawing mode: the numbered views' windows and panel labels, then the member and part rows of
  // the selected detailed entities.
  void read_view_labels(const sds_name selection);
  std::string panel_label_at(const sds_point p) const;  // "??" outside every view
  void collect_member_rows(const sds_name selection);
  void collect_part_rows(const sds_name selection);
  // Sorts the member rows, groups them, sums the sections and adds the supplied parts.
  void gather();

  // The parts' rows (name quoted, total) of part records (field 3 name, 5 quantity, 6 multiple):
  // quantities summed as reals per name (letter case ignored) and rounded up to the first
  // record's multiple; a multiple that is not above 0 counts as 1.
  static std::vector<std::string> part_totals(const std::vector<std::string>& records);

  // The cells of a tab's rows, as the list shows them.
  table tab_table(int tab) const;
  // Column headings, alignments (true: right) and widths in column units of a tab; the last
  // column takes what is left of the width.
  static int tab_divisor(int tab) { return tab == 0 || tab == 3 ? 6 : 7; }
  std::vector<std::string> tab_headings(int tab) const;

  std::string length_text(double millimetres) const;  // in the drawing's units and precision
  std::string weight_text(double kilograms) const;    // kg, or lbs in non-decimal units
  std::string weight_heading() const;
  // The CSV file's lines: one per member row, then one per part row.
  std::vector<std::string> csv_lines() const;

  int lunits = 2, luprec = 4;
  std::vector<std::string> member_rows, part_records;  // supplied in data-given mode
  std::vector<std::string> view_labels;
  segment_list views;
  std::vector<std::string> by_panel, by_material, by_usage, summary, part_rows;

 private:
  void group_member_rows();
  void build_material_summary();
  table grouped_table(const std::vector<std::string>& rows, int tab) const;
};

// The default name of the CSV file: the drawing's name with a ".dwg" extension (any letter case)
// replaced by ".csv", or ".csv" appended.
std::string usage_csv_default_name(const std::string& drawing);

class zf_usage : public report_list_dialog {
 public:
  static constexpr int kExportCsv = 32778, kPrintReport = 32775, kExit = 32785;

  zf_usage();

  // The member list's "Usage Report": selects the detailed entities of the drawing and, when
  // there are any, shows the report over them.
  void run_for_drawing();
  // The panel builder's "Usage Report": shows the report over the member rows and part records
  // the builder put into this holder.
  void run_with_supplied_rows();

  bool OnInitDialog() override;
  const usage_report& report() const { return report_; }
  usage_report& report() { return report_; }

  // The menu commands.
  void print_report();
  void export_csv();

 protected:
  void fill_tab(int index) override;

 private:
  void print_table_pages(class report_pages& pages, int tab, int lines, int heading_font, int body_font,
                         int title_font);

  usage_report report_;
  bool data_given_ = false;
  sds_name selection_ = {0, 0};
  bool has_selection_ = false;
};
