// Plans: frames joining and leaving with their walls, walls meeting a wall, the per-user script
// defaults and the property dump file.
#include "FramingFixture.h"
#include "TestProject.h"

#include "Plotwell/Line2D.h"
#include "ScratchSettings.h"
#include "config/AppSettings.h"
#include "framing/Frame.h"
#include "framing/Routes.h"
#include "framing/WallObject.h"
#include "project/Plan.h"
#include "system/ByteStream.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

// The tests here share one project that uses the fixture's configuration and one empty plan of
// kind 1 called "Ground". Walls go into the plan's drawing through Wall(), and the plan gives each
// a frame with the same ID, so most checks start at a wall and reach its frame with GetFrame().
// Settings and script files live in a scratch folder that exists before the base fixture is set up
// and goes after it is torn down. Tests that write to streams make fresh streams over the bytes to
// read them back.
class PlanTest : public FramingTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("plantest");
    Dir = Scratch->Dir();
    FramingTest::SetUp();
    Project.Config = Config.get();
    P = std::make_unique<TPlan>(&Project, 1);
    P->Text = "Ground";
  }
  void TearDown() override {
    // The plan was given a pointer to Project and its walls a raw pointer to the configuration, so
    // it is destroyed before the base fixture is torn down.
    P.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }
  // The constructor takes the end point ahead of the start point, hence E before S. The drawing
  // owns the wall; the pointer returned only refers to it.
  TWallObject* Wall(const RPoint2D& S, const RPoint2D& E, const char* Name = "W") {
    return static_cast<TWallObject*>(
        InsertEntity(P->Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }

  TTestProject Project;
  std::unique_ptr<TPlan> P;
  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
};

TEST_F(PlanTest, FramesJoinAndLeaveWithTheirWalls) {
  int visits = 0;
  // A plan without walls has no frames, so the visitor must not run at all.
  P->ForEachFrame([&](TFrame&) { ++visits; });
  EXPECT_EQ(visits, 0);
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TWallObject* b = Wall({0, 2000}, {1000, 2000});
  ASSERT_EQ(P->PlanFrames().size(), 2u);
  TFrame* fa = a->GetFrame();
  EXPECT_EQ(fa->Owner(), P.get());
  EXPECT_EQ(fa->ID, a->ID());
  // Reference numbers count up from 1 in the order of insertion among walls of the same name, here
  // both "W".
  EXPECT_EQ(a->RefNum(), 1);
  EXPECT_EQ(b->RefNum(), 2);
  EXPECT_FALSE(a->GetIsNewObject());
  EXPECT_EQ(fa->TitleText(), "Job/Ground");
  EXPECT_EQ(fa->GetConfiguration(), Config.get());

  // A clone refers to its source by ID only, and GetCloner looks that ID up among the frames. The
  // link therefore has to be reset when the source leaves.
  b->GetFrame()->CloneID = fa->ID;
  EXPECT_EQ(b->GetFrame()->GetCloner(), fa);
  // DeleteItem hands the wall over to the caller. Holding it in gone keeps the wall alive, so its
  // frame can still be read through fa below.
  std::unique_ptr<TObject2D> gone = P->Drawing().DeleteItem(a);
  ASSERT_EQ(gone.get(), a);
  ASSERT_EQ(P->PlanFrames().size(), 1u);
  EXPECT_EQ(fa->Owner(), nullptr);
  EXPECT_EQ(b->GetFrame()->CloneID, -1);  // its source left the plan

  // Which kinds of frame a kind of plan accepts: kind 2 takes both 9 and 10, while kind 3 takes 11
  // but refuses 10.
  struct TCase {
    int Plan, Frame;
    bool Expected;
  } kinds[] = {{2, 10, true}, {2, 9, true}, {3, 11, true}, {3, 10, false}, {1, 1, true}, {0, 1, false}};
  for (const TCase& c : kinds) EXPECT_EQ(TPlan::ContainsFrameType(c.Plan, c.Frame), c.Expected);

  // The plan gets a configuration of its own, a clone, so changing its type leaves the shared one
  // alone. Converting turns the type from saved to project.
  auto own = TConfiguration::Clone(*Config);
  own->ConfigType = TConfigType::ctSaved;
  P->SetConfiguration(std::move(own));
  EXPECT_FALSE(P->UsingProjectsConfig());
  P->ConvertSavedConfigs();
  EXPECT_EQ(P->GetConfiguration()->ConfigType, TConfigType::ctProject);
}

TEST_F(PlanTest, WallsEndingAtASubject) {
  TWallObject* subject = Wall({0, 0}, {3000, 0});
  // The walls are 89 wide, so the subject's side lies 44.5 from its centre line, exactly where
  // this wall starts.
  Wall({1000, 44.5}, {1000, 1000});   // ends on the subject's side
  Wall({2000, -1000}, {2000, 1000});  // crosses it
  Wall({0, 3000}, {3000, 3000});      // parallel
  TFrameIntersectionArray r;
  P->FindFrameIntersections(*subject, r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].Width, 89, 1e-9);
  // The offset runs to the near edge of the joining wall, not to its centre line: 1000 - 44.5 =
  // 955.5.
  EXPECT_NEAR(r[0].Offset, 955.5, 1e-9);

  // A wall stopping 8 mm short of the subject's side counts within the program's tolerance only.
  Wall({2500, 52.5}, {2500, 1000});
  r.clear();
  P->FindFrameIntersections(*subject, r);
  EXPECT_EQ(r.size(), 2u);
  // The gap is 52.5 - 44.5 = 8, more than the 5 stored here, so the last wall drops out and the
  // touching one stays. The same plan object sees the new value on its next search.
  SystemIni().WriteString("frmMain", "AutoTripDist", "5");
  r.clear();
  P->FindFrameIntersections(*subject, r);
  EXPECT_EQ(r.size(), 1u);
}

TEST_F(PlanTest, ScriptDefaultsPerKindAndEntityClass) {
  // With nothing stored the answer is "Manual", and reading alone is enough for the defaults file
  // to exist afterwards.
  EXPECT_EQ(P->ReadDefaultScript("TWallObject"), "Manual");
  EXPECT_TRUE(fs::exists(ScriptDefaultsDir() + "Scripts.dflt"));
  P->WriteDefaultScript("Wall.vbs", "TWallObject");
  EXPECT_EQ(P->ReadDefaultScript("TWallObject"), "Wall.vbs");
  // The default without an entity class is an entry of its own; writing the one for TWallObject
  // leaves it unchanged.
  EXPECT_EQ(P->ReadDefaultScript(""), "Manual");
  std::ifstream f(ScriptDefaultsDir() + "Scripts.dflt");
  std::stringstream text;
  text << f.rdbuf();
  // The key joins the name of the plan's kind and the entity class, so one class can have
  // different defaults on different kinds of plan.
  EXPECT_NE(text.str().find("Internal Walls - TWallObject=Wall.vbs"), std::string::npos);
}

TEST_F(PlanTest, PropertyDumpStaysInItsFolder) {
  Wall({0, 0}, {1000, 0}, "EW");
  const fs::path folder = Dir / "out";
  fs::create_directories(folder);
  P->Text = "../../escape/Ground";
  P->WriteProperties(folder.string());
  // Every slash becomes an underscore, and a name that starts with a dot gets one in front:
  // "../../escape/Ground" turns into "_.._.._escape_Ground" before the suffix is added.
  EXPECT_EQ(P->PropertiesFileName(), "_.._.._escape_Ground_Properties.txt");
  std::ifstream f(folder / P->PropertiesFileName());
  std::stringstream text;
  text << f.rdbuf();
  // Only the file name is altered; the text inside keeps the plan's name as typed. The entity
  // appears as its name and reference number, "EW" and 1.
  EXPECT_EQ(text.str(), "Plan name - ../../escape/Ground\n\nEntity name - EW1\n\n");
  EXPECT_FALSE(fs::exists(Dir / "escape"));
  P->Text = ".hidden";
  EXPECT_EQ(P->PropertiesFileName(), "_.hidden_Properties.txt");
}

TEST_F(PlanTest, CopyAndPasteWallsWithTheirFrames) {
  RegisterWallTypes();
  RegisterFrameTypes();
  TWallObject* a = Wall({0, 0}, {1000, 0}, "EW");
  Wall({0, 2000}, {1000, 2000}, "IW");
  a->GetFrame()->Quantity = 3;
  InsertEntity(a->GetFrame()->Drawing(), std::make_unique<TLine2D>(100, 0, 100, 50));
  // Only this wall is selected, so Copy reports 1 and the "IW" wall stays out of the stream.
  a->SetSelected(true);
  TDStream out(std::make_unique<TMemoryStream>(), true);
  EXPECT_EQ(P->Copy(out), 1);
  const std::vector<std::uint8_t> bytes = static_cast<TMemoryStream&>(out.Stream()).Bytes();

  TPlan other(&Project, 1);
  std::vector<TObject2D*> added;
  TDStream in(std::make_unique<TMemoryStream>(bytes), false);
  other.Paste(in, &added);
  ASSERT_EQ(added.size(), 1u);
  auto* w = dynamic_cast<TWallObject*>(added[0]);
  ASSERT_TRUE(w && w->GetFrame());
  EXPECT_EQ(w->GetFrame()->Quantity, 3);
  EXPECT_EQ(w->GetFrame()->Drawing().Count(), 1);
  EXPECT_EQ(w->GetFrame()->Owner(), &other);
  EXPECT_EQ(w->GetFrame()->Entity(), w);
  // The number is given out by the receiving plan, which had no walls before, so it starts at 1
  // there.
  EXPECT_EQ(w->RefNum(), 1);
  EXPECT_TRUE(w->Selected());
  EXPECT_EQ(other.PlanFrames().size(), 1u);

  // Data cut short changes nothing.
  TDStream cut(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 10)), false);
  EXPECT_THROW(other.Paste(cut, nullptr), EGetPutError);
  // The one wall is the one pasted earlier; the failed paste added none of its own.
  EXPECT_EQ(other.Drawing().Count(), 1);

  // Clipboard data is outside input: damaged anywhere, it is pasted whole or refused whole.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> bad = bytes;
    // Overwrites one to three bytes. Positions may coincide and a new value may equal the old one,
    // so a round can also leave the data intact.
    for (int i = 0, n = 1 + int(random() % 3); i < n; ++i) bad[random() % bad.size()] = std::uint8_t(random());
    // Pastes that succeed stay in the plan, so the count has to be taken anew in each round.
    const int before = other.Drawing().Count();
    TDStream damaged(std::make_unique<TMemoryStream>(bad), false);
    std::vector<TObject2D*> pasted;
    try {
      // Success is accepted as it is; the checks are for a refusal, which must leave both the
      // drawing and the output list untouched.
      other.Paste(damaged, &pasted);
    } catch (const std::exception&) {
      EXPECT_EQ(other.Drawing().Count(), before) << round;
      EXPECT_TRUE(pasted.empty()) << round;
    }
  }
}

TEST_F(PlanTest, StudMarksExplicitToolsAndLayers) {
  TWallObject* a = Wall({0, 0}, {1000, 0}, "EW");
  TFrame& f = *a->GetFrame();
  InsertEntity(f.Drawing(), std::make_unique<TStud>("S", RPoint2D{300, 0}, RPoint2D{300, 2400}, nullptr, Config.get()));
  InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{1000, 0}, nullptr, Config.get()));
  auto* known = static_cast<TExplicitRoute*>(
      InsertEntity(f.Drawing(), std::make_unique<TExplicitRoute>("Custom", RPoint2D{10, 0}, RPoint2D{10, 50})));
  auto* unknown = static_cast<TExplicitRoute*>(
      InsertEntity(f.Drawing(), std::make_unique<TExplicitRoute>("Hole", RPoint2D{20, 0}, RPoint2D{20, 50})));
  InsertEntity(f.Drawing(), std::make_unique<TExplicitRoute>("Custom", RPoint2D{30, 0}, RPoint2D{30, 50}));
  // Only "Custom" is mapped, so the "Hole" route falls back to "Unmapped".
  Config->ExplicitToolMapping["Custom"] = "WebNotch";
  P->UpdateMappedExplicits();
  EXPECT_EQ(known->MappedToolName, "WebNotch");
  EXPECT_EQ(unknown->MappedToolName, "Unmapped");
  // Two routes are called "Custom", yet each name is listed once.
  EXPECT_EQ(P->GetExplicitToolNames(), (std::vector<std::string>{"Custom", "Hole"}));

  TDCollection marks(10, 10);
  P->AddStuds(marks, 0);
  EXPECT_EQ(marks.Count(), 0);  // not built
  // Studs are marked only for built frames; the same call gave nothing before this change of
  // status.
  f.SetStatus(TBuildStatus::bsBuilt);
  P->AddStuds(marks, 0);
  ASSERT_EQ(marks.Count(), 1);  // the stud only: the plate runs along the wall
  const auto* m = static_cast<TLine2D*>(marks.At(0));
  const double x = 300;  // the stud's start X (255.5) plus half its width
  // Both ends share one X, so the mark lies square across a wall that runs along X.
  EXPECT_NEAR(m->Point(0)->X, x, 1e-9);
  EXPECT_NEAR(m->Point(1)->X, x, 1e-9);

  const int studs = Layers().LayerIndex("Studs");
  // The stud is in the frame's drawing, not the plan's. Only with true does the plan look into its
  // frames, and its answer is then the frame's own.
  EXPECT_FALSE(P->ObjectOnLayer(studs, false));
  EXPECT_EQ(P->ObjectOnLayer(studs, true), f.Drawing().ObjectOnLayer(studs));
}

TEST_F(PlanTest, LoadLinksFramesAndRenamesNegativeStreams) {
  RegisterWallTypes();
  RegisterFrameTypes();
  TWallObject* a = Wall({0, 0}, {1000, 0}, "EW");
  TWallObject* b = Wall({0, 2000}, {1000, 2000}, "EW");
  // Different quantities tell the two frames apart, so a frame linked to the wrong wall would show
  // below.
  a->GetFrame()->Quantity = 2;
  b->GetFrame()->Quantity = 5;
  P->Elevation = 300;
  // Returns a copy of the bytes. The cast needs a stream that was made over a TMemoryStream.
  auto bytesOf = [](TDStream& S) { return static_cast<TMemoryStream&>(S.Stream()).Bytes(); };
  TDStream info(std::make_unique<TMemoryStream>(), false);
  P->SaveInfo(info);
  std::vector<RStoredFrame> frames;
  for (TWallObject* w : {a, b}) {
    TDStream s(std::make_unique<TMemoryStream>(), true);
    w->GetFrame()->SaveToStream(s);
    RStoredFrame f;
    // One frame comes under a negative stream name, the other under its wall's ID, which is the
    // regular form.
    f.StreamName = w == a ? "-3" : std::to_string(b->ID());
    f.Stream = std::make_unique<TDStream>(std::make_unique<TMemoryStream>(bytesOf(s)), false);
    frames.push_back(std::move(f));
  }
  TDStream in(std::make_unique<TMemoryStream>(bytesOf(info)), false);
  std::unique_ptr<TPlan> back = TPlan::Load(&Project, in, frames);
  EXPECT_EQ(back->Text, "Ground");
  EXPECT_EQ(back->Kind(), 1);
  EXPECT_EQ(back->Elevation, 300);
  EXPECT_TRUE(back->Loaded);
  // Load reports the name to use from now on, the wall's ID, for the negative stream. An empty
  // NewName means that the stream keeps its name.
  EXPECT_EQ(frames[0].NewName, std::to_string(a->ID()));
  EXPECT_EQ(frames[1].NewName, "");
  ASSERT_EQ(back->PlanFrames().size(), 2u);
  int linked = 0;
  for (int i = 0; i < back->Drawing().Count(); ++i) {
    auto* w = dynamic_cast<TWallObject*>(back->Drawing().Entity(i));
    ASSERT_TRUE(w && w->GetFrame());
    EXPECT_EQ(w->GetFrame()->Entity(), w);
    EXPECT_EQ(w->GetFrame()->Owner(), back.get());
    EXPECT_EQ(w->GetFrame()->Quantity, w->ID() == a->ID() ? 2 : 5);
    ++linked;
  }
  EXPECT_EQ(linked, 2);
}
