// Files as the modules name and use them: every path goes through the host's mapping of Windows
// paths, lines are read as the modules' line buffers held them, and text is written with CR LF
// line ends through a temporary file, so no file is ever half-written.
#pragma once

#include <string>
#include <vector>

// The longest line the modules read; the rest of a longer line is dropped.
constexpr std::size_t kModuleLineLength = 1509;

std::string module_file_path(const std::string& path);
// A path in the drive form the drawing's user types (c:\jobs\floor.txt): a host path under the
// root of the drives mapped back; any other path as it is.
std::string drive_form(const std::string& path);
// The lines of a text file (LF, CR LF or CR ends), each cut to kModuleLineLength; false when the
// file cannot be read.
bool read_module_lines(const std::string& path, std::vector<std::string>& lines);
bool read_module_first_line(const std::string& path, std::string& line);
// The names (without folder) of the files of a folder matching a pattern of "*" and "?",
// compared without letter case, in name order.
std::vector<std::string> list_module_files(const std::string& folder, const std::string& pattern);
// Copies a file; false, leaving everything as it was, when the target exists or the copy fails.
bool copy_module_file(const std::string& from, const std::string& to);
// Copies into `folder` (a host path, made when it is missing) each file of the shipped folder
// beside the module that it does not hold yet; nothing there is replaced. The names of the files
// copied, in name order.
std::vector<std::string> copy_missing_module_files(const std::string& shipped, const std::string& folder);
// A module's starter library, laid out on the module's first load for a user (the setting
// "starter library" of the module's registry section is not set yet): the library folder (a host
// path) is made when it is missing, and each file of the shipped folder beside the module that the
// library does not hold yet is copied in, so a system the user already has is never replaced, nor
// one the user removed later brought back. The names of the files copied, in name order.
std::vector<std::string> start_library_folder(const std::string& section, const std::string& shipped,
                                              const std::string& library);
bool delete_module_file(const std::string& path);  // true when the file is gone
bool write_module_text(const std::string& path, const std::string& text);
// The same (CR LF line ends, through a temporary file), answering 0 or the errno value of the
// step that failed, and that value as the user reads it ("No space left on device").
int write_module_text_error(const std::string& path, const std::string& text);
std::string write_error_text(int error);

// Why a name read from a file or typed by the user cannot name a file inside its folder ("" when
// it can): empty, or holding a control character, a folder separator, a drive or "..". The name
// reaches paths that are written and deleted, so nothing may lead it out of the folder.
std::string file_name_refusal(const std::string& name);
