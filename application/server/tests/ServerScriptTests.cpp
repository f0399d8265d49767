// Scripts drive the application through vbsrun as an outside client does: the application core
// starts hidden at the first CreateObject, the script builds, saves and exports a project, and
// the core closes without questions at the end. What the scripts wrote is read back here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Plotwell/Polygon.h"
#include "Plotwell/Text.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "config/StarterData.h"
#include "framing/Frame.h"
#include "framing/FrameEntities.h"
#include "framing/FrameObject.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "system/Folders.h"
#include "testing/RunCommand.h"
#include "tests/FramingFixture.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;
using testing_support::RunCommand;

namespace {

class ServerScriptTest : public FramingModelTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("servertest");
    FramingModelTest::SetUp();
    Dir = Scratch->Dir();
    ASSERT_TRUE(fs::is_regular_file(TemplateMachinesDir() + StarterTemplateName + ".tmcfgx"));
    WriteBoxingMachine();
  }
  void TearDown() override {
    FramingModelTest::TearDown();
    Scratch.reset();
  }

  // The starter template saved as the user's machine "Boxing", whose plates and studs may be
  // boxed and reinforced.
  static void WriteBoxingMachine() {
    TConfiguration machine(StarterTemplateName, TConfigType::ctTemplate);
    machine.Plate->Boxable = true;
    machine.Stud->Boxable = true;
    fs::create_directories(UserConfigDir());
    WriteEncipheredText(UserConfigDir() + "Boxing.mcfgx", machine.FileText());
  }

  // The program folder of the scripts' vbsrun: the test's own, holding vbsrun itself (linked),
  // what the build puts beside it (starter data, shipped scripts) and only the plug-ins the test
  // installs.
  fs::path ProgramDir() {
    const fs::path dir = Dir / "program";
    if (fs::exists(dir)) return dir;
    fs::create_directories(dir);
    const fs::path bin = fs::path(VBSRUN_EXE).parent_path();
    for (const fs::directory_entry& e : fs::directory_iterator(bin)) {
      const fs::path name = e.path().filename();
      if (e.path().extension() != ".mvl" && name != "vbsrun") fs::create_symlink(e.path(), dir / name);
    }
    std::error_code linked;
    fs::create_hard_link(VBSRUN_EXE, dir / "vbsrun", linked);
    if (linked) fs::copy_file(VBSRUN_EXE, dir / "vbsrun");
    return dir;
  }
  // Copies a plug-in library into the program folder under the name.
  void Install(const char* Library, const char* Name) { fs::copy_file(Library, ProgramDir() / Name); }

  // Runs the script text with vbsrun in the scratch folder; standard error joins the output.
  testing_support::CommandResult Run(const std::string& Script) {
    const fs::path file = Dir / "script.vbs";
    std::ofstream(file) << Script;
    return RunCommand("cd '" + Dir.string() + "' && '" + (ProgramDir() / "vbsrun").string() + "' script.vbs 2>&1");
  }

  std::unique_ptr<TProject> Open(const fs::path& File) {
    auto p = std::make_unique<TProject>();
    TRootStorage source(File.string(), amRead, smExclusive, tmDirect, false);
    p->Build(&source, nullptr);
    return p;
  }

  static std::vector<TWallObject*> Walls(TPlan& P) {
    std::vector<TWallObject*> r;
    for (int i = 0; i < P.Drawing().Count(); ++i)
      if (auto* w = dynamic_cast<TWallObject*>(P.Drawing().Entity(i))) r.push_back(w);
    return r;
  }

  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
};

// The prelude of the scripts: a project whose frames of every kind use the boxing machine.
const std::string Job = R"(
Set m = CreateObject("Morvanta.Morvanta_")
m.NewProject "Job", "Client", "42"
For kind = 0 To 4
  m.SelectConfiguration kind, "Boxing.mcfgx"
Next
)";

}  // namespace

TEST_F(ServerScriptTest, BuildsSavesAndExportsAProject) {
  const auto r = Run(Job + R"(
WScript.Echo "no plan " & m.NewFrame("W0", 1, 0, 0, 1000, 0, 0, 0)
m.NewPlan "Floor", "Ground", 0
m.NewPlan "FLOOR", "Upper", 2700
f = m.NewFrame("W1", 1, 0, 0, 3000, 0, 0, 0)
WScript.Echo "frame " & (f <> 0) & " " & (m.CurrentFrame = f) & " width " & m.StickWidth
m.PlacePlate "Bottom", 0, 0, 3000, 0
m.PlaceStud "Left", 0, 0, 0, 2400
m.Box
m.Reinforce 5, 100, True
m.PlaceStud "Right", 3000, 0, 3000, 2400
m.Reinforce 5, 100.5, False
m.ApplyClipDelta
m.PlaceLabel "Plan text", 10, 20, 100, 0
m.PlaceFaceEx "Face", "DEFAULT", Rows(), False, False
On Error Resume Next
m.NewPlan "Miscellaneous"
WScript.Echo "plan: " & Err.Description
Err.Clear
m.CurrentLayer = "Nowhere"
WScript.Echo "layer: " & Err.Description
Err.Clear
m.PlaceFace "Flat", "default", Array(1, 2)
WScript.Echo "vertices: " & Err.Description
Err.Clear
m.CurrentFrame = f + 100
WScript.Echo "handle: " & Err.Description
Err.Clear
m.ExportRFD "job.fdb"
WScript.Echo "database: " & Err.Description
Err.Clear
On Error GoTo 0
m.AutoExtend = 5
WScript.Echo "autoextend " & m.AutoExtend
' A wall placed with automatic extension has no clip offset: applying it moves nothing.
m.NewFrame "W2", 1, 0, 5000, 3000, 5000, 0, 0
m.PlacePlate "Far", 0, 0, 3000, 0
m.ApplyClipDelta
m.AutoExtend = 0
m.SaveProject "job"
m.Export "out"
Set m2 = CreateObject("Morvanta.Morvanta_")
m.Box
WScript.Echo "cleared " & m.CurrentFrame & " " & m.NewFrame("W3", 1, 0, 0, 1000, 0, 0, 0)
m.SaveProject "cleared"
m.OpenProject "job.mvp"
m.NewPlan "Roof", "Top", 5000
m.SaveProject "again.mvp"
On Error Resume Next
m.CurrentFrame = f
WScript.Echo "stale: " & Err.Description
Err.Clear
m.OpenProject "missing.mvp"
WScript.Echo "open: " & Err.Description

Function Rows()
  Dim v(2, 1)
  v(0, 0) = 0 : v(0, 1) = 0
  v(1, 0) = 500 : v(1, 1) = 0
  v(2, 0) = 500 : v(2, 1) = 500
  Rows = v
End Function
)");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const char* line : {"no plan 0", "frame True True width 89", "plan: Unknown plan type \"Miscellaneous\"",
                           "layer: There is no layer \"Nowhere\"",
                           "vertices: The vertices must be an array of rows of at least two numbers",
                           "handle: Unknown handle", "database: No database export plug-in is loaded", "autoextend 1",
                           "cleared 0 0", "stale: Unknown handle", "open: File \"missing.mvp\" does not exist"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;

  // Another reader lists the saved compound file.
  const auto listing = RunCommand(
      "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
      "print(sorted('/'.join(e) for e in o.listdir()))\" '" +
      (Dir / "job.mvp").string() + "' 2>&1");
  ASSERT_EQ(listing.exit_code, 0) << listing.output;
  EXPECT_NE(listing.output.find("Info"), std::string::npos) << listing.output;

  // The project reader opens it: two floor plans, the wall with its sticks.
  std::unique_ptr<TProject> job = Open(Dir / "job.mvp");
  EXPECT_EQ(job->Text, "Job");
  EXPECT_EQ(job->Client, "Client");
  EXPECT_EQ(job->JobNum, "42");
  const std::vector<TPlan*> plans = job->Plans();
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0]->Kind(), pkWall);
  EXPECT_EQ(plans[1]->Kind(), pkWall);
  EXPECT_EQ(plans[1]->Text, "Upper");
  EXPECT_EQ(plans[1]->Elevation, 2700);
  const std::vector<TWallObject*> walls = Walls(*plans[1]);
  ASSERT_FALSE(walls.empty());
  TFrame& frame = *(walls[0]->Grip(0)->CoordToPoint().Y < 4000 ? walls[0] : walls.back())->GetFrame();
  EXPECT_EQ(frame.Status(), TBuildStatus::bsBuilt);
  std::map<std::string, TFrameObject*> sticks;
  for (int i = 0; i < frame.Drawing().Count(); ++i)
    if (auto* s = dynamic_cast<TFrameObject*>(frame.Drawing().Entity(i))) sticks[s->Name()] = s;
  ASSERT_EQ(sticks.size(), 3u);
  ASSERT_TRUE(sticks.count("Bottom") && sticks.count("Left") && sticks.count("Right"));
  // Box acts on the stick placed last; a reinforcement of exactly 100 is too short, 100.5 is not.
  EXPECT_FALSE(sticks["Bottom"]->Boxed());
  EXPECT_TRUE(sticks["Left"]->Boxed());
  EXPECT_FALSE(sticks["Left"]->Reinforced());
  EXPECT_TRUE(sticks["Right"]->Reinforced());
  EXPECT_FLOAT_EQ(float(sticks["Right"]->RForceLength()), 100.5f);

  // The saved project opened again and grew a roof plan.
  const std::unique_ptr<TProject> reopened = Open(Dir / "again.mvp");
  const std::vector<TPlan*> again = reopened->Plans();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[2]->Kind(), pkRoof);
  EXPECT_EQ(again[2]->Text, "Top");

  // The label went to the plan although a frame was current; the face into the frame is closed.
  int labels = 0;
  for (int i = 0; i < plans[1]->Drawing().Count(); ++i)
    if (auto* t = dynamic_cast<TText*>(plans[1]->Drawing().Entity(i))) labels += t->Text() == "Plan text";
  EXPECT_EQ(labels, 1);
  TPolygon* face = nullptr;
  for (int i = 0; i < frame.Drawing().Count(); ++i)
    if (auto* p = dynamic_cast<TPolygon*>(frame.Drawing().Entity(i)); p && p->Name() == "Face") face = p;
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->Closed());
  EXPECT_TRUE(face->AsPolygon());
  // The wall placed later on the same plan (the failed NewPlan kept it current); its plate did
  // not move.
  ASSERT_EQ(walls.size(), 2u);
  TWallObject* farWall = walls[0]->Grip(0)->CoordToPoint().Y > 4000 ? walls[0] : walls[1];
  TFrame& far = *farWall->GetFrame();
  ASSERT_GT(far.Drawing().Count(), 0);
  for (int i = 0; i < far.Drawing().Count(); ++i)
    if (auto* s = dynamic_cast<TFrameObject*>(far.Drawing().Entity(i))) {
      EXPECT_DOUBLE_EQ(s->Grip(0)->CoordToPoint().X, 0);
      EXPECT_DOUBLE_EQ(s->Grip(1)->CoordToPoint().X, 3000);
    }

  // The machine output of the built frame.
  EXPECT_TRUE(fs::is_regular_file(Dir / "out" / "Upper" / (frame.FullName() + ".rfm")));

  // Box on a new object's first call found no last stick: the plate placed last stays unboxed.
  const std::unique_ptr<TProject> cleared = Open(Dir / "cleared.mvp");
  int plates = 0;
  for (TPlan* plan : cleared->Plans())
    for (TFrame* f : plan->PlanFrames())
      for (int i = 0; i < f->Drawing().Count(); ++i)
        if (auto* s = dynamic_cast<TFrameObject*>(f->Drawing().Entity(i)); s && s->Name() == "Far") {
          ++plates;
          EXPECT_FALSE(s->Boxed());
        }
  EXPECT_EQ(plates, 1);
}

namespace {

// A builder script of the user's whose Build fails when the frame's height is 13.
const char* const FlakyScript = R"('[MVTA2000-0]
'[WALL]
Class TFlaky
  Public Height
  Private Sub Class_Initialize()
    Height = 2400
  End Sub
End Class
Dim Builder
Function Main()
  Set Builder = New TFlaky
  Set Main = Builder
End Function
Sub Build
  If Builder.Height = 13 Then Err.Raise 1000, "Flaky", "Too tall"
  CADInterface.PlacePlate "P", "0,0", "1000,0"
End Sub
)";

}  // namespace

TEST_F(ServerScriptTest, PlanAndCommandScriptsLayOutAndBuildFrames) {
  fs::create_directories(UserScriptsDir());
  std::ofstream(UserScriptsDir() + "Flaky.vbs") << FlakyScript;
  const auto r = Run(Job + R"(
m.NewPlan "Floor", "Ground", 0
Set p = CreateObject("Morvanta.PlanScript")
two = p.PlaceFrames(0, 0, 10000, 0, "", 0, 1, 6000, False)
one = p.PlaceFrames(0, 3000, 10000, 3000, "", 0, 1, 10000, False)
WScript.Echo "frames " & (UBound(two) + 1) & " " & (UBound(one) + 1)
centre = p.PlaceFrame(0, 6000, 4000, 6000, "", 0, 1, False)
above = p.PlaceFrame(0, 8000, 4000, 8000, "", 1, 1, False)
below = p.PlaceFrame(0, 8000, 4000, 8000, "", "-1", 1, False)
On Error Resume Next
p.PlaceFrames 0, 0, 100, 0, "", 0, 1, 0, False
WScript.Echo "max: " & Err.Description
Err.Clear
WScript.Echo "assigned " & p.AssignScript("Flaky", two(0)) & " " & p.AssignScript("Nowhere", two(1))
p.SetFrameAttribute two(0), "Height", "13"
built = p.BuildFrame(two(0))
WScript.Echo "build: " & Err.Description
Err.Clear
On Error GoTo 0
p.AssignScript "Flaky", two(1)
WScript.Echo "next " & p.BuildFrame(two(1))
Set c = CreateObject("Morvanta.CmdCADScript")
lineId = c.PlaceLine("0,9000", "100,9000", "0")
WScript.Echo "line " & (lineId > 0) & " " & p.BuildFrame(lineId) & " " & c.PlaceLine("0,0", "x,y", "0")
c.PickPoint "Where?", x, y
WScript.Echo "pick " & IsEmpty(x) & " " & IsEmpty(y)
WScript.Echo "picks " & IsEmpty(c.PickPoints("Where?", 2)) & " " & IsEmpty(c.PickPoints(Array("From?", "To?"), 2))
On Error Resume Next
c.PickPoints "Where?", 0
WScript.Echo "no points: " & Err.Description
Err.Clear
On Error GoTo 0
CreateObject("Morvanta.ProjectScript").SaySomething
WScript.Echo "classes " & CreateObject("Morvanta.TemplateManager").TestString & "; " & _
  TypeName(CreateObject("Morvanta.ScriptInterface")) & "; " & _
  TypeName(CreateObject("{939131AF-9CF0-4331-BACB-A7925D546468}")) & "; " & _
  TypeName(CreateObject("{04B2FD58-AE6E-4041-8DB0-F4365A929344}"))
m.SaveProject "plans.mvp"
)");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const char* line :
       {"frames 2 1", "max: The maximum frame length must be greater than 0", "assigned True False",
        "build: Error while running script \"Flaky\"", "next True", "line True False -1", "pick True True",
        "picks True True", "no points: The number of points must be at least 1, not 0", "Hello",
        "classes Hello from template manager; IScriptInterface; CmdCADScript; ProjectScript"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;

  std::unique_ptr<TProject> job = Open(Dir / "plans.mvp");
  ASSERT_EQ(job->Plans().size(), 1u);
  std::vector<TWallObject*> walls = Walls(*job->Plans()[0]);
  ASSERT_EQ(walls.size(), 6u);
  const auto start = [](TWallObject* w) { return w->Grip(0)->CoordToPoint(); };
  const auto end = [](TWallObject* w) { return w->Grip(1)->CoordToPoint(); };
  std::sort(walls.begin(), walls.end(), [&](TWallObject* a, TWallObject* b) {
    return std::pair(start(a).Y, start(a).X) < std::pair(start(b).Y, start(b).X);
  });
  // 10000 in pieces of at most 6000: two frames of 5000; at most 10000: one.
  EXPECT_DOUBLE_EQ(start(walls[0]).X, 0);
  EXPECT_DOUBLE_EQ(end(walls[0]).X, 5000);
  EXPECT_DOUBLE_EQ(start(walls[1]).X, 5000);
  EXPECT_DOUBLE_EQ(end(walls[1]).X, 10000);
  EXPECT_DOUBLE_EQ(end(walls[2]).X - start(walls[2]).X, 10000);
  // Ref 0 keeps the line as the centre line; 1 and -1 put the wall on either side of it.
  EXPECT_DOUBLE_EQ(start(walls[3]).Y, 6000);
  const double half = walls[4]->Width() / 2;
  EXPECT_GT(half, 0);
  EXPECT_DOUBLE_EQ(start(walls[4]).Y, 8000 - half);
  EXPECT_DOUBLE_EQ(start(walls[5]).Y, 8000 + half);
  // The frame whose build failed kept nothing half-done of the later builds.
  EXPECT_EQ(walls[1]->GetFrame()->Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(walls[1]->GetFrame()->Script->Name, "Flaky");
}

namespace {

int Occurrences(const std::string& Text, const std::string& Part) {
  int n = 0;
  for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(ServerScriptTest, PluginsBesideTheProgramServeTheCoreAndItsDatabaseExport) {
  Install(TEST_PLUGIN, "test.mvl");
  Install(NOINIT_PLUGIN, "noinit.mvl");
  fs::create_directories(ProgramDir() / "folder.mvl");
  fs::create_directories(Dir / "rfd");
  const auto r = Run(R"(
Set m = CreateObject("Morvanta.Morvanta_")
m.NewProject "First", "Client", "41"
m.SaveProject "first"
m.NewProject "Job", "Client", "42"
WScript.Echo "export " & m.ExportRFD("rfd")
On Error Resume Next
m.ExportRFD ""
WScript.Echo "no folder: " & Err.Description
On Error GoTo 0
m.SaveProject "job"
)");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("export True"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("no folder: No folder was given for the roll-former file"), std::string::npos) << r.output;
  // The library without InitPlugin is reported at each of the two projects.
  EXPECT_EQ(Occurrences(r.output, "\"noinit.mvl\" is not a valid plugin file."), 2) << r.output;
  EXPECT_EQ(r.output.find("folder.mvl"), std::string::npos) << r.output;

  // What the plug-in reached: the script's project, and two automation objects that report a
  // refused plan type with the member's message.
  std::ifstream in(Dir / "rfd" / "plugin.txt");
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(report,
            "project Job\n"
            "objects two\n"
            "plan 0\n"
            "bad plan 1 Unknown plan type \"Attic\"\n"
            "frame 0 0 1\n"
            "face 0\n"
            "no rows 1 The vertices must be an array of rows of at least two numbers (X, Y)\n"
            "auto extend 0 0 0\n");
  // The plan and frame it made belong to the saved project.
  const std::unique_ptr<TProject> job = Open(Dir / "job.mvp");
  ASSERT_EQ(job->Plans().size(), 1u);
  EXPECT_EQ(job->Plans()[0]->Kind(), pkRoof);
  EXPECT_EQ(job->Plans()[0]->Text, "By plug-in");
  EXPECT_EQ(job->Plans()[0]->Elevation, 100);
  const std::vector<TWallObject*> walls = Walls(*job->Plans()[0]);
  ASSERT_EQ(walls.size(), 1u);
  // Its face went into the frame through a rows array: closed, as a frame's faces are.
  const TFrame& frame = *walls[0]->GetFrame();
  TPolygon* face = nullptr;
  for (int i = 0; i < frame.Drawing().Count(); ++i)
    if (auto* p = dynamic_cast<TPolygon*>(frame.Drawing().Entity(i)); p && p->Name() == "Outline") face = p;
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->Closed());
  ASSERT_EQ(face->PointCount(), 3);
  EXPECT_EQ(face->Point(2)->CoordToPoint(), (RPoint2D{500, 250}));
}

TEST_F(ServerScriptTest, TextIsMeasuredOnlyWithAPlanOrFrameCurrent) {
  const auto r = Run(Job + R"(
WScript.Echo "none " & IsEmpty(m.TextWidth("Hello", 100))
m.NewPlan "Floor", "Ground", 0
one = m.TextWidth("Hello", 100)
WScript.Echo "plan " & (one > 0) & " " & Round(m.TextWidth("HelloHello", 100) / one, 1) & " " & _
  Round(m.TextWidth("Hello", 200) / one, 1)
m.NewFrame "W1", 1, 0, 0, 3000, 0, 0, 0
WScript.Echo "frame " & (m.TextWidth("Hello", 100) > 0)
)");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Twice the letters or twice the height: about twice as wide.
  for (const char* line : {"none True", "plan True 2 2", "frame True"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(ServerScriptTest, AStudsNameGoesThroughTheRunningTranslationAPlatesDoesNot) {
  // A German catalogue that knows "Left", where the program looks beside its folder.
  const fs::path messages = Dir / "locale" / "de" / "LC_MESSAGES";
  fs::create_directories(messages);
  std::ofstream(Dir / "de.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                  "msgid \"Left\"\nmsgstr \"Links\"\n";
  ASSERT_EQ(RunCommand("msgfmt -o '" + (messages / "morvanta.mo").string() + "' '" + (Dir / "de.po").string() + "'")
                .exit_code,
            0);
  SystemIni().WriteString("Internationalisation", "LanguageCode", "de");
  CloseSystemIni();
  const auto r = Run(Job + R"(
m.NewPlan "Floor", "Ground", 0
m.NewFrame "W1", 1, 0, 0, 3000, 0, 0, 0
m.PlacePlate "Left", 0, 0, 3000, 0
m.PlaceStud "Left", 0, 0, 0, 2400
m.PlaceFlippedStud "Left", 600, 0, 600, 2400
m.PlaceStud "Right", 3000, 0, 3000, 2400
m.SaveProject "job"
)");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::unique_ptr<TProject> job = Open(Dir / "job.mvp");
  ASSERT_EQ(job->Plans().size(), 1u);
  const std::vector<TWallObject*> walls = Walls(*job->Plans()[0]);
  ASSERT_EQ(walls.size(), 1u);
  std::vector<std::string> names;
  const TFrame& frame = *walls[0]->GetFrame();
  for (int i = 0; i < frame.Drawing().Count(); ++i)
    if (auto* s = dynamic_cast<TFrameObject*>(frame.Drawing().Entity(i))) names.push_back(s->Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Links", "Links", "Right"}));
}

TEST_F(ServerScriptTest, TheShippedPluginsLoadInTheCore) {
  // vbsrun where the build put it, beside the two plug-ins. The blind database export still asks
  // for the selection, which the core's silent back-end cancels: nothing is written.
  fs::create_directories(Dir / "rfd");
  std::ofstream(Dir / "script.vbs") << Job << R"(
WScript.Echo "export " & m.ExportRFD("rfd")
)";
  const auto r = RunCommand("cd '" + Dir.string() + "' && " VBSRUN_EXE " script.vbs 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("export False"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("plugin"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_empty(Dir / "rfd"));
}

// Settings that cannot be written when the core shuts down (here the settings folder has become a
// file, as a full disk refuses them): the run ends with the reason and status 1, not an abort.
TEST_F(ServerScriptTest, SettingsThatCannotBeWrittenAtTheEndFailTheRunWithTheReason) {
  std::string folder = UserDataDir();
  folder.pop_back();
  const auto r = Run(Job + R"(
Set fso = CreateObject("Scripting.FileSystemObject")
fso.DeleteFolder ")" +
                     folder + R"(", True
fso.CreateTextFile(")" +
                     folder + R"(").Close
WScript.Echo "done"
)");
  EXPECT_EQ(r.exit_code, 1) << r.output;
  EXPECT_NE(r.output.find("done\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the settings were not all saved"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("AddressSanitizer"), std::string::npos) << r.output;
}
