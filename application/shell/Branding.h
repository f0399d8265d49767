// A reseller's branding: "Branding.ini" beside the program names the application and places the
// texts on its own splash picture.
#pragma once

#include <cstdint>
#include <string>

struct TBrandingData {
  bool Loaded = false;               // "Branding.ini" was found
  std::string Name = "<no name>";    // [Application] "Name", at most 80 characters
  std::int32_t VersionLabelTop = 0;  // [Splash] "VersionLabelTop"
  std::int32_t VersionLabelLeft = 0;
  bool NameLabel = false;  // [Splash] "NameLabel": the splash shows the name
  std::int32_t NameLabelTop = 0;
  std::int32_t NameLabelLeft = 0;
  std::string Image;  // the program folder followed by [Splash] "Image"
};

// The process-wide record.
TBrandingData& BrandingData();

// Fills BrandingData from "Branding.ini" in Folder (the program folder unless given) when that
// file exists; otherwise leaves Loaded false and touches nothing else.
void GetBrandingData(const std::string& Folder = {});

// Text cut to its first Count characters (UTF-8 sequences are kept whole).
std::string FirstCharacters(const std::string& Text, std::size_t Count);

// The running program's version as the about box and the splash show it; empty when unknown.
std::string ProgramVersionText();
