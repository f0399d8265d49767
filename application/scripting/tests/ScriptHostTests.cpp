#include "ScriptHostFixture.h"
#include "automation/AutomationError.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "framing/Script.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"
#include "vbscript/ScriptError.h"

#include <chrono>

namespace {

const std::string kTen = "Dim A0\nDim A1\nDim A2\nDim A3\nDim A4\nDim A5\nDim A6\nDim A7\nDim A8\nDim A9\n";

TEST_F(ScriptHostTest, CatalogueTakesTheFirstFolderAndExtensionAndReadsTags) {
  WriteEnciphered(ProgramDir / "Wall.vbsx", "'[MVTA2000-0]\n'[WALL]\n' enciphered\n");
  Write(UserDir / "Wall.vbs", "'[MVTA2000-0]\n'[TRUSS]\n' plain\n");
  WriteEnciphered(UserDir / "A.vbsx", "'[MVTA2000-0]\n  '[ALL]  \n");
  Write(UserDir / "B.vbs", "' no header\n'[WALL]\n");
  Write(UserDir / "C.vbs", "'[MVTA2000-0]\n'[WALL]\n'[PLAN]\nSub X\n'[TRUSS]\n");
  Write(UserDir / "Notes.txt", "");
  TScriptManager& m = Manager();

  const std::map<std::string, TProjectObjectKindSet> expected = {
      {"A", 0x1F | KindBit(pkWallObject)},
      {"B", KindBit(pkWallObject)},
      {"C", KindBit(pkWall) | KindBit(pkPlan)},  // a plan script gets no wall-object kind; tags end at "Sub X"
      {"Wall", KindBit(pkWall) | KindBit(pkWallObject)},
  };
  EXPECT_EQ(m.Scripts(), expected);
  ASSERT_TRUE(m.LoadText("Wall"));
  EXPECT_EQ(m.ScriptText().at(2), "' enciphered");
  EXPECT_EQ(m.ActiveScriptPath(), ProgramDir.string() + "/");

  struct TCase {
    TProjectObjectKindSet Required;
    std::vector<std::string> Offered;
  } cases[] = {
      {KindBit(pkWall), {"A", "Wall"}}, {KindBit(pkRoof), {"A"}}, {KindBit(pkWallObject), {"A", "B", "Wall"}},
      {KindBit(pkPlan), {"C"}},  // a plan script is offered only where plan scripts are asked for
      {KindBit(pkProject), {}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> got;
    m.CopyScriptsTo(got, c.Required);
    EXPECT_EQ(got, c.Offered) << c.Required;
    const auto list = m.CreateFilteredList(c.Required);
    ASSERT_EQ(list.size(), c.Offered.size());
    for (const auto& [name, script] : list) EXPECT_EQ(script->Name, "<new>");
  }
  EXPECT_TRUE(TScriptManager::IsValidType(KindBit(pkWall), 0));

  services.Expect("Unable to find file \"Gone\" in directory \"" + UserDir.string() + "/\"");
  EXPECT_FALSE(m.LoadText("Gone"));
  EXPECT_TRUE(m.ScriptText().empty());
}

TEST_F(ScriptHostTest, IncludeFilesStandWhereTheirLineStood) {
  WriteEnciphered(ProgramDir / "Lib.INCX", "OPTION Explicit\nDim FromLib\nINCLUDE \"Inner.incx\"\n");
  WriteEnciphered(UserDir / "Inner.incx", "Dim FromInner\n");
  Write(UserDir / "S.vbs",
        "Option Explicit\n  include \"Lib.INCX\" ' comment\nINCLUDE \"Old.INC\"\nINCLUDE \"Missing.INCX\"\nDim Z\n");
  TScriptManager& m = Manager();
  ASSERT_TRUE(m.LoadText("S"));
  const std::vector<std::string> expected = {
      "Option Explicit", "Dim FromLib", "Dim FromInner", "INCLUDE \"Old.INC\"", "INCLUDE \"Missing.INCX\"", "Dim Z"};
  EXPECT_EQ(m.ScriptText(), expected);
}

TEST_F(ScriptHostTest, IncludeCyclesAndPathsOutsideTheFoldersAreRefused) {
  WriteEnciphered(ProgramDir / "Loop.INCX", "INCLUDE \"Loop2.INCX\"\n");
  WriteEnciphered(ProgramDir / "Loop2.INCX", "INCLUDE \"Loop.INCX\"\n");
  WriteEnciphered(Scratch.Dir() / "Outside.INCX", "Dim Secret\n");
  Write(UserDir / "Cycle.vbs", "INCLUDE \"Loop.INCX\"\n");
  Write(UserDir / "Escape.vbs", "INCLUDE \"../Outside.INCX\"\n");
  Write(UserDir / "Absolute.vbs", "INCLUDE \"" + (Scratch.Dir() / "Outside.INCX").string() + "\"\n");
  services.AcceptAll = true;
  TScriptManager& m = Manager();  // the catalogue's loads fail too
  services.Shown.clear();
  for (const char* name : {"Cycle", "Escape", "Absolute"}) {
    EXPECT_FALSE(m.LoadText(name)) << name;
    EXPECT_TRUE(m.ScriptText().empty());
  }
  ASSERT_EQ(services.Shown.size(), 3u);
  EXPECT_NE(services.Shown[0].Text.find("\"Loop.INCX\""), std::string::npos) << services.Shown[0].Text;
  EXPECT_NE(services.Shown[1].Text.find("\"../Outside.INCX\""), std::string::npos) << services.Shown[1].Text;
  EXPECT_NE(services.Shown[2].Text.find("Outside.INCX"), std::string::npos);
}

TEST_F(ScriptHostTest, SyntaxErrorsCountLinesAfterIncludeExpansion) {
  WriteEnciphered(ProgramDir / "Ten.INCX", kTen);
  Write(UserDir / "Bad.vbs", "INCLUDE \"Ten.INCX\"\nDim B\nIf Then\n");
  TScriptManager& m = Manager();
  const auto before = std::filesystem::current_path();
  services.Expect(
      WrapText("Error: Microsoft VBScript compilation error Description: Expected expression Line: 11 "
               "Column: 3"));
  EXPECT_FALSE(m.ParseScript("Bad"));
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_NE(services.Shown.at(0).Text.find("\r\n"), std::string::npos);  // wrapped at 45 columns
}

TEST_F(ScriptHostTest, NamedItemsComeFromTheFactoryTable) {
  auto cls = std::make_shared<automation::NativeClass>(u"Probe");
  int made = 0;
  cls->getter(u"Serial", automation::kDispIdUnknown, 0, 0,
              [&](automation::Dispatch&, std::span<automation::Variant>, automation::Variant& r) { r = made; });
  RegisterNamedItem("CADInterface", [&] {
    ++made;
    return automation::Ref<automation::Dispatch>(automation::makeRef<automation::NativeObject>(cls));
  });
  Write(UserDir / "S.vbs",
        "Dim N\nN = CADInterface.Serial\nFunction Probe()\nProbe = N & \"/\" & CADInterface.Serial\nEnd Function\n");
  TScriptManager& m = Manager();
  for (const char* expected : {"1/1", "2/2"}) {  // each parse gets a new object
    ASSERT_TRUE(m.ParseScript("S"));
    auto global = m.GetIDispatch();
    EXPECT_EQ(automation::toString(m.Call(*global, "Probe")).toUtf8(), expected);
  }
  RegisterNamedItem("CADInterface", nullptr);
}

// Installing the frame-script runner makes the builder object and the template manager reachable
// by name; with no frame being built the object answers its defaults.
TEST_F(ScriptHostTest, TheRunnerInstallsTheBuilderObjects) {
  InstallFrameScriptRunner();
  Write(UserDir / "B.vbs",
        "Function Probe()\nProbe = CADInterface.IsImperial & \"/\" & "
        "TypeName(CreateObject(\"Morvanta.TemplateManager\"))\nEnd Function\n");
  TScriptManager& m = Manager();
  ASSERT_TRUE(m.ParseScript("B"));
  auto global = m.GetIDispatch();
  const std::string answer = automation::toString(m.Call(*global, "Probe")).toUtf8();
  EXPECT_EQ(answer.substr(0, 6), "False/");
  EXPECT_GT(answer.size(), 6u);
  SetScriptRunner(nullptr);
  RegisterNamedItem("CADInterface", nullptr);
}

TEST_F(ScriptHostTest, CallsReadWriteAndListMembers) {
  Write(UserDir / "S.vbs",
        "Class TB\nPublic Height\nPrivate FW\nPublic Property Get Width\nWidth = FW\nEnd Property\n"
        "Public Property Let Width(V)\nFW = V\nEnd Property\nSub PreBuild\nEnd Sub\nEnd Class\n"
        "Dim Builder\nFunction Main\nSet Builder = New TB\nSet Main = Builder\nEnd Function\n"
        "Function Echo(T)\nEcho = T\nEnd Function\n");
  TScriptManager& m = Manager();
  ASSERT_TRUE(m.ParseScript("S"));
  auto global = m.GetIDispatch();
  TMemberList functions, variables;
  m.GetMembers(*global, &functions, &variables);
  EXPECT_TRUE(HasMember(functions, "Main") && HasMember(functions, "echo") && HasMember(variables, "Builder"));
  const std::string longText(300, 'x');  // longer than a short text
  automation::Variant arg = automation::Variant::fromUtf8(longText);
  EXPECT_EQ(automation::toString(m.Call(*global, "Echo", std::span(&arg, 1))).toUtf8(), longText);

  automation::Variant builder = m.Call(*global, "Main");
  automation::Dispatch& b = *builder.object();
  TMemberList bf, bv;
  m.GetMembers(b, &bf, &bv);
  ASSERT_EQ(bv.size(), 2u);  // Width's reader and writer once
  EXPECT_TRUE(HasMember(bf, "PreBuild") && !HasMember(bf, "Width"));
  m.Put(b, "Width", automation::Variant(450.5));
  EXPECT_EQ(automation::toDouble(m.Get(b, "Width")), 450.5);

  services.Expect("The function \"Nope\" was not found in the script.");
  EXPECT_THROW(m.Call(*global, "Nope"), automation::AutomationError);

  m.CloseScript();
  EXPECT_FALSE(m.GetIDispatch() && m.GetIDispatch()->memberId(u"Echo") != automation::kDispIdUnknown);
}

// With the setting "Scripting"/"Time Limit" a routine that never ends is stopped with an error the
// build reports, and the script goes on serving the next call; global code that never ends fails
// the parse with a message.
TEST_F(ScriptHostTest, TheTimeLimitStopsARunawayScriptAndTheNextCallRuns) {
  SystemIni().WriteInteger("Scripting", "Time Limit", 1);
  Write(UserDir / "L.vbs", "Function Spin\nDo : Loop\nEnd Function\nFunction Echo(T)\nEcho = T\nEnd Function\n");
  TScriptManager& m = Manager();
  ASSERT_TRUE(m.ParseScript("L"));
  auto global = m.GetIDispatch();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(m.Call(*global, "Spin"), EMorvantaException);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  automation::Variant arg(int32_t{5});
  EXPECT_EQ(automation::toString(m.Call(*global, "Echo", std::span(&arg, 1))).toUtf8(), "5");

  Write(UserDir / "G.vbs", "Do : Loop\n");
  services.Expect("The script \"G\" ran longer than 1 seconds and was stopped.");
  EXPECT_FALSE(m.ParseScript("G"));
  EXPECT_EQ(services.Shown.size(), 1u);
}

TEST(LogFile, LinesAreNameEqualsValue) {
  TLogFile log;
  log.WriteLine("Script Name", "Wall");
  log.WriteLine("Features");
  log.WriteDateTime();
  std::vector<std::string> out{"first"};
  log.FlushTo(out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1], "Script Name=Wall");
  EXPECT_EQ(out[2], "Features=");
  EXPECT_EQ(out[3].rfind("DateTime=", 0), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
