// Small helpers that both plug-ins use.
#include "PluginHelpers.h"

#include "system/DynamicLibrary.h"

std::string PluginFolder() {
  const std::string path = sys::DynamicLibrary::FileOf(reinterpret_cast<const void*>(&PluginFolder));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FormatText(std::string_view pattern, std::string_view arg) {
  std::string s(pattern);
  const auto at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, arg);
  return s;
}
