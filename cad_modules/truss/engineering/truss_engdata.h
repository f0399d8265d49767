// The engineering data of one truss as tables in the main dialog's list view: 8 "Node Input",
// 9 "Member Input", 10 "Material Input", 11 "Node Results", 12 "Member Results", 13 "Capacities",
// 14 "Complience", metric or imperial by the record's units, from what the analysis and the
// checks left in the record. A non-structural truss leaves the list as it was.
#pragma once

#include <string>
#include <vector>

#include "gui/Controls.h"
#include "truss/model/truss_globals.h"

class truss_engdata {
 public:
  // Truss f of the dialog's list, the load case of the caption ("Load Case " and its number).
  void show_table(const truss_globals& t, int f, const std::string& caption, gui::TControl& list, int index);
  int load_case = 0;

  // The rows a list of that height shows (a header and rows of 17 pixels).
  static int rows_that_fit(const gui::TControl& list);
  // The name of member i's material: its record's name (without "MATERIAL_"), twice joined by
  // " + " for a doubled member.
  static std::string member_material(const truss_globals& t, int i);

 private:
  struct table {
    std::vector<std::string> headings;  // after "ID"
    std::vector<std::vector<std::string>> rows;
    int scroll_bar = 20;
    bool materials = false;
  };
  void clear_list(gui::TControl& list) const;
  void set_column_widths(gui::TControl& list, const table& shown) const;
  table node_inputs(const truss_globals& t) const;
  table member_inputs(const truss_globals& t) const;
  table material_inputs(const truss_globals& t) const;
  table node_results(const truss_globals& t) const;
  table member_results(const truss_globals& t) const;
  table capacities(const truss_globals& t) const;
  table compliance(const truss_globals& t) const;
};
