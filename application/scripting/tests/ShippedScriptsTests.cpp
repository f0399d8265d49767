// The builder scripts shipped in "ScriptsX", run end to end: a frame's build opens the script
// through the frame-script manager, the script places through the real builder object, and the
// built wall's machine output is read back by the program's reader and by a reader of its own.
#include "ScriptHostFixture.h"

#include "Roof/Panel.h"
#include "Roof/RoofFace.h"
#include "Roof/RoofTypes.h"
#include "config/AppSettings.h"
#include "framing/Frame.h"
#include "framing/PlatesStuds.h"
#include "framing/Script.h"
#include "framing/ToolOperations.h"
#include "framing/WallObject.h"
#include "output/RFMObject.h"
#include "scripting/ScriptInterface.h"
#include "system/ByteStream.h"
#include "testing/RunCommand.h"

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> r;
  std::istringstream in(Text);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

}  // namespace

class ShippedScriptsTest : public ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    RegisterFrameTypes();
    RegisterRoofTypes();
    RegisterMachineOutputTypes();
    for (const char* name : {"Construction", "Auto Template", "Face"})
      Layers().AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                        true);
    InstallFrameScriptRunner();
    AppState().ScriptManager =
        std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), UserDir.string());
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
  }
  void TearDown() override {
    SetScriptRunner(nullptr);
    Plan.reset();
    ScriptHostTest::TearDown();
  }

  // A sample machine, saved as a user's machine file and read back from it: studs on the flat
  // (41 wide), a dimple (tool 1) where two sticks' dimple lines cross.
  std::unique_ptr<TConfiguration> SampleMachine() {
    auto c = MakeConfig(TFrameOrientation::foOnFlat);
    c->FName = "Sample machine";
    for (TToolList* list : {&c->ToolList_Active, &c->ToolList_All})
      list->Add("Dimple1", std::make_unique<TToolData>("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole));
    c->Fasteners.push_back(std::make_unique<TFastener>(TIntersectionType::d1d1, c->ToolList_All.Find("Dimple1")));
    // Through the machine file, as a user's machine reaches a frame.
    std::filesystem::create_directories(UserConfigDir());
    c->WriteToFile("Sample machine.mcfgx");
    return std::make_unique<TConfiguration>("Sample machine", TConfigType::ctSaved);
  }

  // A frame of the plan from Start to End, on the sample machine, built by the named script.
  TFrame& AddFrame(const char* Name, const RPoint2D& Start, const RPoint2D& End, const char* Script) {
    auto* w = static_cast<TWallObject*>(
        InsertEntity(*Plan, std::make_unique<TWallObject>(Name, 2, Config.get(), nullptr, End, Start)));
    Frame = w->GetFrame();
    Frame->SetConfiguration(SampleMachine());
    Frame->Script = std::make_unique<TScript>(Script);
    return *Frame;
  }

  std::map<std::string, std::vector<TFrameObject*>> SticksByName() {
    std::map<std::string, std::vector<TFrameObject*>> r;
    for (int i = 0; i < Frame->Drawing().Count(); ++i)
      if (auto* s = dynamic_cast<TFrameObject*>(Frame->Drawing().Entity(i))) r[s->Name()].push_back(s);
    return r;
  }

  std::unique_ptr<TPlanEntities> Plan;
  TFrame* Frame = nullptr;
};

// The wall script on a 3000 wall: plates along the wall and studs every 600, the end studs flush
// with its ends; every stick is marked as placed by the script and gets a dimple where it crosses
// another.
TEST_F(ShippedScriptsTest, WallScriptBuildsAWallAndItsMachineOutputReadsBack) {
  TFrame& f = AddFrame("W1", {0, 0}, {3000, 0}, "Wall");
  ASSERT_EQ(f.GetConfiguration()->ConfigType, TConfigType::ctSaved);
  f.Build();
  EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt);
  auto sticks = SticksByName();
  ASSERT_EQ(sticks["Bottom Plate"].size(), 1u);
  ASSERT_EQ(sticks["Top Plate"].size(), 1u);
  ASSERT_EQ(sticks["Stud"].size(), 6u);
  std::vector<double> xs;
  for (TFrameObject* s : sticks["Stud"]) {
    EXPECT_TRUE(s->AutoPlaced());
    xs.push_back(s->CenterPoint().X);
  }
  std::sort(xs.begin(), xs.end());
  const std::vector<double> want{20.5, 600, 1200, 1800, 2400, 2979.5};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-9) << i;

  // The machine output through the program's writer, to a file.
  TDStream out(std::make_unique<TMemoryStream>(), false);
  f.Drawing().ExportRFM(out, 1, false, nullptr);
  const std::vector<std::uint8_t> bytes = static_cast<TMemoryStream&>(out.Stream()).Bytes();
  const std::filesystem::path file = Scratch.Dir() / "W1.rfm";
  Write(file, std::string(bytes.begin(), bytes.end()));

  // Read back by the program's reader: the collection and the job header by hand, then the
  // stick records.
  TDStream in(std::make_unique<TMemoryStream>(bytes), false);
  ASSERT_EQ(in.ReadValue<std::uint16_t>(), 50);
  const int count = in.ReadValue<std::uint16_t>();
  ASSERT_EQ(count, 1 + 8);  // the job header and eight sticks
  in.ReadValue<std::uint16_t>();
  in.ReadValue<std::uint16_t>();
  ASSERT_EQ(in.ReadValue<std::uint16_t>(), 4002);
  in.ReadStr();
  std::map<std::string, std::pair<double, int>> ours;  // length and punch count by name
  for (int i = 1; i < count; ++i) {
    auto r = in.GetOwnedAs<TRFMObject>();
    ASSERT_TRUE(r);
    ours[r->Name()] = {r->Length(), r->PunchOPs->Count()};
  }
  EXPECT_EQ(in.Remaining(), 0);

  // Read on its own by a reader that knows only the byte layout; both agree on every record.
  const auto check = testing_support::RunCommand(
      "/usr/bin/python3 " MV_SOURCE_DIR "/application/scripting/tests/data/rfm_read.py " + file.string() + " 2>&1");
  ASSERT_EQ(check.exit_code, 0) << check.output;
  const auto lines = Lines(check.output);
  ASSERT_EQ(lines.size(), 9u) << check.output;
  EXPECT_EQ(lines[0].rfind("job|", 0), 0u);
  // Worked by hand: every stick stops End Clearance (2) short of the web it meets, so the plates
  // are 2996 long with a dimple under each stud's centre (20.5, 600, ..., 2979.5, less the 2), the
  // studs 2396 with a dimple on each plate's centre line (20.5 and 2379.5, less the 2).
  const std::string plate = "|0|1|2996.00|1@18.50:0 1@598.00:0 1@1198.00:0 1@1798.00:0 1@2398.00:0 1@2977.50:0";
  const std::string stud = "|1|1|2396.00|1@18.50:1 1@2377.50:1";
  std::map<std::string, std::string> theirs;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto bar = lines[i].find('|');
    theirs[lines[i].substr(0, bar)] = lines[i].substr(bar);
  }
  int studs = 0;
  for (const auto& [name, rest] : theirs) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ours.count(name));
    const bool isStud = name.rfind("Stud-", 0) == 0;
    studs += isStud;
    // "|<id>" then the rest as worked out above.
    EXPECT_EQ(rest.substr(rest.find('|', 1)), isStud ? stud : plate);
    EXPECT_NEAR(ours[name].first, isStud ? 2396 : 2996, 1e-6);
    EXPECT_EQ(ours[name].second, isStud ? 2 : 6);
  }
  EXPECT_EQ(theirs.count("Bottom Plate-1") + theirs.count("Top Plate-1"), 2u);
  EXPECT_EQ(studs, 6);
}

// The truss script on a 6000 gable of 30 degree roof faces standing 150 above the walls' lines
// (room for the heels): the template is cut from the faces, then the truss is filled: chords (two
// up the heels), a tie under the apex, verticals every third of each top chord (the 1200 limit)
// and under the apex, and a web in every panel.
TEST_F(ShippedScriptsTest, TrussScriptBuildsATrussFromItsTemplate) {
  auto outline = [](const std::vector<RPoint2D>& Pts) {
    auto p = std::make_unique<TPolygon>("Outline", false, std::make_unique<TCoord2D>(Pts[0]));
    for (std::size_t i = 1; i < Pts.size(); ++i) p->AddVertex(std::make_unique<TCoord2D>(Pts[i]));
    p->CalculateParameters();
    return p;
  };
  InsertEntity(*Plan,
               std::make_unique<TRoofFace>(*outline({{0, -1000}, {0, 1000}, {3000, 1000}, {3000, -1000}}), 30, 0, 150));
  InsertEntity(*Plan, std::make_unique<TRoofFace>(*outline({{6000, 1000}, {6000, -1000}, {3000, -1000}, {3000, 1000}}),
                                                  30, 0, 150));
  TFrame& f = AddFrame("T1", {0, 0}, {6000, 0}, "Truss");
  f.Build();
  EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt);
  auto sticks = SticksByName();
  EXPECT_EQ(sticks["Envelope"].size(), 5u);
  EXPECT_EQ(sticks["Tie Rod"].size(), 1u);
  EXPECT_EQ(sticks["Web"].size(), 6u);
  std::vector<double> xs;
  for (TFrameObject* s : sticks["Vertical"]) xs.push_back(s->GetMiddle()->StartPoint()->X);
  std::sort(xs.begin(), xs.end());
  // Split points at 1000 and 2000 from each heel, the apex at 3000; each vertical centred on its mark.
  const std::vector<double> want{1000, 2000, 3000, 4000, 5000};
  ASSERT_EQ(xs.size(), want.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-6) << i;
  // The template stays on its layer: the gable's outline.
  int templates = 0;
  for (int i = 0; i < f.Drawing().Count(); ++i)
    if (f.Drawing().Entity(i)->LayerName() == "Auto Template") ++templates;
  EXPECT_EQ(templates, 1);
}

// The truss script frames a roof panel inside the panel's own shape, laid out in its plane: a
// 6000 x 2000 panel at 20 degrees is 6000 x 2000 / cos 20 there. Every stick stays inside it.
// The truss and manual scripts are offered for roof panels and trusses, and the manual one for
// walls; a roof panel then finds its default script among them.
TEST_F(ShippedScriptsTest, TrussScriptFramesARoofPanelInItsOwnShape) {
  auto outline = std::make_unique<TPolygon>("Outline", false, std::make_unique<TCoord2D>(0, 0));
  for (const RPoint2D& p : {RPoint2D{6000, 0}, RPoint2D{6000, 2000}, RPoint2D{0, 2000}})
    outline->AddVertex(std::make_unique<TCoord2D>(p));
  outline->CalculateParameters();
  auto* panel = static_cast<TRoofPanel*>(InsertEntity(*Plan, std::make_unique<TRoofPanel>(*outline, 20, 0, 0)));
  Frame = panel->GetFrame();
  ASSERT_NE(Frame, nullptr);
  Frame->SetConfiguration(SampleMachine());
  Frame->Script = std::make_unique<TScript>("Truss");
  Frame->Build();
  auto sticks = SticksByName();
  EXPECT_EQ(sticks["Envelope"].size(), 4u);
  EXPECT_FALSE(sticks["Vertical"].empty());
  EXPECT_FALSE(sticks["Web"].empty());
  const double slope = 2000 / std::cos(20 * std::numbers::pi / 180);
  for (const auto& [name, list] : sticks)
    for (TFrameObject* s : list)
      for (int k = 0; k < 4; ++k) {
        const RPoint2D p = s->Point(k)->CoordToPoint();
        EXPECT_TRUE(p.X > -0.01 && p.X < 6000.01 && p.Y > -0.01 && p.Y < slope + 0.01)
            << name << " reaches " << p.X << "," << p.Y << " outside the panel";
      }

  auto offered = [](TProjectObjectKindSet Kinds) {
    std::vector<std::string> names;
    AppState().ScriptManager->CopyScriptsTo(names, Kinds);
    return names;
  };
  const std::vector<std::string> roof{"Manual", "Truss"};
  EXPECT_EQ(offered(KindBit(pkRoof) | KindBit(pkPanel)), roof);
  EXPECT_EQ(offered(KindBit(pkRoof) | KindBit(pkWallObject)), roof);
  EXPECT_EQ(offered(KindBit(pkWall) | KindBit(pkWallObject)), (std::vector<std::string>{"Manual", "Wall"}));
}
