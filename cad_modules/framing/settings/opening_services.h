// What the settings pages use of the openings: the window head calculator, the opening library
// browser and the opening library file ("<library path><name>.da2"). The calculator and the
// browser stand in, with their callers' contract, until the openings' own dialogs land: the
// calculator asks for the head height, the browser lists the library's items.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

struct zf_calc_head {
  static void run_phh();  // the command "c:phh" (still to be built)
  // Shows the head calculator modally and answers the head height in millimetres as text, or a
  // single blank when the user cancelled. With no opening the calculator starts from its own
  // defaults.
  static std::string run_dialog(const sds_name opening = nullptr);
};

// Shows the library browser on the library for openings of a kind ("AW"); the last chosen item
// replaces `item`, which keeps its value when nothing usable was chosen.
void browse_opening_library(const std::string& library, const std::string& kind, std::string& item);

// The library's recommended window settings: its first line whose first seven characters are
// "DEFAULT" (letter case counts). False when the name is refused, the file cannot be read or has
// no such line before one longer than a record may be.
bool opening_library_default(const std::string& library, std::string& line);
// The opening libraries of the library folder: the "*.da2" files without their extension.
std::vector<std::string> list_opening_libraries();
