// The floor system file "<library folder><system>.da7": one record per line (a keyword and
// blank-separated fields), with bracketed section headers below which the library editors keep
// their records. Every command reads the file afresh; an editor holds the whole file as a list of
// lines, changes the list and writes every entry back.
#pragma once

#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/records/kept_records.h"

// A floor record (a system file's line, a setting, a record kept on a member) under the strict
// rule, its refusals naming `where` and the record by its keyword (its first word).
kept_record floor_record(const std::string& text, const std::string& where);
// The first field of a line, empty for a blank line: how a scan of a file's lines or a list of
// records knows each one (its keyword or mark).
std::string record_keyword(const std::string& line);

// The floor files' kind: extension "da7", and a header is the whole line as it stands.
const record_file_kind& floor_file_kind();

// The library folder's file of the system named in field 1 of the settings record.
std::string floor_system_path(const std::string& settings);
// The systems of the library folder: the "*.da7" files without their extension.
std::vector<std::string> list_floor_systems();

// The lines of a system's file, read under the library files' common rule (a byte order mark
// dropped, CR LF, LF or CR ending a line). A file read whole reads with one empty entry after its
// last line, for its final line break. A file that cannot be opened gives no entries. A damaged
// one (empty, binary, a line longer than a record may be, a last line without its line end) gives
// what was read up to the damage, is marked as not read whole, so that it is never written back,
// and `refusal` names the file and what is wrong with it.
struct floor_file_lines {
  std::vector<std::string> lines;
  bool opened = false;
  bool whole = true;
  std::string path;
  std::string refusal;
};
floor_file_lines read_floor_system_file(const std::string& settings);
// The same for a system named on its own (a built joist or a member names its system).
floor_file_lines read_system_file(const std::string& system);
// Field `field` of the system's first FLOOR_LAYOUT record; empty when there is none.
std::string floor_layout_field(const std::string& system, int field);
// The system's FLOOR_LAYOUT record (a system holds one), with its file and line for a refusal;
// false when the file holds none. A file refused as damaged, or giving the record twice, throws
// record_error with its refusal: the numbers of the layout are never taken from such a file.
bool floor_layout_record(const floor_file_lines& file, library_record& out);
// Field n of that record as a number within the range (refused naming file, line and field), or
// `absent` when the file holds no FLOOR_LAYOUT record.
double floor_layout_number(const floor_file_lines& file, int n, double absent, number_range range = {});

// Writes the list over the file (CR LF after every line, through a temporary file). The empty
// entry that reading added for the file's final line break is not written again, and a writer
// that drops short lines leaves out every line of fewer than two characters. False, and the file
// left as it was, when the list was not read whole, the system's name is refused or the write
// fails.
bool write_floor_system_file(const std::string& settings, const floor_file_lines& file, bool drop_short_lines);

// How an editor knows its records. A line is one of the kind when listing, finding and deleting
// when it begins with the keyword; when replacing, when it holds `replace_text` anywhere.
struct floor_record_kind {
  std::string keyword;       // "MEMBER"
  std::string replace_text;  // "MEMBER"; "PROPERTIES " with the blank
  std::vector<int> key_fields;
  std::string header;  // "[MEMBER]"
  bool drops_short_lines;
};
extern const floor_record_kind kMemberRecords;
extern const floor_record_kind kFixingRecords;
extern const floor_record_kind kPropertiesRecords;

// The display text of each record of the kind, in file order: field 1, or for parts field 1, four
// blanks and field 2.
std::vector<std::string> list_record_names(const std::vector<std::string>& lines, const floor_record_kind& kind);
// The first record of the kind whose key fields equal the keys exactly; empty when none does.
std::string find_library_record(const std::vector<std::string>& lines, const floor_record_kind& kind,
                                const std::vector<std::string>& keys);
// Removes every record of the kind with the new record's keys and inserts the record directly
// after every line that is the header; with no header line, the header and the record are
// appended.
void replace_library_record(std::vector<std::string>& lines, const floor_record_kind& kind, const std::string& record);
// Removes the first record of the kind with the keys and says so; false when none matched.
bool delete_library_record(std::vector<std::string>& lines, const floor_record_kind& kind,
                           const std::vector<std::string>& keys);
