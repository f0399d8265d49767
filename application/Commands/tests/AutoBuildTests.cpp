// Auto build of the selected frames with the plan's default script, under a progress window, and
// the confirmation of modified and pre-processed frames.
#include "CommandsFixture.h"

#include "Commands/AutoBuildCommands.h"
#include "Plotwell/Polygon.h"
#include "Roof/RoofFace.h"
#include "framing/PlatesStuds.h"
#include "framing/Script.h"
#include "scripting/ScriptManager.h"
#include "tests/ScratchSettings.h"

namespace {

// The progress window as a record of what it was told.
struct TProgressLog {
  std::vector<std::string> Lines;
};

class TFakeProgress : public IBuildProgress {
 public:
  explicit TFakeProgress(TProgressLog& Log) : FLog(Log) {}
  void Start(int Max) override { FLog.Lines.push_back("start 0.." + std::to_string(Max)); }
  void Step(const std::string& Hint, int Position) override {
    FLog.Lines.push_back(std::to_string(Position) + " " + Hint);
  }
  void Close() override { FLog.Lines.push_back("close"); }

 private:
  TProgressLog& FLog;
};

}  // namespace

class AutoBuildTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    for (const char* name : {"Auto Template", "Face"})
      Layers().AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                        true);
    RegisterFrameTypes();
    RegisterWallTypes();
    InstallFrameScriptRunner();
    AppState().ScriptManager =
        std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), (Scratch.Dir() / "User").string());
    BuildProgressFactory() = [this] { return std::make_unique<TFakeProgress>(Progress); };
  }
  void TearDown() override {
    BuildProgressFactory() = nullptr;
    SetScriptRunner(nullptr);
    PlanViewTest::TearDown();
  }
  // Starts the command, selects the entities as the user would, and ends the selection.
  void RunOn(TCADCommand& Command, const std::vector<TObject2D*>& Selected) {
    Start(Command);
    for (TObject2D* e : Selected) e->SetSelected(true);
    Type("\r");
  }
  static int Sticks(TFrame& F) {
    int n = 0;
    for (int i = 0; i < F.Drawing().Count(); ++i) n += dynamic_cast<TFrameObject*>(F.Drawing().Entity(i)) != nullptr;
    return n;
  }

  TScratchSettings Scratch{"autobuild"};
  TProgressLog Progress;
};

TEST_F(AutoBuildTest, SelectedFramesAreBuiltWithThePlansDefaultScriptAndLeftPreProcessed) {
  Plan->WriteDefaultScript("Wall", "TWallObject");
  TWallObject* a = Wall({100, 100}, {700, 100}, "A");
  TLine2D* line =
      static_cast<TLine2D*>(InsertEntity(Plan->Drawing(), std::make_unique<TLine2D>(RPoint2D{0, 0}, RPoint2D{9, 9})));
  line->SetLayer(Layers().LayerByName("0"));
  TWallObject* b = Wall({100, 400}, {700, 400}, "B");
  TWallObject* untouched = Wall({100, 550}, {700, 550}, "C");
  auto& build = Register<TAutoBuildCommand>(*View);
  Start(build);
  EXPECT_EQ(Prompt(), "Select objects to build <Finished>: ");
  for (TObject2D* e : std::vector<TObject2D*>{a, line, b}) e->SetSelected(true);
  Type("\r");

  for (TWallObject* w : {a, b}) {
    SCOPED_TRACE(w->Name());
    EXPECT_EQ(w->GetFrame()->Status(), TBuildStatus::bsPreProcessed);
    EXPECT_EQ(w->GetFrame()->Script->Name, "Wall");
    EXPECT_GT(Sticks(*w->GetFrame()), 2);  // plates and studs
  }
  EXPECT_EQ(untouched->GetFrame()->Status(), TBuildStatus::bsUnbuilt);
  EXPECT_EQ(Sticks(*untouched->GetFrame()), 0);
  // One step per frame, at its place in the selection (the line is skipped).
  ASSERT_EQ(Progress.Lines.size(), 4u);
  EXPECT_EQ(Progress.Lines.front(), "start 0..3");
  EXPECT_EQ(Progress.Lines.back(), "close");
  EXPECT_NE(Progress.Lines[1][0], Progress.Lines[2][0]);
  EXPECT_EQ(Progress.Lines[1].substr(1), " Building - " + a->GetFrame()->FullName());
  EXPECT_EQ(Progress.Lines[2].substr(1), " Building - " + b->GetFrame()->FullName());
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(AutoBuildTest, NothingSelectedShowsAnEmptyBarAndCloses) {
  Wall({100, 100}, {700, 100});
  auto& build = Register<TAutoBuildCommand>(*View);
  RunOn(build, {});
  EXPECT_EQ(Progress.Lines, (std::vector<std::string>{"start 0..0", "close"}));
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(AutoBuildTest, ConfirmingAMixRecordsOnlyTheModifiedAndPreProcessedFrames) {
  const TBuildStatus statuses[] = {TBuildStatus::bsPreProcessed, TBuildStatus::bsBuilt, TBuildStatus::bsUnbuilt,
                                   TBuildStatus::bsRebuild};
  std::vector<TObject2D*> walls;
  double y = 100;
  for (TBuildStatus s : statuses) {
    TWallObject* w = Wall({100, y}, {700, y});
    w->GetFrame()->SetStatus(s);
    walls.push_back(w);
    y += 120;
  }
  auto frameStatus = [&](int i) { return dynamic_cast<TWallObject*>(walls[std::size_t(i)])->GetFrame()->Status(); };
  auto& confirm = Register<TConfirmFrameOkCommand>(*View);
  Start(confirm);
  EXPECT_EQ(Prompt(), "Select frames to confirm that status is ok <Finished>: ");
  Escape();

  RunOn(confirm, {walls[2]});  // unbuilt only: nothing to confirm
  EXPECT_EQ(frameStatus(2), TBuildStatus::bsUnbuilt);
  EXPECT_EQ(Undos().UndoCount(), 0);

  RunOn(confirm, walls);
  const TBuildStatus confirmed[] = {TBuildStatus::bsBuilt, TBuildStatus::bsBuilt, TBuildStatus::bsUnbuilt,
                                    TBuildStatus::bsBuilt};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frameStatus(i), confirmed[i]) << i;
  ASSERT_EQ(Undos().UndoCount(), 1);
  auto* step = dynamic_cast<TMultiObjMemento*>(Undos().UndoTop());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Count(), 2);
  EXPECT_EQ(View->ActiveCommand(), nullptr);

  Undo();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frameStatus(i), statuses[i]) << i;
  Redo();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frameStatus(i), confirmed[i]) << i;
}

TEST_F(AutoBuildTest, AFailingBuildStillClosesTheWindowAndEndsTheCommand) {
  TWallObject* good = Wall({100, 100}, {700, 100}, "A");
  good->GetFrame()->Script = std::make_unique<TScript>("Wall");
  TWallObject* bad = Wall({100, 400}, {700, 400}, "B");
  bad->GetFrame()->Script = std::make_unique<TScript>("No such script");
  auto& build = Register<TAutoBuildCommand>(*View);
  services.Expect("Unable to find file \"No such script\"");
  gui.AnswerMessage("Unable to open the script \"No such script\"", gui::mrOk);  // the build's error reaches the user
  RunOn(build, {good, bad});
  EXPECT_EQ(good->GetFrame()->Status(), TBuildStatus::bsPreProcessed);
  EXPECT_EQ(bad->GetFrame()->Status(), TBuildStatus::bsUnbuilt);
  EXPECT_EQ(Progress.Lines.back(), "close");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

// Sticks placed through automation (an XML import) leave the frame's script "Auto": there is no
// builder script to run, so the frame keeps its sticks and the user is told, while the others build.
TEST_F(AutoBuildTest, ImportedFramesKeepTheirSticksAndTheUserLearnsWhy) {
  Plan->WriteDefaultScript("Wall", "TWallObject");
  TWallObject* imported = Wall({100, 100}, {700, 100}, "I");
  TFrame& frame = *imported->GetFrame();
  frame.Script = std::make_unique<TScript>("Auto");
  InsertEntity(frame.Drawing(),
               std::make_unique<TPlate>("Pl1", RPoint2D{0, 0}, RPoint2D{600, 0}, nullptr, frame.GetConfiguration()));
  frame.SetStatus(TBuildStatus::bsBuilt);
  TWallObject* drawn = Wall({100, 400}, {700, 400}, "D");
  auto& build = Register<TAutoBuildCommand>(*View);
  services.Expect("These frames keep the sticks they were");
  RunOn(build, {imported, drawn});
  ASSERT_EQ(services.Shown.size(), 1u);
  EXPECT_EQ(services.Shown[0].Kind, TMessageKind::Information);
  const std::string& said = services.Shown[0].Text;
  EXPECT_NE(said.find("To build one, choose its Frame Script"), std::string::npos) << said;
  EXPECT_EQ(said.substr(said.size() - frame.FullName().size() - 5), "\r\n   " + frame.FullName()) << said;
  EXPECT_EQ(frame.Script->Name, "Auto");
  EXPECT_EQ(frame.Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(Sticks(frame), 1);
  EXPECT_EQ(drawn->GetFrame()->Status(), TBuildStatus::bsPreProcessed);
  EXPECT_GT(Sticks(*drawn->GetFrame()), 2);
  EXPECT_EQ(Progress.Lines.back(), "close");
}

// A roof standing on the walls' lines (its faces' Pitching Elevation lowered to 0 after the trusses
// were built over a heel) leaves the trusses under it no room for a heel. Auto Build builds the
// other frames and tells every such truss in one error, with the height the roof needs over the
// wall and where that is set; the script's position in its text and its properties are no part of
// it. The trusses it refused are to be rebuilt: the sticks they keep were cut for the roof before,
// so Export Data leaves them out naming them, writing no file for them, and the roll-former
// refuses them.
TEST_F(AutoBuildTest, TrussesWithNoRoomForAHeelAreToldTogetherWhileTheOthersBuild) {
  std::vector<TRoofFace*> faces;
  auto face = [&](const std::vector<RPoint2D>& Pts) {
    TPolygon outline("Outline", false, std::make_unique<TCoord2D>(Pts[0]));
    for (std::size_t i = 1; i < Pts.size(); ++i) outline.AddVertex(std::make_unique<TCoord2D>(Pts[i]));
    outline.CalculateParameters();
    faces.push_back(
        static_cast<TRoofFace*>(InsertEntity(Plan->Drawing(), std::make_unique<TRoofFace>(outline, 30, 0, 150))));
  };
  face({{0, -1000}, {0, 3000}, {3000, 3000}, {3000, -1000}});
  face({{6000, 3000}, {6000, -1000}, {3000, -1000}, {3000, 3000}});
  std::vector<TWallObject*> trusses;
  for (const auto& [name, y] : {std::pair{"Ts1", 0.0}, std::pair{"Ts2", 1200.0}}) {
    auto* t = static_cast<TWallObject*>(
        InsertEntity(Plan->Drawing(),
                     std::make_unique<TWallObject>(name, 2, Config.get(), nullptr, RPoint2D{6000, y}, RPoint2D{0, y})));
    t->GetFrame()->Script = std::make_unique<TScript>("Truss");
    trusses.push_back(t);
  }
  TWallObject* wall = Wall({0, 5000}, {3000, 5000}, "A");
  wall->GetFrame()->Script = std::make_unique<TScript>("Wall");
  auto& build = Register<TAutoBuildCommand>(*View);
  RunOn(build, {trusses[0], wall, trusses[1]});
  ASSERT_TRUE(services.Shown.empty()) << services.Shown[0].Text;
  std::vector<int> built;
  for (TWallObject* t : trusses) {
    ASSERT_EQ(t->GetFrame()->Status(), TBuildStatus::bsPreProcessed);
    built.push_back(Sticks(*t->GetFrame()));
    ASSERT_GT(built.back(), 5);
  }
  for (TRoofFace* f : faces) f->SetPitchingElevation(0);
  services.Expect("These trusses were not built");
  RunOn(build, {trusses[0], wall, trusses[1]});

  ASSERT_EQ(services.Shown.size(), 1u);
  EXPECT_EQ(services.Shown[0].Kind, TMessageKind::Error);
  const std::string& said = services.Shown[0].Text;
  std::string flat;  // the text as one line, as it was before it was wrapped
  for (char c : said)
    if (c != '\r') flat += c == '\n' ? ' ' : c;
  for (const char* where : {"Pitching Elevation in the properties of the roof faces", "Set Defaults"})
    EXPECT_NE(flat.find(where), std::string::npos) << where << " in " << said;
  EXPECT_EQ(said.find("Line:"), std::string::npos) << said;
  // At 30 degrees the 41 chords need 41 + 41 / cos 30 and End Clearance (2) at either side: 93.
  const std::string list =
      "\r\n   " + trusses[0]->GetFrame()->FullName() + ": 93\r\n   " + trusses[1]->GetFrame()->FullName() + ": 93";
  ASSERT_GE(said.size(), list.size());
  EXPECT_EQ(said.substr(said.size() - list.size()), list) << said;
  for (std::size_t i = 0; i < trusses.size(); ++i) {
    TFrame& f = *trusses[i]->GetFrame();
    SCOPED_TRACE(f.FullName());
    EXPECT_EQ(f.Status(), TBuildStatus::bsRebuild);
    EXPECT_EQ(Sticks(f), built[i]);  // kept, not lost, but no longer the frame's build
    EXPECT_NE(f.RollFormerRefusal().find("\"" + f.FullName() + "\" on plan \"Ground\" is to be rebuilt"),
              std::string::npos)
        << f.RollFormerRefusal();
  }
  EXPECT_EQ(wall->GetFrame()->Status(), TBuildStatus::bsPreProcessed);
  EXPECT_EQ(wall->GetFrame()->RollFormerRefusal(), "");
  EXPECT_EQ(Progress.Lines.back(), "close");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  RExportReport report;
  Plan->Export((Scratch.Dir() / "Ground").string(), report);
  EXPECT_EQ(report.NotBuilt, (std::vector<std::string>{"Ground-" + trusses[0]->GetFrame()->FullName(),
                                                       "Ground-" + trusses[1]->GetFrame()->FullName()}));
  ASSERT_EQ(report.Files.size(), 1u);
  EXPECT_EQ(std::filesystem::path(report.Files[0]).filename(), wall->GetFrame()->FullName() + ".rfm");
}

// Frames never given a script take the plan's default as they are built; while that is still
// "Manual" their builds place nothing. Auto Build builds the others and names every frame it left
// empty, with its script, in one error; none is left as built, and one that had no script of its
// own takes the script made default next.
TEST_F(AutoBuildTest, FramesWhoseScriptPlacesNoStickAreNamedAndLeftUnbuilt) {
  TWallObject* fresh1 = Wall({100, 100}, {700, 100}, "A");
  TWallObject* fresh2 = Wall({100, 400}, {700, 400}, "B");
  TWallObject* manual = Wall({100, 700}, {700, 700}, "M");
  manual->GetFrame()->Script = std::make_unique<TScript>("Manual");
  manual->GetFrame()->SetStatus(TBuildStatus::bsBuilt);  // an empty frame an earlier build left as built
  TWallObject* wall = Wall({100, 1000}, {700, 1000}, "W");
  wall->GetFrame()->Script = std::make_unique<TScript>("Wall");
  auto& build = Register<TAutoBuildCommand>(*View);
  services.Expect("These frames were not built: their builder");
  RunOn(build, {fresh1, manual, wall, fresh2});

  ASSERT_EQ(services.Shown.size(), 1u);
  EXPECT_EQ(services.Shown[0].Kind, TMessageKind::Error);
  const std::string& said = services.Shown[0].Text;
  // In drawing order.
  const std::string list = "\r\n   " + fresh1->GetFrame()->FullName() + ": script \"Manual\"\r\n   " +
                           fresh2->GetFrame()->FullName() + ": script \"Manual\"\r\n   " +
                           manual->GetFrame()->FullName() + ": script \"Manual\"";
  ASSERT_GE(said.size(), list.size());
  EXPECT_EQ(said.substr(said.size() - list.size()), list) << said;
  for (TWallObject* w : {fresh1, manual, fresh2}) {
    SCOPED_TRACE(w->GetFrame()->FullName());
    EXPECT_EQ(w->GetFrame()->Status(), TBuildStatus::bsUnbuilt);
    EXPECT_EQ(Sticks(*w->GetFrame()), 0);
  }
  EXPECT_EQ(fresh1->GetFrame()->Script->Name, "<new>");
  EXPECT_EQ(manual->GetFrame()->Script->Name, "Manual");
  EXPECT_EQ(wall->GetFrame()->Status(), TBuildStatus::bsPreProcessed);

  // "Make default" on one of them reaches every frame that had no script of its own.
  Plan->WriteDefaultScript("Wall", "TWallObject");
  services.Expect("These frames were not built");
  RunOn(build, {fresh1, manual, fresh2});
  ASSERT_EQ(services.Shown.size(), 2u);
  EXPECT_EQ(services.Shown[1].Text.find(fresh1->GetFrame()->FullName() + ":"), std::string::npos)
      << services.Shown[1].Text;
  for (TWallObject* w : {fresh1, fresh2}) {
    EXPECT_EQ(w->GetFrame()->Script->Name, "Wall");
    EXPECT_EQ(w->GetFrame()->Status(), TBuildStatus::bsPreProcessed);
    EXPECT_GT(Sticks(*w->GetFrame()), 2);
  }
  EXPECT_EQ(manual->GetFrame()->Status(), TBuildStatus::bsUnbuilt);
}

// A hip end's truss under a 60 degree roof: the vertical under its break, its top kept under the
// slope, reaches 41 - 20.5 tan 60 - 2 / cos 60 = 1.5 into the flat chord, no room for a screw 7.2
// from the chord's edge. Auto Build builds no such truss and names it with its break.
TEST_F(AutoBuildTest, TrussesWhoseBreakHasNoRoomForItsScrewAreTold) {
  const auto face = [&](const std::vector<RPoint2D>& Pts) {
    TPolygon outline("Outline", false, std::make_unique<TCoord2D>(Pts[0]));
    for (std::size_t i = 1; i < Pts.size(); ++i) outline.AddVertex(std::make_unique<TCoord2D>(Pts[i]));
    outline.CalculateParameters();
    InsertEntity(Plan->Drawing(), std::make_unique<TRoofFace>(outline, 60, 0, 150));
  };
  face({{0, 0}, {9000, 0}, {4500, 4500}});
  face({{9000, 0}, {9000, 9000}, {4500, 4500}});
  face({{9000, 9000}, {0, 9000}, {4500, 4500}});
  face({{0, 9000}, {0, 0}, {4500, 4500}});
  auto* t = static_cast<TWallObject*>(InsertEntity(
      Plan->Drawing(),
      std::make_unique<TWallObject>("Ts", 2, Config.get(), nullptr, RPoint2D{600, 9000}, RPoint2D{600, 0})));
  t->GetFrame()->Script = std::make_unique<TScript>("Truss");
  auto& build = Register<TAutoBuildCommand>(*View);
  services.Expect("These trusses were not built: the vertical");
  RunOn(build, {t});
  ASSERT_EQ(services.Shown.size(), 1u);
  const std::string& said = services.Shown[0].Text;
  const std::string line = "\r\n   " + t->GetFrame()->FullName() + ": the break at ";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_NE(said.find(", room 0.7 of 7.2"), std::string::npos) << said;
  EXPECT_EQ(t->GetFrame()->Status(), TBuildStatus::bsUnbuilt);
  EXPECT_EQ(Sticks(*t->GetFrame()), 0);
}
