#pragma once
// Four-part version numbers (major.minor.release.build, 16 bits each) with the
// pattern tests that every stored-data reader uses, and the version record of
// the running program.
//
// A pattern is four parts separated by ".", each a decimal integer or "?".
// "?" matches any value in Equals, stands for 0 in GreaterThan and for 32767
// in LessThan. A pattern of other than four parts, or a part that is neither,
// raises std::runtime_error "Error: Incorrect version test string used".

#include "collections/Collections.h"

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

enum class TTestType { ttEquals, ttLessThan, ttGreaterThan };

class TVersionEx : public TObject {
 public:
  TVersionEx(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release, std::uint16_t Build)
      : FMajor(Major), FMinor(Minor), FRelease(Release), FBuild(Build) {}
  // The product version of the running program, from its version record;
  // std::runtime_error "Error: Unable to calculate version data" without one.
  TVersionEx();
  TVersionEx(const TVersionEx& Source) = default;  // Clone
  TVersionEx& operator=(const TVersionEx& Source) = default;

  std::uint16_t Major() const { return FMajor; }
  std::uint16_t Minor() const { return FMinor; }
  std::uint16_t Release() const { return FRelease; }
  std::uint16_t Build() const { return FBuild; }

  void Put(const TVersionEx& Other) { *this = Other; }
  void Put(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release, std::uint16_t Build);
  // "%u.%u.%u.%u"
  std::string GetVersionS() const;

  // Stream form: major, minor, release, build as 16-bit values, 8 bytes.
  void Store(TDStream& S) const;
  void Store(TStream& S) const;
  void LoadData(TDStream& S);
  void LoadData(TStream& S);

  bool Equals(std::string_view Pattern) const;
  bool GreaterThan(std::string_view Pattern) const;
  bool LessThan(std::string_view Pattern) const;
  bool GreaterThan_Equal(std::string_view Pattern) const;
  bool LessThan_Equal(std::string_view Pattern) const;

  // The test of one part: value V against the part text T. Decided tells
  // whether this part settles a less-than or greater-than test.
  static bool PassTest(std::uint16_t V, std::string_view T, bool& Decided, TTestType TestType);

 private:
  bool Ordered(std::string_view Pattern, TTestType TestType) const;

  std::uint16_t FMajor = 0;
  std::uint16_t FMinor = 0;
  std::uint16_t FRelease = 0;
  std::uint16_t FBuild = 0;
};

// The fixed version record of a program file.
struct TFixedFileInfo {
  std::uint32_t FileVersionMS = 0;
  std::uint32_t FileVersionLS = 0;
  std::uint32_t ProductVersionMS = 0;
  std::uint32_t ProductVersionLS = 0;
};

inline std::uint16_t DWHi(std::uint32_t V) { return std::uint16_t(V >> 16); }
inline std::uint16_t DWLo(std::uint32_t V) { return std::uint16_t(V & 0xFFFF); }

std::string GetVersionString(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release, std::uint16_t Build);
// The running program's product version as text; empty without a version record.
std::string GetProductVerStr();
// Fills Info (zeroed first) from the version record built into the program
// file FileName; false when the file holds none or cannot be read.
bool GetFileVersion(const std::string& FileName, TFixedFileInfo& Info);

// Sets the stored-layout switches of TFlagManager from the version of the
// project file being read (UseDefaults off, then each switch in turn).
void SetSwitchesFromVersion(const TVersionEx& FileVersion);
