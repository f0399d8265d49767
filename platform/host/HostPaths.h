// Paths as the modules write them, on this system.
//
// Windows paths ("c:\zeltwall\library\", "D:/data/x.txt") map onto a configured root folder:
// the drive letter becomes a folder of the root in lower case (root/c/zeltwall/library/), and
// backslashes become slashes. Each part of a path is looked up without letter case, so that
// "C:\ZeltWall\Library\Walls.WAL" finds root/c/zeltwall/library/walls.wal. Paths of this system
// pass unchanged (apart from the letter-case lookup of parts that do not exist as written).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The root of the Windows drives: CADHOST_ROOT when set, else ~/.local/share/morvanta/drives.
std::string windows_root();
void set_windows_root(std::string root);

// The path on this system (existing parts found without letter case).
std::string map_path(std::string_view path);
bool file_exists(const std::string& path);
bool is_directory(const std::string& path);

// A per-user folder for temporary files (TMPDIR or /tmp, then "cadhost-<uid>"), created with
// access for its owner only. Ends with "/". One that cannot be made (TMPDIR names a missing
// folder) is still the folder named, so that what is written there fails and names it.
std::string user_temp_folder();
std::string current_folder();  // ends with "/"

// Finds a file as sds_findfile does: a name with a folder is checked where it points; a bare
// name is looked for in the folders given, in order. A module name ending ".dll" also finds the
// module built for this system ("name.so", "libname.so").
std::optional<std::string> find_file(std::string_view name, const std::vector<std::string>& folders);

// The folder part of a path, with its trailing "/" ("" when there is none), and the rest.
std::string folder_of(std::string_view path);
std::string file_name_of(std::string_view path);
// The path with its extension replaced (".dwg" -> ".dxf"); the extension given includes the dot.
std::string with_extension(std::string_view path, std::string_view ext);
std::string extension_of(std::string_view path);  // lower case, with the dot; "" when none

}  // namespace host
