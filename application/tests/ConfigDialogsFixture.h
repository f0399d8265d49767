// Machine files for the configuration dialog tests: a machine whose optional values and tools
// exercise the options dialog's enabling, a second machine of another series, and templates.
#pragma once

#include "ConfigFixture.h"
#include "config/DefaultConfigs.h"
#include "dialogs/ConfigOptionsDialog.h"

#include <string>
#include <vector>

// Optional: On-Fly Swage, Triple Web Hole With Bolt (but no "BoltHole" tool in use), Kerf,
// Boxing Offset; plate: fastener 2, boxing, chamfer, cruciform (no such tool), double dimples;
// stud: fastener 1 and the boxing type. "Swage" and "LipNotch" have lengths; "BoltHole" and
// "LipNotch" are off; the fixed tools are Dimple1, Service and Chamfer.
inline const char* const OptionsMachineText =
    "[GENERAL]\n"
    "MachineSeries=F300\n"
    "TabHeight=50\n"
    "TripleHoleSpacing=24.5\n"
    "Bolt_Web2Center=22.175\n"
    "FlangeHoleHeight=29.5\n"
    "Frame_Mode=Stud\n"
    "[GENERAL_OPTIONAL]\n"
    "OnFlySwage=1\n"
    "TripleWebHoleWithBolt=0\n"
    "Kerf=3\n"
    "BoxingOffset=2.5\n"
    "[PLATE_OPTIONAL]\n"
    "Dimple2=12\n"
    "BoxingPieceType=2\n"
    "Boxable=0\n"
    "UseChamfer=1\n"
    "UseCruciform=1\n"
    "DoubleDimples=1\n"
    "[STUD]\n"
    "Boxable=0\n"
    "UseChamfer=1\n"
    "UseCruciform=0\n"
    "DoubleDimples=0\n"
    "Dimple2=20.5\n"
    "[STUD_OPTIONAL]\n"
    "Dimple1=18\n"
    "BoxingPieceType=1\n"
    "[PLATE_TYPES]\n"
    "a=TCSection\n"
    "[STUD_TYPES]\n"
    "a=TCSection\n"
    "[TOOL_ACTION_FILES]\n"
    "1=Standard\n"
    "2=Other\n"
    "[TOOLS]\n"
    "Dimple1=1\n"
    "Service=2\n"
    "Chamfer=3\n"
    "Bad=255\n"
    "[TOOLS_OPTIONAL_ON]\n"
    "Dimple2=4\n"
    "Swage=5\n"
    "WebHole=6\n"
    "WebNotch=10\n"
    "[TOOLS_OPTIONAL_OFF]\n"
    "BoltHole=7\n"
    "LipNotch=8\n"
    "[TOOL_LENGTHS]\n"
    "Swage=40\n"
    "LipNotch=45\n"
    "WebNotch=42.5\n"
    "Dimple1=0\n"
    "Service=0\n"
    "Chamfer=0\n"
    "Bad=0\n"
    "Dimple2=0\n"
    "WebHole=0\n"
    "BoltHole=0\n"
    "[FASTENER_ACTIONS]\n"
    "d1d1=Dimple1\n"
    "[EXPLICIT_TOOL_MAPPING]\n"
    "Anchor=Service\n"
    "Strap=swage\n"
    "[PLATE]\n"
    "Dimple1=20.5\n";

// A machine of another series with only the Standard tool actions.
inline const char* const OtherMachineText =
    "[GENERAL]\n"
    "MachineSeries=F450\n"
    "OnFlySwage=0\n"
    "TripleWebHoleWithBolt=0\n"
    "TripleHoleSpacing=24.5\n"
    "TabHeight=50\n"
    "Bolt_Web2Center=22.175\n"
    "Kerf=3\n"
    "BoxingOffset=2\n"
    "FlangeHoleHeight=29.5\n"
    "Frame_Mode=Stud\n"
    "[PLATE_TYPES]\n"
    "a=TCSection\n"
    "[STUD_TYPES]\n"
    "a=TCSection\n"
    "[TOOL_ACTION_FILES]\n"
    "1=Standard\n"
    "[PLATE]\n"
    "BoxingPieceType=0\n"
    "Boxable=0\n"
    "UseCruciform=0\n"
    "DoubleDimples=0\n"
    "UseChamfer=0\n"
    "Dimple1=20.5\n"
    "Dimple2=20.5\n"
    "[STUD]\n"
    "BoxingPieceType=0\n"
    "Boxable=0\n"
    "UseCruciform=0\n"
    "DoubleDimples=0\n"
    "UseChamfer=0\n"
    "Dimple1=20.5\n"
    "Dimple2=20.5\n"
    "[TOOLS]\n"
    "Dimple1=1\n"
    "Service=2\n"
    "Bad=255\n"
    "[TOOLS_OPTIONAL_OFF]\n"
    "WebNotch=3\n"
    "LipNotch=4\n"
    "Chamfer=12\n"
    "[TOOL_LENGTHS]\n"
    "Dimple1=0\n"
    "Service=0\n"
    "Bad=0\n"
    "WebNotch=0\n"
    "LipNotch=0\n"
    "Chamfer=0\n"
    "[FASTENER_ACTIONS]\n"
    "d1d1=Dimple1\n";

class ConfigDialogTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    OpenProjectLink() = {};
    ResetDefaultConfigs();
    WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
    WriteScrambled(ToolActionsDir() + "Other.tax", TaxText);
  }
  void TearDown() override {
    OpenProjectLink() = {};
    ResetDefaultConfigs();
    ConfigTest::TearDown();
  }

  void WriteSaved(const std::string& Name, const char* Text = OptionsMachineText) {
    WriteScrambled(UserConfigDir() + Name + ".mcfgx", Text);
  }
  void WriteTemplate(const std::string& Name, const char* Text = OptionsMachineText) {
    WriteScrambled(TemplateMachinesDir() + Name + ".tmcfgx", Text);
  }
  // The saved machine as a project configuration.
  std::unique_ptr<TConfiguration> ProjectMachine(const std::string& Name = "F300 Line") {
    WriteSaved(Name);
    auto Config = std::make_unique<TConfiguration>(Name, TConfigType::ctSaved);
    Config->ConfigType = TConfigType::ctProject;
    return Config;
  }
  // A project link that answers these explicit tool names and records what it is given.
  void LinkProject(std::vector<std::string> Explicits) {
    OpenProjectLink().ExplicitToolNames = [Explicits] { return Explicits; };
    OpenProjectLink().UpdateConfigs = [this](const TConfiguration& C) { Updated.push_back(C.Name()); };
    OpenProjectLink().MarkChanged = [this] { ++Marked; };
  }
  static std::vector<std::string> Captions(const gui::TControl& List) {
    std::vector<std::string> Result;
    for (const gui::TItem& Item : List.Items()) Result.push_back(Item.Caption);
    return Result;
  }

  std::vector<std::string> Updated;
  int Marked = 0;
};
