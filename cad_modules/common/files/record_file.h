// The record files of the modules' libraries: one text file "<library path><name>.<extension>"
// per system, one record per line (a keyword and blank-separated fields), with bracketed section
// headers below which the library editors keep their records. Readers scan the whole file;
// editors rewrite it whole through a temporary file, and only when it was read whole. Each module
// names its kind of file: the extension, what the user calls it, and its header rule.
#pragma once

#include <string>
#include <vector>

#include "common/text/text_helpers.h"

// Whether a header line may carry blanks after the header ("[MEMBER] "): the wall files take
// such a line as the header, the floor files take only the header as it stands.
enum class header_rule { trailing_blanks_ignored, exact };

struct record_file_kind {
  std::string extension;  // "wal"
  std::string what;       // "wall system": the word of the refusal messages
  header_rule headers = header_rule::trailing_blanks_ignored;
};

// "<library path><name>.<extension>". A name that is empty or could leave the library folder (a
// path separator, "..", a drive, a control character) gives false and an explanation in `error`.
bool library_file_path(const std::string& name, const std::string& extension, std::string& path, std::string& error);
// The same for a file of the kind; an empty name is "no <what> is named".
bool record_file_path(const record_file_kind& kind, const std::string& name, std::string& path, std::string& error);
// As above, telling the user on the command line when the name is refused.
bool record_file_path(const record_file_kind& kind, const std::string& name, std::string& path);

// The files of the kind in the library folder, without their extension.
std::vector<std::string> list_record_files(const record_file_kind& kind);

struct record_file_text {
  std::vector<std::string> lines;
  bool opened = false;  // the file exists and could be read
  bool whole = true;    // false when a line was longer than a record may be: it ends the reading
};
// Every line in order; no lines when the name is refused or the file cannot be opened.
record_file_text read_record_file(const record_file_kind& kind, const std::string& name);
// The same for a library file by its path.
record_file_text read_library_file(const std::string& path);
// Replaces the whole file by the lines, each followed by CR LF; false, leaving the file as it was,
// when the name is refused or the file cannot be written.
bool write_record_file(const record_file_kind& kind, const std::string& name, const std::vector<std::string>& lines);
// Adds one line at the end, creating the file when it does not exist; false when a file that
// exists could not be read whole or the write fails.
bool append_record_line(const record_file_kind& kind, const std::string& name, const std::string& line);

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
// True for a line that is the header under the rule.
bool is_header_line(const std::string& line, const std::string& header,
                    header_rule rule = header_rule::trailing_blanks_ignored);
// Removes the editor's records named `key` and, when `record` is not empty, inserts it below the
// header(s). False, leaving the file as it was, when there is no header to store below, the file
// was not read whole, or the write fails.
bool store_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                  const std::string& key, const std::string& record);
bool delete_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                   const std::string& key);
// The gathered way (the wall's member materials): every record of the editor leaves its place,
// those named `key` are dropped, `record` (when not empty) joins the end, and the whole block is
// written once, directly below the first line that begins with the header (which is appended
// when no line does). False, leaving the file as it was, when the file was not read whole or the
// write fails.
bool store_gathered_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                           const std::string& key, const std::string& record);
// Appends the header (and then the default records) when no line is that header, creating the
// file when needed; true when the header is there afterwards.
bool ensure_header(const record_file_kind& kind, const std::string& name, const std::string& header,
                   const std::vector<std::string>& default_records = {});
