#include "first_use.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/HostPaths.h"
#include "host/sds.h"

namespace {

namespace fs = std::filesystem;

std::string lower_extension(const fs::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The extensions of the files a folder holds (lower case; empty for a missing folder).
std::set<std::string> extensions_in(const std::string& folder) {
  std::set<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) found.insert(lower_extension(entry.path()));
  return found;
}

}  // namespace

std::string truss_shipped_folder() { return host::folder_of(module_path()) + "zelttruss/"; }

void start_truss_folders() {
  std::error_code ec;
  const std::string from = truss_shipped_folder() + "library/";
  if (!fs::is_directory(from, ec)) return;
  const std::string library = host::map_path(get_library_path());
  const std::set<std::string> held = extensions_in(library);
  int copied = 0;
  bool portal_started = false;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file(ec) || held.count(lower_extension(entry.path()))) continue;
    const std::string target = library + entry.path().filename().string();
    if (fs::exists(target, ec)) continue;
    fs::create_directories(library, ec);
    if (!copy_module_file(entry.path().string(), target)) continue;
    ++copied;
    if (lower_extension(entry.path()) == ".lch") portal_started = true;
  }
  // The portal system's names file and sheet border drawing come with it, each where its readers
  // look for it and only where it is missing.
  if (portal_started) {
    copied += static_cast<int>(copy_missing_module_files(truss_shipped_folder() + "data/", get_data_path()).size());
    copied += static_cast<int>(copy_missing_module_files(truss_shipped_folder() + "blocks/", get_block_path()).size());
  }
  const std::string cnc = host::map_path(get_cnc_path());
  if (!fs::exists(cnc, ec)) fs::create_directories(cnc, ec);
  if (copied > 0)
    sds_printf("\nStarted the truss system library %s with %d shipped file(s)...\n", get_library_path().c_str(),
               copied);
}
