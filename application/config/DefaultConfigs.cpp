#include "DefaultConfigs.h"

#include "ConfigTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <stdexcept>

namespace {

bool EndsWithText(const std::string& Text, std::string_view Tail) {
  return Text.size() >= Tail.size() && SameText(std::string_view(Text).substr(Text.size() - Tail.size()), Tail);
}

}  // namespace

TDefaultConfigs& DefaultConfigs() {
  static TDefaultConfigs Rows;
  return Rows;
}

void ResetDefaultConfigs() { DefaultConfigs() = TDefaultConfigs(); }

void ReadDefaultConfigs(const TUtf8Ini& Ini) {
  for (int I = 0; I < DefaultConfigCount; ++I) {
    const std::string Key = std::to_string(I + 1);
    TDefaultConfigRow& Row = DefaultConfigs()[std::size_t(I)];
    Row.MachineFile = Ini.ReadString("DefaultMachineFiles", Key, "Unassigned");
    if (EndsWithText(Row.MachineFile, ".tmcfgx") || EndsWithText(Row.MachineFile, ".tmcfg"))
      Row.MachineFile = "Unassigned";
    Row.ToolActionFile = Ini.ReadString("DefaultToolActionFiles", Key, "");
    Row.PlateSectionID = Ini.ReadInteger("DefaultPlateSections", Key, 0);
    Row.StudSectionID = Ini.ReadInteger("DefaultStudSections", Key, 0);
    Row.PlateStrength = Ini.ReadString("DefaultPlateStrengths", Key, "");
    Row.StudStrength = Ini.ReadString("DefaultStudStrengths", Key, "");
    Row.PlateBMT = Ini.ReadString("DefaultPlateBMT", Key, "");
    Row.StudBMT = Ini.ReadString("DefaultStudBMT", Key, "");
  }
}

void WriteDefaultConfig(TUtf8Ini& Ini, int Row, const TDefaultConfigRow& Values) {
  if (Row < 0 || Row >= DefaultConfigCount) throw std::out_of_range("Default configuration row out of range");
  const std::string Key = std::to_string(Row + 1);
  Ini.WriteString("DefaultMachineFiles", Key, Values.MachineFile);
  Ini.WriteString("DefaultToolActionFiles", Key, Values.ToolActionFile);
  Ini.WriteInteger("DefaultPlateSections", Key, Values.PlateSectionID);
  Ini.WriteInteger("DefaultStudSections", Key, Values.StudSectionID);
  Ini.WriteString("DefaultPlateStrengths", Key, Values.PlateStrength);
  Ini.WriteString("DefaultStudStrengths", Key, Values.StudStrength);
  Ini.WriteString("DefaultPlateBMT", Key, Values.PlateBMT);
  Ini.WriteString("DefaultStudBMT", Key, Values.StudBMT);
}
