// The print side of the main truss dialog, until the engineering reports and truss sheets come:
// the print options (dialog 338) answer "Continue" with the stored options text, and the truss
// sheets, materials usage pages, diagrams and report tables say on the command line what they
// were asked to print and print nothing.
//
// The options text: 18 flags "1" or "0" and " EOL"; flag 0 the truss sheets, flag 1 the
// materials usage, flag 17 "every load case".
#pragma once

#include <string>
#include <vector>

#include "truss/model/truss_globals.h"

class truss_print {
 public:
  // The truss sheets of the listed trusses (their indices in the dialog's list).
  void print_sheets(const truss_globals& t, const std::vector<int>& trusses) const;
};

class truss_ereport {
 public:
  void print_materials(const truss_globals& t, const std::vector<int>& trusses) const;
  void print_tables(const truss_globals& t, const std::vector<int>& trusses, const std::string& options,
                    int load_case) const;
};

class truss_eprint {
 public:
  void print_diagrams(const truss_globals& t, const std::vector<int>& trusses, const std::string& options,
                      int load_case) const;
};
