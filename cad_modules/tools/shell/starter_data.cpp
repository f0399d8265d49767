#include "starter_data.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/HostPaths.h"
#include "host/sds.h"

void start_tools_data() {
  std::string started;
  if (read_setting("Zelttools", "starter data", started) == 1) return;
  const std::string data = get_data_path();
  const std::vector<std::string> copied =
      copy_missing_module_files(host::folder_of(module_path()) + "zelttools/data/", data);
  std::error_code ec;
  if (std::filesystem::is_directory(module_file_path(data), ec)) write_setting("Zelttools", "starter data", "1");
  if (copied.empty()) return;
  std::string names;
  for (const std::string& name : copied) names += (names.empty() ? "" : ", ") + name;
  sds_printf("\nStarted the data folder %s with the shipped %s...\n", data.c_str(), names.c_str());
}
