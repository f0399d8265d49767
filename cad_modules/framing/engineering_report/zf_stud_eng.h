// The stud design report: for the wall panels the designer chooses, the results of the stud
// design run afresh in its report mode (section, spacing and quantities, applied loads, section
// dimensions, properties and capacities, the spacing each load combination allows, and a key to
// the load symbols), in seven tabbed tables, with a menu that prints them as design sheets. The
// report computes nothing itself but unit conversions, column widths and the distinct sections
// of the printed sheets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framing/regeneration/member_capacity.h"

#include "common/records/kept_records.h"
#include "framing/reports/report_list_dialog.h"
#include "framing/reports/report_pages.h"
#include "framing/settings/record_fields.h"
#include "host/sds.h"

// Field n of a record the report gathered itself (a design result, a check line, the job
// details), by the one rule: a record cut before it is refused naming the record and the field.
inline std::string report_field(const std::string& record, int n) {
  return field_of_held_record(record, n, "the stud engineering report");
}

// The same for a field a shorter record lacks (a head line written before its stiffness): empty.
inline std::string report_trailing_field(const std::string& record, int n) { return kept_trailing_field(record, n); }

class zf_stud_eng : public report_list_dialog {
 public:
  static constexpr int kResource = 327, kMenu = 223;
  static constexpr int kPrintBrief = 32775, kPrintFull = 32776, kPrintJamb = 32777, kExit = 32785;
  static constexpr const char* kNoPanel = "No panel was designed";

  zf_stud_eng();

  // The entry of the engineering report options: tests that the drawing holds loaded wall
  // panels, lets the designer choose panels and shows the report for them.
  void run_stud_report();
  void select_and_show();
  int select_panels();
  void set_selection(const sds_name selection);

  bool OnInitDialog() override;
  // Runs the material and stud design updates in report mode over the selection and keeps their
  // lists.
  void gather_design_data();

  // Prints: 0 sheets A and B, 1 sheets A to D and the jamb chart, 2 the jamb chart.
  void print_report(int mode);

  // Cell conversions: a length with a decimal-places code, a length with metric and imperial
  // places, and a value with metric and imperial places and the divisor to US units.
  std::string length(const std::string& text, int places) const;
  std::string length2(const std::string& text, int metric_places, int imperial_places) const;
  std::string value(const std::string& text, int metric_places, int imperial_places, double divisor) const;

  // The stud design's lists, element i of each per-panel list belonging to the same panel.
  std::vector<std::string> properties, capacities, applied_loads, combinations, design_results, section_data;
  // What the studs were checked with and how they came out (zf_update_stud's check lines), the
  // window heads' design lines (zf_update_head's report) and one tie-down line per panel: the
  // panel, its net uplift (kN/m), the number of tie-downs, the largest force one carries (N), the
  // tie-down capacity (N) and the result, quoted.
  std::vector<std::string> stud_checks, lintels, tie_downs;
  // Under the applied loads, one line per roof type the walls are coded with: the loading set its
  // dead load came from, and when that is the built-in default, that it governs.
  std::vector<std::string> roof_sources;
  std::vector<std::string> distinct_sections;
  std::string job_details;
  int drawing_units = 2, drawing_places = 4;
  double length_factor = 1;
  // The tests hand in lists instead of running the design, or sections and capacities of their own.
  bool gather_on_open = true;
  std::function<member_capacity_sources()> capacity_sources = design_code_sources;

 protected:
  void fill_tab(int index) override;

 private:
  void gather_roof_sources();
  void fill_design_results(int w);
  void fill_applied_loads(int w);
  void fill_section_data(int w);
  void fill_section_properties(int w);
  void fill_section_capacities(int w);
  void fill_load_cases(int w);
  void fill_explanations(int w);
  std::string id(int row) const;
  std::string section(int row) const;

  // Printing.
  void draw_box(int height);
  void print_heading(const std::string& text);
  void print_job_details();
  void collect_distinct_sections(const std::vector<std::string>& list);
  void print_section_table(bool dimensions);
  void print_sheet_a();
  void print_sheet(char sheet);
  // Sheet E: the capacities the studs were checked with and the checks at the spacing they stand
  // at, the window heads and the tie-downs, each table over as many pages as it needs.
  void print_checks_sheet();
  void print_table(const std::string& title, const std::vector<std::string>& headers,
                   const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& notes);
  void gather_tie_downs();
  void print_jamb_sheet();

  sds_name selection_ = {0, 0};
  bool selection_made_ = false;
  report_pages pages_;
  int title_font_ = -1, heading_font_ = -1, text_font_ = -1, table_font_ = -1;
  double rows_per_page_ = 0;
  int page_count_ = 0;
  int sheet_e_pages_ = 0;
};
