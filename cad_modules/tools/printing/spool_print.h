// c:pria: many sheets of the drawing printed in one run through the host's command-line print.
// A sheet is a picked border (the title block "BOR7", an insert or outline marked "vd_bsize", or
// an outline marked "detail border" naming its view), a picked window, the current display, or
// the named views ("A".."AZ" for layouts, "1", "2", ... for details), each printed once per copy.
// The options are the record "zprinting" of the tools module's registry section.
#pragma once

#include <string>

#include "host/sds.h"

namespace spool_print {

struct settings {
  std::string printer = "None", paper = "None", orientation = "None";
  int print_layouts = 0, print_details = 1;
  std::string copies = "1";
  int explode_trace = 1;
  std::string pen_library = "Zeltseries";
};

// The printer and paper names as the record holds them: a backslash as "@", an "@" as "{@}",
// parentheses as square brackets (the record reader drops backslashes and takes parentheses as
// quotes, and paper names such as "A3 (297 x 420 mm)" hold them).
std::string encode_printer(const std::string& name);
std::string decode_printer(const std::string& stored);
// False, with the defaults, when the record's end marker is missing.
bool parse_record(const std::string& record, settings& s);
std::string settings_record(const settings& s);

// The print command's answers for the window, in a layout or in model space.
int print_window(const settings& s, const std::string& command, const sds_point corner1, const sds_point corner2);

void run_pria();

}  // namespace spool_print
