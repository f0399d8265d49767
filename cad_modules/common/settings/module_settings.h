// The modules' shared folders, numeric registry settings and the values they
// exchange with LISP code through host symbols.
#pragma once

#include <string>
#include <vector>

// Folders of the shared section "Zeltseries", each ending in one separator.
std::string get_main_path();   // "main path", else "c:\zeltwall\"
std::string get_menu_path();   // "menu path", else "c:\zeltwall\menu\"
std::string get_print_path();  // "print path", else the menu folder

// 1 with the number when the registry text is one by the suite's rule, else 0 and value unchanged;
// a text that is no number ("9OO", "1,5") is told on the command line and not used. The two
// names read alike: a remembered value is never read as its leading digits.
int read_setting_real(const std::string& section, const std::string& name, double& value);
int read_setting_number(const std::string& section, const std::string& name, double& value);
// Stores the number in fixed-point notation with 12 decimals; answers the registry write.
int write_setting_real(const std::string& section, const std::string& name, double value);

void set_lisp_integer(const std::string& symbol, int value);
// The symbol's value as an integer, cut toward zero (a real within half a millionth of a whole
// number as that number; a text read whole by the suite's rule); value unchanged for other types.
// Answers the host's status of reading the symbol, RTREJ for a text that is no number.
int read_lisp_symbol_int(const std::string& symbol, int& value);

// A real or integer symbol as a number; false (value unchanged) for none or another type.
bool lisp_real(const std::string& symbol, double& value);
void set_lisp_real(const std::string& symbol, double value);
void set_lisp_string(const std::string& symbol, const std::string& value);
void clear_lisp_symbol(const std::string& symbol);  // the symbol reads nil
// Runs a LISP-callable command of the host or of another module ("c:cdl") and waits for it.
void invoke(const std::string& command);
// The tools module's dead load calculator ("c:cdl"), which leaves its answer in "Dead_load":
// true with the total dead load (kPa) when the user answered it in this run with a load above
// zero. The symbol is cleared first, so a cancelled run does not hand back an earlier answer.
bool ask_dead_load(double& kpa);

// The names of the files "<folder>*.<extension>", each without its last four characters.
void list_files_with_extension(const std::string& folder, const std::string& extension,
                               std::vector<std::string>& names);
