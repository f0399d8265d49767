// The program settings that the framing model reads: the distances of "Environment Options", the
// switches of "Misc", the size of stick labels, and the two session switches of the shell
// (automatic extension of sticks and walls, and the "NoLabels" start-up switch).
//
// The shell reads them from the settings file at start-up (LoadEnvironmentOptions) and again when
// its options dialog changes them; the model only reads them, so a stick pair's tooling never
// touches the disk.
#pragma once

class TUtf8Ini;

struct TEnvironmentOptions {
  // "Environment Options", millimetres.
  double Tool_Clearance = 2;
  double End_Clearance = 2;
  double Brace_To_Dimple = 50;
  double Brace_To_Webhole = 100;
  double DimpleToEnd = 10;
  double WebHoleToEnd = 16;
  double BoltHoleToEnd = 20;
  double Minimum_Tag_Length = 20;
  double EndToTabDist = 400;
  double TabToTabDist = 295;
  double Boxed_End_Length = 200;
  double Box_Dimple_Spacing = 500;
  double Reinforcing_Dimple_Spacing = 300;
  double MaxBoxToBoxHoleDelta = 2;
  // "Misc".
  bool SuppressDimples = false;        // "Suppress Dimples"
  bool UseUnicodeMachineFiles = true;  // "UseUnicodeMachineFiles"
  bool FrameViewRef = true;            // "FrameViewRef": walls show their view arrow
  // "FontSizes"/"Frame": text size of stick labels.
  int FrameFontSize = 60;
  // "FontSizes"/"Plan": text size of the identification texts of walls.
  int PlanFontSize = 200;
  // "FontSizes"/"Feature": text size of the feature names on walls.
  int FeatureFontSize = 40;
};

// The values in use; the defaults above until the settings are read.
TEnvironmentOptions& EnvironmentOptions();
// Reads every value of TEnvironmentOptions from the settings file; a missing key gives its default.
void LoadEnvironmentOptions(const TUtf8Ini& Ini);
// Writes the values back at stop, less "Boxed_End_Length" (changed in the file by hand only) and
// "UseUnicodeMachineFiles" and "FrameViewRef" (the options dialog writes those itself).
void WriteEnvironmentOptions(TUtf8Ini& Ini);
// Back to the defaults, auto-extend on and labels shown.
void ResetEnvironmentOptions();

// Walls and sticks trim and extend themselves against their neighbours after a move, offset or
// drag. Starts from "frmMain"/"Auto Extend" (default true); the auto-extend toggle and the
// automatic builders change it.
bool AutoExtendEnabled();
void SetAutoExtendEnabled(bool Value);
// Reads the start value of AutoExtendEnabled ("frmMain"/"Auto Extend").
void LoadAutoExtendSetting(const TUtf8Ini& Ini);

// The program was started with the switch "NoLabels": no stick or face labels are drawn.
bool NoLabels();
void SetNoLabels(bool Value);
// The shell's name for the same switch.
inline bool HideIDLabels() { return NoLabels(); }
