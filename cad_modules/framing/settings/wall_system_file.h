// The wall system files: one record file "<library path><system>.wal" per roll-forming system
// (cad_modules/common/files/record_file: readers scan the whole file, editors rewrite it whole
// through a temporary file, and only when it was read whole). A header line may carry trailing
// blanks.
#pragma once

#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/text/text_helpers.h"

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
// Replaces the whole file by the lines, each followed by CR LF; false, leaving the file as it was,
// when the name is refused or the file cannot be written.
bool write_lines(const std::string& system, const std::vector<std::string>& lines);
// Adds one line at the end, creating the file when it does not exist; false when a file that
// exists could not be read whole or the write fails.
bool append_line(const std::string& system, const std::string& line);

// The first or the last record of the system's file the reader matches; empty when none does.
std::string first_record(const std::string& system, const record_reader& reader);
std::string last_record(const std::string& system, const record_reader& reader);

// The editors' rewrites of the system's file (record_file's store_record, delete_record,
// store_gathered_record and ensure_header on a ".wal" file).
bool store_record(const std::string& system, const record_editor& editor, const std::string& name,
                  const std::string& record);
bool delete_record(const std::string& system, const record_editor& editor, const std::string& name);
bool store_gathered_record(const std::string& system, const record_editor& editor, const std::string& name,
                           const std::string& record);
bool ensure_header(const std::string& system, const std::string& header,
                   const std::vector<std::string>& default_records = {});

// The three posts written with a new "[POST DATA]" header.
extern const std::vector<std::string> kDefaultPostRecords;
