#include "FileVersion.h"

#include "parser/FlagManager.h"
#include "version/Version.h"

namespace {

const TVersionEx& ProgramVersion() {
  static const TVersionEx v;
  return v;
}

TVersionEx& Current() {
  static TVersionEx v = ProgramVersion();
  return v;
}

}  // namespace

const TVersionEx& FileVersion() { return TFlagManager::UseDefaults() ? ProgramVersion() : Current(); }

void SetFileVersion(const TVersionEx& Version) { Current() = Version; }

void ResetFileVersion() { Current() = ProgramVersion(); }

TFileVersionGuard::TFileVersionGuard(const TVersionEx& Version) {
  const TVersionEx& v = Current();
  FSaved[0] = v.Major();
  FSaved[1] = v.Minor();
  FSaved[2] = v.Release();
  FSaved[3] = v.Build();
  SetFileVersion(Version);
}

TFileVersionGuard::~TFileVersionGuard() { Current().Put(FSaved[0], FSaved[1], FSaved[2], FSaved[3]); }
