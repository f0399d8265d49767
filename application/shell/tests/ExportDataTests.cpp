// "Export Data": refused with the reasons while the project uses default configurations; then one
// machine output file per built frame in a folder per plan, read back by an outside reader.
#include "ShellFixture.h"

#include "shell/ExportData.h"

#include <fstream>

namespace fs = std::filesystem;

class ExportDataTest : public ShellTest {
 protected:
  // A machine with tool actions of its own: projects that use it may be exported.
  void UseExportableMachine() {
    Config->FDefaultToolActions = false;
    AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
    AddFastener(TIntersectionType::d1d1, "Dimple1");
    UseTestMachine();
  }
  // The files of a folder, by name.
  static std::vector<std::string> Listing(const fs::path& Folder) {
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(Folder)) r.push_back(fs::relative(e.path(), Folder).string());
    std::sort(r.begin(), r.end());
    return r;
  }
  static std::string ReadBack(const fs::path& File) {
    return testing_support::CommandOutput("/usr/bin/python3 '" MV_TEST_DATA_DIR "/read_machine_output.py' '" +
                                          File.string() + "' 2>&1");
  }
};

TEST_F(ExportDataTest, RefusedWithTheReasonsAndNothingWritten) {
  Files->FirstShow();  // the new project's configurations are the defaults
  Populate();
  gui.AnswerMessage(
      "You are unable to export for the following reasons: - The Project is using either a default "
      "configuration or tooling action",
      gui::mrOk);
  ExportData(Job(), (Dir / "out").string());
  EXPECT_FALSE(fs::exists(Dir / "out"));
}

TEST_F(ExportDataTest, EveryBuiltFrameIntoItsPlansFolder) {
  Files->FirstShow();
  UseExportableMachine();
  TPlan& ground = Populate();  // EW1 built (a plate and a stud), EW2 not
  ground.PlanFrames()[0]->Quantity = 2;
  // A second plan of the same name (and a name that is no file name): a built wall and its clone.
  TPlan* upper = Job().AddPlan(pkWallExt);
  upper->SetText("Ground");
  TFrame& a = *Wall(*upper, {0, 0}, {2000, 0}, "UW")->GetFrame();
  TFrame& b = *Wall(*upper, {0, 1000}, {2000, 1000}, "UW")->GetFrame();
  InsertEntity(a.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{2000, 0}, nullptr, Config.get()));
  a.SetStatus(TBuildStatus::bsPreProcessed);
  b.SetCloner(&a);
  b.Quantity = 3;
  Wall(*upper, {0, 2000}, {2000, 2000}, "UW");  // not built: named as its plan's folder is
  // A plan with nothing to write gets no folder.
  TPlan* roof = Job().AddPlan(pkWallExt);
  roof->SetText("../Roof");
  Wall(*roof, {0, 0}, {2000, 0}, "R");

  const fs::path out = Dir / "export";
  gui.AnswerFolder(out.string())
      .AnswerMessage("3 frame files were written to \"" + out.string() +
                         "\". These frames "
                         "are not built and were not exported: Ground-EW2 Ground (2)-UW3 _.._Roof-R1",
                     gui::mrOk);
  ExportData(Job(), Dir.string());
  EXPECT_EQ(Listing(out), (std::vector<std::string>{"Ground", "Ground (2)", "Ground (2)/UW1.rfm",
                                                    "Ground (2)/UW2 (UW1).rfm", "Ground/EW1.rfm"}));
  // Where the centre lines cross (x = 600 on the plate, the stud's start): a dimple each.
  EXPECT_EQ(ReadBack(out / "Ground/EW1.rfm"), "job new/Ground/EW1\nP-1 2 3000 600\nS-1 2 2400 0\n");
  EXPECT_EQ(ReadBack(out / "Ground (2)/UW1.rfm"), "job new/Ground/UW1\nP-1 1 2000 \n");
  // The clone: its source's sticks under its own name and quantity.
  EXPECT_EQ(ReadBack(out / "Ground (2)/UW2 (UW1).rfm"), "job new/Ground/UW2 (UW1)\nP-1 3 2000 \n");
}

TEST_F(ExportDataTest, FramesOfTheSameNameGetFilesOfTheirOwn) {
  Files->FirstShow();
  UseExportableMachine();
  TPlan& ground = Populate();
  TFrame& second = *ground.PlanFrames()[1];
  InsertEntity(second.Drawing(),
               std::make_unique<TPlate>("Q", RPoint2D{0, 0}, RPoint2D{1000, 0}, nullptr, Config.get()));
  second.SetStatus(TBuildStatus::bsBuilt);
  ground.SetSuppressID(true);  // both frames are now called "EW"
  RExportReport report;
  std::string message;
  ASSERT_TRUE(Job().Export((Dir / "out").string(), report, message)) << message;
  EXPECT_EQ(report.Files,
            (std::vector<std::string>{(Dir / "out/Ground/EW.rfm").string(), (Dir / "out/Ground/EW (2).rfm").string()}));
  EXPECT_TRUE(report.NotBuilt.empty());
  EXPECT_EQ(ReadBack(Dir / "out/Ground/EW (2).rfm"), "job new/Ground/EW\nQ 1 1000 \n");
}

// A frame built without a stick (its script placed none) would go to the machine as a file that
// cuts nothing: the export is refused, naming every such frame, and writes nothing.
TEST_F(ExportDataTest, BuiltFramesWithoutAStickAreNamedAndNothingIsWritten) {
  Files->FirstShow();
  UseExportableMachine();
  TPlan& ground = Populate();
  ground.PlanFrames()[1]->SetStatus(TBuildStatus::bsPreProcessed);
  TFrame& noExport = *Wall(ground, {0, 4000}, {3000, 4000}, "NX")->GetFrame();
  auto hidden = std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get());
  hidden->SetNoExport(true);  // a stick the machine never gets
  InsertEntity(noExport.Drawing(), std::move(hidden));
  noExport.SetStatus(TBuildStatus::bsBuilt);
  gui.AnswerFolder((Dir / "out").string())
      .AnswerMessage(
          "Nothing was exported: these frames are built but hold no stick, so their machine files would "
          "cut nothing. Build each with a builder script (its Frame Script, in its properties): Ground-EW2 "
          "Ground-NX1",
          gui::mrOk);
  ExportData(Job(), Dir.string());
  EXPECT_FALSE(fs::exists(Dir / "out" / "Ground"));
}
