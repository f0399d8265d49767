// The wall system files: one text file "<library path><system>.wal" per roll-forming system, one
// record per line (a keyword and blank-separated fields), with bracketed section headers below
// which the library editors keep their records. Readers scan the whole file; editors rewrite it
// whole through a temporary file, and only when it was read whole.
#pragma once

#include <string>
#include <vector>

#include "common/text/text_helpers.h"

// "<library path><system>.wal". A name that is empty or could leave the library folder (a path
// separator, "..", a drive, a control character) gives false and an explanation in `error`.
bool wall_system_path(const std::string& system, std::string& path, std::string& error);
// "<library path><name>.<extension>" for the other library files, refused alike.
bool library_file_path(const std::string& name, const std::string& extension, std::string& path, std::string& error);
// As above, telling the user on the command line when the name is refused.
bool wall_system_path(const std::string& system, std::string& path);

// The systems of the library folder: the "*.wal" files without their extension.
std::vector<std::string> list_systems();

struct wall_system_text {
  std::vector<std::string> lines;
  bool opened = false;  // the file exists and could be read
  bool whole = true;    // false when a line was longer than a record may be: it ends the reading
};
// Every line in order; no lines when the name is refused or the file cannot be opened.
wall_system_text read_lines(const std::string& system);
// The same for a library file by its path.
wall_system_text read_library_file(const std::string& path);
// Replaces the whole file by the lines, each followed by CR LF; false, leaving the file as it was,
// when the name is refused or the file cannot be written.
bool write_lines(const std::string& system, const std::vector<std::string>& lines);
// Adds one line at the end, creating the file when it does not exist; false when a file that
// exists could not be read whole or the write fails.
bool append_line(const std::string& system, const std::string& line);

// How one reader recognises its records: by the line's first characters as the reader spells
// its keyword ("BEAM " with the blank, "POST" without), or by field 0 equal to the keyword.
struct record_reader {
  std::string keyword;
  bool whole_field = false;
};
std::vector<std::string> matching_records(const std::vector<std::string>& lines, const record_reader& reader);
// The first or the last matching line; empty when none matches.
std::string first_record(const std::vector<std::string>& lines, const record_reader& reader);
std::string last_record(const std::vector<std::string>& lines, const record_reader& reader);
// The same, reading the system's file.
std::string first_record(const std::string& system, const record_reader& reader);
std::string last_record(const std::string& system, const record_reader& reader);
// Fields 1, 2, ... of the first line whose field 0 is the keyword, up to the first value shorter
// than two characters (the AVAILABLE_LOAD and AVAILABLE_WIND lists).
std::vector<std::string> available_values(const std::vector<std::string>& lines, const std::string& keyword);

// One library editor's records: their keyword spelling, the field that holds their name, and the
// section header below which they are stored (below the first such line, or below every one).
struct record_editor {
  std::string keyword;
  int key_field = 1;
  std::vector<std::string> headers;
  bool below_every_header = false;
  bool key_in_upper_case = false;  // names compared without letter case
  std::string other_keyword = {};  // a second kind of record in the same list (detail drawings)
};
// True for a line that is the header (trailing blanks do not count).
bool is_header_line(const std::string& line, const std::string& header);
// Removes the editor's records named `name` and, when `record` is not empty, inserts it below the
// header(s). False, leaving the file as it was, when there is no header to store below, the file
// was not read whole, or the write fails.
bool store_record(const std::string& system, const record_editor& editor, const std::string& name,
                  const std::string& record);
bool delete_record(const std::string& system, const record_editor& editor, const std::string& name);
// The member materials' way: every record of the editor leaves its place, those named `name` are
// dropped, `record` (when not empty) joins the end, and the whole block is written once, directly
// below the first line that begins with the header (which is appended when no line does). False,
// leaving the file as it was, when the file was not read whole or the write fails.
bool store_gathered_record(const std::string& system, const record_editor& editor, const std::string& name,
                           const std::string& record);
// Appends the header (and then the default records) when no line is that header, creating the
// file when needed; true when the header is there afterwards.
bool ensure_header(const std::string& system, const std::string& header,
                   const std::vector<std::string>& default_records = {});

// The three posts written with a new "[POST DATA]" header.
extern const std::vector<std::string> kDefaultPostRecords;
