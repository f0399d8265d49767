// The default machine configuration of each frame category for new jobs, kept in the settings
// file and, while the program runs, in the process-wide table DefaultConfigs. Rows 0 to 4 are
// the categories "External Wall", "Internal Wall", "Roof", "Subfloor" and "Miscellaneous";
// each is stored under key row + 1 of eight sections.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TUtf8Ini;

struct TDefaultConfigRow {
  std::string MachineFile = "Unassigned";  // "<name>.mcfgx", or "Unassigned"
  std::string ToolActionFile;
  std::int32_t PlateSectionID = 0;
  std::int32_t StudSectionID = 0;
  std::string PlateStrength, StudStrength;  // grade labels
  std::string PlateBMT, StudBMT;            // thickness labels
};

inline constexpr int DefaultConfigCount = 5;
using TDefaultConfigs = std::array<TDefaultConfigRow, DefaultConfigCount>;

TDefaultConfigs& DefaultConfigs();
// Reads the five rows; a machine file naming a template (".tmcfgx" or ".tmcfg") reads as
// "Unassigned".
void ReadDefaultConfigs(const TUtf8Ini& Ini);
// Writes one row to its keys of the eight sections.
void WriteDefaultConfig(TUtf8Ini& Ini, int Row, const TDefaultConfigRow& Values);
// Every row back to its defaults.
void ResetDefaultConfigs();
