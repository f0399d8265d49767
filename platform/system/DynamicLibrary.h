// Loading shared libraries at run time (the application's plug-ins): by full path only, so the
// system's library search can never substitute another file of the same name; finding an export
// by name; unloading when the owner goes.
#pragma once

#include <memory>
#include <string>

namespace sys {

class DynamicLibrary {
 public:
  // Loads the library at Path, which must be absolute. Null on failure, with the reason in Error.
  static std::unique_ptr<DynamicLibrary> Load(const std::string& Path, std::string& Error);
  ~DynamicLibrary();  // unloads it
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // The file of the loaded library (or program) that holds the code or data at Address, as it was
  // loaded: a plug-in finds its own folder so. Empty when no loaded file holds Address.
  static std::string FileOf(const void* Address);

  const std::string& Path() const { return FPath; }
  // The address of the export Name, or null when the library has none.
  void* Symbol(const std::string& Name) const;

 private:
  DynamicLibrary(void* Handle, std::string Path) : FHandle(Handle), FPath(std::move(Path)) {}
  void* FHandle;
  std::string FPath;
};

}  // namespace sys
