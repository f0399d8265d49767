#include "ConfigFixture.h"
#include "system/ByteStream.h"

namespace {

using CT = TConfigType;
using IT = TIntersectionType;

class ConfigFilesTest : public ConfigTest {};

const char* const OldText =
    "[GENERAL]\n"
    "TripleWebHole=0\n"
    "Kerf=2\n"
    "GWNTruss=1\n"
    "Back_To_Back=1\n"
    "[PLATE_DATA]\n"
    "Section_ID=8\n"
    "Cruciform=1\n"
    "Dimple=11\n"
    "Dimple1=99\n"
    "[STUD_DATA]\n"
    "Web=89\n"
    "Flange=41\n"
    "Has_Chamfer=1\n"
    "[TOOLS]\n"
    "Dimple1=1\n"
    "Notch=2\n"
    "Bolt=3\n"
    "[TOOL_LENGTH_DATA]\n"
    "Notch=40\n"
    "[TOOL_DRAW_STYLE]\n"
    "Bolt=dsBoltLine\n"
    "[TOOL_ACTIONS]\n"
    "a=Row\n"
    "b=\n"
    "[Row]\n"
    "0=Notch@ww-wl,BoltHole@bt-bt\n"
    "[FASTENER_ACTIONS]\n"
    "bt=BoltHole\n";

}  // namespace

TEST_F(ConfigFilesTest, OldPlainConfiguration) {
  WritePlain(OldConfigDir() + "Old.cfg", OldText);
  int dirty = 0;
  OldConfigReading().MakeDirtyOnActivate = [&] { ++dirty; };
  // Only the file name counts, whatever folder the project names.
  const auto c = TConfiguration::CreateFromOldFormat("C:\\Jobs\\..\\Old.cfg");
  EXPECT_EQ(dirty, 1);
  EXPECT_EQ(c->Name(), "Old (Old Config)");
  EXPECT_EQ(c->ConfigType, CT::ctProject);
  EXPECT_TRUE(c->OldConfigFile());
  EXPECT_TRUE(c->OnEdge());  // GWNTruss wins over Back_To_Back
  EXPECT_TRUE(c->TripleWebHoleWithBolt);
  EXPECT_EQ(c->Kerf, 2);
  EXPECT_EQ(c->Bolt_Web2Center, 22.8);
  EXPECT_TRUE(c->ExtraChamfers);
  EXPECT_EQ(c->MachineSeries(), "Unassigned");
  EXPECT_EQ(c->FrameMode, "Stud");
  EXPECT_EQ(c->CurrentToolActions(), "Old tooling");
  EXPECT_EQ(c->ToolActionFiles, std::vector<std::string>{"Old tooling"});

  EXPECT_EQ(c->Plate->SectionProfile->ID(), 8u);
  EXPECT_EQ(c->Plate->Fastener1, 11);  // "Dimple" before "Dimple1"
  EXPECT_TRUE(c->Plate->UseCruciform);
  EXPECT_EQ(c->Stud->SectionProfile->ID(), 7u);  // found by web and flange
  EXPECT_EQ(c->Stud->Fastener1, 15);
  EXPECT_TRUE(c->Stud->UseChamfer);

  EXPECT_EQ(c->ToolList_Fixed,
            (std::vector<std::string>{"Dimple1", "Notch", "Bolt", "Dimple1", "WebNotch", "BoltHole"}));
  EXPECT_EQ(c->ToolList_Active.Names(), (std::vector<std::string>{"Dimple1", "WebNotch", "BoltHole"}));
  EXPECT_EQ(c->ToolList_Active.Find("WebNotch")->Length, 40);
  EXPECT_EQ(c->ToolList_All.Find("BoltHole")->DrawStyle, TToolDrawStyle::dsBoltLine);
  ASSERT_EQ(c->ActionDefs.size(), 2u);
  const auto& actions = c->ActionDefs[0][0]->ActionArray.at(0).Actions;
  EXPECT_EQ(actions.at(0).Action, "WebNotch");
  EXPECT_EQ(actions.at(1).Action, "BoltHole");
  EXPECT_EQ(c->ActionDefs[1][0], nullptr);
  ASSERT_EQ(c->Fasteners.size(), 1u);
  EXPECT_FALSE(c->CentreToCentreOnly());
  EXPECT_NE(ProjectConfigs().Find("Old (Old Config)"), nullptr);

  // The action sets travel with the configuration in a project.
  TDStream out(std::make_unique<TMemoryStream>(), false);
  c->Store(out);
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
  const TConfiguration back(in, TVersionEx());
  EXPECT_EQ(back.ActionDefs.size(), 2u);
  EXPECT_EQ(back.ActionDefs[0][0]->ActionArray.at(0).Actions.at(1).Action, "BoltHole");
  EXPECT_EQ(back.ActionDefs[1][5], nullptr);
  EXPECT_EQ(back.CurrentToolActions(), "Old tooling");
}

TEST_F(ConfigFilesTest, OldConfigurationFolders) {
  WritePlain(OldConfigDir() + "Both.cfg", "[GENERAL]\nKerf=1\n");
  WritePlain(BackedUpOldConfigDir() + "Both.cfg", "[GENERAL]\nKerf=2\n");
  EXPECT_EQ(TConfiguration::CreateFromOldFormat("Both.cfg")->Kerf, 2);

  std::vector<std::string> missing = {"Earlier"};
  OldConfigReading().MissingOldConfigs = &missing;
  for (int i = 0; i < 2; ++i) {
    const auto c = TConfiguration::CreateFromOldFormat("Gone.cfg");
    EXPECT_EQ(c->Name(), "Gone");
    EXPECT_TRUE(c->IsDefault());
  }
  EXPECT_EQ(missing, (std::vector<std::string>{"Earlier", "Gone"}));
  EXPECT_EQ(TConfiguration::CreateFromOldFormat("../../Both.cfg.cfg")->Name(),
            "Both.cfg");  // not "Both" + ".cfg" elsewhere

  WritePlain(OldConfigDir() + "Twice.cfg", "[TOOLS]\nNotch=1\nWebNotch=2\n");
  EXPECT_THROW(TConfiguration::CreateFromOldFormat("Twice.cfg"), EDuplicateToolError);
}

TEST_F(ConfigFilesTest, FindConfigFiles) {
  for (const char* name : {"B.tmcfgx", "a.TMCFGX", "Old.tmcfg", "x.mcfgx", ".tmcfgx"})
    WritePlain(TemplateMachinesDir() + name, "");
  fs::create_directories(TemplateMachinesDir() + "Folder.tmcfgx");
  EXPECT_EQ(FindConfigFiles(TemplateMachinesDir(), ".tmcfgx"), (std::vector<std::string>{"B", "a"}));
  EXPECT_TRUE(FindConfigFiles(dir.string() + "/none/", ".tmcfgx").empty());
}

TEST_F(ConfigFilesTest, MachineSeriesLists) {
  const auto saved = [&](const std::string& name, const std::string& series) {
    WriteScrambled(UserConfigDir() + name + ".mcfgx", "[GENERAL]\nMachineSeries=" + series + "\n");
  };
  saved("Alpha", "F300");
  saved("alpha", "F400");  // differs only in letter case: not listed again
  saved("Beta", "f300");
  WriteScrambled(UserConfigDir() + "NoSeries.mcfgx", "[GENERAL]\n");
  WritePlain(UserConfigDir() + "Ignored.txt", "");
  auto project = std::make_unique<TConfiguration>("Unassigned", CT::ctDefault);
  project->FMachineSeries = "P900";
  ProjectConfigs().Add("Project One", std::move(project));
  ProjectConfigs().Add("Beta.mcfgx", std::make_unique<TConfiguration>("Unassigned", CT::ctDefault));

  UpdateMachineFiles();
  // A series is offered even when its only file was not listed.
  EXPECT_EQ(MachineSeriesNames(), (std::vector<std::string>{"Any", "F300", "Unassigned", "F400"}));
  const auto& files = MachineSeriesFiles();
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].Series, "Any");
  EXPECT_EQ(files[0].Names, (std::vector<std::string>{"Alpha.mcfgx", "Beta.mcfgx", "NoSeries.mcfgx", "Project One"}));
  EXPECT_EQ(files[1].Series, "F300");
  EXPECT_EQ(files[1].Names, (std::vector<std::string>{"Alpha.mcfgx", "Beta.mcfgx"}));
  EXPECT_EQ(files[2].Names, std::vector<std::string>{"NoSeries.mcfgx"});
  EXPECT_EQ(files[3].Series, "P900");
  EXPECT_EQ(files[3].Names, std::vector<std::string>{"Project One"});

  UpdateMachineFiles("G500", "New.mcfgx");
  UpdateMachineFiles("g500", "Newer.mcfgx");
  EXPECT_EQ(MachineSeriesNames().back(), "G500");
  EXPECT_EQ(MachineSeriesFiles().back().Names, (std::vector<std::string>{"New.mcfgx", "Newer.mcfgx"}));
}
