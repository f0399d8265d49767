// The engineering report tables of the main truss dialog's print (portrait pages): for every
// selected truss, regenerated first, and every printed load case, the Node Inputs, Member Inputs,
// Material Inputs, Node Results, Member Results, Member Capacities and Member Complience tables
// its print options ask for (flags 10 to 16; 17 every load case); and the materials usage pages
// (the cutting list, the weight and the parts). Every first page carries a title box, a job header
// and the footer with its page number; a table longer than a page goes on under its subtitle and
// " cont.".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/engineering/report/truss_print.h"

class truss_ereport {
 public:
  // The current load case is the one the main dialog shows, from 1.
  void print_tables(truss_globals& t, print_surface& surface, const std::vector<int>& trusses,
                    const std::string& options, int current_load_case);
  void print_materials_report(truss_globals& t, print_surface& surface, const std::vector<int>& trusses);

  void collect_load_cases(const truss_globals& t, const std::string& options);

  // The analysis model of the truss in `t` as analysed, and its results, as the printed report's
  // tables have them: a line "Truss Engineering Report for Truss <label>", its status, then for
  // every load case the Node Inputs, Member Inputs, Material Inputs, Node Results and Member Results,
  // each under its title ("Node Inputs for Load Case 01 (1.0G)") and its headings, a row a line
  // (its number, then its cells, separated by two spaces).
  std::vector<std::string> model_text(const truss_globals& t);

  struct box {
    int left = 0, top = 0, right = 0, bottom = 0;
  } area;
  double x_left = 0, x_right = 0, y_cursor = 0, y_limit = 0;
  int load_case = 0, line_height = 0, page_no = 1;
  std::vector<int> load_cases;

  truss_print sheet;
  truss_build builder;
  truss_cutting cutting;

  // The tables' headings in the record's units and their cells for `load_case`.
  struct table {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // the values after the row number
    int units = 13;                              // columns are laid out on this many units
    bool materials = false;                      // columns 1 and 2 left-aligned at 1 and 4 units
  };
  table node_inputs(const truss_globals& t) const;
  table member_inputs(const truss_globals& t) const;
  table material_inputs(const truss_globals& t) const;
  table node_results(const truss_globals& t) const;
  table member_results(const truss_globals& t) const;
  table member_capacities(const truss_globals& t) const;
  table member_compliance(const truss_globals& t) const;

 private:
  bool start_page(truss_globals& t);
  void end_page();
  int text_height(int size);
  void text(const std::string& s, double x, double y, const char* code);
  void rectangle(double x1, double y1, double x2, double y2);
  void draw_title_box(const std::string& title);
  void draw_footer();
  void draw_header(const truss_globals& t, int index);
  void draw_subtitle_box(const std::string& subtitle);
  void page_break_if_full(truss_globals& t, double& ox, double& oy, const std::string& subtitle, int row, int rows);
  void print_table(truss_globals& t, const std::string& subtitle, const table& shown);
  void print_materials_usage(truss_globals& t);

  print_surface* surface_ = nullptr;
  std::unique_ptr<gui::TDeviceContext> dc_;
};
