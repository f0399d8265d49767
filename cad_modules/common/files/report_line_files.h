// The text files the modules' reports and exchange files write: a field of a comma-separated line, the per-user
// temporary folder of the line files, and writing a whole list of lines in one pass (CR LF ends,
// through a temporary file and a rename, so a file is either written whole or left as it was).
#pragma once

#include <string>
#include <vector>

// A field as it stands, or between double quotes (inner quotes doubled) when it holds a comma,
// a double quote or a line break, so that it stays one column for a CSV reader.
std::string csv_field(const std::string& text);

// The folder named by TEMP, else the host's per-user temporary folder (never the root), with
// the file name appended after one "/".
std::string temp_file_path(const std::string& name);

// Writes each line followed by CR LF; false when the file could not be written (nothing changed).
bool write_report_lines(const std::string& path, const std::vector<std::string>& lines);

// As write_module_text, with the text's own LF line ends kept (the exchange files other programs
// read on this system): through a temporary file and a rename; false when not written.
bool write_module_text_lf(const std::string& path, const std::string& text);

// Prompts "\nCould not write <path>...\n".
void prompt_write_failure(const std::string& path);
