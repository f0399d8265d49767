// The library sections of a system data file "<library folder><system>.da6" as its editors see
// them. A section is announced by its header line; its records are the lines that begin with their
// keyword, wherever they stand in the file. An edit reads the whole file again, leaves out the
// lines of the edited record, puts the new record directly below every header line and replaces
// the file through a temporary file, so a failed write leaves the file as it was.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct da6_section {
  std::string header;   // "[LAYOUT PARTS LIBRARY]"
  std::string keyword;  // "PART": the record line's first characters
};

// The one header rule, for finding the header and for inserting below it: the line begins with
// the header, whatever follows (blanks, a comment, the CR of a CR LF file).
bool is_section_header(const std::string& line, const std::string& header);

// The whole file as it stands (a record given twice too: the editors are where the user mends
// it); false, with the reason, when the name is refused or an existing file cannot be read. A
// missing file gives no lines and true when `missing_is_empty`.
bool read_da6_lines(const std::string& system, std::vector<std::string>& lines, std::string& error,
                    bool missing_is_empty = false);

// The section's records in file order. When no line is the header, the header is appended at the
// end of the file (created when missing). False, with the reason, when the file could not be read
// or the header not written. With `append_header` false the file is only read (the first Add then
// appends the header itself). A record of the section given twice is listed in every copy, and
// the command line names both lines.
bool list_section(const std::string& system, const da6_section& section, std::vector<std::string>& records,
                  std::string& error, bool append_header = true);

// Reads the file again, leaves out every line `edited` accepts and, when `record` is not empty,
// writes it directly below each header line (below a header appended at the end when no line is
// one, so a record is never dropped without its replacement). An edit that leaves out more copies
// than it writes (a record the file gave twice) names their lines on the command line. False,
// with the reason and the file as it was, when the file cannot be read or written.
bool rewrite_section(const std::string& system, const std::string& header,
                     const std::function<bool(const std::string&)>& edited, const std::string& record,
                     std::string& error);

// The gathered way: reads the file again, takes every record of the section out of its place,
// leaves out those `edited` accepts, adds `record` (when not empty) at the end of the block and
// writes the block directly below the first header line (a header appended at the end when no
// line is one). Records written by others meanwhile are kept.
bool gather_section(const std::string& system, const da6_section& section,
                    const std::function<bool(const std::string&)>& edited, const std::string& record,
                    std::string& error);

// A number as the file keeps it, with exactly `decimals` decimals (halves away from zero), whatever
// the drawing's zero suppression: the readers of the file count on the form.
std::string fixed_decimals(double value, int decimals);

// The numbers typed into an editor's fields, each read whole ("12", "0.75"): the first that is no
// number is told by the editor's alert naming its field ("Sorry...Quantity Must Be a Number..."),
// and false; never written as its leading digits or as 0.
struct typed_field {
  const std::string* text;
  const char* caption;
};
bool typed_numbers(std::initializer_list<typed_field> fields);
// The value of a typed number that typed_numbers accepted.
double typed_value(const std::string& text);
// A number field of a stored record as the editor shows it: formatted when it is a number, else
// the text as the file holds it, so that the user sees the damage and mends it (the editor
// refuses to write it back).
std::string shown_number(const std::string& stored, const std::function<std::string(double)>& format);

// Field n of a library record or a line of the system file an editor reads, by the strict record
// reader: refused naming `where` (the editor) and the record when it is cut before the field.
std::string library_field(const std::string& record, const std::string& app, const std::string& where, int n,
                          const std::string& name);
// The same for the entry being edited, which is none while the user makes a new one: a new entry
// (no record yet) shows its fields empty; a record there is read by the rule above.
std::string entry_field(const std::string& record, const std::string& app, const std::string& where, int n,
                        const std::string& name);
// Word n of a text whose older forms end before it (a section of an older record that stops before
// its strengths) or of a typed text tested for a second word: empty where the text ends first.
std::string later_word(const std::string& text, int n);

// The editors' answer on the command line: "\nData File Updated\n" when written, else the reason,
// and the command fails.
void report_rewrite(bool written, const std::string& error, bool confirm = true);
// How many edits have been written to a system file by this process: an editor closed with none
// written was ended by its user (`fail_unless_written`).
int data_file_writes();
void note_data_file_write();
// Fails the command when no edit was written since `before` (a count of data_file_writes).
void fail_unless_written(int before);
