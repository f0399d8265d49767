// The starter data: written by the program's writers, read back by its readers (sections,
// template machine, tool actions) and by another compound-file reader, and present beside the
// program after the build.
#include <cstdio>

#include "cipher/EZCrypt.h"
#include "config/StarterData.h"
#include "config/ToolActions.h"
#include "testing/RunCommand.h"
#include "tests/ConfigFixture.h"

namespace {

class StarterData : public ConfigTest {};

TEST_F(StarterData, WrittenFilesReadBackThroughTheProgramsReaders) {
  WriteStarterData(ProgramConfigRoot());
  WriteStarterData(ProgramConfigRoot());  // again over the first: each file is replaced whole
  LoadSectionCollection(ProgramConfigRoot());
  std::vector<std::string> Captions;
  for (TObject* S : *SectionCollection()) Captions.push_back(static_cast<TSection*>(S)->Caption());
  ASSERT_EQ(Captions.size(), 5u);  // the default section first
  EXPECT_EQ(std::vector<std::string>(Captions.begin() + 1, Captions.end()),
            (std::vector<std::string>{"89 S 41", "70 S 41", "150 S 41", "92 U 41"}));

  EXPECT_EQ(FindConfigFiles(TemplateMachinesDir(), ".tmcfgx"), (std::vector<std::string>{"Standard 89"}));
  TConfiguration Machine(StarterTemplateName, TConfigType::ctTemplate, 1, 4);
  EXPECT_EQ(Machine.Name(), "Standard 89");
  EXPECT_EQ(Machine.MachineSeries(), "Standard");
  EXPECT_TRUE(Machine.OnFlat());
  EXPECT_FALSE(Machine.DefaultToolActions());
  EXPECT_EQ(Machine.CurrentToolActions(), "Standard");
  for (const auto& [Name, ID] : {std::pair{"Dimple1", 1}, {"Service", 2}, {"LipNotch", 4}, {"Swage", 5}}) {
    ASSERT_NE(Machine.ToolByName(Name), nullptr) << Name;
    EXPECT_EQ(Machine.ToolByName(Name)->ID, ID) << Name;
  }
  EXPECT_EQ(Machine.ToolByName("Swage")->DrawStyle, TToolDrawStyle::dsSwage);
  // The tools the CAD modules' import files name are in use, not fixed, and their explicit tool
  // actions map onto them: a bolt of an imported wall is punched by the bolt hole tool.
  for (const auto& [Name, ID] : {std::pair{"BoltHole", 6}, {"WebHole", 7}, {"LeftFlange", 8}, {"RightFlange", 9}}) {
    ASSERT_NE(Machine.ToolList_Active.Find(Name), nullptr) << Name;
    EXPECT_EQ(Machine.ToolList_Active.Find(Name)->ID, ID) << Name;
    EXPECT_EQ(IndexOfText(Machine.ToolList_Fixed, Name), -1) << Name;
  }
  EXPECT_EQ(Machine.ToolList_Active.Find("BoltHole")->DrawStyle, TToolDrawStyle::dsBoltLine);
  EXPECT_EQ(Machine.ToolList_Active.Find("Chamfer"), nullptr);
  EXPECT_EQ(Machine.ExplicitToolMapping.at("BoltHole"), "BoltHole");
  EXPECT_EQ(Machine.ExplicitToolMapping.at("WebNotch"), "WebNotch");
  ASSERT_NE(Machine.FastenerByType(TIntersectionType::d1d1), nullptr);
  EXPECT_EQ(Machine.FastenerByType(TIntersectionType::d1d1)->Action->Name(), "Dimple1");
  // Rows plate/plate, plate/stud, stud/plate, stud/stud; a stud running into a plate is swaged.
  ASSERT_EQ(Machine.ActionDefs.size(), 4u);
  const auto& StudIntoPlate = Machine.ActionDefs[2][3]->ActionArray;
  ASSERT_EQ(StudIntoPlate.size(), 1u);
  ASSERT_EQ(StudIntoPlate[0].Actions.size(), 1u);
  EXPECT_EQ(StudIntoPlate[0].Actions[0].Action, "Swage");
  EXPECT_EQ(StudIntoPlate[0].Actions[0].Ref2, TIntersectionType::wl);
  EXPECT_TRUE(Machine.ActionDefs[0][15]->ActionArray.empty());
  EXPECT_EQ(Machine.ActionDefs[3][15]->ActionArray.at(0).Actions.at(0).Action, "LipNotch");
  EXPECT_TRUE(services.Messages().empty());

  // The sections file as another compound-file reader sees it.
  const std::string Cmd =
      "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
      "print(o.listdir(), o.get_size('Info') > 0)\" '" +
      ProgramConfigRoot() + "Sections.mvs'";
  const testing_support::CommandResult R = testing_support::RunCommand(Cmd);
  const std::string& Listing = R.output;
  ASSERT_EQ(R.exit_code, 0) << Listing;
  EXPECT_EQ(Listing, "[['Info']] True\n");
}

// The build's own copy, beside the program (no test moves it).
TEST(StarterDataBesideTheProgram, BuildWroteEveryFile) {
  const std::string Dir = sys::ProgramDir();
  for (const std::string& File : {Dir + "Sections.mvs", Dir + "Configurations/Template Machines/Standard 89.tmcfgx",
                                  Dir + "Configurations/Tool Actions/Standard.tax"})
    EXPECT_TRUE(fs::is_regular_file(File)) << File;
  const auto Text = FileDecrypt(Dir + "Configurations/Tool Actions/Standard.tax", ConfigurationKey());
  ASSERT_TRUE(Text);
  EXPECT_EQ(Text->at(0), "[GENERAL]");
  EXPECT_TRUE(fs::is_regular_file(Dir + "ScriptsX/Wall.vbs"));
}

}  // namespace
