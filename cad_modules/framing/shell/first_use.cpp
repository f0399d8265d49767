#include "first_use.h"

#include <filesystem>
#include <system_error>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/HostPaths.h"
#include "host/sds.h"

namespace {

namespace fs = std::filesystem;

// The panel sheets open "icad.dwg" of the block folder: the host's own template is put there.
void start_block_folder() {
  std::error_code ec;
  const std::string blocks = host::map_path(get_block_path());
  if (fs::exists(blocks + "icad.dxf", ec) || fs::exists(blocks + "icad.dwg", ec)) return;
  char found[512] = "";
  if (sds_findfile("icad.dxf", found) != RTNORM) return;
  fs::create_directories(blocks, ec);
  copy_module_file(found, blocks + "icad.dxf");
}

}  // namespace

std::string shipped_folder() { return host::folder_of(module_path()) + "zeltwall/"; }

void start_user_folders() {
  std::error_code ec;
  const std::string library = host::map_path(get_library_path());
  if (fs::exists(library, ec)) return;
  const std::size_t systems = copy_missing_module_files(shipped_folder() + "library/", get_library_path()).size();
  fs::create_directories(host::map_path(get_cnc_path()), ec);
  start_block_folder();
  sds_printf("\nStarted the wall system library %s with %zu shipped file(s); machine files go to %s...\n",
             get_library_path().c_str(), systems, get_cnc_path().c_str());
}
