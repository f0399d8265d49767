// The framing module's folders, its numeric registry settings and the integer values it
// exchanges with LISP code through host symbols.
#pragma once

#include <string>
#include <vector>

// Folders of the shared section "Zeltseries", each ending in one separator.
std::string get_main_path();   // "main path", else "c:\zeltwall\"
std::string get_menu_path();   // "menu path", else "c:\zeltwall\menu\"
std::string get_print_path();  // "print path", else the menu folder

// 1 with the value's number when the registry text is not empty, else 0 and value unchanged.
int read_setting_real(const std::string& section, const std::string& name, double& value);
// Stores the number in fixed-point notation with 12 decimals; answers the registry write.
int write_setting_real(const std::string& section, const std::string& name, double value);

void set_lisp_integer(const std::string& symbol, int value);
// The symbol's value as an integer (texts and reals by their leading integer, a real within
// half a millionth of a whole number as that number); value unchanged for other types. Answers
// the host's status of reading the symbol.
int read_lisp_symbol_int(const std::string& symbol, int& value);

// The names of the files "<folder>*.<extension>", each without its last four characters.
void list_files_with_extension(const std::string& folder, const std::string& extension,
                               std::vector<std::string>& names);
