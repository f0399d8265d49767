#include "starter_library.h"

#include <string>
#include <vector>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/HostPaths.h"
#include "host/sds.h"

void start_floor_library() {
  const std::string library = get_library_path();
  const std::vector<std::string> copied =
      start_library_folder("Zeltfloor", host::folder_of(module_path()) + "zeltfloor/library/", library);
  if (copied.empty()) return;
  std::string names;
  for (const std::string& name : copied) names += (names.empty() ? "" : ", ") + name;
  sds_printf("\nStarted the floor system library %s with the shipped %s...\n", library.c_str(), names.c_str());
}
