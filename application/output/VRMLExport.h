// The 3D model file of a project (VRML 97): a background, optionally a translucent ground slab
// under everything exported, then the blocks of the chosen plans and frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TFrame;
class TPlan;
class TProject_Object;

struct TVRMLExportOptions {
  std::uint32_t SkyColor = 0x002a4d7d;  // stored colour value, red in the lowest byte
  bool GroundVisible = true;
  std::uint32_t GroundColor = 0x00808080;  // resolved RGB value
};

// The options as the settings hold them now: "Colors"/"VRML Background" (the program value),
// "Misc"/"VRML Ground Visible" and "Colors"/"VRML Ground" (read from the settings file).
TVRMLExportOptions VRMLExportOptionsFromSettings();

// "<Folder>/<project name with each of " * / : < > ? \ | as _>.wrl".
std::string VRMLExportFileName(const std::string& Folder, const std::string& ProjectName);

// The file's text (lines ended by "\n"). Selected holds plans and frames in selection order;
// other objects are ignored. A frame whose plan is also selected is written once, inside its
// plan's block; the other frames follow in one more block named after the project when a plan
// was selected, else after the plan of the last selected object.
std::string VRMLExportText(const std::vector<TProject_Object*>& Selected, const std::string& ProjectName,
                           const TVRMLExportOptions& Options);

// Writes the text above to Path with CR LF line ends, replacing any old file whole (the folder
// is made when missing); raises EFCreateError when the file cannot be written.
void WriteVRMLExport(const std::string& Path, const std::vector<TProject_Object*>& Selected,
                     const std::string& ProjectName, const TVRMLExportOptions& Options);
