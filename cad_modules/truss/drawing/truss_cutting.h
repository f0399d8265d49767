// The cutting list of a built truss, written into the truss record: one member row per distinct
// piece (kind number 1 bottom chord, 2 top chord, 3 horizontal chord, 4 web, 5 rail, then the
// member label; the quoted usage and section; the cut length in whole millimetres; the total over
// the truss quantity), one part row per fastener part (quoted name, total) and the weight of one
// truss in kilograms. Rows are sorted without regard to case, so the kinds keep their order. The
// main dialog's "Bill of Materials" list view shows them with the truss and job weights.
#pragma once

#include <string>
#include <vector>

#include "gui/Controls.h"
#include "truss/model/truss_globals.h"

class truss_cutting {
 public:
  // Rebuilds the record's member rows, part rows and weight. Doubled webs need 20 geometry fields
  // (record_error; what was tallied before stays).
  void build_cutting_list(truss_globals& t);
  // Rebuilds the lists and shows them in the report list view.
  void show_cutting_list(truss_globals& t, gui::TControl& list);

  std::vector<double> member_totals, part_totals;

 private:
  void tally_members(truss_globals& t, const member_table& members, const char* usage, int kind);
  void tally_parts(truss_globals& t);
  void finish_lists(truss_globals& t);
};

// The mass (kg) of member i of a table of a kind (1 bottom chord .. 5 rail) as the cutting list
// weighs it: its record's mass per metre over its stock length, and a doubled member's boxing
// piece's over its own (record_error naming the member when a mass is no number).
double member_mass(const truss_globals& t, const member_table& members, int i, int kind);

// Adds the amount to the total of the name (found without regard to case), or appends both.
void tally_string_total_real(std::vector<std::string>& names, const std::string& name, std::vector<double>& totals,
                             double amount);
