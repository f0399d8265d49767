// Damaged project files: every stream of a saved project, and the compound file around them, cut
// and mutated. Each is opened or refused with a message; a refused file leaves the project tree
// empty and the file as it was, and a project that opens saves into a file that opens again.
#include "FramingFixture.h"
#include "ProjectStreams.h"

#include "Plotwell/Rect2D.h"
#include "Roof/Face.h"
#include "Roof/Panel.h"
#include "Roof/Roof.h"
#include "ScratchSettings.h"
#include "compound/CompDoc.h"
#include "dialogs/ProjectTreeView.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Controls.h"
#include "gui/SilentBackend.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "project/ProjectFile.h"
#include "testing/Fuzz.h"

#include <sstream>

namespace fs = std::filesystem;
namespace ts = testing_support;

namespace {

class ProjectFuzz : public FramingModelTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("projectfuzz");
    Dir = Scratch->Dir();
    FramingModelTest::SetUp();
    previous = gui::SetBackend(&desk);
    NewProjectDefaults().Clear();
    NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
    Layers().OnLoadingDefaults = LayersStayStandard;
    services.AcceptAll = true;  // damaged data may make the readers ask: every question is taken
  }
  void TearDown() override {
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
    gui::SetBackend(previous);
    FramingModelTest::TearDown();
    Scratch.reset();
  }

  // A project of two wall plans (walls, a framed wall with sticks, a face) and a roof plan (a roof
  // panel with its frame, a roof), saved as File.
  void WriteSeed(const fs::path& File) {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    TProjectTreeView view(tree);
    TProject p;
    p.Build(nullptr, &view);
    for (auto& c : p.Configurations) c = TConfiguration::Clone(*Config);
    p.Text = "Smith House";
    p.Client = "Smith";
    p.JobNum = "J-17";
    TPlan* ext = p.AddPlan(pkWallExt);
    ext->SetText("Ground");
    auto* w = static_cast<TWallObject*>(
        InsertEntity(ext->Drawing(),
                     std::make_unique<TWallObject>("EW", 1, Config.get(), nullptr, RPoint2D{3000, 0}, RPoint2D{0, 0})));
    TFrame& f = *w->GetFrame();
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
    InsertEntity(f.Drawing(),
                 std::make_unique<TStud>("S", RPoint2D{600, 0}, RPoint2D{600, 2400}, nullptr, Config.get()));
    f.SetStatus(TBuildStatus::bsBuilt);
    InsertEntity(ext->Drawing(), std::make_unique<TFace>(TRect2D(RPoint2D{0, 0}, RPoint2D{3000, 2000}), 25, 2400));
    TPlan* in = p.AddPlan(pkWall);
    in->SetText("Ground internal");
    InsertEntity(in->Drawing(), std::make_unique<TWallObject>("IW", 1, Config.get(), nullptr, RPoint2D{1500, 2000},
                                                              RPoint2D{1500, 0}));
    TPlan* roof = p.AddPlan(pkRoof);
    roof->SetText("Roof");
    InsertEntity(roof->Drawing(),
                 std::make_unique<TRoofPanel>(TRect2D(RPoint2D{0, 0}, RPoint2D{4000, 3000}), 22.5, 300, 2400));
    InsertEntity(roof->Drawing(), std::make_unique<TRoof>());
    p.SaveAll(File.string());
  }

  // Opens File into a project shown in a tree: Read, or Refused with the message checked.
  ts::FuzzOutcome Open(const fs::path& File, bool SaveAgain) {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    TProjectTreeView view(tree);
    auto p = std::make_unique<TProject>();
    try {
      TRootStorage source(File.string(), amRead, smExclusive, tmDirect, false);
      p->Build(&source, &view);
    } catch (const std::exception& e) {
      EXPECT_STRNE(e.what(), "");
      EXPECT_EQ(tree.Root().Count(), 0u) << "a refused file left its plans in the tree";
      EXPECT_TRUE(p->Plans().empty());
      return ts::FuzzOutcome::Refused;
    }
    if (SaveAgain) {
      const fs::path again = Dir / "again.mvp";
      p->SaveAll(again.string());
      p.reset();
      EXPECT_EQ(Open(again, false), ts::FuzzOutcome::Read) << "a project read from a damaged file saves unreadably";
    }
    return ts::FuzzOutcome::Read;
  }

  std::ostringstream shown;
  gui::TSilentBackend desk{&shown};
  gui::IBackend* previous = nullptr;
  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
};

void WriteBytes(const fs::path& P, const std::string& B) {
  std::ofstream(P, std::ios::binary).write(B.data(), std::streamsize(B.size()));
}

// The compound file whole: its header, directory, allocation tables and sectors.
TEST_F(ProjectFuzz, DamagedFilesAreOpenedOrRefused) {
  WriteSeed(Dir / "seed.mvp");
  ts::FuzzPlan plan;
  plan.Reader = "project_file";
  plan.Seeds = {{"seed.mvp", ts::ReadFuzzFile(Dir / "seed.mvp")}};
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "project", {".mvp"});
  plan.Cases = 300;
  plan.TruncatedShare = 0.3;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool cut) {
    const fs::path file = Dir / "case.mvp";
    WriteBytes(file, bytes);
    const ts::FuzzOutcome o = Open(file, true);
    EXPECT_EQ(ts::ReadFuzzFile(file), bytes) << "the file opened was changed";
    // A compound file cut short of what its header and directory give cannot be all there.
    if (cut) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a project file cut to " << bytes.size() << " bytes was opened";
    }
    return o;
  });
}

// Each stream of the project mutated in turn inside a sound compound file.
TEST_F(ProjectFuzz, DamagedStreamsAreOpenedOrRefused) {
  const fs::path seed = Dir / "seed.mvp";
  WriteSeed(seed);
  const std::vector<std::pair<std::string, std::string>> streams = ProjectStreams(seed.string());
  ASSERT_GE(streams.size(), 7u);
  ts::FuzzPlan plan;
  plan.Reader = "project_streams";
  plan.Seeds = {{"seed.mvp", ts::ReadFuzzFile(seed)}};
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "project_streams", {".mvp"});
  plan.Cases = 400;
  plan.Make = [&](const ts::FuzzSeed& s, int index, ts::FuzzMutator& mutate, bool cut) {
    const auto& [storage, name] = streams[std::size_t(index) % streams.size()];
    WriteBytes(Dir / "case.mvp", s.Bytes);
    TRootStorage root((Dir / "case.mvp").string(), amReadWrite, smExclusive, tmTransacted, false);
    {
      std::unique_ptr<TStorage> owner;
      if (!storage.empty()) owner = std::make_unique<TStorage>(storage, &root, amReadWrite, tmDirect, false);
      TStorage& parent = owner ? *owner : root;
      std::vector<std::uint8_t> bytes;
      ReadStreamBytes(parent, name, bytes);
      std::string b(bytes.begin(), bytes.end());
      b = cut ? mutate.Truncate(b) : mutate(b);
      WriteStreamIfChanged(parent, name, std::vector<std::uint8_t>(b.begin(), b.end()));
    }
    root.Commit();
    return ts::ReadFuzzFile(Dir / "case.mvp");
  };
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool cut) {
    WriteBytes(Dir / "case.mvp", bytes);
    const ts::FuzzOutcome o = Open(Dir / "case.mvp", true);
    // A stream cut short is refused, never read as part of itself.
    if (cut) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a project with a stream cut short was opened";
    }
    return o;
  });
}

}  // namespace
