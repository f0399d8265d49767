// Frames: building through the script engine, clones and status, tallies, the stream form; the
// order of frames and plans; reference numbers of a plan drawing.
#include "FramingFixture.h"

#include "Plotwell/Line2D.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/Script.h"
#include "project/JobInfo.h"
#include "system/ByteStream.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

class TTestPlan : public IFrameOwner {
 public:
  TConfiguration* Config = nullptr;
  std::vector<TFrame*> Frames;
  TConfiguration* PlanConfiguration() override { return Config; }
  TConfiguration* PlanExtConfiguration() override { return Config; }
  std::string PlanName() override { return "Ground"; }
  std::string ProjectName() override { return "Job"; }
  bool PlanLoaded() override { return true; }
  std::vector<TFrame*> PlanFrames() override { return Frames; }
  std::string ReadDefaultScript(const std::string&) override { return "Manual"; }
};

}  // namespace

TEST(FrameOrder, NamesThenReferenceNumbers) {
  struct TCase {
    RFrameSortKey L, R;
    int Expected;
  } cases[] = {
      {{"W", 2, false}, {"W", 10, false}, -1}, {{"W", 10, false}, {"W", 2, false}, 1},
      {{"W", 3, false}, {"W", 3, false}, 0},   {{"B", 9, false}, {"W", 1, false}, -1},
      {{"W10", 0, true}, {"W2", 0, true}, 1},  // name W, numbers 10 and 2
      {{"W", 0, true}, {"W2", 0, true}, -1},   // no number: -1
      {{"w1", 0, true}, {"W1", 0, true}, 1},   // letter case counts
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TFrameSorter::CompareFrames(c.L, c.R), c.Expected) << c.L.Text << " " << c.R.Text;
  std::string name;
  long long n = 0;
  SplitNameRefNum("12", name, n);
  EXPECT_EQ(name, "");
  EXPECT_EQ(n, 12);
  SplitNameRefNum("AB", name, n);
  EXPECT_EQ(name, "AB");
  EXPECT_EQ(n, -1);
  SplitNameRefNum("W99999999999999999999999", name, n);
  EXPECT_EQ(name, "W");
  EXPECT_GT(n, 0);
  EXPECT_EQ(TFrameSorter::ComparePlanNodes(2, "A", 1, "B"), 1);
  EXPECT_EQ(TFrameSorter::ComparePlanNodes(1, "B", 1, "A"), 1);
  EXPECT_EQ(TFrameSorter::ComparePlanNodes(1, "A", 1, "A"), 0);
}

class FrameTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    RegisterFrameTypes();
    Layers().AddLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    Plan.Config = Config.get();
    F = std::make_unique<TFrame>(nullptr, 1);
    F->SetOwner(&Plan);
    Plan.Frames.push_back(F.get());
  }
  void TearDown() override {
    SetScriptRunner(nullptr);
    F.reset();
    FramingTest::TearDown();
  }
  TPlate* PlateIn(TFrame& Fr, const RPoint2D& A, const RPoint2D& B) {
    return static_cast<TPlate*>(InsertEntity(Fr.Drawing(), std::make_unique<TPlate>("P", A, B, nullptr, Config.get())));
  }

  TTestPlan Plan;
  std::unique_ptr<TFrame> F;
};

TEST_F(FrameTest, PlanEntitiesNumberedPerName) {
  const char* names[] = {"W", "W", "D", "W"};
  std::vector<TObject2D*> e;
  for (int i = 0; i < 4; ++i) {
    auto l = std::make_unique<TLine2D>(i * 100.0, 0, i * 100.0 + 50, 0);
    l->SetName(names[i]);
    e.push_back(InsertEntity(*Drawing, std::move(l)));
  }
  Drawing->GenerateIDs();
  EXPECT_EQ(e[0]->RefNum(), 1);
  EXPECT_EQ(e[1]->RefNum(), 2);
  EXPECT_EQ(e[2]->RefNum(), 1);
  EXPECT_EQ(e[3]->RefNum(), 3);
  EXPECT_TRUE(Drawing->CheckRefnum(*e[2], 2));
  services.Expect("The reference number (3) is already in use. Please select another reference");
  EXPECT_FALSE(Drawing->CheckRefnum(*e[0], 3));
}

TEST_F(FrameTest, LeftMostStickAndTheModelOfAStickWithoutDimples) {
  EXPECT_EQ(Drawing->GetLeftMostStick(), nullptr);
  Plate({200, 0}, {800, 0});
  TStud* s = Stud({100, -300}, {100, 300});
  EXPECT_EQ(Drawing->GetLeftMostStick(), s);
  std::ostringstream out;
  Drawing->VRML(out);
  const std::string v = out.str();
  EXPECT_NE(v.find("          Transform\n          {\n               children\n"), std::string::npos);
  EXPECT_NE(v.find("               scale 1 0.600 1\n"), std::string::npos);
  // Without dimples the line set is empty.
  EXPECT_NE(v.find("point [\n]\n}\ncoordIndex [\n]\n}\n}\n"), std::string::npos);
}

TEST_F(FrameTest, FailedBuildLeavesTheFrameAsItWas) {
  TPlate* manual = PlateIn(*F, {0, 0}, {1000, 0});
  TLayer* layer0 = Layers().LayerByName("0");
  Layers().SetCurrent(layer0);
  Layers().UseCurrentLayer = true;
  TFrameEntities* outer = Drawing.get();
  BuildingFrameEntities() = outer;
  bool ran = false;
  SetScriptRunner([&](TScript& S, std::string_view Routine) {
    ran = true;
    EXPECT_EQ(Routine, "Build");
    EXPECT_EQ(S.Name, "Manual");
    EXPECT_EQ(BuildingFrameEntities(), &F->Drawing());
    EXPECT_EQ(Layers().Current(), Layers().LayerByName("Construction"));
    EXPECT_FALSE(Layers().UseCurrentLayer);
    EXPECT_EQ(F->Drawing().Count(), 0);  // the old entities are out while the script runs
    F->AddLineEntity({0, 0}, {10, 10});
    throw std::runtime_error("Type mismatch");
  });
  EXPECT_THROW(F->Build(), std::runtime_error);
  EXPECT_TRUE(ran);
  ASSERT_EQ(F->Drawing().Count(), 1);
  EXPECT_EQ(F->Drawing().Entity(0), manual);
  EXPECT_EQ(F->Status(), TBuildStatus::bsUnbuilt);
  EXPECT_EQ(F->Script->Name, "<new>");
  EXPECT_EQ(Layers().Current(), layer0);
  EXPECT_TRUE(Layers().UseCurrentLayer);
  EXPECT_EQ(BuildingFrameEntities(), outer);

  // Without a script engine the build fails the same way. A frame that was built keeps its
  // sticks but is to be rebuilt: they were made for what the failed build was to follow.
  SetScriptRunner(nullptr);
  F->SetStatus(TBuildStatus::bsBuilt);
  EXPECT_THROW(F->Build(), EMorvantaException);
  EXPECT_EQ(F->Drawing().Count(), 1);
  EXPECT_EQ(F->Status(), TBuildStatus::bsRebuild);
  BuildingFrameEntities() = nullptr;
  Layers().UseCurrentLayer = false;
}

TEST_F(FrameTest, BuildReplacesTheDrawingOrKeepsManualChanges) {
  PlateIn(*F, {0, 0}, {1000, 0});
  SetScriptRunner([&](TScript&, std::string_view) { F->AddLineEntity({0, 0}, {0, 100})->SetAutoPlaced(true); });
  F->Build();
  EXPECT_EQ(F->Status(), TBuildStatus::bsBuilt);
  ASSERT_EQ(F->Drawing().Count(), 1);
  EXPECT_EQ(F->Drawing().Entity(0)->Layer(), Layers().LayerByName("Construction"));
  EXPECT_EQ(CurrentFrameDisplay(), nullptr);

  // Altered by hand: keeping the changes removes only what the script placed.
  TPlate* manual = PlateIn(*F, {0, 50}, {1000, 50});
  F->Drawing().Flags |= flgModified;
  services.Expect(WrapText("Frame <no entity> has been manually altered. Do you wish to keep the changes?"), true);
  F->Build();
  EXPECT_EQ(F->Drawing().Count(), 2);
  EXPECT_TRUE(F->Drawing().Contains(manual));
  EXPECT_TRUE(F->Drawing().Flags & flgModified);
}

TEST_F(FrameTest, ClonesFollowTheirSource) {
  F->ID = 5;
  F->Quantity = 1;
  PlateIn(*F, {0, 0}, {1000, 0})->SetBoxed(true);
  PlateIn(*F, {0, 100}, {1000, 100});
  PlateIn(*F, {0, 200}, {1000, 200});
  TStud* s1 = static_cast<TStud*>(InsertEntity(
      F->Drawing(), std::make_unique<TStud>("S", RPoint2D{100, 0}, RPoint2D{100, 200}, nullptr, Config.get())));
  InsertEntity(F->Drawing(), std::make_unique<TStud>("S", RPoint2D{900, 0}, RPoint2D{900, 200}, nullptr, Config.get()));
  (void)s1;
  F->Quantity = 4;
  EXPECT_EQ(F->TallySticks(), 24);
  EXPECT_EQ(F->TallyMaterial(1, false), 400);
  EXPECT_EQ(F->TallyMaterial(0, false), 0);  // another kind of plan

  TFrame clone(nullptr, 1);
  clone.SetOwner(&Plan);
  clone.CloneID = 5;
  clone.Quantity = 1;
  Plan.Frames.push_back(&clone);
  EXPECT_EQ(clone.GetCloner(), F.get());
  EXPECT_EQ(clone.TallySticks(), 6);
  F->SetStatus(TBuildStatus::bsBuilt);
  EXPECT_EQ(clone.Status(), TBuildStatus::bsBuilt);
  clone.SetStatus(TBuildStatus::bsUnbuilt);  // a clone has no status of its own
  EXPECT_EQ(clone.Status(), TBuildStatus::bsBuilt);
  F->ResetClone(clone);
  EXPECT_EQ(clone.GetCloner(), nullptr);
  EXPECT_EQ(clone.Status(), TBuildStatus::bsUnbuilt);
  Plan.Frames.pop_back();

  TFrame lonely(nullptr, 1);
  EXPECT_EQ(lonely.FullName(), "<no entity>");
  const TBox b = lonely.StickExtents();
  EXPECT_EQ(b.Left, MaxDistance);
  EXPECT_EQ(b.Top, -MaxDistance);
  EXPECT_EQ(lonely.TitleText(), "/");
  EXPECT_EQ(F->TitleText(), "Job/Ground");
}

TEST_F(FrameTest, StreamFormRoundTrip) {
  F->ID = 9;
  F->Text = "W";
  F->Quantity = 3;
  F->Elevation = 2400.5;
  F->CloneID = 5;  // no such frame: written as -1
  F->Script->Name = "Wall.vbs";
  F->Script->Builder->Attributes.emplace_back("Height", std::make_unique<TVBAttribute>("Height", 5, "2400"));
  auto list = std::make_unique<TVBAttribute>("Openings", TVBAttribute::ArrayFlag | 12, "");
  list->FArrayType = 8;
  list->Elements = {"D1", "W2"};
  const std::vector<std::string> list0 = list->Elements;
  F->Script->Builder->Attributes.emplace_back("Openings", std::move(list));
  PlateIn(*F, {0, 0}, {1000, 0});
  TDStream out(std::make_unique<TMemoryStream>(), true);
  out.Put(F.get());
  EXPECT_EQ(F->CloneID, -1);
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
  auto back = in.GetOwnedAs<TFrame>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ID, 9);
  EXPECT_EQ(back->Text, "W");
  EXPECT_EQ(back->Quantity, 3);
  EXPECT_EQ(back->Elevation, 2400.5);
  EXPECT_EQ(back->CloneID, -1);
  EXPECT_EQ(back->Drawing().Count(), 1);
  EXPECT_EQ(back->Drawing().OwnerFrame, back.get());
  EXPECT_EQ(back->Script->Name, "Wall.vbs");
  ASSERT_TRUE(back->Script->Builder->Attribute("Openings"));
  EXPECT_EQ(back->Script->Builder->Attribute("Openings")->Elements, list0);
  EXPECT_EQ(back->Script->Builder->Attribute("Openings")->ValueAsString(), "<array>");
  EXPECT_EQ(back->Script->Builder->Attribute("Height")->Value, "2400");
  std::ostringstream props;
  back->WriteProperties(props);
  EXPECT_EQ(props.str(),
            "Entity name - <no entity>\nScript name - Wall.vbs\n\n              Height = 2400.0\n"
            "            Openings = <array>\n\n");
  // A script clone is a stored copy, a new one for "<new>".
  EXPECT_EQ(back->Script->Clone()->Builder->Attributes.size(), 2u);
  EXPECT_TRUE(TScript("<new>").Clone()->Builder->Attributes.empty());
}

TEST_F(FrameTest, ModelOfAStickWithOneDimple) {
  AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
  AddFastener(TIntersectionType::d1d1, "Dimple1");
  Plate({0, 0}, {1000, 0}, "P");
  Stud({500, -300}, {500, 300}, "S");
  Drawing->GenerateOperations();
  std::ostringstream out;
  Drawing->VRML(out);
  const std::string v = out.str();
  // One ring of 32 points on each face of the web: 64 coordinates, then one index line.
  const std::size_t points = v.find("point [\n"), end = v.find("]\n}\ncoordIndex [\n", points);
  ASSERT_NE(end, std::string::npos);
  const std::string ring = v.substr(points + 8, end - points - 8);
  EXPECT_EQ(std::count(ring.begin(), ring.end(), '\n'), 64);
  std::string indices;
  for (int j = 0; j < 32; ++j) indices += std::to_string(2 * j) + (j == 31 ? ",0,-1," : ",");
  for (int j = 0; j < 32; ++j) indices += std::to_string(2 * j + 1) + (j == 31 ? ",1,-1" : ",");
  EXPECT_NE(v.find("coordIndex [\n\n" + indices + "]\n}\n}\n"), std::string::npos);
  // The plate's dimple at 500 of 1000 mm: ring centre at half the stick's length.
  EXPECT_NE(v.find(" 0.5000000000 0,\n"), std::string::npos);
}

TEST_F(FrameTest, ExportNeedsAMachineOfItsOwn) {
  std::string message;
  Config->FDefaultToolActions = false;
  EXPECT_TRUE(F->ValidExport(message));  // a project configuration with its own tool actions
  EXPECT_EQ(message, "");
  auto def = std::make_unique<TConfiguration>("Unassigned", TConfigType::ctDefault);
  message.clear();
  F->SetConfiguration(std::move(def));
  EXPECT_FALSE(F->UsingPlansConfig());
  EXPECT_TRUE(F->UsingConfig("Unassigned"));
  EXPECT_FALSE(F->ValidExport(message));
  EXPECT_EQ(message,
            "\r\n- The Frame \"<no entity>\" on Plan \"Ground\" is using either a default configuration or "
            "tooling action");
}

namespace {
// A drawing history that counts how often it is cleared.
class TCountingHistory : public TUndoRedoManagerBase {
 public:
  explicit TCountingHistory(int& Cleared) : FCleared(Cleared) {}
  void SetUndoAction(gui::TAction*) override {}
  void SetRedoAction(gui::TAction*) override {}
  void Clear() override { ++FCleared; }
  int& FCleared;
};
}  // namespace

TEST_F(FrameTest, BuildForgetsTheDrawingsUndoHistory) {
  int cleared = 0;
  SetUndoRedoManagerFactory([&cleared] { return std::make_unique<TCountingHistory>(cleared); });
  TFrame f(nullptr, 1);
  SetUndoRedoManagerFactory(nullptr);
  f.SetOwner(&Plan);
  SetScriptRunner([&](TScript&, std::string_view) { EXPECT_EQ(cleared, 1); });
  f.Build();
  EXPECT_EQ(cleared, 1);
}
