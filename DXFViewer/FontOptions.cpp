// SHX font options.
#include "FontOptions.h"

#include "utf8ini/Utf8Ini.h"

namespace {

constexpr const char* Section = "General";
constexpr const char* KeyUse = "Use SHX";
constexpr const char* KeySearch = "SHX search paths";
constexpr const char* KeyPath = "SHX default path";
constexpr const char* KeyFont = "SHX default font";

TSHXFontOptions& TheFontOptions() {
  static TSHXFontOptions o;
  return o;
}

void ReadInto(const TUtf8Ini& F, TSHXFontOptions& O) {
  O.UseSHX = F.ReadBool(Section, KeyUse, O.UseSHX);
  O.SearchPaths = F.ReadString(Section, KeySearch, O.SearchPaths);
  O.DefaultPath = F.ReadString(Section, KeyPath, O.DefaultPath);
  O.DefaultFont = F.ReadString(Section, KeyFont, O.DefaultFont);
}

}  // namespace

TSHXFontOptions& SHXFontOptions() { return TheFontOptions(); }
void ResetSHXFontOptions() { TheFontOptions() = {}; }

void LoadOptions(const TUtf8Ini& User, const TUtf8Ini* ProgramDefaults) {
  if (ProgramDefaults) ReadInto(*ProgramDefaults, TheFontOptions());
  ReadInto(User, TheFontOptions());
}

void SaveOptions(TUtf8Ini& User) {
  const TSHXFontOptions& o = TheFontOptions();
  User.WriteBool(Section, KeyUse, o.UseSHX);
  User.WriteString(Section, KeySearch, o.SearchPaths);
  User.WriteString(Section, KeyPath, o.DefaultPath);
  User.WriteString(Section, KeyFont, o.DefaultFont);
  User.UpdateFile();
}
