// The wall system files: one record file "<library path><system>.wal" per roll-forming system
// (cad_modules/common/files/record_file: readers scan the whole file, editors rewrite it whole
// through a temporary file, and only when it was read whole). A header line may carry trailing
// blanks.
#pragma once

#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"

// ".wal", "wall system", trailing blanks of a header ignored.
extern const record_file_kind kWallSystemFile;

// "<library path><system>.wal". A name that is empty or could leave the library folder (a path
// separator, "..", a drive, a control character) gives false and an explanation in `error`.
bool wall_system_path(const std::string& system, std::string& path, std::string& error);
// As above, telling the user on the command line when the name is refused.
bool wall_system_path(const std::string& system, std::string& path);

// The systems of the library folder: the "*.wal" files without their extension.
std::vector<std::string> list_systems();

using wall_system_text = record_file_text;
// Every line in order; no lines when the name is refused or the file cannot be opened.
wall_system_text read_lines(const std::string& system);
// Tells the user that the system's file is missing or cannot be read, naming it, and fails the
// command that needed it: nothing may be made from a file that is not there.
void report_unreadable_wall_system(const std::string& system);
// Why the system's file may not be used to make frames, naming the file, and the line and field
// where there is one; empty when it may, or when there is no such file (each reader that needs it
// tells that itself). Besides the damage every library file is refused for (a file cut short,
// binary or empty), a wall system is refused when it has no stud material, when a record the
// engineering and the panel build read is short of fields or holds a text for a number, or when a
// spacing, length or count lies outside what a wall may have (a noggin or hold-down spacing of
// 0.001 mm would set out rows and bolts without end).
std::string wall_system_refusal(const std::string& system);
// The lines of the system's file for a reader that takes records from it, under the rule of every
// library file: none when there is no such file (the reader tells that, or does without it, as it
// always has); a file cut short, binary or empty stops the command (record_error with the refusal
// naming the file and the line: the module frame tells the user and fails the command). The
// records' fields are checked by wall_system_refusal, which the engineering and the build run first.
// The records are refused, too, when the file gives one twice for the same thing (a material of
// one wall type, kind and name; the stud data of one load, wind and type; the hold-downs of one
// wind class; a lintel, pre-made head, post, beam, component, detail drawing, board or
// cladding of one name; a bracing material of one wall type and brace kind; a frame
// model of one code or one name; a settings line, the default panel options or a list of loads,
// winds or codes): readers differ in which copy they take. The refusal names the file, both lines
// and the record.
std::vector<std::string> wall_system_records(const std::string& system);
// The same lines for a dialog that fills its lists from them and lets the user choose another
// system: a file that may not be read is told on the command line and gives no lines; one that
// gives a record twice also fails the command.
std::vector<std::string> wall_system_lines(const std::string& system);
// While one lives (a command whose dialog has several pages that each read the system's file), a
// refusal wall_system_lines tells is told once: the pages still get no lines and the command still
// fails, but the user reads the cause once.
class wall_refusals_told_once {
 public:
  wall_refusals_told_once();
  ~wall_refusals_told_once();
  wall_refusals_told_once(const wall_refusals_told_once&) = delete;
  wall_refusals_told_once& operator=(const wall_refusals_told_once&) = delete;
};
// The same for a library editor, which shows and rewrites the file's records: a record given twice
// does not keep the user from opening the editor to mend the file.
std::vector<std::string> wall_system_editor_lines(const std::string& system);
// The same checks for the records of one keyword alone (for a reader that needs only those).
std::string wall_record_refusal(const std::string& system, const std::string& keyword);
// Why an editor may not add to the system's file that the dialogs refuse: its damage, or the first
// record it gives twice (naming the file and both lines); empty when it may, or when there is no
// such file (an editor makes it).
std::string wall_system_twice_refusal(const std::string& system);
// The refusal of the first system the selection's walls, beams and ceilings name that may not be
// used, or of the first wall coded with a wind class or roof type its system's AVAILABLE_WIND or
// AVAILABLE_LOAD line does not hold word for word (naming the word, the wall and the file; a
// system without the line is not held to one); empty when every one may.
std::string wall_systems_refusal(const sds_name selection);

// Replaces the whole file by the lines, each followed by CR LF; false, leaving the file as it was,
// when the name is refused or the file cannot be written.
bool write_lines(const std::string& system, const std::vector<std::string>& lines);
// Adds one line at the end, creating the file when it does not exist; false when a file that
// exists could not be read whole or the write fails.
bool append_line(const std::string& system, const std::string& line);

// The first or the last record of the system's file the reader matches; empty when none does. A
// file that may not be read stops the command, as wall_system_records does.
std::string first_record(const std::string& system, const record_reader& reader);
std::string last_record(const std::string& system, const record_reader& reader);

// The editors' rewrites of the system's file (record_file's store_record, delete_record,
// store_gathered_record and ensure_header on a ".wal" file).
bool store_record(const std::string& system, const record_editor& editor, const std::string& name,
                  const std::string& record, std::string* why = nullptr);
bool delete_record(const std::string& system, const record_editor& editor, const std::string& name,
                   std::string* why = nullptr);
bool store_gathered_record(const std::string& system, const record_editor& editor, const std::string& name,
                           const std::string& record);
bool ensure_header(const std::string& system, const std::string& header,
                   const std::vector<std::string>& default_records = {}, std::string* why = nullptr);

// The three posts written with a new "[POST DATA]" header.
extern const std::vector<std::string> kDefaultPostRecords;
