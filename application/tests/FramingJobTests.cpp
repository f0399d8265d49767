// A whole framing job run by the model alone: a project with a wall plan, walls whose frames the
// builder script fills, the project saved and read back. No window, no GUI driver: questions and
// messages go to the recorder services, the project tree to a recording observer.

#include "FramingFixture.h"
#include "ScratchSettings.h"
#include "compound/CompDoc.h"
#include "framing/Frame.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "project/Plan.h"
#include "project/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The events of the project tree, as "added <parent>/<text>", "removed <text>", "renamed <text>",
// "state <text>" and "select <text>".
class TTreeRecorder : public IProjectTreeObserver {
 public:
  std::vector<std::string> Events;
  void Added(TProject_Object& O, TProject_Object* Parent) override {
    Events.push_back("added " + (Parent ? Parent->TreeText() : std::string()) + "/" + O.TreeText());
  }
  void Removed(TProject_Object& O) override { Events.push_back("removed " + O.TreeText()); }
  void Renamed(TProject_Object& O) override { Events.push_back("renamed " + O.TreeText()); }
  void StateChanged(TProject_Object& O) override { Events.push_back("state " + O.TreeText()); }
  void SelectRequested(TProject_Object& O) override { Events.push_back("select " + O.TreeText()); }
  bool Has(const std::string& E) const { return std::find(Events.begin(), Events.end(), E) != Events.end(); }
};

class FramingJobTest : public FramingModelTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("framingjob");
    FramingModelTest::SetUp();
    RegisterFrameTypes();
    Layers().AddLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    NewProjectDefaults().Clear();
    NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
  }
  void TearDown() override {
    SetScriptRunner(nullptr);
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
    FramingModelTest::TearDown();
    Scratch.reset();
  }
  std::unique_ptr<TScratchSettings> Scratch;
};

}  // namespace

TEST_F(FramingJobTest, PlanWallsFramesBuiltAndSavedWithoutAWindow) {
  TTreeRecorder tree;
  const fs::path file = Scratch->Dir() / "job.mvp";
  {
    TProject p;
    p.Build(nullptr, &tree);
    for (auto& c : p.Configurations) c = TConfiguration::Clone(*Config);
    p.SetText("Job");
    TPlan* plan = p.AddPlan(pkWallExt);
    plan->SetText("Ground");
    std::vector<TWallObject*> walls;
    for (int i = 0; i < 3; ++i)
      walls.push_back(static_cast<TWallObject*>(InsertEntity(
          plan->Drawing(), std::make_unique<TWallObject>("W", 1, Config.get(), nullptr, RPoint2D{3000.0, i * 2000.0},
                                                         RPoint2D{0.0, i * 2000.0}))));
    ASSERT_EQ(plan->PlanFrames().size(), 3u);

    // The builder script: two plates and a stud at each end, in the frame being built.
    SetScriptRunner([&](TScript&, std::string_view Routine) {
      EXPECT_EQ(Routine, "Build");
      TFrameEntities& d = *BuildingFrameEntities();
      for (double y : {0.0, 2400.0})
        InsertEntity(d, std::make_unique<TPlate>("P", RPoint2D{0, y}, RPoint2D{3000, y}, nullptr, Config.get()));
      for (double x : {20.0, 2980.0})
        InsertEntity(d, std::make_unique<TStud>("S", RPoint2D{x, 0}, RPoint2D{x, 2400}, nullptr, Config.get()));
    });
    for (TWallObject* w : walls) {
      w->GetFrame()->Build();
      EXPECT_EQ(w->GetFrame()->Status(), TBuildStatus::bsBuilt);
    }
    // A manual change, then a rebuild: the question goes to the services, answered No.
    walls[0]->GetFrame()->Drawing().Flags |= flgModified;
    services.Expect("Frame " + walls[0]->GetFrame()->FullName() + " has been manually altered", false);
    walls[0]->GetFrame()->Build();
    EXPECT_EQ(walls[0]->GetFrame()->Drawing().Count(), 4);
    EXPECT_EQ(p.TallySticks(), 12);
    p.SaveAll(file.string());

    const std::string frame = walls[1]->GetFrame()->TreeText();
    ASSERT_FALSE(tree.Events.empty());
    EXPECT_EQ(tree.Events.front().rfind("added /", 0), 0u) << ::testing::PrintToString(tree.Events);
    EXPECT_TRUE(tree.Has("renamed Job"));
    EXPECT_TRUE(tree.Has("added Job/new"));
    EXPECT_TRUE(tree.Has("renamed Ground"));
    EXPECT_TRUE(tree.Has("added Ground/" + frame));
    EXPECT_TRUE(tree.Has("state " + frame));
    tree.Events.clear();
  }
  // The project and everything in it left the tree with it.
  EXPECT_TRUE(tree.Has("removed Job"));

  // Read back without a tree: the frames come back built with their sticks.
  TProject again;
  TRootStorage source(file.string(), amRead, smExclusive, tmDirect, false);
  again.Build(&source, nullptr);
  ASSERT_EQ(again.Plans().size(), 1u);
  TPlan& plan = *again.Plans()[0];
  EXPECT_EQ(plan.Text, "Ground");
  ASSERT_EQ(plan.PlanFrames().size(), 3u);
  for (TFrame* f : plan.PlanFrames()) {
    EXPECT_EQ(f->Status(), TBuildStatus::bsBuilt);
    EXPECT_EQ(f->Drawing().Count(), 4);
  }
  EXPECT_TRUE(services.Shown.size() == 1 && services.Shown[0].Question);
}
