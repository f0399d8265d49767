// The record files of the modules' libraries: one text file "<library path><name>.<extension>"
// per system, one record per line (a keyword and blank-separated fields), with bracketed section
// headers below which the library editors keep their records. Readers scan the whole file;
// editors rewrite it whole through a temporary file, and only when it was read whole. Each module
// names its kind of file: the extension, what the user calls it, and its header rule.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "common/text/number_text.h"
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

// How one reader recognises its records: by the line's first characters as the reader spells
// its keyword ("BEAM " with the blank, "POST" without), or by field 0 equal to the keyword.
struct record_reader {
  std::string keyword;
  bool whole_field = false;
};

// A library file as read. Every module's reader takes its system files through here, so one rule
// decides what a damaged file is: the UTF-8 byte order mark is dropped, CR LF, LF and CR all end a
// line (no CR is left in a line), and the reading stops at the first damage, which `reason` names:
// a line longer than a record may be, a control character (a NUL or any byte below a blank but the
// tab, or DEL: a binary or garbled file), or a last line without its line end (a file cut short, as
// an interrupted copy leaves it). When the reading stopped, `whole` is false and the last line held
// is the one it stopped at (the cut or damaged line: no record to trust). An empty file is whole
// (an editor may add to it) but not sound: it holds no records.
struct record_file_text {
  std::vector<std::string> lines;
  std::string path;     // the file read; empty when its name was refused
  bool opened = false;  // the file exists and could be read
  bool whole = true;    // false when the reading stopped at damage
  std::string reason;   // what is wrong with the file ("line 7 is cut short..."); empty when nothing is
  // The reading stopped at a line longer than a record may be (the last line held, cut to that
  // length): for the readers whose files end there, the lines before it are the file.
  bool over_long = false;
  // The file can be read as it stands: opened, and no reason to refuse it.
  bool sound() const { return opened && reason.empty(); }
  // "<path>: <reason>", "<path> cannot be read", or empty for a sound file: a reader's refusal.
  std::string refusal() const;
};
// Every line in order; no lines when the name is refused or the file cannot be opened.
record_file_text read_record_file(const record_file_kind& kind, const std::string& name);
// The same for a library file by its path.
record_file_text read_library_file(const std::string& path);
// Throws record_error with the refusal when the file is not sound.
void require_sound(const record_file_text& file);
// For a reader that does without a file it may not read: tells the user the refusal on the
// command line when the file is not sound; true when it was told.
bool tell_unsound(const record_file_text& file);

// One record of a library file with where it stands, so that a refusal names the file, the line
// and the record's keyword (field 0), as in
//   "/lib/Generic.wal, line 12: the NOGGIN record has 4 fields; it needs 6".
struct library_record {
  std::string path;
  std::size_t line = 0;  // from 1
  std::string text;
};
// The file's lines the reader recognises, each with its line number.
std::vector<library_record> library_records(const record_file_text& file, const record_reader& reader);
// Line `index` (from 0) of the file.
library_record library_record_at(const record_file_text& file, std::size_t index);

// A record given twice for the same thing: among the records (of one keyword, as library_records
// gives them), two whose fields `names` (the fields that name what the record is for, its keyword
// field 0 aside; none for a record a file holds once) read the same, letter case aside. The
// reader would take one of them without a word, and which one differs from reader to reader.
// False and the refusal in `error`, naming the file, both lines and the record:
//   "/lib/Generic.wal, lines 12 and 30: the MATERIAL record \"XXXX HEAD\" is given twice".
// A record that is a list entry (several screws of one kind) is not for this check.
bool records_once(const std::vector<library_record>& records, const std::vector<int>& names, std::string& error);
// The same, throwing record_error with the refusal.
void require_once(const std::vector<library_record>& records, const std::vector<int>& names);

// True when the record has at least `needed` fields, its keyword counted as field 0; otherwise
// false and the refusal in `error`. A record short of fields would shift what the reader takes
// from every field after the gap.
bool has_fields(const library_record& record, int needed, std::string& error);
// Field n as a number: a decimal number as a whole ("12", "-0.5", "2.4e3"), never the leading
// digits of a text, and a text that is no number is refused, never read as 0. False and the
// refusal in `error` (naming the field and its text) when the field is missing, is no number, is
// too large for a number, or lies outside the range.
bool record_number(const library_record& record, int n, double& value, std::string& error, number_range range = {});
// The same, throwing record_error with the refusal (the module frame tells the user and fails the
// command), for readers that stop at the first damage.
void require_fields(const library_record& record, int needed);
double require_number(const library_record& record, int n, number_range range = {});

// Replaces the whole file by the lines, each followed by CR LF; false, leaving the file as it was,
// when the name is refused or the file cannot be written (`why`, when given, then names the file
// and the cause: "No space left on device").
bool write_record_file(const record_file_kind& kind, const std::string& name, const std::vector<std::string>& lines,
                       std::string* why = nullptr);
// Adds one line at the end, creating the file when it does not exist; false when a file that
// exists could not be read whole or the write fails.
bool append_record_line(const record_file_kind& kind, const std::string& name, const std::string& line);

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
// was not read whole, or the write fails; `why`, when given, then says which.
bool store_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                  const std::string& key, const std::string& record, std::string* why = nullptr);
bool delete_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                   const std::string& key, std::string* why = nullptr);
// The gathered way (the wall's member materials): every record of the editor leaves its place,
// those named `key` are dropped, `record` (when not empty) joins the end, and the whole block is
// written once, directly below the first line that begins with the header (which is appended
// when no line does). False, leaving the file as it was, when the file was not read whole or the
// write fails.
bool store_gathered_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                           const std::string& key, const std::string& record);
// Appends the header (and then the default records) when no line is that header, creating the
// file when needed; true when the header is there afterwards.
// `why`, when given, says why not (the file not read whole, or the cause the write failed with).
bool ensure_header(const record_file_kind& kind, const std::string& name, const std::string& header,
                   const std::vector<std::string>& default_records = {}, std::string* why = nullptr);
