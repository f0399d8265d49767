#include "ConfigFixture.h"
#include "parser/MorvantaTypes.h"
#include "system/ByteStream.h"

#include <cstring>

namespace {

using CT = TConfigType;
using IT = TIntersectionType;

class ConfigurationTest : public ConfigTest {
 protected:
  void WriteMachine(const std::string& name = "Machine A", const std::string& text = MachineText) {
    WriteScrambled(UserConfigDir() + name + ".mcfgx", text);
    WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  }
};

std::vector<std::uint8_t> Stored(const TConfiguration& c) {
  TDStream out(std::make_unique<TMemoryStream>(), false);
  c.Store(out);
  return static_cast<TMemoryStream&>(out.Stream()).Bytes();
}

std::unique_ptr<TConfiguration> Loaded(const std::vector<std::uint8_t>& bytes, const TVersionEx& version) {
  TDStream in(std::make_unique<TMemoryStream>(bytes), false);
  auto c = std::make_unique<TConfiguration>(in, version);
  EXPECT_EQ(in.Remaining(), 0);
  return c;
}

// What reading refused with (the error's text); "read" where it was not refused.
template <class Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "read";
}

}  // namespace

TEST_F(ConfigurationTest, BuiltInDefault) {
  const TConfiguration c("Unassigned", CT::ctSaved, 0, 0);
  EXPECT_EQ(c.ConfigType, CT::ctDefault);
  EXPECT_EQ(c.Name(), "Unassigned");
  EXPECT_EQ(c.ToolList_Active.Names(),
            (std::vector<std::string>{"Dimple1", "Service", "WebNotch", "LipNotch", "Swage", "Bad"}));
  EXPECT_EQ(c.ToolList_All.Names(), c.ToolList_Active.Names());
  EXPECT_EQ(c.ToolList_Fixed, c.ToolList_Active.Names());
  EXPECT_EQ(c.ToolList_Active.Find("swage")->ID, 255);
  ASSERT_EQ(c.Fasteners.size(), 2u);
  EXPECT_EQ(c.Fasteners[0]->Condition, IT::d1d1);
  EXPECT_EQ(c.Fasteners[0]->Action, c.ToolList_Active.Find("Dimple1"));
  EXPECT_EQ(c.Fasteners[1]->Condition, IT::sh);
  EXPECT_EQ(c.Fasteners[1]->Action->Name(), "Service");
  EXPECT_EQ(c.ToolActionFiles, std::vector<std::string>{"Unassigned"});
  EXPECT_EQ(c.CurrentToolActions(), "Unassigned");
  EXPECT_TRUE(c.DefaultToolActions());
  ASSERT_EQ(c.ActionDefs.size(), 16u);
  for (const TActionRow& row : c.ActionDefs)
    for (const auto& set : row) EXPECT_TRUE(set && set->ActionArray.empty());
  EXPECT_EQ(c.ChamferDetail, (std::vector<RPoint2D>{{10, 0}, {0, 10}}));
  EXPECT_EQ(c.ChamferLength(), 10);
  EXPECT_EQ(c.FrameMode, "Stud");
  EXPECT_EQ(c.Kerf, 3);
  EXPECT_TRUE(c.OnFlat());
  EXPECT_TRUE(c.CentreToCentreOnly());
  EXPECT_EQ(c.AllowedStudTypes, (std::vector<std::string>{"TCSection", "TUSection"}));
  EXPECT_TRUE(c.Stud->SectionProfile->IsDefault());
}

TEST_F(ConfigurationTest, MissingFileBecomesTheDefaultUnderItsName) {
  EXPECT_EQ(TConfiguration("Lost", CT::ctSaved).Name(), "Lost");
  EXPECT_EQ(TConfiguration("Lost", CT::ctSaved).ConfigType, CT::ctDefault);
  EXPECT_EQ(TConfiguration("Lost.mcfgx", CT::ctSaved).Name(), "Lost");
  EXPECT_EQ(TConfiguration("Lost", CT::ctTemplate).Name(), "Unassigned");
  EXPECT_EQ(TConfiguration("Machine A", CT::ctDefault).Name(), "Unassigned");

  // A name from a project that would lead out of the folder is not followed, even when a
  // configuration file waits there.
  WriteMachine();
  fs::copy_file(UserConfigDir() + "Machine A.mcfgx", UserDataDir() + "Outside.mcfgx");
  for (const std::string name : {"../Outside", "..\\Outside", "sub/../../Outside"}) {
    const TConfiguration c(name, CT::ctSaved);
    EXPECT_EQ(c.ConfigType, CT::ctDefault) << name;
    EXPECT_EQ(c.Name(), name);
  }
  EXPECT_EQ(TConfiguration("Machine A", CT::ctSaved).ConfigType, CT::ctSaved);
}

TEST_F(ConfigurationTest, ReadsEveryPartOfTheFile) {
  WriteMachine();
  const auto before = FilesIn(UserDataDir());
  const TConfiguration c("Machine A", CT::ctSaved, 5, 7);
  EXPECT_EQ(FilesIn(UserDataDir()), before);  // the plain text never reached the disk

  EXPECT_EQ(c.ConfigType, CT::ctSaved);
  EXPECT_EQ(c.FileName(true), UserConfigDir() + "Machine A.mcfgx");
  EXPECT_EQ(c.Kerf, 2.5);  // GENERAL wins, and GENERAL_OPTIONAL makes it changeable
  EXPECT_EQ(c.GeneralEnabledOptions, (std::vector<std::string>{"Kerf", "ExtraChamfers"}));
  EXPECT_TRUE(c.ExtraChamfers);
  EXPECT_EQ(c.TabHeight, 45);
  EXPECT_EQ(c.TripleHoleSpacing, 24.5);
  EXPECT_EQ(c.Bolt_Web2Center, 22.175);
  EXPECT_EQ(c.MachineSeries(), "Series A");
  EXPECT_EQ(c.FrameMode, "Dual");
  EXPECT_EQ(c.AllowedPlateTypes, std::vector<std::string>{"TCSection"});
  EXPECT_EQ(c.AllowedStudTypes, (std::vector<std::string>{"TCSection", "TUSection"}));
  EXPECT_EQ(c.ToolActionFiles, (std::vector<std::string>{"Standard", "Other"}));
  EXPECT_EQ(c.ExplicitToolMapping, (std::map<std::string, std::string>{{"Anchor", "Service"}}));
  EXPECT_EQ(c.ChamferDetail, (std::vector<RPoint2D>{{12, 0}, {0.5, 0}}));

  // Sections: profiles from the IDs, options from the file.
  EXPECT_EQ(c.Plate->SectionProfile->ID(), 5u);
  EXPECT_EQ(c.Stud->SectionProfile->ID(), 7u);
  EXPECT_TRUE(c.Plate->Boxable);
  EXPECT_EQ(c.Plate->Fastener2, 12.5);
  EXPECT_EQ(c.Stud->Fastener2, 20.5);
  EXPECT_TRUE(c.Lipped(TSectionType::stPlate));
  EXPECT_FALSE(c.Lipped(TSectionType::stStud));

  // Tools.
  EXPECT_EQ(c.ToolList_Fixed, (std::vector<std::string>{"Dimple1", "Service", "Bad"}));
  EXPECT_EQ(c.ToolList_Active.Names(), (std::vector<std::string>{"Dimple1", "Service", "Bad", "WebNotch", "LipNotch"}));
  EXPECT_EQ(c.ToolList_All.Names(),
            (std::vector<std::string>{"Bolt", "Chamfer", "Dimple1", "Service", "Bad", "WebNotch", "LipNotch"}));
  EXPECT_NE(c.ToolList_All.Find("Dimple1"), c.ToolList_Active.Find("Dimple1"));  // separate copies
  EXPECT_EQ(c.ToolList_Active.Find("webnotch")->Length, 42.5);
  EXPECT_EQ(c.ToolList_Active.Find("Dimple1")->DrawStyle, TToolDrawStyle::dsDimpleHole);
  EXPECT_EQ(c.ToolByID(3), c.ToolList_Active.Find("WebNotch"));
  EXPECT_EQ(c.ToolByID(9), nullptr);  // switched off
  EXPECT_EQ(c.ToolByName("webnotch"), nullptr);

  // Fasteners: the one on a tool the machine lacks is left out; the bolt is switched off.
  ASSERT_EQ(c.Fasteners.size(), 2u);
  EXPECT_EQ(c.Fasteners[1]->Action, c.ToolList_All.Find("Bolt"));
  EXPECT_EQ(c.FastenerByType(IT::d1d1), c.Fasteners[0].get());
  EXPECT_EQ(c.FastenerByType(IT::bt), nullptr);
  EXPECT_TRUE(c.CentreToCentreOnly());

  // Action sets from the first tool action file.
  EXPECT_FALSE(c.DefaultToolActions());
  EXPECT_EQ(c.CurrentToolActions(), "Standard");
  EXPECT_TRUE(c.BackToBack());
  ASSERT_EQ(c.ActionDefs.size(), 2u);
  EXPECT_EQ(c.ActionDefs[0][0]->ActionArray.size(), 2u);
  EXPECT_EQ(c.ActionDefs[0][1]->ActionArray[0].Actions[0].Action, "LipNotch");
  EXPECT_EQ(c.ActionDefs[0][2]->ActionArray[0].Actions[0].Action, "Bad");
  EXPECT_TRUE(c.ActionDefs[0][7]->ActionArray.empty());             // no key "7"
  for (const auto& set : c.ActionDefs[1]) EXPECT_EQ(set, nullptr);  // the absent row
}

TEST_F(ConfigurationTest, FrameModeAndOptionalSections) {
  std::string track = MachineText;
  track.erase(track.find("TripleHoleSpacing=24.5\n"), 23);  // in [GENERAL_OPTIONAL] alone
  track.insert(track.find("[GENERAL_OPTIONAL]\n") + 19, "TripleHoleSpacing=30\n");
  WriteMachine("Track", track);
  std::string text = MachineText;
  text.replace(text.find("Frame_Mode=Dual"), 15, "Frame_Mode=track");
  WriteMachine("Lower", text);
  EXPECT_EQ(TConfiguration("Lower", CT::ctSaved).FrameMode, "Stud");
  const TConfiguration c("Track", CT::ctSaved);
  EXPECT_EQ(c.TripleHoleSpacing, 30);
}

TEST_F(ConfigurationTest, FileWithoutToolActionFilesWarnsAndKeepsWhatWasRead) {
  WriteScrambled(UserConfigDir() + "Bare.mcfgx", "[GENERAL]\nKerf=4\n[TOOLS]\nDimple1=1\n");
  services.Expect("\"Bare.mcfgx\"");
  const TConfiguration c("Bare", CT::ctSaved, 5, 5);
  EXPECT_EQ(c.ConfigType, CT::ctSaved);
  EXPECT_EQ(c.Kerf, 4);
  EXPECT_EQ(c.ToolList_Active.Count(), 0);
  EXPECT_TRUE(c.Fasteners.empty());
  EXPECT_TRUE(c.ActionDefs.empty());
  EXPECT_EQ(c.FrameMode, "");
  EXPECT_TRUE(c.Plate->SectionProfile->IsDefault());  // the IDs are not applied
  EXPECT_EQ(c.Stud->Fastener2, 0);

  // A file scrambled with another key deciphers to text that does not end its last line: it is
  // refused, naming the file, rather than read as a machine without tool action files.
  const TEZKey other{0x1234, 0x5678, 0x9ABC};
  SetConfigurationKey(other);
  WriteScrambled(UserConfigDir() + "Foreign.mcfgx", MachineText);
  ResetEZKeys();
  EXPECT_EQ(Refusal([&] { TConfiguration("Foreign", CT::ctSaved); }),
            "The file \"Foreign.mcfgx\" is not whole: it ends inside a line");
}

// A saved configuration or tool action file cut short is refused, naming the file: inside a line
// by its unended last line, empty as empty. Cut at a line end it reads what it holds.
TEST_F(ConfigurationTest, FilesCutShortAreRefused) {
  const std::string text = MachineText;
  const struct {
    std::size_t Keep;
    const char* Message;
  } cases[] = {{0, "The file \"Cut.mcfgx\" is empty"},
               {text.find("Kerf=2.5") + 6, "The file \"Cut.mcfgx\" is not whole: it ends inside a line"},
               {text.size() - 1, "The file \"Cut.mcfgx\" is not whole: it ends inside a line"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keep);
    WriteScrambled(UserConfigDir() + "Cut.mcfgx", text.substr(0, c.Keep));
    EXPECT_EQ(Refusal([&] { TConfiguration("Cut", CT::ctSaved); }), c.Message);
  }
  WriteScrambled(UserConfigDir() + "Cut.mcfgx", text.substr(0, text.find("[TOOL_ACTION_FILES]")) + "\r\n");
  services.Expect("\"Cut.mcfgx\"");  // no tool action files: the reader's warning
  EXPECT_EQ(TConfiguration("Cut", CT::ctSaved).Kerf, 2.5);

  WriteScrambled(UserConfigDir() + "Machine.mcfgx", text);
  WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  TConfiguration machine("Machine", CT::ctSaved);
  const std::string tax = TaxText;
  const struct {
    std::string Text;
    const char* Message;
  } taxCases[] = {
      {tax.substr(0, tax.size() - 3), "The file \"Standard.tax\" is not whole: it ends inside a line"},
      // Cut at a line end: the row the list names, or the list itself, is missing.
      {tax.substr(0, tax.find("[RowA]")), "The tool action file \"Standard.tax\" lacks the section [RowA]"},
      {tax.substr(0, tax.find("[TOOL_ACTIONS]")),
       "The tool action file \"Standard.tax\" lacks the section [TOOL_ACTIONS]"},
      // A damaged action: the refusal names the file it is in.
      {tax + "3=Service\n",
       "The tool action file \"Standard.tax\" cannot be used: Bad action definition in configuration "
       "file\r\n3-Service"},
  };
  ASSERT_FALSE(machine.ActionDefs.empty());
  const auto* before = machine.ActionDefs[0][0].get();
  for (const auto& c : taxCases) {
    SCOPED_TRACE(c.Message);
    WriteScrambled(ToolActionsDir() + "Standard.tax", c.Text);
    EXPECT_EQ(Refusal([&] { machine.BuildActions("Standard"); }), c.Message);
    // The sets the machine had stay.
    ASSERT_FALSE(machine.ActionDefs.empty());
    EXPECT_EQ(machine.ActionDefs[0][0].get(), before);
  }
  // A tool the machine has not at all is refused naming where the action stands; tools it has
  // switched off and cannot mark "Bad" either (as when its tool list is damaged) are named together.
  WriteScrambled(ToolActionsDir() + "Standard.tax", tax + "4=Swage@ww-ww\n");
  EXPECT_EQ(Refusal([&] { machine.BuildActions("Standard"); }),
            "The tool action file \"Standard.tax\" cannot be used: \"4\" in [RowA] names the tool \"Swage\", which "
            "the machine does not have");
  for (const char* off : {"Swage", "Strap"})
    machine.ToolList_All.Add(off, std::make_unique<TToolData>(off, 9, 0, TToolDrawStyle::dsUnknown));
  machine.ToolList_Active.Remove("Bad");
  WriteScrambled(ToolActionsDir() + "Standard.tax", tax + "4=Swage@ww-ww,Strap@ww-ww\n");
  try {
    machine.BuildActions("Standard");
    ADD_FAILURE() << "read";
  } catch (const EMachineLacksTools& e) {
    EXPECT_STREQ(e.what(),
                 "The machine \"Machine.mcfgx\" cannot be used: its tool action file \"Standard.tax\" names tools it "
                 "does not have (\"Chamfer\", \"Swage\", \"Strap\"), and it has no tool \"Bad\" to mark them");
  }
  EXPECT_EQ(machine.ActionDefs[0][0].get(), before);
}

TEST_F(ConfigurationTest, ReadFailures) {
  std::string text = MachineText;
  text.insert(text.find("[TOOLS_OPTIONAL_ON]\n") + 20, "Service=7\n");
  WriteMachine("Twice", text);
  // Each refusal names the machine file.
  EXPECT_EQ(Refusal([&] { TConfiguration("Twice", CT::ctSaved); }),
            "The machine file \"Twice.mcfgx\" cannot be used: Duplicates not allowed: the tool \"Service\" is "
            "listed twice");

  text = MachineText;
  text.insert(text.find("[FASTENER_ACTIONS]\n") + 19, "nowhere=Dimple1\n");
  WriteMachine("BadKind", text);
  EXPECT_EQ(Refusal([&] { TConfiguration("BadKind", CT::ctSaved); }),
            "The machine file \"BadKind.mcfgx\" cannot be used: Invalid intersection in fastener actions.");
  // A fastener on a tool the machine lacks would leave its joints without screw holes.
  text = MachineText;
  text.insert(text.find("[FASTENER_ACTIONS]\n") + 19, "dn=Dimpel1\n");
  WriteMachine("Misspelt", text);
  EXPECT_EQ(Refusal([&] { TConfiguration("Misspelt", CT::ctSaved); }),
            "The machine file \"Misspelt.mcfgx\" cannot be used: the tool \"Dimpel1\" of \"dn\" in "
            "[FASTENER_ACTIONS] is not one of the machine's tools");
}

// The older writer left [FASTENER_ACTIONS] out of a machine without fasteners. Such a machine, with
// no tool to place one and nothing asking for one, still reads, and is written back with the
// section; where it has a fastener tool or asks for double dimples, the section was lost.
TEST_F(ConfigurationTest, AMachineOfTheOlderWriterWithoutFastenersReads) {
  const std::string section =
      "BoxingPieceType=0\nBoxable=0\nUseCruciform=0\nDoubleDimples=0\nUseChamfer=0\n"
      "Dimple1=20.5\nDimple2=20.5\n";
  const std::string older =
      "[GENERAL]\nDualSection=0\nKerf=3\nTabHeight=45\nMachineSeries=F450\nFrame_Mode=Stud\nOnFlySwage=0\n"
      "TripleWebHoleWithBolt=0\nTripleHoleSpacing=24.5\nBolt_Web2Center=22.175\nBoxingOffset=2\n"
      "FlangeHoleHeight=29.5\n[PLATE]\n" +
      section + "[STUD]\n" + section +
      "[TOOLS]\nService=2\nBad=255\n[TOOLS_OPTIONAL_ON]\nWebNotch=3\nLipNotch=4\n"
      "[TOOL_LENGTHS]\nService=0\nBad=0\nWebNotch=45\nLipNotch=45\n[TOOL_DRAW_STYLE]\nWebNotch=dsCutout\n"
      "[TOOL_ACTION_FILES]\n1=Standard\n[PLATE_TYPES]\na=TCSection\n[STUD_TYPES]\na=TCSection\n";
  // Its tool actions use only tools it has, and punch its service holes.
  const std::string punched = "0=WebNotch@ww-wl,Service@sh-sh\n";
  const auto write = [&](const std::string& name, const std::string& text, const std::string& actions = "") {
    WriteScrambled(UserConfigDir() + name + ".mcfgx", text);
    WriteScrambled(ToolActionsDir() + "Standard.tax", "[GENERAL]\nOrientation=0\n[TOOL_ACTIONS]\nPlatePlate=A\n[A]\n" +
                                                          (actions.empty() ? punched : actions));
  };
  write("Older", older);
  {
    TConfiguration c("Older", CT::ctSaved);
    EXPECT_TRUE(c.Fasteners.empty());
    EXPECT_EQ(c.ToolList_Active.Names(), (std::vector<std::string>{"Service", "Bad", "WebNotch", "LipNotch"}));
    EXPECT_EQ(c.ToolList_Active.Find("WebNotch")->Length, 45);
    c.WriteToFile("Older again.mcfgx");
    const std::string back = FileDecryptText(UserConfigDir() + "Older again.mcfgx", ConfigurationKey()).value_or("");
    EXPECT_NE(back.find("[FASTENER_ACTIONS]"), std::string::npos) << back;
    EXPECT_TRUE(TConfiguration("Older again", CT::ctSaved).Fasteners.empty());
  }
  // The older machine with each (from, to) replaced.
  const auto changed = [&](std::initializer_list<std::pair<std::string, std::string>> edits) {
    std::string t = older;
    for (const auto& [from, to] : edits) {
      const auto at = t.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) t.replace(at, from.size(), to);
    }
    return t;
  };
  const std::string prefix =
      "The machine file \"Lost.mcfgx\" cannot be used: the section [FASTENER_ACTIONS] is missing, ";
  // Service and bolt holes that no tool action punches are placed by fasteners alone.
  const std::string bolts =
      changed({{"LipNotch=4\n", "LipNotch=4\nBoltHole=6\n"}, {"LipNotch=45\n", "LipNotch=45\nBoltHole=0\n"}});
  const struct {
    std::string Text;
    std::string Message;  // empty: the machine reads
    std::string Actions = "";
  } lost[] = {
      {changed({{"[TOOL_LENGTHS]\n", "[TOOLS_OPTIONAL_OFF]\nDimple2=7\n[TOOL_LENGTHS]\nDimple2=0\n"}}),
       "though the machine's tool \"Dimple2\" in [TOOLS_OPTIONAL_OFF] places fasteners"},
      {older, "though the machine's tool \"Service\" in [TOOLS] places fasteners", "0=WebNotch@ww-wl\n"},
      {bolts, "though the machine's tool \"BoltHole\" in [TOOLS_OPTIONAL_ON] places fasteners"},
      {bolts, "", "0=WebNotch@ww-wl,Service@sh-sh,BoltHole@bt-bt\n"},
      {changed({{"LipNotch=4\n", "LipNotch=4\nScrew=8\n"},
                {"LipNotch=45\n", "LipNotch=45\nScrew=0\n"},
                {"WebNotch=dsCutout\n", "WebNotch=dsCutout\nScrew=dsScrewHoles\n"}}),
       "though the machine's tool \"Screw\" in [TOOLS_OPTIONAL_ON] places fasteners"},
      {changed({{"[STUD]\nBoxingPieceType=0\nBoxable=0\nUseCruciform=0\nDoubleDimples=0\n",
                 "[STUD]\nBoxingPieceType=0\nBoxable=0\nUseCruciform=0\nDoubleDimples=1\n"}}),
       "though \"DoubleDimples\" in [STUD] asks for fasteners"},
  };
  for (const auto& c : lost) {
    SCOPED_TRACE(c.Message + " " + c.Actions);
    write("Lost", c.Text, c.Actions);
    EXPECT_EQ(Refusal([&] { TConfiguration("Lost", CT::ctSaved); }), c.Message.empty() ? "read" : prefix + c.Message);
  }
}

// A machine file damaged in one value, one key or one stretch of its text is refused before any
// of it is used, naming the machine, the section and the key: a default taken in its place would
// send other sticks to the roll-former.
TEST_F(ConfigurationTest, DamagedValuesAndTextAreRefusedNamingTheMachineTheSectionAndTheKey) {
  WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  const std::string text = MachineText;
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  const std::string prefix = "The machine file \"Damaged.mcfgx\" cannot be used: ";
  const struct {
    std::string Text;
    std::string Message;
  } cases[] = {
      {changed("Dimple1=15\n", "Dimple1=15,5\n"), "the value \"15,5\" of \"Dimple1\" in [STUD] is not a number"},
      {changed("Dimple1=15\n", "Dimple1=15.5x\n"), "the value \"15.5x\" of \"Dimple1\" in [STUD] is not a number"},
      {changed("Dimple1=15\n", "Dimple1=\n"), "the value \"\" of \"Dimple1\" in [STUD] is not a number"},
      {changed("Kerf=2.5\n", "Kerf=inf\n"), "the value \"inf\" of \"Kerf\" in [GENERAL] is not a number"},
      {changed("Boxable=1\n", "Boxable=yes\n"), "the value \"yes\" of \"Boxable\" in [PLATE] is not a whole number"},
      {changed("Boxable=1\nBoxingPieceType=0\n", "Boxable=1\nBoxingPieceType=7\n"),
       "the value \"7\" of \"BoxingPieceType\" in [PLATE] is not one of 0 to 2"},
      {changed("Service=2\n", "Service=two\n"), "the value \"two\" of \"Service\" in [TOOLS] is not a whole number"},
      {changed("WebNotch=42.5\n", "WebNotch=42.5mm\n"),
       "the value \"42.5mm\" of \"WebNotch\" in [TOOL_LENGTHS] is not a number"},
      {changed("2= 0.5,0\n", "2= 0.5,x\n"), "the value \"0.5,x\" of \"2\" in [CHAMFER] is not a point x, y"},
      // Lengths no roll-former can have.
      {changed("Kerf=2.5\n", "Kerf=18446744073709551616\n"),
       "the value \"18446744073709551616\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have (0, or 0.01 "
       "to 20 "
       "mm)"},
      {changed("Kerf=2.5\n", "Kerf=-5\n"),
       "the value \"-5\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have (0, or 0.01 to 20 mm)"},
      {changed("Kerf=2.5\n", "Kerf=20.01\n"),
       "the value \"20.01\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have (0, or 0.01 to 20 mm)"},
      {changed("TabHeight=45\n", "TabHeight=1e308\n"),
       "the value \"1e308\" of \"TabHeight\" in [GENERAL] is not a length a roll-former can have (0, or 0.01 to 1000 "
       "mm)"},
      {changed("Dimple1=15\n", "Dimple1=-1\n"),
       "the value \"-1\" of \"Dimple1\" in [STUD] is not a length a roll-former can have (0, or 0.01 to 1000 mm)"},
      {changed("WebNotch=42.5\n", "WebNotch=99999999999999999999\n"),
       "the value \"99999999999999999999\" of \"WebNotch\" in [TOOL_LENGTHS] is not a length a roll-former can "
       "have (0, or 0.01 to 1000 mm)"},
      // Under a hundredth of a millimetre is no length: a denormal would move the dimples to 0.
      {changed("Dimple1=15\n", "Dimple1=1e-320\n"),
       "the value \"1e-320\" of \"Dimple1\" in [STUD] is not a length a roll-former can have (0, or 0.01 to 1000 mm)"},
      {changed("Kerf=2.5\n", "Kerf=0.001\n"),
       "the value \"0.001\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have (0, or 0.01 to 20 mm)"},
      // A lost section header puts its keys under the section before, where they are never read;
      // where they are keys of that section too, the section the machine needs is missing.
      {changed("[PLATE]\n", ""), "\"Boxable\" is no key of [GENERAL_OPTIONAL]"},
      {changed("[GENERAL_OPTIONAL]\n", ""),
       "line 13 ([GENERAL] \"Kerf\"): \"Kerf\" is given twice in [GENERAL] (lines 3 and 13)"},
      {changed("[STUD]\n", ""),
       "line 31 ([PLATE_OPTIONAL] \"Dimple2\"): \"Dimple2\" is given twice in [PLATE_OPTIONAL] (lines 24 and 31)"},
      {changed("Frame_Mode=Dual\n", ""), "the key \"Frame_Mode\" is missing from [GENERAL]"},
      {changed("Boxable=1\n", "Boxable=1\nKerf=3\n"), "\"Kerf\" is no key of [PLATE]"},
      // The structure: each section once under its own header, each key once in it, a number of
      // decimal digits, a mapping to a tool the machine has, the sections that tool sticks whole.
      {changed("Dimple1=15\n", "Dimple1=15\nDimple1=30\n"),
       "line 28 ([STUD] \"Dimple1\"): \"Dimple1\" is given twice in [STUD] (lines 27 and 28)"},
      {text + "[PLATE]\nDimple2=7\n", "line 70: the section [PLATE] is given twice (lines 16 and 70)"},
      {"Kerf=3\n" + text, "line 1: \"Kerf\" stands outside any section"},
      {changed("[TOOL_DRAW_STYLE]\n", "[Dimple1]\n"), "[Dimple1] is no section of a machine file"},
      {changed("LipNotch=4\n", "LipNotch=0x10\n"),
       "the value \"0x10\" of \"LipNotch\" in [TOOLS_OPTIONAL_ON] is not a whole number"},
      {changed("Service=2\n", "Service=$2\n"), "the value \"$2\" of \"Service\" in [TOOLS] is not a whole number"},
      // A yes/no key is 0 or 1; a tool number one the roll-former is sent; a tool that cuts along
      // the stick as long as the cut it punches at a hit.
      {changed("UseCruciform=0\n", "UseCruciform=2\n"),
       "the value \"2\" of \"UseCruciform\" in [PLATE] is neither 0 (no) nor 1 (yes)"},
      {changed("UseCruciform=0\n", "UseCruciform=-5000\n"),
       "the value \"-5000\" of \"UseCruciform\" in [PLATE] is neither 0 (no) nor 1 (yes)"},
      {changed("Service=2\n", "Service=0\n"),
       "the value \"0\" of \"Service\" in [TOOLS] is no tool number a machine has (1 to 200; -1 or 255 for a tool "
       "without one)"},
      {changed("Bolt=9\n", "Bolt=201\n"),
       "the value \"201\" of \"Bolt\" in [TOOLS_OPTIONAL_OFF] is no tool number a machine has (1 to 200; -1 or 255 "
       "for a tool without one)"},
      {changed("Bolt=dsBoltLine\n", "Bolt=dsBoltLine\nService=dsLargeService\n"),
       "the value \"0\" of \"Service\" in [TOOL_LENGTHS] is no length for a tool drawn as dsLargeService: it cuts "
       "along the stick, and a length of 0 would punch it once where the cut begins"},
      {changed("Anchor=Service\n", "Anchor=abc\n"),
       "the value \"abc\" of \"Anchor\" in [EXPLICIT_TOOL_MAPPING] is not one of the machine's tools"},
      {changed("Anchor=Service\n", "Anchor=STUD\n"),
       "the value \"STUD\" of \"Anchor\" in [EXPLICIT_TOOL_MAPPING] is not one of the machine's tools"},
      {changed("[TOOL_DRAW_STYLE]\nDimple1=dsdimplehole\nBolt=dsBoltLine\n[FASTENER_ACTIONS]\nd1d1=Dimple1\nbt=Bolt\n"
               "[EXPLICIT_TOOL_MAPPING]\nAnchor=Service\n",
               "[EXPLICIT_TOOL_MAPPING]\nDimple1=dsdimplehole\nBolt=dsBoltLine\n[FASTENER_ACTIONS]\nd1d1=Dimple1\n"
               "bt=Bolt\n[TOOL_DRAW_STYLE]\nAnchor=Service\n"),
       "\"Anchor\" in [TOOL_DRAW_STYLE] is not one of the machine's tools"},
      // A tool in use given another's number, and a mapping to the tool that marks what the machine
      // cannot tool, would send their holes to the other tool.
      {changed("WebNotch=3\n", "WebNotch=4\n"),
       "the value \"4\" of \"LipNotch\" in [TOOLS_OPTIONAL_ON] is the number of the tool \"WebNotch\" in "
       "[TOOLS_OPTIONAL_ON]"},
      {changed("Service=2\n", "Service=255\n"),
       "the value \"255\" of \"Bad\" in [TOOLS] is the number of the tool \"Service\" in [TOOLS]"},
      {changed("LipNotch=4\n", "LipNotch=1\n"),
       "the value \"1\" of \"LipNotch\" in [TOOLS_OPTIONAL_ON] is the number of the tool \"Dimple1\" in [TOOLS]"},
      {changed("Anchor=Service\n", "Anchor=Bad\n"),
       "the value \"Bad\" of \"Anchor\" in [EXPLICIT_TOOL_MAPPING] is the tool that marks what the machine cannot "
       "tool"},
      {changed("Bolt=dsBoltLine\n", "Bolt=Service\n"),
       "the value \"Service\" of \"Bolt\" in [TOOL_DRAW_STYLE] is no draw style"},
      {changed("\nChamfer=0\n", "\nChamfer=0\nBlot=3\n"),
       "\"Blot\" in [TOOL_LENGTHS] is not one of the machine's tools"},
      {changed("[FASTENER_ACTIONS]\nd1d1=Dimple1\nbt=Bolt\n", ""),
       "the section [FASTENER_ACTIONS] is missing, though the machine's tool \"Dimple1\" in [TOOLS] places fasteners"},
      // What the machine names is there.
      {changed("1=Standard\n", "1=Standart\n"),
       "the tool action file \"Standart.tax\" that \"1\" in [TOOL_ACTION_FILES] names is not in the folder \"" +
           ToolActionsDir() + "\""},
      {changed("d1d1=Dimple1\n", "d1d1=Dimpel1\n"),
       "the tool \"Dimpel1\" of \"d1d1\" in [FASTENER_ACTIONS] is not one of the machine's tools"},
      // Keys and lines that no writer makes: a control character, bytes that are no UTF-8, a line
      // that is neither header nor key, a line longer than any a writer writes.
      {changed("Dimple1=15\n", std::string("Dim\0ple1=15\n", 12)),
       "line 27 ([STUD] \"Dim\\x00ple1\") holds a control character"},
      {changed("Dimple1=15\n",
               "Dimple1=1\x01"
               "5\n"),
       "line 27 ([STUD] \"Dimple1\") holds a control character"},
      {"\xEF\xBB\xBF" + changed("Boxable=1\n",
                                "Box\xFF"
                                "able=1\n"),
       "line 17 ([PLATE] \"Box\xEF\xBF\xBD"
       "able\") holds bytes that are no UTF-8 text"},
      {changed("Boxable=1\n",
               "Box\x81"
               "able=1\n"),
       "line 17 ([PLATE] \"Box\\x81able\") holds a control character"},
      {changed("[STUD]\n", "[STUD]\ngarbage\n"),
       "line 26 ([STUD]) is neither a section header nor a key=value line: \"garbage\""},
      {changed("Dimple1=15\n", "Dimple1=15\nx=" + std::string(5000, '1') + "\n"),
       "line 28 ([STUD] \"x\") is longer than 4096 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    WriteScrambled(UserConfigDir() + "Damaged.mcfgx", c.Text);
    EXPECT_EQ(Refusal([&] { TConfiguration("Damaged", CT::ctSaved); }), prefix + c.Message);
  }
  // One byte of the enciphered file changed: the text after it deciphers to garbage until the
  // running key falls in step again, and the file is refused, whichever byte it was.
  std::string scrambled(text.size(), '\0');
  ASSERT_TRUE(MemoryEncrypt(text.data(), text.size(), scrambled.data(), ConfigurationKey(), scrambled.size()));
  for (const char* at : {"[PLATE]", "Dimple1=15", "[TOOLS]"}) {
    SCOPED_TRACE(at);
    std::string damaged = scrambled;
    damaged[text.find(at) + 2] ^= 0x5A;
    std::ofstream(UserConfigDir() + "Damaged.mcfgx", std::ios::binary) << damaged;
    const std::string refusal = Refusal([&] { TConfiguration("Damaged", CT::ctSaved); });
    EXPECT_NE(refusal.find("\"Damaged.mcfgx\""), std::string::npos) << refusal;
  }
  // Values as the writer writes them, with blanks, signs and exponents, still read.
  WriteScrambled(UserConfigDir() + "Sound.mcfgx", changed("Kerf=2.5\n", "Kerf= +2.5e0 \n"));
  EXPECT_EQ(TConfiguration("Sound", CT::ctSaved).Kerf, 2.5);
}

// A tool action file damaged in its orientation, an action name or the length of a line is
// refused naming the file, the section and the key; the machine keeps the sets it had.
TEST_F(ConfigurationTest, DamagedToolActionFilesAreRefusedNamingTheFileTheSectionAndTheKey) {
  WriteMachine("Machine");
  TConfiguration machine("Machine", CT::ctSaved);
  const auto* before = machine.ActionDefs.at(0)[0].get();
  const std::string tax = TaxText;
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string t = tax;
    return t.replace(t.find(from), from.size(), to);
  };
  const std::string prefix = "The tool action file \"Standard.tax\" cannot be used: ";
  const struct {
    std::string Text;
    const char* Message;
  } cases[] = {
      {changed("Orientation=2", "Orientation=two"),
       "the value \"two\" of \"Orientation\" in [GENERAL] is not a whole number"},
      {changed("Orientation=2", "Orientation=3"),
       "the value \"3\" of \"Orientation\" in [GENERAL] is not one of 0 to 2"},
      {changed("Service@sh-sh", std::string("Serv\0ice@sh-sh", 14)), "line 7 ([RowA] \"0\") holds a control character"},
      {tax + "3=" + std::string(64 * 1024, 'x') + "@ww-wl\n", "line 10 ([RowA] \"3\") is longer than 4096 characters"},
      // Position words and connection numbers the format does not have.
      {changed("WebNotch@ww-wl", "WebNotch@END-wl"),
       "\"0\" in [RowA] names an intersection kind that does not exist: "
       "\"d1d1&d2d2:Dimple1@d1d1-d1d1,Service@sh-sh|WebNotch@END-wl\""},
      {changed("1=lip@ww-wl", "1=lip@ww-wend-"),
       "\"1\" in [RowA] names an intersection kind that does not exist: "
       "\"lip@ww-wend-\""},
      {changed("0=d1d1&d2d2:", "0=d1d1&d2dx:"),
       "\"0\" in [RowA] names an intersection kind that does not exist: "
       "\"d1d1&d2dx:Dimple1@d1d1-d1d1,Service@sh-sh|WebNotch@ww-wl\""},
      {changed("1=lip", "nan=lip"), "\"nan\" in [RowA] is no connection number (0 to 15)"},
      {changed("1=lip", "-1e308=lip"), "\"-1e308\" in [RowA] is no connection number (0 to 15)"},
      {changed("1=lip", "16=lip"), "\"16\" in [RowA] is no connection number (0 to 15)"},
      {changed("1=lip", "01=lip"), "\"01\" in [RowA] is no connection number (0 to 15)"},
      {changed("2=Chamfer", "2=Chamfre"),
       "\"2\" in [RowA] names the tool \"Chamfre\", which the machine does not have"},
      // The structure: rows named by their keys, each section once and named by the list.
      {changed("PlatePlate=", "Row0="),
       "\"Row0\" in [TOOL_ACTIONS] names no row: a row is named by its number (0 to 15) or by its sticks, such "
       "as \"PlateStud\" or \"ReinforcedStudPlate\""},
      {changed("PlateStud=\n", "PlateStud=\n1=\n"), "\"PlateStud\" and \"1\" in [TOOL_ACTIONS] name the same row"},
      {changed("PlatePlate=RowA\n", ""), "the section [RowA] is named by no row of [TOOL_ACTIONS]"},
      {"PlatePlate=RowA\n" + tax, "line 1: \"PlatePlate\" stands outside any section"},
      {tax + "[RowA]\n3=lip@ww-wl\n", "line 10: the section [RowA] is given twice (lines 6 and 10)"},
      {changed("1=lip@ww-wl\n", "1=lip@ww-wl\n1=lip@ww-wl\n"),
       "line 9 ([RowA] \"1\"): \"1\" is given twice in [RowA] (lines 8 and 9)"},
      {"[TOOL_ACTIONS]\nOrientation=2\n[GENERAL]\nPlatePlate=RowA\nPlateStud=\n" + tax.substr(tax.find("[RowA]")),
       "\"PlatePlate\" is no key of [GENERAL]"},
      {changed("[GENERAL]\nOrientation=2\n", ""), "The tool action file \"Standard.tax\" lacks the section [GENERAL]"},
      {changed("Orientation=2", "Orientation=0x2"),
       "the value \"0x2\" of \"Orientation\" in [GENERAL] is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    WriteScrambled(ToolActionsDir() + "Standard.tax", c.Text);
    const std::string message = c.Message;
    EXPECT_EQ(Refusal([&] { machine.BuildActions("Standard"); }),
              message.rfind("The tool action file", 0) == 0 ? message : prefix + message);
    EXPECT_EQ(machine.ActionDefs.at(0)[0].get(), before);
    EXPECT_TRUE(machine.BackToBack());
  }
}

// A row goes where its key says, whatever line it stands on: the lines in another order make the
// same table, and a row left out leaves the others where they were.
TEST_F(ConfigurationTest, ToolActionRowsAreReadByTheirKeys) {
  const struct {
    const char* Key;
    int Row;
  } keys[] = {{"PlatePlate", 0},
              {"platestud", 1},
              {"StudPlate", 2},
              {"StudStud", 3},
              {"PlateReinforcedPlate", 4},
              {"ReinforcedStudPlate", 10},
              {"ReinforcedStudReinforcedStud", 15},
              {"PS", 1},
              {"rsp", 10},
              {"SRS", 7},
              {"R", -1},
              {"RP", -1},
              {"0", 0},
              {"15", 15},
              {"16", -1},
              {"007", -1},
              {"Plate", -1},
              {"PlateStudStud", -1},
              {"ReinforcedReinforcedPlateStud", -1},
              {"", -1}};
  for (const auto& k : keys) EXPECT_EQ(ActionRowOfKey(k.Key), k.Row) << k.Key;

  WriteMachine("Machine");
  const std::string rows =
      "[GENERAL]\nOrientation=0\n[TOOL_ACTIONS]\nPlatePlate=A\nPlateStud=B\nStudPlate=C\n"
      "[A]\n0=WebNotch@ww-wl\n[B]\n1=lip@ww-wl\n[C]\n2=Service@sh-sh\n";
  const std::string reversed =
      "[GENERAL]\nOrientation=0\n[TOOL_ACTIONS]\nStudPlate=C\nPlateStud=B\nPlatePlate=A\n"
      "[A]\n0=WebNotch@ww-wl\n[B]\n1=lip@ww-wl\n[C]\n2=Service@sh-sh\n";
  const std::string without =
      "[GENERAL]\nOrientation=0\n[TOOL_ACTIONS]\nStudPlate=C\nPlateStud=B\n"
      "[B]\n1=lip@ww-wl\n[C]\n2=Service@sh-sh\n";
  const auto table = [&](const std::string& text) {
    WriteScrambled(ToolActionsDir() + "Standard.tax", text);
    TConfiguration machine("Machine", CT::ctSaved);
    std::string out;
    for (std::size_t r = 0; r < machine.ActionDefs.size(); ++r)
      for (std::size_t c = 0; c < 16; ++c)
        if (const auto& set = machine.ActionDefs[r][c])
          for (const RActionRecs& rec : set->ActionArray)
            for (const RAction& a : rec.Actions)
              out += std::to_string(r) + "/" + std::to_string(c) + " " + a.Action + "\n";
    return out;
  };
  const std::string intact = table(rows);
  EXPECT_EQ(intact, "0/0 WebNotch\n1/1 LipNotch\n2/2 Service\n");
  EXPECT_EQ(table(reversed), intact);
  EXPECT_EQ(table(without), "1/1 LipNotch\n2/2 Service\n");
}

TEST_F(ConfigurationTest, WrittenFileReadsBackTheSame) {
  WriteMachine();
  TConfiguration c("Machine A", CT::ctSaved, 5, 7);
  c.ToolList_All.Find("Bolt")->Length = 7.25;
  c.WriteToFile(dir.string() + "/Copy.mcfgx");
  EXPECT_EQ(c.Name(), "Copy");
  EXPECT_EQ(c.ConfigType, CT::ctSaved);
  const std::string plain = Deciphered(dir.string() + "/Copy.mcfgx");
  EXPECT_NE(plain.find("[GENERAL_OPTIONAL]\nKerf=2.5\n"), std::string::npos) << plain;
  std::ifstream raw(dir.string() + "/Copy.mcfgx", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(raw), {}).find("[GENERAL]"), std::string::npos);

  // Without a folder the file goes into the user configurations folder.
  c.WriteToFile("Copy.mcfgx");
  const TConfiguration back("Copy", CT::ctSaved, 5, 7);
  EXPECT_EQ(Stored(back), Stored(c));
  // Kept although the options dialog edits neither: the frame mode and every tool length.
  EXPECT_EQ(back.FrameMode, "Dual");
  EXPECT_EQ(back.ToolList_Active.Find("Dimple1")->Length, 12);
  EXPECT_EQ(back.ToolList_All.Find("Bolt")->Length, 7.25);
  EXPECT_EQ(back.Kerf, 2.5);

  // The machine series is stored as read, also when it is "Unassigned".
  TConfiguration d("Unassigned", CT::ctDefault);
  d.WriteToFile("Plain.mcfgx");
  EXPECT_NE(Deciphered(UserConfigDir() + "Plain.mcfgx").find("MachineSeries=Unassigned"), std::string::npos);
  const TConfiguration plain2("Plain", CT::ctSaved);
  EXPECT_EQ(plain2.MachineSeries(), "Unassigned");
  EXPECT_EQ(plain2.ToolList_Active.Names(), d.ToolList_Active.Names());
  EXPECT_EQ(plain2.Fasteners.size(), 2u);
  EXPECT_EQ(plain2.ChamferDetail, d.ChamferDetail);
}

TEST_F(ConfigurationTest, CloneIsDeepAndIndependent) {
  WriteMachine();
  auto original = std::make_unique<TConfiguration>("Machine A", CT::ctSaved, 5, 7);
  auto copy = TConfiguration::Clone(*original);
  EXPECT_FALSE(copy->IsDifferentTo(*original));
  EXPECT_EQ(Stored(*copy), Stored(*original));
  for (const auto& f : copy->Fasteners) EXPECT_EQ(f->Action, copy->ToolList_All.Find(f->Action->Name()));
  EXPECT_EQ(copy->ActionDefs[1][0], nullptr);  // the absent row stays absent
  EXPECT_NE(copy->ActionDefs[0][0].get(), original->ActionDefs[0][0].get());

  copy->Stud->Strength.Update("G550", false);
  EXPECT_TRUE(copy->IsDifferentTo(*original));
  original.reset();
  EXPECT_EQ(copy->Fasteners[0]->Action->Name(), "Dimple1");  // nothing points into the freed one
}

TEST_F(ConfigurationTest, PerStickQueries) {
  WriteMachine();
  TConfiguration c("Machine A", CT::ctSaved, 5, 5);
  c.Stud->Fastener2 = 50;  // flange 41
  EXPECT_TRUE(c.Stud->DoubleDimples);
  EXPECT_FALSE(c.DoubleDimples(TSectionType::stStud, true, false));
  c.Stud->Fastener2 = 30;
  EXPECT_TRUE(c.DoubleDimples(TSectionType::stStud, true, false));
  EXPECT_FALSE(c.DoubleDimples(TSectionType::stStud, false, true));
  EXPECT_FALSE(c.DoubleDimples(TSectionType::stPlate, true, false));
  EXPECT_TRUE(c.DoubleDimples(TSectionType::stPlate, true, true));
  EXPECT_EQ(c.Flange(TSectionType::stPlate), 41);
  EXPECT_EQ(c.Web(TSectionType::stNull), 92);
  EXPECT_EQ(c.Dimple1(TSectionType::stStud), 15);
  EXPECT_TRUE(c.Boxable(TSectionType::stPlate));
  EXPECT_FALSE(c.Boxable(TSectionType::stStud));
  EXPECT_TRUE(c.PlateTypeAllowed(TCSection()));
  EXPECT_FALSE(c.PlateTypeAllowed(TUSection()));
  EXPECT_TRUE(c.StudTypeAllowed(TUSection()));
}

TEST_F(ConfigurationTest, ChoosingToolActionFiles) {
  WriteMachine();
  TConfiguration c("Machine A", CT::ctSaved);
  // Offered but missing: blank sets under that name.
  c.SetCurrentToolActions("other");
  EXPECT_TRUE(c.DefaultToolActions());
  EXPECT_EQ(c.CurrentToolActions(), "other");
  EXPECT_EQ(c.ActionDefs.size(), 16u);
  // Not offered: a warning, and the sets stay.
  services.Expect("\"Elsewhere\"");
  c.SetCurrentToolActions("Elsewhere");
  EXPECT_EQ(c.CurrentToolActions(), "other");
  // A name from a project that would lead out of the folder counts as missing.
  fs::copy_file(ToolActionsDir() + "Standard.tax", ProgramConfigRoot() + "Configurations/Escape.tax");
  c.ToolActionFiles.push_back("../Escape");
  c.SetCurrentToolActions("../Escape");
  EXPECT_TRUE(c.DefaultToolActions());
  c.SetCurrentToolActions("STANDARD");
  EXPECT_FALSE(c.DefaultToolActions());
  EXPECT_EQ(c.ActionDefs.size(), 2u);
  // Default configurations read no tool action file.
  TConfiguration d("Unassigned", CT::ctDefault);
  d.ToolActionFiles = {"Standard"};
  d.SetCurrentToolActions("Standard");
  EXPECT_TRUE(d.DefaultToolActions());
}

TEST_F(ConfigurationTest, NamesAndTypes) {
  WriteScrambled(TemplateMachinesDir() + "Tmpl.tmcfgx", MachineText);
  WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  TConfiguration t("Tmpl.tmcfgx", CT::ctTemplate, 5, 5);
  EXPECT_EQ(t.Name(), "Tmpl");
  EXPECT_EQ(t.FileName(false), "Tmpl.tmcfgx");
  EXPECT_EQ(t.FileName(true), TemplateMachinesDir() + "Tmpl.tmcfgx");
  EXPECT_EQ(t.ConfigTypeString(), "New");
  t.ConvertToProjectConfig();
  EXPECT_EQ(t.Name(), "Tmpl - Template");
  EXPECT_EQ(t.ConfigType, CT::ctProject);
  EXPECT_EQ(t.FileName(true), "Tmpl - Template");
  EXPECT_EQ(ProjectConfigs().Names(), std::vector<std::string>{"Tmpl - Template"});
  EXPECT_EQ(TConfiguration("Unassigned", CT::ctDefault).GetMachineSeries(), "Unassigned");
  EXPECT_EQ(TConfiguration("A.", CT::ctSaved).Name(), "A.");  // a one-character extension stays
}

// ---- stream form ------------------------------------------------------------------------------

TEST_F(ConfigurationTest, StreamRoundTripAtTheCurrentVersion) {
  WriteMachine();
  TConfiguration c("Machine A", CT::ctSaved, 5, 7);
  c.Plate->UseCruciform = true;
  const auto bytes = Stored(c);
  EXPECT_EQ(ProjectConfigs().Names(), std::vector<std::string>{"Machine A"});  // Store lists it
  const auto back = Loaded(bytes, TVersionEx());
  EXPECT_EQ(Stored(*back), bytes);
  EXPECT_FALSE(back->Plate->UseCruciform);  // not part of the stream form
  EXPECT_EQ(back->CurrentToolActions(), "Standard");
  EXPECT_EQ(back->ActionDefs.size(), 2u);  // rebuilt from the tool action file
  EXPECT_EQ(back->Fasteners[1]->Action, back->ToolList_All.Find("Bolt"));

  // The registered loader reads the same body.
  RegisterConfigurationTypes();
  TDStream out(std::make_unique<TMemoryStream>(), false);
  out.Put(back.get());
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
  EXPECT_EQ(Stored(*in.GetOwnedAs<TConfiguration>()), bytes);
}

namespace {

// A project configuration body as a program of the given version wrote it: an old-format
// configuration with one row of action sets whose single action names tool 1 of the old lists.
std::vector<std::uint8_t> OldBody(const TVersionEx& v, std::uint8_t oldIndex = 1, std::int32_t fasteners = 1) {
  TDStream s(std::make_unique<TMemoryStream>(), false);
  const bool oldNames = v.LessThan("4.8.2.2");
  s.WriteValue<std::int32_t>(1);  // ctProject
  s.WriteUnicodeStr("Old");
  s.WriteBool(true);
  for (int i = 0; i < 3; ++i) s.WriteStringList(std::vector<std::string>{});
  s.WriteValue(2.0);
  if (v.GreaterThan_Equal("4.8.5.2")) s.WriteBool(true);
  s.WriteStringList(std::vector<std::string>{"TCSection"});
  s.WriteStringList(std::vector<std::string>{"TCSection"});
  s.WriteValue(22.8);
  s.WriteValue<std::int32_t>(fasteners);  // one fastener on the service tool
  TToolData("Service", 2, 0, TToolDrawStyle::dsSmallHole).Store(s);
  s.WriteValue<std::int32_t>(std::int32_t(IT::sh));
  s.WriteUnicodeStr("Old tooling");
  s.WriteBool(false);
  s.WriteValue<std::int32_t>(1);
  s.WriteUnicodeStr("Valid");
  for (int c = 0; c < 16; ++c) {
    s.WriteValue<std::int16_t>(c == 0 ? 1 : 0);
    if (c != 0) continue;
    s.WriteValue<std::uint16_t>(std::uint16_t(IT::at));
    s.WriteValue<std::uint16_t>(std::uint16_t(IT::at));
    s.WriteValue<std::int16_t>(1);
    if (oldNames)
      s.WriteValue<std::uint8_t>(oldIndex);
    else
      s.WriteUnicodeStr("Service");
    s.WriteValue<std::uint16_t>(std::uint16_t(IT::ww));
    s.WriteValue<std::uint16_t>(std::uint16_t(IT::wl));
  }
  s.WriteValue<std::int32_t>(std::int32_t(TFrameOrientation::foOnEdge));
  s.WriteUnicodeStr("Unassigned");
  s.WriteUnicodeStr("Stud");
  s.WriteValue(3.0);
  s.WriteBool(false);
  for (int i = 0; i < 2; ++i) {  // plate, stud: section 5
    s.WriteBool(false);
    s.WriteValue<std::int32_t>(0);
    s.WriteBool(false);
    s.WriteValue(15.0);
    s.WriteValue(0.0);
    s.WriteBool(false);
    s.WriteValue<std::int32_t>(-1);
    s.WriteValue<std::int32_t>(5);
    s.WriteUnicodeStr("G550");
    s.WriteValue(550.0);
    s.WriteValue(550.0);
    s.WriteUnicodeStr("0.75mm");
    s.WriteValue(0.75);
  }
  s.WriteValue(50.0);
  s.WriteStringList(std::vector<std::string>{"Old tooling"});
  if (oldNames) {
    s.WriteStringList(std::vector<std::string>{"Dimple", "Service"});
    s.WriteStringList(std::vector<std::string>{"x"});
  }
  s.WriteStringList(std::vector<std::string>{"Service"});
  for (int list = 0; list < 2; ++list) {
    s.WriteValue<std::int32_t>(1);
    TToolData("Service", 2, 0, TToolDrawStyle::dsSmallHole).Store(s);
  }
  s.WriteValue(24.5);
  s.WriteBool(true);
  if (oldNames) {
    s.WriteValue<std::uint8_t>(7);
    s.WriteValue<std::uint8_t>(7);
  }
  s.WriteValue(29.5);
  if (v.GreaterThan_Equal("4.8.2.0")) {
    s.WriteValue<std::int32_t>(1);
    s.WriteUnicodeStr("Anchor");
    s.WriteUnicodeStr("Service");
  }
  if (v.GreaterThan_Equal("4.8.4.11")) {
    s.WriteValue<std::int32_t>(1);
    s.WriteValue(7.0);
    s.WriteValue(0.0);
  }
  return static_cast<TMemoryStream&>(s.Stream()).Bytes();
}

}  // namespace

TEST_F(ConfigurationTest, StreamRecordsOfEachGatedVersion) {
  const struct {
    TVersionEx version;
    bool extraChamfers;
    double chamferLength;
    bool mapping;
  } cases[] = {
      {{4, 8, 5, 2}, true, 7, true},   {{4, 8, 5, 1}, false, 7, true},   {{4, 8, 4, 11}, false, 7, true},
      {{4, 8, 4, 0}, false, 10, true}, {{4, 8, 2, 2}, false, 10, true},  {{4, 8, 2, 1}, false, 10, true},
      {{4, 8, 2, 0}, false, 10, true}, {{4, 8, 1, 9}, false, 10, false}, {{4, 8, 0, 0}, false, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version.GetVersionS());
    const auto config = Loaded(OldBody(c.version), c.version);
    EXPECT_EQ(config->ExtraChamfers, c.extraChamfers);
    EXPECT_EQ(config->ChamferLength(), c.chamferLength);
    EXPECT_EQ(config->ExplicitToolMapping.size(), c.mapping ? 1u : 0u);
    EXPECT_TRUE(config->OldConfigFile());
    EXPECT_TRUE(config->OnEdge());
    EXPECT_TRUE(config->TripleWebHoleWithBolt);
    EXPECT_EQ(config->FlangeHoleHeight, 29.5);
    ASSERT_EQ(config->ActionDefs.size(), 1u);
    const RAction& a = config->ActionDefs[0][0]->ActionArray.at(0).Actions.at(0);
    EXPECT_EQ(a.Action, "Service");  // by index 1 into the old list, or by name
    EXPECT_EQ(a.Ref2, IT::wl);
    EXPECT_EQ(config->Fasteners[0]->Action, config->ToolList_All.Find("Service"));
    EXPECT_EQ(config->Plate->SectionProfile->ID(), 5u);
    EXPECT_EQ(config->Stud->Strength.FaLabel, "G550");

    // Written again in the current layout, it reads back whole.
    const auto current = Stored(*config);
    EXPECT_EQ(Stored(*Loaded(current, TVersionEx())), current);
  }
}

TEST_F(ConfigurationTest, TemplateAndDefaultStreams) {
  WriteScrambled(TemplateMachinesDir() + "Tmpl.tmcfgx", MachineText);
  WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  WriteScrambled(ToolActionsDir() + "Other.tax", TaxText);
  TConfiguration t("Tmpl", CT::ctTemplate, 5, 7);
  t.Stud->BaseMetal.Update("1.15mm", false);
  t.SetCurrentToolActions("Other");
  const auto bytes = Stored(t);
  EXPECT_EQ(ProjectConfigs().Count(), 0);  // a template is not a project configuration yet
  const auto back = Loaded(bytes, TVersionEx());
  EXPECT_EQ(back->Name(), "Tmpl - Template");
  EXPECT_EQ(back->ConfigType, CT::ctProject);
  EXPECT_EQ(back->Stud->BaseMetal.FaLabel, "1.15mm");
  EXPECT_EQ(back->Stud->SectionProfile->ID(), 7u);
  EXPECT_EQ(back->CurrentToolActions(), "Other");
  EXPECT_EQ(back->Kerf, 2.5);  // read again from the template file
  EXPECT_NE(ProjectConfigs().Find("Tmpl - Template"), nullptr);

  // The template file damaged since (its tools lost): the project's configuration still loads, on
  // the built-in default, with a warning naming the file.
  std::string damaged = MachineText;
  damaged.erase(damaged.find("[TOOLS]"), damaged.find("[TOOL_LENGTHS]") - damaged.find("[TOOLS]"));
  WriteScrambled(TemplateMachinesDir() + "Tmpl.tmcfgx", damaged);
  services.Expect("\"Tmpl.tmcfgx\"");
  std::unique_ptr<TConfiguration> kept;
  ASSERT_NO_THROW(kept = Loaded(bytes, TVersionEx()));
  EXPECT_EQ(kept->ConfigType, CT::ctProject);
  EXPECT_TRUE(kept->DefaultToolActions());
  EXPECT_EQ(kept->Stud->BaseMetal.FaLabel, "1.15mm");

  const TConfiguration d("Gone", CT::ctSaved);
  const auto db = Stored(d);
  EXPECT_EQ(db.size(), 4u + 4u + 2u * 4u + 1u);
  const auto dback = Loaded(db, TVersionEx());
  EXPECT_EQ(dback->Name(), "Gone");
  EXPECT_TRUE(dback->IsDefault());
  EXPECT_EQ(dback->ToolList_Active.Count(), 6);
}

TEST_F(ConfigurationTest, DamagedStreamsFailClearly) {
  WriteMachine();
  const auto good = Stored(TConfiguration("Machine A", CT::ctSaved, 5, 7));
  // Every cut is refused with a stream error, never read past the end.
  for (std::size_t cut = 0; cut < good.size(); cut += 7) {
    const std::vector<std::uint8_t> part(good.begin(), good.begin() + std::ptrdiff_t(cut));
    TDStream in(std::make_unique<TMemoryStream>(part), false);
    EXPECT_THROW(TConfiguration(in, TVersionEx()), std::runtime_error) << cut;
  }
  // A count far beyond what is left sizes nothing.
  TDStream in(std::make_unique<TMemoryStream>(OldBody({4, 8, 5, 2}, 1, 0x7FFFFFFF)), false);
  EXPECT_THROW(TConfiguration(in, TVersionEx()), EGetPutError);
  // An unknown configuration type; an old action naming no listed tool.
  auto type = OldBody({4, 8, 5, 2});
  type[0] = 9;
  TDStream typeIn(std::make_unique<TMemoryStream>(type), false);
  EXPECT_THROW(TConfiguration(typeIn, TVersionEx()), EGetPutError);
  TDStream oldIn(std::make_unique<TMemoryStream>(OldBody({4, 8, 2, 1}, 2)), false);
  EXPECT_THROW(TConfiguration(oldIn, {4, 8, 2, 1}), EGetPutError);
}

// The tests work on configuration folders of their own: the starter data the build ships beside
// the program stays there for every other program run from the build meanwhile.
TEST_F(ConfigurationTest, TheShippedConfigurationsStayBesideTheProgram) {
  EXPECT_NE(ProgramConfigRoot(), AppDir());
  EXPECT_EQ(TemplateMachinesDir(), ProgramConfigRoot() + "Configurations/Template Machines/");
  EXPECT_EQ(ToolActionsDir(), ProgramConfigRoot() + "Configurations/Tool Actions/");
  EXPECT_TRUE(fs::is_regular_file(AppDir() + "Configurations/Template Machines/Standard 89.tmcfgx"));
  EXPECT_TRUE(fs::is_regular_file(AppDir() + "Configurations/Tool Actions/Standard.tax"));
}
