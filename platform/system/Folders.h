// Per-user and program folders, and the small file-system queries the system makes.
//
// Where the system was first written for, per-user settings lived under the roaming application
// data folder (APPDATA); here that is the XDG configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). Folder texts end in "/".
#pragma once

#include <string>

namespace sys {

// The folder of the running program file.
std::string ProgramDir();
// The per-user roaming settings folder (the stand-in for APPDATA).
std::string UserConfigHome();
// The per-user data folder ($XDG_DATA_HOME, else ~/.local/share).
std::string UserDataHome();
// The folder for temporary files ($TMPDIR, else /tmp).
std::string TempDir();

std::string IncludeTrailingPathDelimiter(const std::string& Dir);
bool FileExists(const std::string& Path);  // an existing file that is not a folder
bool DirectoryExists(const std::string& Path);
// Creates the folder and every missing folder above it; true when it exists afterwards.
bool ForceDirectories(const std::string& Dir);
// Makes a new folder that only its user may enter, named Prefix (a path) and six characters that no
// folder there has yet: "/tmp/export-" gives "/tmp/export-a8Xk2Q". The folder without a trailing
// "/"; "" when it cannot be made (the folder above it is missing or not writable).
std::string CreateUniqueFolder(const std::string& Prefix);
// Deletes a file; true when it is gone.
bool DeleteFile(const std::string& Path);

}  // namespace sys
