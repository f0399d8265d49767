// The project: new projects and their configurations, plans and frames in the project tree, the
// project file written and read back (same model, same bytes, the element tree other readers
// see), the layouts older programs wrote, and damaged files.
#include "FramingFixture.h"
#include "ProjectStreams.h"

#include "Plotwell/Entities.h"
#include "Plotwell/Rect2D.h"
#include "Roof/Face.h"
#include "Roof/Panel.h"
#include "Roof/Roof.h"
#include "ScratchSettings.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "dialogs/ProjectProperties.h"
#include "dialogs/ProjectTreeView.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Controls.h"
#include "project/JobInfo.h"
#include "project/MainWindowServices.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "project/ProjectFile.h"
#include "system/ByteStream.h"
#include "testing/RunCommand.h"
#include "version/Version.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

class TFakeMainWindow : public IMainWindowServices {
 public:
  std::vector<std::string> Calls;
  std::vector<std::uint32_t> Posted;
  const TProject* Shown = nullptr;
  void ShowProjectProperties(const TProject& Project) override {
    Shown = &Project;
    Calls.push_back("ShowProjectProperties");
  }
  void HideProjectProperties() override {
    Shown = nullptr;
    Calls.push_back("HideProjectProperties");
  }
  void ClearCurrentCADView() override { Calls.push_back("ClearCurrentCADView"); }
  void ShowPlanTools(std::uint8_t aKind) override { Calls.push_back("ShowPlanTools " + std::to_string(aKind)); }
  void ShowCAD(TEntities&, std::function<void()> OnCancel) override {
    Cancel = std::move(OnCancel);
    Calls.push_back("ShowCAD");
  }
  void ReleaseCAD() override { Calls.push_back("ReleaseCAD"); }
  void OnGenerateIDs(TPlanEntities&) override { Calls.push_back("OnGenerateIDs"); }
  void FocusCAD() override {}
  void PostMessage(std::uint32_t Msg, std::intptr_t, std::intptr_t) override { Posted.push_back(Msg); }
  std::function<void()> Cancel;
};

std::vector<std::uint8_t> FileBytes(const fs::path& P) {
  std::ifstream f(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

class ProjectTest : public FramingTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("projecttest");
    Dir = Scratch->Dir();
    FramingTest::SetUp();
    NewProjectDefaults().Clear();
    NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
    Layers().OnLoadingDefaults = LayersStayStandard;
    SetMainWindowServices(&Main);
  }
  void TearDown() override {
    SetMainWindowServices(nullptr);
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
    FramingTest::TearDown();
    Scratch.reset();
  }

  // The project shown in Tree through a view of its own (View() is the latest).
  std::unique_ptr<TProject> NewProject(gui::TControl& Tree) {
    auto p = std::make_unique<TProject>();
    p->Build(nullptr, &NewView(Tree));
    return p;
  }
  std::unique_ptr<TProject> Open(const fs::path& File, gui::TControl& Tree) {
    auto p = std::make_unique<TProject>();
    TRootStorage source(File.string(), amRead, smExclusive, tmDirect, false);
    p->Build(&source, &NewView(Tree));
    return p;
  }
  TProjectTreeView& NewView(gui::TControl& Tree) {
    return *Views.emplace_back(std::make_unique<TProjectTreeView>(Tree));
  }
  TProjectTreeView& View() { return *Views.back(); }
  TWallObject* Wall(TPlan& P, const RPoint2D& S, const RPoint2D& E, const char* Name) {
    return static_cast<TWallObject*>(
        InsertEntity(P.Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }
  // Two plans: external walls with two framed walls (sticks in one) and a face; internal walls
  // with one wall.
  void Populate(TProject& Project) {
    Project.Text = "Smith House";
    Project.Client = "Smith";
    Project.JobNum = "J-17";
    Project.CreateDate = 46000.5;
    TPlan* ext = Project.AddPlan(pkWallExt);
    ext->SetText("Ground");  // as the plan's property form renames it
    ext->Elevation = 150;
    TWallObject* w = Wall(*ext, {0, 0}, {3000, 0}, "EW");
    Wall(*ext, {0, 2000}, {3000, 2000}, "EW");
    TFrame& f = *w->GetFrame();
    f.Quantity = 2;
    f.Pitch = 22.5;
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
    InsertEntity(f.Drawing(),
                 std::make_unique<TStud>("S", RPoint2D{600, 0}, RPoint2D{600, 2400}, nullptr, Config.get()));
    f.SetStatus(TBuildStatus::bsBuilt);
    TRect2D outline(RPoint2D{0, 0}, RPoint2D{3000, 2000});
    InsertEntity(ext->Drawing(), std::make_unique<TFace>(outline, 25, 2400));
    TPlan* in = Project.AddPlan(pkWall);
    in->SetText("Ground internal");
    Wall(*in, {1500, 0}, {1500, 2000}, "IW");
  }

  // A truss plan with a roof panel (which has a frame) and a roof.
  TPlan* AddRoofPlan(TProject& Project) {
    TPlan* roof = Project.AddPlan(pkRoof);
    roof->SetText("Roof");
    TRect2D outline(RPoint2D{0, 0}, RPoint2D{4000, 3000});
    auto panel = std::make_unique<TRoofPanel>(outline, 22.5, 300, 2400);
    panel->GetFrame()->Quantity = 3;
    InsertEntity(roof->Drawing(), std::move(panel));
    InsertEntity(roof->Drawing(), std::make_unique<TRoof>());
    return roof;
  }

  TFakeMainWindow Main;
  std::vector<std::unique_ptr<TProjectTreeView>> Views;
  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
};

TEST_F(ProjectTest, KindTextsAndNewProjectConfigurations) {
  for (std::uint8_t k : {5, 6, 8, 12, 255}) EXPECT_EQ(PlanKindToStr(k), "<Unknown>") << int(k);
  EXPECT_EQ(PlanKindToStr(pkRoofPanel), "Roof Panel");

  // A saved configuration file is found; a template that is not there becomes the built-in default.
  fs::create_directories(UserConfigDir());
  TConfiguration::Clone(*Config)->WriteToFile("Truss.mcfgx");
  NewProjectDefaults().ConfigFiles = {"Frame.tmcfgx", "Truss.mcfgx"};
  NewProjectDefaults().PlateSectionIDs = {0, 0};
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  tree.Root().Add("left over");  // the project's node comes first whatever the tree holds
  auto p = NewProject(tree);
  ASSERT_EQ(p->Configurations.size(), 2u);
  EXPECT_EQ(p->Configurations[0]->ConfigType, TConfigType::ctDefault);
  EXPECT_EQ(p->Configurations[0]->Name(), "Unassigned");
  EXPECT_EQ(p->Configurations[1]->ConfigType, TConfigType::ctSaved);
  EXPECT_EQ(p->Configurations[1]->Name(), "Truss");
  EXPECT_EQ(p->Text, "new");
  EXPECT_EQ(p->Client, "new client");
  EXPECT_EQ(p->JobNum, "new job");
  ASSERT_EQ(tree.Root().Count(), 2u);
  EXPECT_EQ(tree.Root().Child(0).Data, static_cast<TProject_Object*>(p.get()));
  EXPECT_EQ(Main.Posted, std::vector<std::uint32_t>{wmProjectLoaded});

  p->Configurations[0] = std::make_unique<TConfiguration>("Unassigned", TConfigType::ctDefault);
  p->Configurations[1] = std::make_unique<TConfiguration>("Unassigned", TConfigType::ctDefault);
  p->Configurations[1]->FName = "Truss";  // a default configuration under another name
  p->ReloadConfigurations();
  EXPECT_EQ(p->Configurations[0]->ConfigType, TConfigType::ctDefault);
  EXPECT_EQ(p->Configurations[1]->ConfigType, TConfigType::ctSaved);
  EXPECT_EQ(p->Configurations[1]->Name(), "Truss");
  EXPECT_TRUE(p->UsingConfig("Truss.mcfgx"));
  EXPECT_FALSE(p->UsingConfig("truss.mcfgx"));

  std::string message;
  EXPECT_FALSE(p->ValidExport(message));
  EXPECT_EQ(message,
            "You are unable to export for the following reasons: \r\n- The Project is using either a "
            "default configuration or tooling action");
}

TEST_F(ProjectTest, PlansAndFramesInTheTreeWithTalliesAndLayers) {
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = NewProject(tree);
  for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
  TPlan* misc = p->AddPlan(pkMisc);
  misc->SetText("A");
  Populate(*p);
  EXPECT_EQ(p->Plans().size(), 3u);
  gui::TTreeNode& root = tree.Root().Child(0);
  tree.AlphaSort();
  // Plans by image (external walls have none), then text.
  ASSERT_EQ(root.Count(), 3u);
  EXPECT_EQ(root.Child(0).Text, "Ground");
  EXPECT_EQ(root.Child(1).Text, "Ground internal");
  EXPECT_EQ(root.Child(2).Text, "A");
  EXPECT_EQ(root.Child(1).ImageIndex, 1);
  EXPECT_EQ(root.Child(2).ImageIndex, 11);
  gui::TTreeNode& ground = root.Child(0);
  ASSERT_EQ(ground.Count(), 2u);
  EXPECT_EQ(ground.Child(0).Text, "EW1");
  EXPECT_EQ(ground.Child(0).StateIndex, 6);  // built
  EXPECT_EQ(ground.Child(1).StateIndex, 5);  // unbuilt
  EXPECT_EQ(ground.Child(1).ImageIndex, -1);
  EXPECT_EQ(root.Child(1).Child(0).ImageIndex, 3);

  TPlan* ext = p->Plans()[1];  // item order: by storage name (the plan's ID)
  ext->SetSuppressID(true);
  EXPECT_EQ(ground.Child(0).Text, "EW");

  // Internal-wall plans count with external walls; frames decide by their own kind.
  EXPECT_EQ(p->TallySticks(), 4);  // two sticks, quantity 2
  EXPECT_EQ(p->TallyMaterial(pkWallExt, true),
            ext->TallyMaterial(pkWallExt, true) + p->Plans()[2]->TallyMaterial(pkWallExt, true));
  EXPECT_TRUE(p->GetExplicitToolNames().empty());
  const int studs = Layers().LayerIndex("Studs");
  EXPECT_FALSE(ext->Drawing().ObjectOnLayer(studs));
  EXPECT_TRUE(p->ObjectOnLayer(studs));  // only in a frame

  // Selecting and deleting a plan: its node and storage go.
  Main.Posted.clear();
  tree.SetSelected(&root.Child(2));
  p->DeletePlan(TProjectTreeView::ObjectOf(tree.Selected()));
  EXPECT_EQ(p->Plans().size(), 2u);
  EXPECT_EQ(root.Count(), 2u);
  EXPECT_EQ(Main.Posted, std::vector<std::uint32_t>{wmEntityChanged});
  tree.SetSelected(&ground.Child(0));
  p->DeletePlan(TProjectTreeView::ObjectOf(tree.Selected()));  // a frame's node: nothing
  EXPECT_EQ(p->Plans().size(), 2u);

  // The project's property form while it is active; the plan's drawing while it is.
  p->MakeDirtyOnActivate = true;
  p->Activate();
  EXPECT_EQ(Main.Shown, p.get());
  TProjectProperties form;
  form.ShowDetails(*p);
  EXPECT_EQ(form.Find("lblClient").Caption(), "Smith");
  EXPECT_TRUE(p->Dirty);
  EXPECT_FALSE(p->MakeDirtyOnActivate);
  p->Deactivate();
  EXPECT_FALSE(Main.Shown);
  p->UpdateForm();  // not shown again once the project is no longer selected
  EXPECT_FALSE(Main.Shown);
  Main.Calls.clear();
  ext->Activate();
  EXPECT_EQ(Main.Calls, (std::vector<std::string>{"ShowPlanTools 0", "ShowCAD"}));
  tree.SetSelected(&root);
  Main.Cancel();
  EXPECT_EQ(tree.Selected(), View().NodeOf(ext));
  ext->Deactivate();
  EXPECT_EQ(Main.Calls.back(), "ReleaseCAD");
  p.reset();
}

TEST_F(ProjectTest, SavedProjectReopensTheSameAndSavesTheSameBytes) {
  const fs::path first = Dir / "house.mvp", second = Dir / "again.mvp";
  std::int32_t frameID = 0;
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = NewProject(tree);
    for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
    Populate(*p);
    AddRoofPlan(*p);
    frameID = p->Plans()[0]->PlanFrames()[0]->ID;
    p->SaveAll(first.string());
    p->SaveAll((Dir / "same-session.mvp").string());
  }
  EXPECT_EQ(FileBytes(first), FileBytes(Dir / "same-session.mvp"));
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = Open(first, tree);
    EXPECT_EQ(p->Text, "Smith House");
    EXPECT_EQ(p->Client, "Smith");
    EXPECT_EQ(p->JobNum, "J-17");
    EXPECT_EQ(p->CreateDate, 46000.5);
    ASSERT_EQ(p->Plans().size(), 3u);
    TPlan& ext = *p->Plans()[0];
    EXPECT_EQ(ext.Text, "Ground");
    EXPECT_EQ(ext.Kind(), pkWallExt);
    EXPECT_EQ(ext.Elevation, 150);
    EXPECT_EQ(ext.Drawing().Count(), 3);
    ASSERT_EQ(ext.PlanFrames().size(), 2u);
    TFrame& f = *ext.PlanFrames()[0];
    EXPECT_EQ(f.ID, frameID);
    EXPECT_EQ(f.Quantity, 2);
    EXPECT_EQ(f.Pitch, 22.5);
    EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt);
    EXPECT_EQ(f.Drawing().Count(), 2);
    ASSERT_TRUE(f.Entity());
    EXPECT_EQ(f.Entity()->GetText(), "EW1");
    EXPECT_EQ(f.GetConfiguration()->Name(), "Test machine");
    int faces = 0;
    for (int i = 0; i < ext.Drawing().Count(); ++i) faces += dynamic_cast<TFace*>(ext.Drawing().Entity(i)) != nullptr;
    EXPECT_EQ(faces, 1);
    EXPECT_EQ(p->Plans()[1]->Kind(), pkWall);
    TPlan& roof = *p->Plans()[2];
    EXPECT_EQ(roof.Kind(), pkRoof);
    ASSERT_EQ(roof.Drawing().Count(), 2);
    ASSERT_EQ(roof.PlanFrames().size(), 1u);
    auto* panel = dynamic_cast<TRoofPanel*>(roof.PlanFrames()[0]->Entity());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetFrame()->Quantity, 3);
    EXPECT_EQ(panel->GetFrame()->Kind(), pkRoofPanel);
    EXPECT_DOUBLE_EQ(panel->Eave(), 300);
    int roofs = 0;
    for (int i = 0; i < roof.Drawing().Count(); ++i) roofs += dynamic_cast<TRoof*>(roof.Drawing().Entity(i)) != nullptr;
    EXPECT_EQ(roofs, 1);
    EXPECT_EQ(tree.Root().Child(0).Count(), 3u);
    EXPECT_EQ(p->TallySticks(), 4);
    p->SaveAll(second.string());
  }
  // Saved again after reopening, nothing changes.
  EXPECT_EQ(FileBytes(first), FileBytes(second));
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    Open(second, tree)->SaveAll((Dir / "third.mvp").string());
  }
  EXPECT_EQ(FileBytes(second), FileBytes(Dir / "third.mvp"));

  // The element tree as another compound-file reader lists it.
  const std::string script =
      "import olefile,sys\n"
      "o=olefile.OleFileIO(sys.argv[1])\n"
      "print(sorted('/'.join(e) for e in o.listdir(streams=True,storages=True)))\n";
  fs::path py = Dir / "list.py";
  std::ofstream(py) << script;
  const std::string cmd = "/usr/bin/python3 '" + py.string() + "' '" + second.string() + "'";
  const testing_support::CommandResult r = testing_support::RunCommand(cmd);
  const std::string& listing = r.output;
  ASSERT_EQ(r.exit_code, 0) << listing;
  const std::string id = std::to_string(frameID), other = std::to_string(frameID + 1);
  EXPECT_EQ(listing, "['1', '1/" + id + "', '1/" + other +
                         "', '1/Info', '2', '2/1', '2/Info', '3', '3/1', '3/Info', "
                         "'Info']\n");
}

// A plan of many walls framed one by one, then read back: the tree shows the frames in order, and
// the comparisons its sorting needs grow with the walls' number times its logarithm, not with its
// square (each frame added, and each status change of a frame, sorted the whole tree).
TEST_F(ProjectTest, ManyFramesJoinTheTreeInOrderWithoutSortingItForEach) {
  constexpr int Walls = 600;
  // A frame placed by halving its siblings, once as it joins and once as it is named (sorting the
  // whole tree for each frame took thousands of times as many).
  const long long Bound = 8LL * Walls * std::llround(std::log2(Walls));
  std::vector<std::string> names;
  for (int k = 0; k < Walls; ++k) names.push_back("W" + std::to_string((k * 397) % Walls));  // shuffled
  long long compared = 0;
  auto counting = [&](gui::TControl& Tree) {
    Tree.OnCompare = [&compared, inner = Tree.OnCompare](const gui::TTreeNode& a, const gui::TTreeNode& b) {
      ++compared;
      return inner(a, b);
    };
  };
  auto order = [](gui::TControl& Tree) {
    std::vector<std::string> shown;
    const gui::TTreeNode& plan = Tree.Root().Child(0).Child(0);
    for (std::size_t i = 0; i < plan.Count(); ++i)
      shown.emplace_back(static_cast<TFrame*>(TProjectTreeView::ObjectOf(&plan.Child(i)))->Entity()->Name());
    return shown;
  };
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  const fs::path file = Dir / "walls.mvp";
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    tree.SetSortType(gui::TSortType::stText);  // as the main window's tree
    auto p = NewProject(tree);
    for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
    counting(tree);
    TPlan* plan = p->AddPlan(pkWallExt);
    for (int k = 0; k < Walls; ++k) {
      TFrame& f = *Wall(*plan, {0, 3000.0 * k}, {6000, 3000.0 * k}, names[std::size_t(k)].c_str())->GetFrame();
      for (int stick = 0; stick < 5; ++stick) f.SetStatus(TBuildStatus::bsBuilt);  // as each stick placed does
    }
    EXPECT_EQ(order(tree), expected);
    EXPECT_LT(compared, Bound) << "comparisons while framing";
    p->SaveAll(file.string());
  }
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  tree.SetSortType(gui::TSortType::stText);
  compared = 0;
  auto p = std::make_unique<TProject>();
  TProjectTreeView& view = NewView(tree);
  counting(tree);
  {
    TRootStorage source(file.string(), amRead, smExclusive, tmDirect, false);
    p->Build(&source, &view);
  }
  EXPECT_EQ(order(tree), expected);
  EXPECT_LT(compared, Bound) << "comparisons while reading";
}

// A plan that held no clone learns of one made later, and of one read from a file: the source's
// status reaches its clones.
TEST_F(ProjectTest, ClonesMadeOrReadLaterFollowTheirSource) {
  const fs::path file = Dir / "clones.mvp";
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = NewProject(tree);
    for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
    TPlan* plan = p->AddPlan(pkWallExt);
    TFrame& source = *Wall(*plan, {0, 0}, {6000, 0}, "A")->GetFrame();
    TFrame& clone = *Wall(*plan, {0, 3000}, {6000, 3000}, "B")->GetFrame();
    source.SetStatus(TBuildStatus::bsBuilt);  // no clone yet
    EXPECT_EQ(clone.Status(), TBuildStatus::bsUnbuilt);
    clone.SetCloner(&source);
    source.SetStatus(TBuildStatus::bsRebuild);
    EXPECT_EQ(clone.Status(), TBuildStatus::bsRebuild);
    source.SetStatus(TBuildStatus::bsBuilt);
    EXPECT_EQ(clone.Status(), TBuildStatus::bsBuilt);
    p->SaveAll(file.string());
  }
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = Open(file, tree);
  std::vector<TFrame*> frames = p->Plans()[0]->PlanFrames();
  ASSERT_EQ(frames.size(), 2u);
  TFrame* source = frames[0]->Cloned() ? frames[1] : frames[0];
  TFrame* clone = frames[0]->Cloned() ? frames[0] : frames[1];
  ASSERT_EQ(clone->GetCloner(), source);
  source->SetStatus(TBuildStatus::bsRebuild);
  EXPECT_EQ(clone->Status(), TBuildStatus::bsRebuild);
}

TEST_F(ProjectTest, FileVersionsOfTheInformationStream) {
  auto read = [](std::vector<std::uint8_t> Bytes, std::int64_t& Position) {
    TDStream s(std::make_unique<TMemoryStream>(std::move(Bytes)), false);
    const TVersionEx v = ReadInfoVersion(s);
    Position = s.Stream().GetPosition();
    return v.GetVersionS();
  };
  std::int64_t at = 0;
  EXPECT_EQ(read({0x55, 0xAA, 0xFF, 0xFF, 0x00, 0x00, 0x04, 0x00}, at), "4.0.0.0");
  EXPECT_EQ(at, 8);
  EXPECT_EQ(read({0x23, 0xF1, 0xFA, 0xFA, 4, 0, 7, 0, 1, 0, 50, 0}, at), "4.7.1.50");
  EXPECT_EQ(at, 12);
  EXPECT_EQ(read({1, 2, 3, 4, 5}, at), "9.9.9.9");
  EXPECT_EQ(at, 0);

  struct {
    TVersionEx File, Program;
    bool Accepted;
  } cases[] = {{{4, 7, 0, 5}, {4, 7, 0, 9}, true},
               {{4, 7, 0, 5}, {4, 6, 3, 0}, false},
               {{4, 7, 0, 99}, {4, 7, 0, 0}, true},
               {{4, 7, 1, 0}, {4, 7, 0, 9}, false},
               {{3, 9, 9, 9}, {4, 0, 0, 0}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File.GetVersionS() + " by " + c.Program.GetVersionS());
    if (c.Accepted)
      EXPECT_NO_THROW(CheckFileVersion(c.File, c.Program));
    else
      EXPECT_THROW(CheckFileVersion(c.File, c.Program), EDoNotReportException);
  }
}

namespace {

// A compound file with the given root stream "Info" and plan storages (name, Info bytes).
void WriteProjectFile(const fs::path& File, const std::vector<std::uint8_t>& Info,
                      const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& Plans = {}) {
  TRootStorage root(File.string(), amReadWrite, smExclusive, tmTransacted, true);
  WriteStreamIfChanged(root, "Info", Info);
  for (const auto& [name, bytes] : Plans) {
    TStorage plan(name, &root, amReadWrite, tmDirect, true);
    WriteStreamIfChanged(plan, "Info", bytes);
  }
  root.Commit();
}

}  // namespace

TEST_F(ProjectTest, OldLayoutsAreRead) {
  RegisterPlanEntitiesTypes();
  // A 2.1 project (packed version, short strings, no layer table, no configurations) with a plan
  // of that time, whose reals are 4-byte singles.
  std::vector<std::uint8_t> info = ObjectStreamBytes(
      [](TDStream& S) {
        S.WriteValue(PackedVersionMarker);
        S.WriteValue(std::uint32_t(0x00020001));
        S.WriteStr("Old job");
        S.WriteValue(std::int32_t(1));
        S.WriteStr("Old client");
        S.WriteStr("77");
        S.WriteValue(40000.0);
        S.WriteValue(std::int32_t(0));
      },
      false);
  std::vector<std::uint8_t> plan = ObjectStreamBytes(
      [](TDStream& S) {
        S.WriteStr("First floor");
        S.WriteValue(std::uint8_t(pkRoof));
        S.WriteValue(std::uint32_t(1));
        S.WriteValue(std::int32_t(0));
        S.WriteValue(2400.5f);
        TPlanEntities empty(10, nullptr, 10);
        S.Put(&empty);
        S.Put(nullptr);  // the drawing's own layer table of that time
      },
      true);
  WriteProjectFile(Dir / "old.mvp", info, {{"1", plan}});
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = Open(Dir / "old.mvp", tree);
  EXPECT_EQ(p->Text, "Old job");
  EXPECT_EQ(p->Client, "Old client");
  EXPECT_EQ(p->JobNum, "77");
  EXPECT_EQ(p->NextID(), 1);
  EXPECT_TRUE(p->UsingOldConfigs());
  ASSERT_EQ(p->Plans().size(), 1u);
  EXPECT_EQ(p->Plans()[0]->Text, "First floor");
  EXPECT_EQ(p->Plans()[0]->Kind(), pkRoof);
  EXPECT_EQ(p->Plans()[0]->Elevation, 2400.5);
  // Reading is over: later reads and writes are the running program's.
  EXPECT_EQ(FileVersion().GetVersionS(), TVersionEx().GetVersionS());
  EXPECT_TRUE(TFlagManager::UseUnicode());
}

TEST_F(ProjectTest, OldFrameStreams) {
  RegisterFrameTypes();
  TFrame f(nullptr, pkWall);
  struct {
    std::uint8_t StoredKind;
    std::int32_t StoredID;
    std::uint8_t PlanKind, Kind;
    std::int32_t ID;
  } cases[] = {{pkWall, 12, pkWall, pkWallExt, 12},     // 4.8.0: a non-zero byte is the external-wall flag
               {pkWallExt, -65535, pkWall, pkWall, 1},  // flag 0: the plan's kind; the ID's low 16 bits
               {pkWallExt, 7, pkRoof, pkRoof, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.StoredID);
    TFrame stored(nullptr, c.StoredKind);
    stored.ID = c.StoredID;
    const std::vector<std::uint8_t> bytes = ObjectStreamBytes([&](TDStream& S) { stored.SaveToStream(S); }, true);
    TFileVersionGuard version(TVersionEx(4, 8, 0, 3));
    TDStream in(std::make_unique<TMemoryStream>(bytes), false);
    std::unique_ptr<TFrame> back = TFrame::LoadStored(in, c.PlanKind);
    EXPECT_EQ(back->Kind(), c.Kind);
    EXPECT_EQ(back->ID, c.ID);
  }
}

TEST_F(ProjectTest, RefusedAndDamagedFilesLeaveNothingBehind) {
  struct {
    const char* Name;
    std::vector<std::uint8_t> Info;
    std::string Message;
  } cases[] = {
      {"no marker",
       {'M', 'V', 'P', 0, 0, 0, 0, 0},
       "File version (9.9.9.9) is greater than Application version (" + TVersionEx().GetVersionS() +
           "). You need to upgrade to load this file"},
      {"later release", {0x23, 0xF1, 0xFA, 0xFA, 9, 0, 0, 0, 0, 0, 0, 0}, "File version (9.0.0.0) is"},
      {"cut short", {0x23, 0xF1, 0xFA, 0xFA, 4, 0, 0, 0}, ""},
      {"empty", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteProjectFile(Dir / "bad.mvp", c.Info, {{"1", {1, 2, 3}}});
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = std::make_unique<TProject>();
    TRootStorage source((Dir / "bad.mvp").string(), amRead, smExclusive, tmDirect, false);
    try {
      p->Build(&source, &NewView(tree));
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      const std::string shown = WrapText(c.Message);  // messages are wrapped for their box
      EXPECT_EQ(std::string(e.what()).substr(0, shown.size()), shown);
      EXPECT_NE(std::string(e.what()), "");
    }
    EXPECT_EQ(tree.Root().Count(), 0u);
    EXPECT_TRUE(p->Plans().empty());
  }

  // A saved project cut short, or with a damaged plan, is refused whole.
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  {
    auto p = NewProject(tree);
    for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
    Populate(*p);
    p->SaveAll((Dir / "good.mvp").string());
  }
  std::vector<std::uint8_t> bytes = FileBytes(Dir / "good.mvp");
  for (std::size_t keep : {bytes.size() / 2, std::size_t(600), std::size_t(10)}) {
    SCOPED_TRACE(keep);
    std::ofstream(Dir / "cut.mvp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(keep));
    gui::TControl t(gui::TControlKind::TreeView, "tvProject");
    EXPECT_THROW(Open(Dir / "cut.mvp", t), std::exception);
    EXPECT_EQ(t.Root().Count(), 0u);
  }
  {
    TRootStorage root((Dir / "good.mvp").string(), amReadWrite, smExclusive, tmTransacted, false);
    TStorage plan("1", &root, amReadWrite, tmDirect, false);
    std::vector<std::uint8_t> info;
    ASSERT_TRUE(ReadStreamBytes(plan, "Info", info));
    info.resize(info.size() - 40);
    WriteStreamIfChanged(plan, "Info", info);
    root.Commit();
  }
  gui::TControl t(gui::TControlKind::TreeView, "tvProject");
  EXPECT_THROW(Open(Dir / "good.mvp", t), EGetPutError);
  EXPECT_EQ(t.Root().Count(), 0u);

  // The refusal names the stream that is damaged: the plan's information, or one frame's.
  auto refusal = [&](const std::filesystem::path& file) {
    gui::TControl tv(gui::TControlKind::TreeView, "tvProject");
    try {
      Open(file, tv);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("read");
  };
  EXPECT_EQ(refusal(Dir / "good.mvp").rfind("Plan 1, stream \"Info\": ", 0), 0u) << refusal(Dir / "good.mvp");
  std::ofstream(Dir / "frame.mvp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::string frame;
  {
    TRootStorage root((Dir / "frame.mvp").string(), amReadWrite, smExclusive, tmTransacted, false);
    TStorage plan("1", &root, amReadWrite, tmDirect, false);
    std::vector<std::string> names;
    plan.ListStreams(names);
    for (const std::string& n : names)
      if (n != "Info") frame = n;
    ASSERT_FALSE(frame.empty());
    std::vector<std::uint8_t> stream;
    ASSERT_TRUE(ReadStreamBytes(plan, frame, stream));
    stream.resize(stream.size() / 2);
    WriteStreamIfChanged(plan, frame, stream);
    root.Commit();
  }
  const std::string said = refusal(Dir / "frame.mvp");
  EXPECT_NE(said.find(", stream \"" + frame + "\": "), std::string::npos) << said;
  EXPECT_EQ(said.rfind("Plan \"", 0), 0u) << said;
}

// Random damage anywhere in the streams of a saved project is either read or refused with an
// exception: never a crash, a hang or memory trouble (the sanitizers watch).
// A machine whose tool list lost the tools its tool action file names (and "Bad", which would
// mark them): projects that an older program saved with it open, whether the machine file is
// still damaged or mended meanwhile, and their sticks are tooled without failing.
TEST_F(ProjectTest, AProjectSavedWithADamagedMachineReopens) {
  SetProgramConfigRoot((Dir / "program").string());
  fs::create_directories(ToolActionsDir());
  fs::create_directories(UserConfigDir());
  std::string actions = "[GENERAL]\nOrientation=0\n[TOOL_ACTIONS]\nPP=A\nPS=A\nSP=A\nSS=A\n[A]\n";
  for (int c = 0; c < 16; ++c) actions += std::to_string(c) + "=Swage@ww-ww\n";
  WriteEncipheredText(ToolActionsDir() + "Standard.tax", actions);
  // The machine as an older reader kept it: its actions already point at "Bad", which it lacks.
  const auto Damaged = [&] {
    auto c = TConfiguration::Clone(*Config);
    c->FName = "Shop";
    c->ConfigType = TConfigType::ctSaved;
    c->ToolActionFiles = {"Standard"};
    c->FCurrentToolActions = "Standard";
    c->FDefaultToolActions = false;
    for (TToolList* list : {&c->ToolList_Active, &c->ToolList_All})
      list->Add("Dimple1", std::make_unique<TToolData>("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole));
    c->ActionDefs.resize(4);
    for (auto& row : c->ActionDefs)
      for (auto& set : row) set = TToolActions::CreateBlank();
    for (auto& row : c->ActionDefs)
      for (int k = 0; k < 16; ++k)
        row[std::size_t(k)]->ActionArray = TToolActions::ParseDefinition("Swage@ww-ww", k, c->ToolList_Active);
    return c;
  };
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = NewProject(tree);
    TPlan* plan = p->AddPlan(pkWallExt);
    TFrame& f = *Wall(*plan, {0, 0}, {3000, 0}, "EW")->GetFrame();
    f.SetConfiguration(Damaged());
    TConfiguration* c = f.GetConfiguration();
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, c));
    InsertEntity(f.Drawing(), std::make_unique<TStud>("S", RPoint2D{600, -300}, RPoint2D{600, 2400}, nullptr, c));
    f.SetStatus(TBuildStatus::bsBuilt);
    // What made such projects fail to open: the joint cannot be tooled.
    services.Expect("Bad tool action. Check configuration files.");
    EXPECT_ANY_THROW(f.Drawing().GenerateOperations());
    p->SaveAll((Dir / "shop.mvp").string());
  }
  // The machine file itself is refused by name, before anything is built with it.
  WriteEncipheredText(UserConfigDir() + "Shop.mcfgx", Damaged()->FileText());
  try {
    TConfiguration("Shop", TConfigType::ctSaved);
    ADD_FAILURE() << "the damaged machine was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"Shop.mcfgx\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"Swage\""), std::string::npos) << e.what();
  }
  for (const bool mended : {false, true}) {
    SCOPED_TRACE(mended ? "machine mended" : "machine still damaged");
    if (mended) {
      auto intact = Damaged();
      // Each tool in use has a number of its own; "Bad" has the number of none.
      for (const auto& [tool, id] : {std::pair{"Swage", 10}, std::pair{"Bad", 255}})
        for (TToolList* list : {&intact->ToolList_Active, &intact->ToolList_All})
          list->Add(tool, std::make_unique<TToolData>(tool, std::uint8_t(id), 0, TToolDrawStyle::dsUnknown));
      // Its dimple tool places the screws of the joints.
      intact->Fasteners.push_back(
          std::make_unique<TFastener>(TIntersectionType::d1d1, intact->ToolList_All.Find("Dimple1")));
      WriteEncipheredText(UserConfigDir() + "Shop.mcfgx", intact->FileText());
      EXPECT_NO_THROW(TConfiguration("Shop", TConfigType::ctSaved));
    }
    services.Expect("names the tool \"Swage\", which the machine does not have");
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    std::unique_ptr<TProject> p;
    ASSERT_NO_THROW(p = Open(Dir / "shop.mvp", tree));
    TFrame& f = *p->Plans().at(0)->PlanFrames().at(0);
    ASSERT_EQ(f.Drawing().Count(), 2);
    EXPECT_NO_THROW(f.Drawing().GenerateOperations());
    EXPECT_TRUE(f.GetConfiguration()->DefaultToolActions()) << "tooled with actions the machine cannot punch";
    EXPECT_NO_THROW(p->SaveAll((Dir / "again.mvp").string()));
  }
  SetProgramConfigRoot("");
}

// Saving to a new name on a full disk fails and leaves no file under that name; a file saved
// over stays whole.
TEST_F(ProjectTest, ASaveThatCannotBeWrittenLeavesNoNewFile) {
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = NewProject(tree);
  for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
  Populate(*p);
  AddRoofPlan(*p);
  p->SaveAll((Dir / "old.mvp").string());
  const auto before = FileBytes(Dir / "old.mvp");
  ASSERT_GT(before.size(), 8192u);
  // Files of this process may not grow beyond 4 KB: as a disk that fills up after the header.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool newFailed = false, overFailed = false;
  try {
    p->SaveAll((Dir / "new.mvp").string());
  } catch (const std::exception&) {
    newFailed = true;
  }
  try {
    p->SaveAll((Dir / "old.mvp").string());
  } catch (const std::exception&) {
    overFailed = true;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(newFailed);
  EXPECT_TRUE(overFailed);
  EXPECT_FALSE(fs::exists(Dir / "new.mvp"));
  EXPECT_EQ(FileBytes(Dir / "old.mvp"), before);
  // Saved where no file can be made (a folder that is not there; one that may not be written
  // fails the same way, which these tests, run by any user, cannot make): the refusal names the
  // file and the cause.
  const std::string nowhere = (Dir / "gone" / "old.mvp").string();
  std::string said;
  try {
    p->SaveAll(nowhere);
  } catch (const ECompDocError& e) {
    said = e.what();
  }
  EXPECT_EQ(said.rfind("The project \"" + nowhere + "\" cannot be saved: ", 0), 0u) << said;
  EXPECT_GT(said.size(), ("The project \"" + nowhere + "\" cannot be saved: ").size()) << said;
  EXPECT_EQ(FileBytes(Dir / "old.mvp"), before);
}

TEST_F(ProjectTest, DamagedStreamsAreReadOrRefused) {
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = NewProject(tree);
    for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
    Populate(*p);
    AddRoofPlan(*p);
    p->SaveAll((Dir / "good.mvp").string());
  }
  const std::vector<std::pair<std::string, std::string>> streams = ProjectStreams((Dir / "good.mvp").string());
  ASSERT_GE(streams.size(), 7u);
  const std::vector<std::uint8_t> good = FileBytes(Dir / "good.mvp");
  std::mt19937 random(20261217);
  int refused = 0, read = 0;
  for (int round = 0; round < 150; ++round) {
    const auto& [plan, name] = streams[std::size_t(round) % streams.size()];
    SCOPED_TRACE(plan + "/" + name + " round " + std::to_string(round));
    std::ofstream(Dir / "bad.mvp", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
    {
      TRootStorage root((Dir / "bad.mvp").string(), amReadWrite, smExclusive, tmTransacted, false);
      std::unique_ptr<TStorage> owner;
      if (!plan.empty()) owner = std::make_unique<TStorage>(plan, &root, amReadWrite, tmDirect, false);
      TStorage& parent = owner ? *owner : root;
      std::vector<std::uint8_t> bytes;
      ASSERT_TRUE(ReadStreamBytes(parent, name, bytes));
      if (bytes.empty()) continue;
      const int hits = 1 + int(random() % 4);
      for (int i = 0; i < hits; ++i) bytes[random() % bytes.size()] = std::uint8_t(random());
      if (random() % 5 == 0) bytes.resize(random() % bytes.size());
      WriteStreamIfChanged(parent, name, bytes);
      owner.reset();
      root.Commit();
    }
    gui::TControl t(gui::TControlKind::TreeView, "tvProject");
    // Damaged data may make the readers tell the user about it (a tool action the configuration
    // lacks, say): every message is taken.
    services.AcceptAll = true;
    try {
      auto p = Open(Dir / "bad.mvp", t);
      ++read;
    } catch (const std::exception& e) {
      ++refused;
      EXPECT_NE(std::string(e.what()), "");
      EXPECT_EQ(t.Root().Count(), 0u);
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);  // some damage lands in values any reader accepts
}

namespace {
// The owner window of a plan drawing, keeping what it is told.
class TFakeView : public IOwnsEntities, public IMessageWindow {
 public:
  std::vector<std::uint32_t> Posted;
  TCADDraw* GetDrawer() override { return nullptr; }
  IMessageWindow* GetHandle() override { return this; }
  gui::TAction* GetRedoAction() override { return nullptr; }
  gui::TAction* GetUndoAction() override { return nullptr; }
  void SendMessage(std::uint32_t, std::intptr_t, std::intptr_t) override {}
  void PostMessage(std::uint32_t Msg, std::intptr_t, std::intptr_t) override { Posted.push_back(Msg); }
};
}  // namespace

TEST_F(ProjectTest, PlanConfigurationChangesAndFrameLists) {
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = NewProject(tree);
  for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
  TPlan* plan = p->AddPlan(pkWall);
  std::vector<TWallObject*> walls;
  for (int i = 0; i < 10; ++i) walls.push_back(Wall(*plan, {0, 1000.0 * i}, {3000, 1000.0 * i}, "W"));
  walls[0]->GetFrame()->SetStatus(TBuildStatus::bsBuilt);

  TFakeView view;
  plan->Drawing().SetOwner(&view);
  auto own = TConfiguration::Clone(*Config);
  own->FName = "Other machine";
  plan->SetConfiguration(std::move(own));
  EXPECT_EQ(view.Posted, std::vector<std::uint32_t>{wmPlanConfigChanged});
  EXPECT_EQ(walls[0]->GetFrame()->Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(View().NodeOf(plan)->Child(0).StateIndex, 7);
  plan->Drawing().SetOwner(nullptr);

  // Frame lists: reference number 2 before 10.
  std::vector<TFrame*> frames;
  for (int i : {9, 1, 4}) frames.push_back(walls[std::size_t(i)]->GetFrame());
  TFrameSorter::Sort(frames);
  std::vector<std::string> texts;
  for (TFrame* f : frames) texts.push_back(f->Entity()->GetText());
  EXPECT_EQ(texts, (std::vector<std::string>{"W2", "W5", "W10"}));
  tree.AlphaSort();
  EXPECT_EQ(View().NodeOf(plan)->Child(1).Text, "W2");
  EXPECT_EQ(View().NodeOf(plan)->Child(9).Text, "W10");
}

TEST_F(ProjectTest, NegativeFrameStreamsAreRenamedAndMissingOldConfigurationsReported) {
  std::string frameName;
  {
    gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
    auto p = NewProject(tree);
    for (auto& c : p->Configurations) c = TConfiguration::Clone(*Config);
    Populate(*p);
    frameName = std::to_string(p->Plans()[0]->PlanFrames()[1]->ID);
    p->SaveAll((Dir / "house.mvp").string());
  }
  {
    TRootStorage root((Dir / "house.mvp").string(), amReadWrite, smExclusive, tmTransacted, false);
    TStorage plan("1", &root, amReadWrite, tmDirect, false);
    plan.RenameElement(frameName, "-3");
    root.Commit();
  }
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = Open(Dir / "house.mvp", tree);
  TPlan& plan = *p->Plans()[0];
  std::vector<std::string> streams;
  plan.Storage()->ListStreams(streams);
  std::sort(streams.begin(), streams.end());
  EXPECT_TRUE(std::binary_search(streams.begin(), streams.end(), frameName));
  EXPECT_FALSE(std::binary_search(streams.begin(), streams.end(), "-3"));
  for (TFrame* f : plan.PlanFrames()) EXPECT_TRUE(f->Entity()) << f->ID;
  // A frame read again from its stream.
  const std::int32_t first = plan.PlanFrames()[0]->ID;
  std::unique_ptr<TFrame> again = TFrame::Load(plan, std::to_string(first));
  EXPECT_EQ(again->ID, first);
  EXPECT_EQ(again->Quantity, 2);
  EXPECT_EQ(again->Drawing().Count(), 2);
  EXPECT_EQ(again->Storage(), plan.Storage());
  EXPECT_THROW(TFrame::Load(plan, "999"), ECDStreamError);

  // A project of 4.7 names its configuration files; one that is not there is reported once.
  std::vector<std::uint8_t> info = ObjectStreamBytes(
      [](TDStream& S) {
        WriteInfoVersion(S, TVersionEx(4, 7, 0, 0));
        Layers().Store(S);
        for (const char* t : {"Old job"}) S.WriteUnicodeStr(t);
        S.WriteValue(std::int32_t(0));
        S.WriteUnicodeStr("c");
        S.WriteUnicodeStr("j");
        S.WriteValue(40000.0);
        S.WriteValue(std::int32_t(2));
        S.WriteUnicodeStr("Gone");
        S.WriteUnicodeStr("Gone");
      },
      false);
  WriteProjectFile(Dir / "old.mvp", info);
  services.Expect("Some older configuration files were unable to be found in");
  gui::TControl t(gui::TControlKind::TreeView, "tvProject");
  auto old = Open(Dir / "old.mvp", t);
  ASSERT_EQ(services.Messages().size(), 1u);
  EXPECT_NE(services.Messages()[0].find("   0 :  Gone.cfg\r\n"), std::string::npos);
  EXPECT_EQ(services.Messages()[0].find("   1 :"), std::string::npos);
  ASSERT_EQ(old->Configurations.size(), 2u);
  EXPECT_EQ(old->Configurations[0]->Name(), "Gone");
  EXPECT_TRUE(old->MakeDirtyOnActivate);
  EXPECT_TRUE(old->UsingOldConfigs());

  // The missing file is looked for in both folders of old files, and both are named; an old file
  // that is there but cannot be used is named by its own path. The project opens, its slots on
  // the default machine under the old names, and no export takes it.
  SetProgramConfigRoot((Dir / "program").string());
  fs::create_directories(OldConfigDir());
  std::ofstream(OldConfigDir() + "Old1.cfg", std::ios::binary) << std::string(1024, 'x') << "\n";
  info = ObjectStreamBytes(
      [](TDStream& S) {
        WriteInfoVersion(S, TVersionEx(4, 7, 0, 0));
        Layers().Store(S);
        S.WriteUnicodeStr("Old job");
        S.WriteValue(std::int32_t(0));
        S.WriteUnicodeStr("c");
        S.WriteUnicodeStr("j");
        S.WriteValue(40000.0);
        S.WriteValue(std::int32_t(2));
        S.WriteUnicodeStr("Old1");
        S.WriteUnicodeStr("Gone");
      },
      false);
  WriteProjectFile(Dir / "old1.mvp", info);
  const std::size_t before = services.Messages().size();
  services.Expect("Some older configuration files were unable to be found in " + BackedUpOldConfigDir() + " or " +
                  OldConfigDir() + ".");
  services.Expect("The machine file \"" + OldConfigDir() + "Old1.cfg\" cannot be used: line 1");
  gui::TControl t1(gui::TControlKind::TreeView, "tvProject");
  auto old1 = Open(Dir / "old1.mvp", t1);
  ASSERT_EQ(services.Messages().size(), before + 2);
  ASSERT_EQ(old1->Configurations.size(), 2u);
  EXPECT_TRUE(old1->Configurations[0]->IsDefault());
  EXPECT_TRUE(old1->Configurations[0]->OldConfigFile());
  EXPECT_EQ(old1->Configurations[0]->Name(), "Old1");
  std::string why;
  EXPECT_FALSE(old1->ValidExport(why));
  // A frame tooled by it is kept from the roll-former, naming the machine.
  TPlan* plan1 = old1->AddPlan(pkWallExt);
  TFrame& f1 = *Wall(*plan1, {0, 0}, {3000, 0}, "EW")->GetFrame();
  InsertEntity(f1.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
  f1.SetConfiguration(TConfiguration::Clone(*old1->Configurations[0]));
  EXPECT_NE(f1.RollFormerRefusal().find("is tooled by the old machine \"Old1\", which cannot be used"),
            std::string::npos)
      << f1.RollFormerRefusal();
  f1.SetConfiguration(TConfiguration::Clone(*Config));
  EXPECT_EQ(f1.RollFormerRefusal(), "");
  SetProgramConfigRoot("");
}

TEST_F(ProjectTest, FacesAreNumberedWhenInsertedAndPasted) {
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = NewProject(tree);
  TPlan* plan = p->AddPlan(pkRoof);
  TRect2D outline(RPoint2D{0, 0}, RPoint2D{1000, 1000});
  auto* a = static_cast<TFace*>(InsertEntity(plan->Drawing(), std::make_unique<TFace>(outline, 20, 0)));
  auto* b = static_cast<TFace*>(InsertEntity(plan->Drawing(), std::make_unique<TFace>(outline, 20, 0)));
  EXPECT_EQ(a->RefNum(), 1);
  EXPECT_EQ(b->RefNum(), 2);
  // Taken out and put back (an undone delete), a face keeps its number.
  std::unique_ptr<TObject2D> out = OwnedAs<TObject2D>(plan->Drawing().Remove(b));
  b->SetOwner(nullptr);
  InsertEntity(plan->Drawing(), std::move(out));
  EXPECT_EQ(b->RefNum(), 2);

  a->SetSelected(true);
  TDStream clip(std::make_unique<TMemoryStream>(), true);
  plan->Copy(clip);
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(clip.Stream()).Bytes()), false);
  std::vector<TObject2D*> added;
  plan->Paste(in, &added);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->RefNum(), 3);
}

TEST_F(ProjectTest, EditedProjectConfigurationSpreads) {
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = NewProject(tree);
  p->Configurations[1] = TConfiguration::Clone(*Config);  // "Test machine", a project configuration
  ProjectConfigs().AddCopy("Test machine", *Config);
  TPlan* plan = p->AddPlan(pkWall);
  TWallObject* w = Wall(*plan, {0, 0}, {3000, 0}, "W");
  w->GetFrame()->SetConfiguration(TConfiguration::Clone(*Config));
  auto edited = TConfiguration::Clone(*Config);
  edited->Kerf = 7.5;
  edited->ExplicitToolMapping["Custom"] = "WebNotch";
  p->UpdateConfigs(*edited);
  EXPECT_EQ(p->Configurations[1]->Kerf, 7.5);
  EXPECT_EQ(ProjectConfigs().Find("Test machine")->Kerf, 7.5);
  EXPECT_EQ(w->GetFrame()->OwnConfiguration()->Kerf, 7.5);
  EXPECT_NE(p->Configurations[0]->Kerf, 7.5);  // another configuration
}

TEST_F(ProjectTest, FramesWithNumbersInTheirNames) {
  gui::TControl tree(gui::TControlKind::TreeView, "tvProject");
  auto p = NewProject(tree);
  TPlan* plan = p->AddPlan(pkWall);
  plan->SetSuppressID(true);
  TWallObject* w10 = Wall(*plan, {0, 0}, {3000, 0}, "W10");
  TWallObject* w2 = Wall(*plan, {0, 1000}, {3000, 1000}, "W2");
  TWallObject* w = Wall(*plan, {0, 2000}, {3000, 2000}, "W");
  tree.AlphaSort();
  ASSERT_EQ(View().NodeOf(plan)->Count(), 3u);
  EXPECT_EQ(View().NodeOf(plan)->Child(0).Text, "W");
  EXPECT_EQ(View().NodeOf(plan)->Child(1).Text, "W2");
  EXPECT_EQ(View().NodeOf(plan)->Child(2).Text, "W10");
  EXPECT_EQ(TFrameSorter::CompareFrames(*w2->GetFrame(), *w10->GetFrame()), -1);
  EXPECT_EQ(TFrameSorter::CompareFrames(*w->GetFrame(), *w2->GetFrame()), -1);
}
