// Drawing names and the files they stand for.
#include "DrawingNames.h"

#include "HostPaths.h"

namespace host {

std::string drawing_to_open(const std::string& name) {
  const std::string path = map_path(name);
  const std::string ext = extension_of(path);
  if (ext == ".dwg" && file_exists(path)) return path;
  if (ext.empty() || ext == ".dwg") return map_path(with_extension(name, ".dxf"));
  return path;
}

std::string drawing_to_save(const std::string& path) {
  return extension_of(path) == ".dwg" ? with_extension(path, ".dxf") : path;
}

}  // namespace host
