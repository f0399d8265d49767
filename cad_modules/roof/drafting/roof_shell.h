// The roofing module's load-time set-up: the release version, the sibling modules and LISP files,
// the host menu and the temporary-folder symbol.
#pragma once

#include <string>
#include <vector>

namespace zeltroof {

// Runs once on the host's load request, after the command table is registered: the two load
// lines, the sibling modules, the LISP files, the host settings and, in the maker's own edition
// of the host, the monthly update check.
void run_load_setup();

// The first line of "Release.txt" in the manual folder from its ninth character on (empty when
// the file is missing or the line is shorter). Also reloads the host menu and stores the version
// as "Last Version" of section "Zeltroof".
std::string read_and_store_release_version();

// The sibling modules in the order they are loaded: outside modules at fixed places and the
// suite's modules, every one of them at an absolute path or in the main folder, so that nothing
// on the host's search path is loaded by bare name.
std::vector<std::string> sibling_module_paths();

// True when the host is the maker's own edition: its vendor name begins "Pe" (letter case counts).
bool is_makers_edition();

// The module's string table (the update check's messages).
void install_string_table();

// LISP function "vd_tempdir": the symbol "dir" becomes the TEMP folder followed by a backslash.
void vd_tempdir();
// c:resetmenu: reloads the host's menu from the menu folder (and, in the maker's edition, its
// alias file).
void reset_menu();
// c:reload: loads "zeltseries.lsp" and "utility.lsp" of the main folder again.
void reload_lisp_files();
// Sends (load "<path>") for each of the module's LISP files that exists, with "/" separators.
void load_lisp_files();

}  // namespace zeltroof
