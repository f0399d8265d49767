// The roofing module's start-up: what runs on the host's load request besides the registration.
#include "roof_shell.h"

#include <algorithm>

#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "host/HostPaths.h"
#include "host/sds.h"
#include "roof/drafting/update_check.h"
#include "system/Process.h"

namespace zeltroof {

namespace {

bool find_file(const std::string& name, std::string& found) {
  char path[1024] = {};
  if (sds_findfile(name.c_str(), path) != RTNORM) return false;
  found = path;
  return true;
}

std::string vendor_name() {
  std::string vendor;
  get_sysvar_string("_VENDORNAME", vendor);
  return vendor;
}

// The roof systems a first job starts from, shipped beside the module ("zeltroof/library/"), are
// copied into the user's library folder, each only when the folder does not hold it yet.
void start_roof_library() {
  const std::string library = get_library_path();
  const std::vector<std::string> copied =
      start_library_folder("Zeltroof", host::folder_of(module_path()) + "zeltroof/library/", library);
  std::string names;
  for (const std::string& name : copied) names += (names.empty() ? "" : ", ") + name;
  if (!copied.empty())
    sds_printf("\nStarted the roof system library %s with the shipped %s...\n", library.c_str(), names.c_str());
}

}  // namespace

bool is_makers_edition() { return vendor_name().rfind("Pe", 0) == 0; }

std::vector<std::string> sibling_module_paths() {
  const std::string main = get_main_path();
  std::vector<std::string> paths{"c:/program files/pellion/garage module/zeltgarage.dll", main + "Dwgback.dll",
                                 main + "zeltrender.dll", "C:/Program Files/Pellion/Sketchbench/sketchbench.dll"};
  for (const char* name : {"zelttruss.dll", "zelttools.dll", "zeltfloor.dll", "zeltfloor1.dll", "zeltseries.dll",
                           "Morvanta.dll", "orvelle.dll", "zeltbuilder.dll"})
    paths.push_back(main + name);
  return paths;
}

void install_string_table() {
  set_string_table({{8, "An upgraded version is now available. Do you wish to download this upgrade now..."},
                    {16, "Please close the Cad software before installing the new upgrade..."}});
}

void vd_tempdir() { set_lisp_string("dir", sys::GetEnvironmentVariable("TEMP") + "\\"); }

void reset_menu() {
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("filedia", 0);
  const bool makers = is_makers_edition();
  const std::string menu = get_menu_path();
  std::string found;
  if (find_file(menu + "icad.icm", found)) sds_command(RTSTR, makers ? "MENULOAD" : "MENU", RTSTR, found.c_str(), 0);
  if (makers && find_file(menu + "icad.ica", found)) sds_readaliasfile(found.c_str());
  set_sysvar_integer("filedia", 1);
}

std::string read_and_store_release_version() {
  std::string line;
  read_module_first_line(get_manual_path() + "Release.txt", line);
  const std::string version = line.size() > 8 ? line.substr(8) : std::string();
  reset_menu();
  write_setting("Zeltroof", "Last Version", version);
  return version;
}

void load_lisp_files() {
  const std::string main = get_main_path();
  for (const char* name : {"zeltseries.lsp", "utility.lsp"}) {
    std::string found;
    if (!find_file(main + name, found)) continue;
    std::replace(found.begin(), found.end(), '\\', '/');
    const std::string expression = "(load \"" + found + "\")";
    sds_command(RTSTR, expression.c_str(), 0);
  }
}

void reload_lisp_files() {
  set_sysvar_integer("cmdecho", 0);
  load_lisp_files();
  sds_prompt("Lisp Files Reloaded...\n");
}

void run_load_setup() {
  install_string_table();
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("sortents", 0);
  vd_tempdir();
  const std::string version = read_and_store_release_version();
  const std::string title = get_dialog_title();
  sds_prompt(("\n" + title + " Software Version " + version + "...\n").c_str());
  sds_prompt(("\n" + title + " Roofing Module Loaded...\n").c_str());
  start_roof_library();
  // A sibling that is missing or refuses to load is skipped: the roofing module works without it.
  for (const std::string& path : sibling_module_paths()) {
    std::string found;
    if (find_file(path, found)) sds_xload(found.c_str());
  }
  load_lisp_files();
  set_sysvar_integer("explevel", 3);
  set_sysvar_integer("expert", 5);
  set_sysvar_integer("WNDLCMD", 3);
  if (is_makers_edition()) {
    sds_command(RTSTR, "undefine", RTSTR, "ABOUT", 0);
    upgrade_software().start();
  }
}

}  // namespace zeltroof
