/*
 * Wraps dlopen, dlsym and dlclose in an owning object that only Load creates, so a live object
 * holds an open handle.
 */
#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace sys {

namespace {
std::string LastDlError() {
  const char* e = ::dlerror();
  return e ? e : "unknown error";
}
}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(const std::string& Path, std::string& Error) {
  Error.clear();
  if (Path.empty() || Path.front() != '/') {
    Error = "\"" + Path + "\" is not a full path";
    return nullptr;
  }
  ::dlerror();
  // RTLD_NOW makes a missing dependency symbol fail here instead of at a later call; RTLD_LOCAL
  // keeps the library's exports out of the lookups of libraries loaded afterwards.
  void* handle = ::dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    Error = LastDlError();
    return nullptr;
  }
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle, Path));
}

// Addresses obtained from Symbol must not be used after this.
DynamicLibrary::~DynamicLibrary() { ::dlclose(FHandle); }

std::string DynamicLibrary::FileOf(const void* Address) {
  Dl_info info{};
  if (!Address || ::dladdr(Address, &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

void* DynamicLibrary::Symbol(const std::string& Name) const { return ::dlsym(FHandle, Name.c_str()); }

}  // namespace sys
