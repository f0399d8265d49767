// The starter data: written by the program's writers, read back by its readers (sections,
// template machine, tool actions) and by another compound-file reader, and present beside the
// program after the build.
#include <cstdio>
#include <tuple>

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
  ASSERT_EQ(Captions.size(), 6u);  // the default section first
  EXPECT_EQ(std::vector<std::string>(Captions.begin() + 1, Captions.end()),
            (std::vector<std::string>{"89 S 41", "70 S 41", "150 S 41", "92 U 41", "75 S 41"}));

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
  // Rows plate/plate, plate/stud, stud/plate, stud/stud. A stud's end in a plate that faces it
  // crosses only the plate's lip side and is swaged from there to its end; a stud crossing a
  // plate is swaged over the plate, which is notched in its web and lips where the stud passes.
  ASSERT_EQ(Machine.ActionDefs.size(), 4u);
  auto only = [&](int Row, int Column) -> const RAction& {
    const auto& Set = Machine.ActionDefs[std::size_t(Row)][std::size_t(Column)]->ActionArray;
    EXPECT_EQ(Set.size(), 1u) << Row << " " << Column;
    return Set.at(0).Actions.at(0);
  };
  for (const auto& [Column, Ref1, Ref2] : {std::tuple{10, TIntersectionType::wl, TIntersectionType::wend},
                                           {2, TIntersectionType::wl, TIntersectionType::wend},
                                           {8, TIntersectionType::ll, TIntersectionType::lend},
                                           {15, TIntersectionType::ww, TIntersectionType::wl}}) {
    EXPECT_EQ(only(2, Column).Action, "Swage") << Column;
    EXPECT_EQ(only(2, Column).Ref1, Ref1) << Column;
    EXPECT_EQ(only(2, Column).Ref2, Ref2) << Column;
  }
  // A stud that butts the back of a plate's web sits in no plate.
  for (int Column : {1, 5, 9, 13})
    EXPECT_TRUE(Machine.ActionDefs[2][std::size_t(Column)]->ActionArray.empty()) << Column;
  const auto& Crossed = Machine.ActionDefs[1][15]->ActionArray.at(0).Actions;
  ASSERT_EQ(Crossed.size(), 2u);
  EXPECT_EQ(Crossed[0].Action, "WebNotch");
  EXPECT_EQ(Crossed[1].Action, "LipNotch");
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
