/*
 * Reads the optional branding settings into one shared record and supplies the texts that go with
 * them. GetBrandingData fills the record that BrandingData returns, shortening the name through
 * FirstCharacters; ProgramVersionText uses none of it.
 */
#include "Branding.h"

#include <exception>

#include "config/AppSettings.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

namespace {

constexpr std::size_t MaxText = 80;

}  // namespace

TBrandingData& BrandingData() {
  static TBrandingData data;
  return data;
}

std::string FirstCharacters(const std::string& Text, std::size_t Count) {
  std::size_t i = 0;
  // Each turn takes one lead byte and then the continuation bytes after it, so the cut never falls
  // inside a sequence: "aé" is 3 bytes, Count 1 keeps 1 of them and Count 2 keeps all 3.
  for (std::size_t n = 0; i < Text.size() && n < Count; ++n) {
    ++i;
    while (i < Text.size() && (static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80) ++i;
  }
  return Text.substr(0, i);
}

void GetBrandingData(const std::string& Folder) {
  const std::string dir = sys::IncludeTrailingPathDelimiter(Folder.empty() ? AppDir() : Folder);
  const std::string file = dir + "Branding.ini";
  if (!sys::FileExists(file)) return;
  const TUtf8Ini ini(file);
  TBrandingData& b = BrandingData();
  b.Loaded = true;
  b.Name = FirstCharacters(ini.ReadString("Application", "Name", "<no name>"), MaxText);
  b.VersionLabelTop = ini.ReadInteger("Splash", "VersionLabelTop", 0);
  b.VersionLabelLeft = ini.ReadInteger("Splash", "VersionLabelLeft", 0);
  b.NameLabel = ini.ReadBool("Splash", "NameLabel", false);
  b.NameLabelTop = ini.ReadInteger("Splash", "NameLabelTop", 0);
  b.NameLabelLeft = ini.ReadInteger("Splash", "NameLabelLeft", 0);
  // The whole path: a program folder may well be longer than the name's limit.
  const std::string image = ini.ReadString("Splash", "Image", "");
  // Without a picture name Image stays empty instead of naming the bare folder.
  b.Image = image.empty() ? std::string() : dir + image;
}

std::string ProgramVersionText() {
  try {
    return TVersionEx().GetVersionS();
  } catch (const std::exception&) {
    return "";
  }
}
