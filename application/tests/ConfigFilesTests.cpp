#include "ConfigFixture.h"
#include "cipher/EZCrypt.h"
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
    "d1d1=Dimple1\n"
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
  ASSERT_EQ(c->Fasteners.size(), 2u);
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

// Written on Windows, as the program's own files are, an old machine's lines end in CR LF: it
// reads as the same file with LF ends, to the byte of the machine it makes.
TEST_F(ConfigFilesTest, AnOldMachineWithWindowsLineEndsReadsAsItsLfText) {
  const auto stored = [&](const std::string& Text) {
    ProjectConfigs().Clear();
    WritePlain(OldConfigDir() + "Old.cfg", Text);
    const std::size_t shown = services.Shown.size();
    const auto c = TConfiguration::CreateFromOldFormat("Old.cfg");
    EXPECT_EQ(services.Shown.size(), shown) << services.Shown.back().Text;
    EXPECT_FALSE(c->IsDefault());
    TDStream out(std::make_unique<TMemoryStream>(), false);
    c->Store(out);
    return static_cast<TMemoryStream&>(out.Stream()).Bytes();
  };
  std::string crlf;
  for (const char c : std::string(OldText)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const auto lf = stored(OldText);
  EXPECT_EQ(stored(crlf), lf);
  EXPECT_EQ(TConfiguration::CreateFromOldFormat("Old.cfg")->Kerf, 2);
}

TEST_F(ConfigFilesTest, OldConfigurationFolders) {
  const auto withKerf = [](const char* kerf) {
    std::string t = OldText;
    return t.replace(t.find("Kerf=2\n"), 7, std::string("Kerf=") + kerf + "\n");
  };
  WritePlain(OldConfigDir() + "Both.cfg", withKerf("1"));
  WritePlain(BackedUpOldConfigDir() + "Both.cfg", withKerf("2"));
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

  // A tool listed twice under its old and its new name is refused naming the file, as any other
  // damage is (OldMachinesGoThroughTheChecksOfCurrentOnes).
  std::string twice = OldText;
  twice.insert(twice.find("Bolt=3\n"), "WebNotch=4\n");
  WritePlain(OldConfigDir() + "Twice.cfg", twice);
  services.Expect("Twice.cfg\" cannot be used: Duplicates not allowed");
  EXPECT_TRUE(TConfiguration::CreateFromOldFormat("Twice.cfg")->IsDefault());
}

// An old plain machine goes through the checks of a current one: a file that is empty, cut, junk,
// an enciphered machine under the old extension, a number that is no number or no length a
// roll-former can have, a lost section or a lost fastener row is named by its own file, told once,
// and its frames stand on the default machine under its name, which no export takes (nor is it
// offered among the project's machines). The intact file reads as the old machine.
TEST_F(ConfigFilesTest, OldMachinesGoThroughTheChecksOfCurrentOnes) {
  const auto changed = [](const std::string& from, const std::string& to) {
    std::string t = OldText;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  std::string enciphered(std::string(OldText).size(), '\0');
  MemoryEncrypt(OldText, enciphered.size(), enciphered.data(), ConfigurationKey(), enciphered.size());
  const std::string text = OldText;
  const struct {
    std::string Text, Message;
  } cases[] = {
      {"", "the file is empty"},
      {text.substr(0, text.find("[TOOL_LENGTH_DATA]") - 3), "the file ends inside its last line"},
      {text.substr(0, text.find("[TOOL_ACTIONS]")), "the section [TOOL_ACTIONS] is missing"},
      {std::string(64, '\0'), "it was cut short"},
      {std::string(64, '\0') + "\n", "holds a control character"},
      {std::string(1024, 'x') + "\n", "is neither a section header nor a key=value line"},
      {enciphered + "\n", "line 1"},
      {changed("Kerf=2\n", "Kerf=1e19\n"), "the value \"1e19\" of \"Kerf\" in [GENERAL] is not a length"},
      {changed("Dimple=11\n", "Dimple=20,5\n"), "the value \"20,5\" of \"Dimple\" in [PLATE_DATA] is not a number"},
      {changed("Bolt=3\n", "Bolt=0x10\n"), "the value \"0x10\" of \"Bolt\" in [TOOLS] is not a whole number"},
      {changed("Bolt=3\n", "Bolt=0\n"), "the value \"0\" of \"Bolt\" in [TOOLS] is no tool number a machine has"},
      {changed("Cruciform=1\n", "Cruciform=3376\n"),
       "the value \"3376\" of \"Cruciform\" in [PLATE_DATA] is neither 0 (no) nor 1 (yes)"},
      {changed("Notch=2\n", "Notch=1\n"),
       "the value \"1\" of \"Notch\" in [TOOLS] is the number of the tool \"Dimple1\" in [TOOLS]"},
      {changed("Notch=2\n", ""), "names the tool \"WebNotch\", which the machine does not have"},
      {changed("d1d1=Dimple1\n", ""),
       "the machine's tool \"Dimple1\" in [TOOLS] places fasteners, but no key of [FASTENER_ACTIONS] names it"},
      {changed("[FASTENER_ACTIONS]\nd1d1=Dimple1\nbt=BoltHole\n", ""), "the section [FASTENER_ACTIONS] is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    ProjectConfigs().Clear();
    WritePlain(OldConfigDir() + "Old1.cfg", c.Text);
    services.Expect("The machine file \"" + OldConfigDir() + "Old1.cfg\" cannot be used: ");
    const auto m = TConfiguration::CreateFromOldFormat("Old1.cfg");
    ASSERT_FALSE(services.Shown.empty());
    EXPECT_NE(services.Shown.back().Text.find(c.Message), std::string::npos) << services.Shown.back().Text;
    EXPECT_NE(services.Shown.back().Text.find("use the default machine"), std::string::npos);
    EXPECT_TRUE(m->IsDefault());
    EXPECT_TRUE(m->OldConfigFile());
    EXPECT_EQ(m->Name(), "Old1");
    EXPECT_EQ(ProjectConfigs().Count(), 0);
    UpdateMachineFiles();
    EXPECT_EQ(MachineSeriesFiles().at(0).Names, std::vector<std::string>{}) << "the series list offers it";
  }
  ProjectConfigs().Clear();
  WritePlain(OldConfigDir() + "Old1.cfg", OldText);
  const std::size_t shown = services.Shown.size();
  const auto intact = TConfiguration::CreateFromOldFormat("Old1.cfg");
  EXPECT_EQ(services.Shown.size(), shown);
  EXPECT_FALSE(intact->IsDefault());
  EXPECT_EQ(ProjectConfigs().Count(), 1);
  UpdateMachineFiles();
  EXPECT_EQ(MachineSeriesFiles().at(0).Names, std::vector<std::string>{"Old1 (Old Config)"});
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
