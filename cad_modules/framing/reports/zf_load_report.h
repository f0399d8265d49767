// The applied loads report: for every wall panel of the drawing the loads on its top and bottom
// plates and the reactions at both, and for every opening the loads it carries, as they were
// left by the load update. Three tabbed lists and a "Print" menu; the printed tables are drawn
// page by page. Nothing is written to the drawing.
#pragma once

#include <string>
#include <vector>

#include "framing/reports/report_list_dialog.h"
#include "framing/reports/report_pages.h"
#include "host/sds.h"

class zf_load_report : public report_list_dialog {
 public:
  static constexpr int kResource = 335, kDesignCodeLine = 1080, kNoteLine = 1081;
  static constexpr int kPrintCurrent = 32816, kPrintReactions = 32818, kPrintAll = 32819, kExit = 32785;
  static constexpr int kAllTables = 10, kReactionTable = 3;
  static constexpr const char* kNote = "Applied Loads are NOT Factored...Reactions ARE Factored...";
  // kN/m to pounds per foot, kN/m2 to pounds per square foot.
  static constexpr double kLineLoad = 68.52178, kPressure = 20.88555;

  zf_load_report();

  // Brings the engineering of the drawing up to date, then shows the report over every trace of
  // the drawing that carries wall loads or an opening.
  void run();
  void run_load_report() { run(); }
  // Every trace with "panel load" or "panel opening" data into the object's selection.
  int select_panels();
  void set_selection(const sds_name selection);

  bool OnInitDialog() override;

  // Gathers the rows from the selection (done at initialisation).
  void collect_walls();
  void collect_openings();
  // One value for display: (text + addend) x multiplier (1 in metric drawings), zero or negative
  // shown as zero, three decimals.
  std::string format_load_value(const std::string& text, double multiplier, double addend = 0) const;

  // A print run: 0, 1 or 2 the table of that tab, 3 the reactions, 10 all four.
  void print_report(int mode);

  std::vector<std::string> wall_rows, opening_rows;
  std::string design_code, design_code_line, version, job_details;
  std::string note = kNote;
  int lunits = 2, luprec = 4;
  double length_factor = 1;

 protected:
  void fill_tab(int index) override;
  void place_after_resize(int cx, int cy) override;

 private:
  void fill_plate_list(bool bottom);
  void fill_opening_list();
  int start_load_table();
  std::string unit(bool pressure) const;
  bool find_opening_wall(const sds_name opening, std::string& prefix, std::string& number) const;

  // Printing.
  struct table_kind;
  void print_table(const table_kind& kind);
  void start_first_page(const std::string& title);
  void draw_job_details();
  void draw_table_box(int rows);
  void print_headings(const table_kind& kind);
  void print_rows(const table_kind& kind, int first, int count);

  sds_name selection_ = {0, 0};
  report_pages pages_;
  int title_font_ = -1, table_font_ = -1, text_font_ = -1;
  int rows_per_page_ = 0, rows_used_ = 0;
};
