// The company and drafter file "vd_0002.da1" of the data folder, shared by the modules: company
// and drafter names, text category records after the "[Catagory]" header, standard texts. Every
// rewrite keeps the lines it does not change as they stand and goes through a temporary file.
#pragma once

#include <string>
#include <vector>

namespace zeltroof {

std::string company_file_path();  // data folder + "vd_0002.da1"

// The lines of the file without their line ends, whole; false when it cannot be read.
bool read_company_file(const std::string& path, std::vector<std::string>& lines);
// False when a line is longer than the modules' readers take (1509 characters): such a file is
// not rewritten, so that no reader's partial view of it replaces it.
bool readers_take_whole(const std::vector<std::string>& lines);

// Company ("COMPANY_NAME") or drafter ("DRAFTER_NAME") names, in file order, appended to the list.
void read_company_names(const std::string& path, std::vector<std::string>& names);
void read_drafter_names(const std::string& path, std::vector<std::string>& names);
// Appends "COMPANY_NAME <name>" (or "DRAFTER_NAME <name>") at the end; false when not written.
bool append_company_name(const std::string& path, const std::string& name);
bool append_drafter_name(const std::string& path, const std::string& name);

// A category record's fields as the text category editor shows them.
struct text_category {
  std::string font = "RomanS";
  std::string alignment = "Middle";
  double height_mm = 200;
  int rotation_choice = 0, underline = 0, colour = 256, height_mode = 0;
};

// The names of the categories ("Set_" lines), in file order.
std::vector<std::string> category_names(const std::vector<std::string>& lines);
// The last record of the name; empty when there is none.
std::string find_category_record(const std::vector<std::string>& lines, const std::string& name);
// The record's values over the defaults given: codes become alignment words, colour names numbers,
// a missing height mode 0. A record shorter than 11 characters changes nothing. A height (field 4)
// that is no number, or none, changes nothing either: the refusal is returned (" is no number"
// after the height as the record holds it), else "".
std::string load_category(const std::string& record, text_category& category);
// "Set_<name> "<font>" Text_<h> <code> <h> <rotation> <underline> <colour> <height mode>".
std::string build_category_record(const std::string& name, const text_category& category);
// Add/Update refuses a name shorter than 3 characters, of two words or the placeholder.
bool acceptable_category_name(const std::string& name);

// Add/Update: every record of the name goes and the new one follows each "[Catagory]" line; a file
// without the header gets the header and the record at its end (a missing file is made). False,
// with the file as it was, when it cannot be read whole or written.
bool write_with_category(const std::string& path, const std::string& name, const std::string& record);
// Delete: every record of the name goes. False, file unchanged, when it cannot be read or written.
bool write_without_category(const std::string& path, const std::string& name);

}  // namespace zeltroof
