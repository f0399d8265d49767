// The opening library of a window supplier: the text file "<library path><name>.da2". For each
// kind of opening ("AW", "AD", "TW", "TD") it holds a heights section, started by the line
// "H_<kind>", and a widths section, started by "W_<kind>". An entry line holds a two-character
// code, a separator and, from its fourth character, the nominal size in millimetres. A
// four-character opening code is a height code followed by a width code.
#pragma once

#include <string>
#include <vector>

struct da2_library {
  bool opened = false;             // the name was accepted and the file could be read
  std::vector<std::string> lines;  // every line in order (a line too long ends the reading)
};

// Reads "<library path><name>.da2". A name that could leave the library folder is refused and
// gives a library that is not opened, as does a file that cannot be read. So does a file cut short
// or garbled, or one that gives a section header, its DEFAULT line or an entry code within one
// section twice (a reader would take one copy's size without a word): that is told on the command
// line, naming the file and the lines.
da2_library read_da2_library(const std::string& name);

// The entry lines of one kind, in file order. A heights section runs from its "H_" line to the
// next line beginning with "W", a widths section from its "W_" line to the next line beginning
// with "H"; lines of one or two characters are no entries.
struct da2_sections {
  std::vector<std::string> heights;
  std::vector<std::string> widths;
};
da2_sections da2_kind_sections(const da2_library& library, const std::string& kind);

std::string da2_entry_code(const std::string& line);     // the first two characters
std::string da2_entry_nominal(const std::string& line);  // from the fourth character on
double da2_entry_size(const std::string& line);          // the leading number of the nominal, mm

// The sizes (mm) of a four-character code: its first two characters name a heights entry and
// its last two a widths entry, each looked for in the kind's own section only (codes compare
// case-sensitively). False when either entry is missing or the code is not four characters.
bool da2_find_code(const da2_sections& sections, const std::string& code, double& height_mm, double& width_mm);
