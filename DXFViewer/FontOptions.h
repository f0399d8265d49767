// The options for SHX fonts in drawings, held for the whole process, and where they are kept:
// the per-user settings file, with a file beside the program (when there is one) giving the
// defaults. SHX fonts are not drawn here; texts use installed fonts, the options are kept.
#pragma once

#include <string>

class TUtf8Ini;

struct TSHXFontOptions {
  bool UseSHX = false;
  std::string SearchPaths;  // folders, each followed by ";"
  std::string DefaultPath;
  std::string DefaultFont = "simplex.shx";
};

TSHXFontOptions& SHXFontOptions();
void ResetSHXFontOptions();

// Each value from the user's file, else from the program's file (may be null), else as it is.
void LoadOptions(const TUtf8Ini& User, const TUtf8Ini* ProgramDefaults);
// The four values into the user's file, which is then saved.
void SaveOptions(TUtf8Ini& User);
