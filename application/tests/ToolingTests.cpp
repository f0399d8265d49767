// The tooling engine, worked by hand: pairs of sticks (and routes) in, intersection facts,
// operations and punch positions out.
#include "FramingFixture.h"

#include "config/StarterData.h"
#include "output/RFMObject.h"

#include "Plotwell/PolyLine.h"
#include "gui/Controls.h"
#include "parser/MorvantaTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

using IT = TIntersectionType;

class ToolingTest : public FramingTest {
 protected:
  RClassification Classify(TFrameObject& A, TObject2D& B) {
    return TToolingCalculator::ClassifyIntersection(A, B, *Config);
  }
  void Make(const RClassification& C, TFrameObject& On) {
    TDCollection ops(10, 10);
    TToolingClassifier::MakeOperations(*Config, C, ops);
    while (ops.Count() > 0) On.AddOperation(OwnedAs<TOperation>(ops.AtRemove(0)));
  }
};

struct TExpected {
  IT Kind;
  double X, Y;
  TCoordType Type;
  bool AtEnd;
};

void ExpectKinds(const RClassification& R, std::initializer_list<TExpected> Valid) {
  bool listed[IntersectionTypeCount] = {};
  for (const TExpected& e : Valid) {
    SCOPED_TRACE(IntersectionTypeName(e.Kind));
    listed[int(e.Kind)] = true;
    const RIntersection& I = R[e.Kind];
    EXPECT_TRUE(I.Valid);
    if (!std::isnan(e.X)) {
      ExpectPoint(I.Coord, e.X, e.Y, 1e-9);
      EXPECT_EQ(I.CoordType, e.Type);
      EXPECT_EQ(I.AtEnd, e.AtEnd);
    }
  }
  for (int k = 0; k < IntersectionTypeCount; ++k) {
    if (!listed[k]) {
      EXPECT_FALSE(R.Intersections[std::size_t(k)].Valid) << IntersectionTypeName(IT(k));
    }
  }
}

constexpr double Flag = std::numeric_limits<double>::quiet_NaN();

// On the flat a stick is 41 wide and its dimple line is its centre line (20.5 from the web).
TEST_F(ToolingTest, PlateCrossingAStudFromBothSides) {
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* s = Stud({500, -300}, {500, 300});
  using enum TCoordType;
  const RClassification plate = Classify(*p, *s);
  EXPECT_EQ(plate.Connector, p);
  EXPECT_EQ(plate.Connectee, s);
  EXPECT_EQ(plate.ConnecteeID, s->ID());
  EXPECT_EQ(plate.ConnectorType, TSectionType::stPlate);
  EXPECT_EQ(plate.ConnecteeType, TSectionType::stStud);
  ExpectKinds(plate, {{IT::ww, 479.5, 20.5, ctWeb, false},
                      {IT::wl, 520.5, 20.5, ctWeb, false},
                      {IT::lw, 479.5, -20.5, ctLip, false},
                      {IT::ll, 520.5, -20.5, ctLip, false},
                      {IT::wend, 0, 20.5, ctWeb, true},
                      {IT::lend, 1000, -20.5, ctLip, true},
                      {IT::d1d1, 500, 0, ctDontCare, false},
                      {IT::mh, Flag, 0, ctDontCare, false},
                      {IT::is90, Flag, 0, ctDontCare, false},
                      {IT::at, Flag, 0, ctDontCare, false}});
  EXPECT_EQ(TToolingClassifier::ClassifyIntersectionType(plate), 15);

  const RClassification stud = Classify(*s, *p);
  ExpectKinds(stud, {{IT::ww, 479.5, 20.5, ctWeb, false},
                     {IT::wl, 479.5, -20.5, ctWeb, false},
                     {IT::lw, 520.5, 20.5, ctLip, false},
                     {IT::ll, 520.5, -20.5, ctLip, false},
                     {IT::wend, 479.5, 300, ctWeb, true},
                     {IT::lend, 520.5, -300, ctLip, true},
                     {IT::d1d1, 500, 0, ctDontCare, false},
                     {IT::nmh, Flag, 0, ctDontCare, false},
                     {IT::is90, Flag, 0, ctDontCare, false},
                     {IT::at, Flag, 0, ctDontCare, false}});
  EXPECT_EQ(TToolingClassifier::ActionRow(plate, *Config), 1);
  EXPECT_EQ(TToolingClassifier::ActionRow(stud, *Config), 2);
}

TEST_F(ToolingTest, PlateEndingOnAStudAgainstOnePassingThrough) {
  // The stud's web side is x = -20.5, its lip side x = 20.5.
  TStud* s = Stud({0, 0}, {0, 2400});
  struct TCase {
    const char* Name;
    double StartX;
    int Class;
  } cases[] = {
      {"ends on the near face: the crossings at its end go", 20.5, 0},
      {"ends inside, short of the far face", -18.5, 2 | 8},
      {"runs through", -500, 15},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto p = std::make_unique<TPlate>("P", RPoint2D{c.StartX, 1200}, RPoint2D{1000, 1200}, nullptr, Config.get());
    TPlate* plate = Add(std::move(p));
    const RClassification r = Classify(*plate, *s);
    EXPECT_EQ(TToolingClassifier::ClassifyIntersectionType(r), c.Class);
    // The end points on the web and lip sides are always there.
    EXPECT_TRUE(r[IT::wend].Valid && r[IT::lend].Valid);
    ExpectPoint(r[IT::wend].Coord, c.StartX, 1220.5);
    Drawing->Release(plate);
  }
}

TEST_F(ToolingTest, EndOutlinesMeetingSidesSetTheEndPoints) {
  // A diagonal stud whose far end dips across the plate's lip side (y = -20.5) but not its web
  // side (y = 20.5); its end line crosses the plate's end line at (1000, -15).
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* d = Stud({500, 1000}, {1000, -15});
  const RClassification stud = Classify(*d, *p);
  EXPECT_FALSE(stud[IT::ew].Valid);
  EXPECT_TRUE(stud[IT::el].Valid);
  // The end it meets gives the end points of both its sides.
  ExpectPoint(stud[IT::wend].Coord, 1018.389789217878, -5.940990533065017, 1e-9);
  ExpectPoint(stud[IT::lend].Coord, 981.610210782122, -24.05900946693498, 1e-9);
  EXPECT_TRUE(stud[IT::wend].AtEnd && stud[IT::lend].AtEnd);
  ExpectPoint(stud[IT::ee].Coord, 1000, -15, 1e-9);
  // Seen from the plate: its lip side meets the stud's end outline.
  const RClassification plate = Classify(*p, *d);
  EXPECT_FALSE(plate[IT::we].Valid);
  ASSERT_TRUE(plate[IT::le].Valid);
  EXPECT_EQ(plate[IT::le].CoordType, TCoordType::ctLip);
  ExpectPoint(plate[IT::le].Coord, 988.835, -20.5, 1e-9);
  // Perpendicular sticks never meet an end outline with a side: a stud standing on the plate
  // only gets the nearer end points.
  const RClassification square = Classify(*Stud({300, 20.5}, {300, 600}, "T"), *p);
  EXPECT_FALSE(square[IT::ew].Valid || square[IT::el].Valid);
  ExpectPoint(square[IT::wend].Coord, 279.5, 20.5);
  ExpectPoint(square[IT::lend].Coord, 320.5, 20.5);
}

TEST_F(ToolingTest, DimpleRowsOfDoubleDimpledAndCruciformSections) {
  // Second rows 30 from the web: 9.5 beyond the first, towards the lip side.
  for (TSectionInfo* info : {Config->Plate.get(), Config->Stud.get()}) info->Fastener2 = 30;
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* s = Stud({500, -300}, {500, 300});
  struct TCase {
    const char* Name;
    bool PlateDouble, StudDouble, Cruciform;
    std::vector<std::pair<IT, RPoint2D>> Dimples;
  } cases[] = {
      {"single rows", false, false, false, {{IT::d1d1, {500, 0}}}},
      {"both double",
       true,
       true,
       false,
       {{IT::d1d1, {500, 0}}, {IT::d1d2, {509.5, 0}}, {IT::d2d2, {509.5, -9.5}}, {IT::d2d1, {500, -9.5}}}},
      {"only the connector double", true, false, false, {{IT::d1d1, {500, 0}}, {IT::d2d1, {500, -9.5}}}},
      {"only the connectee double", false, true, false, {{IT::d1d1, {500, 0}}, {IT::d1d2, {509.5, 0}}}},
      {"cruciform connectee", false, false, true, {{IT::dn, {500, 0}}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    p->SetDoubleDimple(c.PlateDouble);           // the stick's own flag
    Config->Stud->DoubleDimples = c.StudDouble;  // or its section's
    Config->Stud->UseCruciform = c.Cruciform;
    const RClassification r = Classify(*p, *s);
    for (IT k : {IT::d1d1, IT::d1d2, IT::d2d2, IT::d2d1, IT::dn}) {
      const auto it = std::find_if(c.Dimples.begin(), c.Dimples.end(), [k](const auto& d) { return d.first == k; });
      EXPECT_EQ(r[k].Valid, it != c.Dimples.end()) << IntersectionTypeName(k);
      if (it != c.Dimples.end()) ExpectPoint(r[k].Coord, it->second.X, it->second.Y, 1e-9);
    }
  }
}

TEST_F(ToolingTest, CentreLinesAndRoutesByMachine) {
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* s = Stud({500, -300}, {500, 300});
  auto* service = Add(std::make_unique<TServiceRoute>(RPoint2D{700, -100}, RPoint2D{700, 100}));
  auto* bolt = Add(std::make_unique<TBoltHoleRoute>(RPoint2D{300, -100}, RPoint2D{300, 100}));
  // On the flat routes cross the web side; there are no centre crossings.
  ExpectPoint(Classify(*p, *service)[IT::sh].Coord, 700, 20.5);
  ExpectPoint(Classify(*p, *bolt)[IT::bt].Coord, 300, 20.5);
  EXPECT_EQ(Classify(*p, *bolt).ConnecteeType, TSectionType::stNull);
  EXPECT_FALSE(Classify(*p, *s)[IT::cc].Valid);
  // On edge (sticks 89 deep) routes cross the centre line; without a bolt fastener sticks join
  // centre to centre.
  Config->FFrameOrientation = TFrameOrientation::foOnEdge;
  p = Plate({0, 0}, {1000, 0}, "E");
  s = Stud({500, -300}, {500, 300}, "F");
  ExpectPoint(Classify(*p, *service)[IT::sh].Coord, 700, 0);
  ExpectPoint(Classify(*p, *bolt)[IT::bt].Coord, 300, 0);
  const RClassification r = Classify(*p, *s);
  ExpectPoint(r[IT::cc].Coord, 500, 0);
  EXPECT_FALSE(r[IT::d1d1].Valid);  // no dimples off the flat
  AddTool("Bolt", 7);
  AddFastener(IT::bt, "Bolt");
  EXPECT_FALSE(Classify(*p, *s)[IT::cc].Valid);
}

class ChamferTest : public ToolingTest {
 protected:
  void SetUp() override {
    ToolingTest::SetUp();
    Config->Stud->UseChamfer = true;
    AddTool("Chamfer", 30);
    // The plate's web faces down: web side y = -20.5, lip side y = 20.5.
    P = Plate({0, 0}, {2000, 0});
    P->SetStoredFlip(true);
  }
  TPlate* P = nullptr;
};

TEST_F(ChamferTest, DiagonalStudEndingOnThePlateIsChamferedAtThatEnd) {
  struct TCase {
    const char* Name;
    RPoint2D A, B;
    bool Start, End;
  } cases[] = {
      {"ends on the plate", {500, 1000}, {1000, -15}, false, true},
      {"starts on the plate", {1000, -15}, {500, 1000}, true, false},
      {"square to the plate", {1000, 1000}, {1000, -15}, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStud* s = Stud(c.A, c.B);
    const RClassification r = Classify(*s, *P);
    EXPECT_EQ(s->ChamferStartLocked(), c.Start);
    EXPECT_EQ(s->ChamferEndLocked(), c.End);
    EXPECT_EQ(s->GetChamferEnd(), c.End);
    if (c.End) {
      // The lip side's crossing with the plate's web lies in the chamfered corner.
      EXPECT_FALSE(r[IT::lw].Valid);
      EXPECT_TRUE(r[IT::wl].Valid && r[IT::ll].Valid);
      // An explicit chamfer cannot be switched off while the automatic one is set.
      s->SetExplicitChamferEnd(true);
      EXPECT_FALSE(s->ExplicitChamferEnd());
    }
    Drawing->Release(s);
  }
}

TEST_F(ChamferTest, WithoutTheChamferToolNoCornerIsCut) {
  Config->ToolList_Active.Remove("Chamfer");
  TStud* s = Stud({500, 1000}, {1000, -15});
  const RClassification r = Classify(*s, *P);
  // The calculator still notes the chamfer, but without the tool nothing is cut away.
  EXPECT_TRUE(s->ChamferEndLocked());
  EXPECT_FALSE(s->GetChamferEnd());
  EXPECT_TRUE(r[IT::lw].Valid);
}

TEST_F(ChamferTest, ChamferedEndOutline) {
  TStud* s = Stud({0, 0}, {0, 1000});
  s->SetChamferEnd(true);
  // Detail (10, 0), (0, 10): a 10 mm corner at each side of the end, joined across.
  const std::vector<RSeg>& o = s->EndOutline(TWhichEnd::etEnd, true, Config.get());
  ASSERT_EQ(o.size(), 3u);
  ExpectPoint(o[0].S, -20.5, 990);
  ExpectPoint(o[0].E, -10.5, 1000);
  ExpectPoint(o[1].S, -10.5, 1000);
  ExpectPoint(o[1].E, 10.5, 1000);
  ExpectPoint(o[2].S, 10.5, 1000);
  ExpectPoint(o[2].E, 20.5, 990);
  EXPECT_EQ(s->EndWithChamfers(TWhichEnd::etEnd).PointCount(), 4);
  EXPECT_EQ(s->EndOutline(TWhichEnd::etStart, false, Config.get()).size(), 1u);
}

TEST_F(ToolingTest, ActionTableRowsAndTheNearerReferenceFirst) {
  AddTool("WebNotch", 3, 42, TToolDrawStyle::dsCutout);
  AddTool("Service", 2);
  SetActions(1, 15, "WebNotch@wl-ww");
  SetActions(2, 15, "Service@ll-ll");
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* s = Stud({500, -300}, {500, 300});
  Drawing->GenerateOperations();
  auto plateOps = Ops(*p);
  ASSERT_EQ(plateOps.size(), 1u);
  EXPECT_EQ(plateOps[0]->Punch, 3);
  EXPECT_DOUBLE_EQ(plateOps[0]->StartOffset, 479.5);
  EXPECT_DOUBLE_EQ(plateOps[0]->EndOffset, 520.5);
  // The table keeps the exchanged order.
  EXPECT_EQ(Config->ActionDefs[1][15]->ActionArray[0].Actions[0].Ref1, IT::ww);
  auto studOps = Ops(*s);
  ASSERT_EQ(studOps.size(), 1u);
  EXPECT_EQ(studOps[0]->Punch, 2);
  ExpectPoint(studOps[0]->Start_Position.Coord, 520.5, -20.5);
  EXPECT_TRUE(p->OperationsValid() && s->OperationsValid());
  // Drawing again makes the same operations.
  Drawing->GenerateOperations();
  EXPECT_EQ(Ops(*p).size(), 1u);
}

TEST_F(ToolingTest, ReinforcedWhereTheyMeetSelectsTheUpperRows) {
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* s = Stud({500, -300}, {500, 300});
  p->SetReinforced(true);
  p->SetRForceOffset(400);
  p->SetRForceLength(200);
  EXPECT_EQ(TToolingClassifier::ActionRow(Classify(*p, *s), *Config), 1 | 8);
  EXPECT_EQ(TToolingClassifier::ActionRow(Classify(*s, *p), *Config), 2 | 4);
  p->SetRForceOffset(600);
  EXPECT_EQ(TToolingClassifier::ActionRow(Classify(*p, *s), *Config), 1);
}

TEST_F(ToolingTest, FastenersAndSuppressedDimples) {
  AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
  AddTool("Service", 2);
  AddFastener(IT::d1d1, "Dimple1");
  AddFastener(IT::sh, "Service");
  TPlate* p = Plate({0, 0}, {1000, 0});
  Stud({500, -300}, {500, 300});
  Add(std::make_unique<TServiceRoute>(RPoint2D{700, -100}, RPoint2D{700, 100}));
  Drawing->GenerateOperations();
  auto ops = Ops(*p);
  ASSERT_EQ(ops.size(), 2u);
  ExpectPoint(ops[0]->Start_Position.Coord, 500, 0);
  EXPECT_TRUE(ops[0]->IsDimple());
  // The service hole lies on the web side on the flat.
  ExpectPoint(ops[1]->Start_Position.Coord, 700, 20.5);
  EXPECT_DOUBLE_EQ(p->DistToNearestDimple({500, 10}), 10);
  EXPECT_EQ(p->GetFastenings(), 1);

  EnvironmentOptions().SuppressDimples = true;
  Drawing->GenerateOperations();
  ops = Ops(*p);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0]->Punch, 2);
  EXPECT_EQ(p->DistToNearestDimple({0, 0}), MaxDistance);
}

TEST_F(ToolingTest, ExplicitToolLines) {
  AddTool("Punch1", 40, 1);
  AddTool("Punch15", 41, 1.5);
  AddTool("LargeService", 42, 0, TToolDrawStyle::dsLargeService);
  TPlate* p = Plate({0, 0}, {1000, 0});
  struct TCase {
    const char* Tool;
    double X;
    int Ops;
    double Start, End;
  } cases[] = {
      {"Punch1", 500, 1, 499.5, 500.5},                                  // 1 mm centred on the crossing
      {"Punch15", 500, 0, 0, 0},                                         // its 0.5 mm span is too short
      {"largeservice", 80, 0, 0, 0},                                     // too near the end
      {"LargeService", 200, 1, 200, 200}, {"NoSuchTool", 500, 0, 0, 0},  // and no "Bad" tool to mark it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Tool);
    auto* route = Add(std::make_unique<TExplicitRoute>(c.Tool, RPoint2D{c.X, -100}, RPoint2D{c.X, 100}));
    Drawing->GenerateOperations();
    auto ops = Ops(*p);
    ASSERT_EQ(int(ops.size()), c.Ops);
    if (c.Ops) {
      EXPECT_DOUBLE_EQ(ops[0]->StartOffset, c.Start);
      EXPECT_DOUBLE_EQ(ops[0]->EndOffset, c.End);
    }
    Drawing->Release(route);
  }
  // Where the machine lacks the tool, the "Bad" tool marks the place.
  AddTool("Bad", 99, 0, TToolDrawStyle::dsBad);
  Add(std::make_unique<TExplicitRoute>("NoSuchTool", RPoint2D{300, -100}, RPoint2D{300, 100}));
  Drawing->GenerateOperations();
  ASSERT_EQ(Ops(*p).size(), 1u);
  EXPECT_EQ(Ops(*p)[0]->DrawStyle, TToolDrawStyle::dsBad);
}

TEST_F(ToolingTest, TabsKeepClearOfTheEndsAndOfEachOther) {
  AddTool("Tab", 26);
  AddTool("Service", 2);
  SetActions(1, 15, "Tab@ww-ww,Service@ll-ll");
  TPlate* p = Plate({0, 0}, {3000, 0});
  for (double x : {300.0, 1000.0, 1200.0, 1300.0}) Stud({x, -300}, {x, 300});
  Drawing->GenerateOperations();
  std::vector<double> tabs, services;
  for (const TOperation* op : Ops(*p)) (op->IsTab() ? tabs : services).push_back(op->StartOffset);
  // 300 is too near the start, 1200 too near the tab at 1000; a refused tab ends its pair.
  EXPECT_EQ(tabs, (std::vector<double>{979.5, 1279.5}));
  EXPECT_EQ(services, (std::vector<double>{1020.5, 1320.5}));
}

TEST_F(ToolingTest, MissingReferenceEndsThePair) {
  AddTool("Service", 2);
  AddTool("Dimple1", 1);
  SetActions(1, 15, "Service@ww-ee,Dimple1@ww-ww|Dimple1@at-at");
  TPlate* p = Plate({0, 0}, {1000, 0});
  Stud({500, -300}, {500, 300});
  Drawing->GenerateOperations();
  // The first record applies; its first action lacks "ee": nothing, and the later record is
  // not looked at.
  EXPECT_TRUE(Ops(*p).empty());
}

TEST_F(ToolingTest, ActionNamingAToolTheMachineLacks) {
  AddTool("Bad", 99);
  SetActions(1, 15, "Foo@ww-ww");  // an unknown tool reads as "Bad"
  Config->ToolList_Active.Remove("Bad");
  Plate({0, 0}, {1000, 0});
  Stud({500, -300}, {500, 300});
  services.Expect("Bad tool action. Check configuration files.");
  EXPECT_ANY_THROW(Drawing->GenerateOperations());
}

TEST_F(ToolingTest, PairsThatDoNotMeet) {
  TPlate* p = Plate({0, 0}, {1000, 0});
  TStud* far = Stud({5000, 0}, {5000, 600});
  EXPECT_EQ(Classify(*p, *far).Connector, nullptr);
  // Another kind of entity: the pair counts as no crossing.
  auto* line = Add(std::make_unique<TLine2D>(500, -100, 500, 100));
  const RClassification r = Classify(*p, *line);
  EXPECT_EQ(r.Connectee, line);
  ExpectKinds(r, {});
  // A stick being dragged is not classified.
  TStud* s = Stud({500, -300}, {500, 300});
  s->SetDragging(true);
  EXPECT_EQ(Classify(*p, *s).Connector, nullptr);
}

// Segments cross where the crossing of their lines lies less than 0.001 from both, so a stick
// ending just short of another still meets it; ends further off, parallels and broken numbers
// never do.
TEST(SegmentCrossing, WithinTheToleranceOfBothSegments) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* What;
    RSeg A, B;
    bool Crosses;
    RPoint2D At;
  };
  const RSeg plate{{0, 0}, {10, 0}};
  const TCase cases[] = {
      {"square crossing", plate, {{5, -5}, {5, 5}}, true, {5, 0}},
      {"ending 0.0009 short", plate, {{5, 0.0009}, {5, 5}}, true, {5, 0}},
      {"ending 0.0009 short, below", plate, {{5, -5}, {5, -0.0009}}, true, {5, 0}},
      {"ending 0.0009 past the plate's end", plate, {{10.0009, -5}, {10.0009, 5}}, true, {10.0009, 0}},
      {"ending 0.0011 short", plate, {{5, 0.0011}, {5, 5}}, false, {}},
      {"far beyond the plate's end", plate, {{20, -5}, {20, 5}}, false, {}},
      {"slanted, 0.0005 short of the plate", plate, {{3.0005, 0.0005}, {8, 5}}, true, {3, 0}},
      {"parallel", plate, {{0, 1}, {10, 1}}, false, {}},
      {"not a number", plate, {{nan, -5}, {5, 5}}, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    for (bool swapped : {false, true}) {
      RPoint2D x{-1, -1};
      const bool crosses = swapped ? c.B.Intersect(c.A, x) : c.A.Intersect(c.B, x);
      EXPECT_EQ(crosses, c.Crosses);
      if (c.Crosses) {
        EXPECT_NEAR(x.X, c.At.X, 1e-9);
        EXPECT_NEAR(x.Y, c.At.Y, 1e-9);
      }
    }
  }
}

TEST_F(ToolingTest, ConfigurationOfTheStick) {
  AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
  AddFastener(IT::d1d1, "Dimple1");
  TPlate* p = Plate({0, 0}, {1000, 0});
  Stud({500, -300}, {500, 300});
  // The built-in default configuration makes nothing; a frame without one neither.
  Config->ConfigType = TConfigType::ctDefault;
  p->CreateOperations();
  EXPECT_TRUE(Ops(*p).empty());
  Frame.Config = nullptr;
  p->CreateOperations();
  EXPECT_FALSE(p->OperationsValid());
  EXPECT_FALSE(p->GetChamferStart());
  auto loose = std::make_unique<TPlate>("L", RPoint2D{0, 0}, RPoint2D{1000, 0}, nullptr, Config.get());
  EXPECT_THROW(loose->CreateOperations(), EMorvantaException);
  EXPECT_THROW(loose->GetChamferEnd(), EMorvantaException);
}

TEST_F(ToolingTest, ShortTagsBetweenCutsAndEnds) {
  const TToolData* cut = AddTool("WebNotch", 3, 40, TToolDrawStyle::dsCutout);
  TPlate* p = Plate({0, 0}, {1000, 0});
  auto add = [&](double From, double To) {
    RIntersection s, e;
    s.Coord = {From, 20.5};
    e.Coord = {To, 20.5};
    s.Valid = e.Valid = true;
    p->AddOperation(TOperation::TryCreate(*cut, s, e, *p, *Config, nullptr));
  };
  add(12, 60);    // 12 from the start: runs out to it
  add(100, 140);  // 15 before the next: joined with it
  add(155, 195);
  add(300, 340);  // 25 before the next: kept apart
  add(365, 405);
  add(950, 985);  // 15 from the end: runs out to it
  p->EliminateTags(*Config);
  auto ops = Ops(*p);
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_DOUBLE_EQ(ops[0]->StartOffset, 0);
  ExpectPoint(ops[0]->Start_Position.Coord, 0, 20.5);
  EXPECT_TRUE(ops[0]->Start_Position.AtEnd);
  EXPECT_DOUBLE_EQ(ops[1]->StartOffset, 100);
  EXPECT_DOUBLE_EQ(ops[1]->EndOffset, 195);
  ExpectPoint(ops[1]->End_Position.Coord, 195, 20.5);
  EXPECT_DOUBLE_EQ(ops[2]->EndOffset, 340);
  EXPECT_DOUBLE_EQ(ops[3]->StartOffset, 365);
  ExpectPoint(ops[4]->End_Position.Coord, 1000, 20.5);
  EXPECT_TRUE(ops[4]->End_Position.AtEnd);
  EXPECT_DOUBLE_EQ(ops[4]->EndOffset, 985);
}

class OnEdgeTest : public ToolingTest {
 protected:
  void SetUp() override {
    ToolingTest::SetUp();
    Config = MakeConfig(TFrameOrientation::foOnEdge);
    Frame.Config = Config.get();
    AddTool("BoltHole", 7, 0, TToolDrawStyle::dsBoltLine);
    AddFastener(IT::bt, "BoltHole");
    Config->TripleWebHoleWithBolt = false;
  }
};

TEST_F(OnEdgeTest, OneTrussHoleInEachStickOfACrossing) {
  TPlate* p = Plate({0, 0}, {2000, 0});
  TStud* s = Stud({1000, -500}, {1000, 500});
  Drawing->GenerateOperations();
  for (TFrameObject* stick : {static_cast<TFrameObject*>(p), static_cast<TFrameObject*>(s)}) {
    auto ops = Ops(*stick);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]->Punch, 7);
    ExpectPoint(ops[0]->Start_Position.Coord, 1000, 0);
    EXPECT_FALSE(ops[0]->Start_Position.AtEnd);
  }
  // The stud's hole came from the plate's request.
  ASSERT_EQ(s->MatingConnections().size(), 1u);
  EXPECT_EQ(s->MatingConnections()[0]->Connectee, p);
  EXPECT_EQ(p->GetFastenings(), 0);  // bolt holes count only with triple web holes
}

TEST_F(OnEdgeTest, MissingReferenceMakesNoTrussHole) {
  AddTool("Service", 2);
  SetActions(1, 15, "Service@ww-ee");
  TPlate* p = Plate({0, 0}, {2000, 0});
  TStud* s = Stud({1000, -500}, {1000, 500});
  Make(Classify(*p, *s), *p);
  EXPECT_TRUE(Ops(*p).empty());
  EXPECT_TRUE(s->MatingConnections().empty());
  // Without the reference the pair asks for its holes.
  SetActions(1, 15, "");
  Make(Classify(*p, *s), *p);
  EXPECT_EQ(Ops(*p).size(), 1u);
  EXPECT_EQ(s->MatingConnections().size(), 1u);
}

}  // namespace

// The starter machine "Standard 89" with its shipped tool actions, written into a program folder
// of the test's own.
class StarterMachineTooling : public FramingModelTest {
 protected:
  void SetUp() override {
    FramingModelTest::SetUp();
    std::string t = (std::filesystem::temp_directory_path() / "starter-tooling-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    Dir = t;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) OldHome = old;
    setenv("XDG_CONFIG_HOME", (Dir / "home").c_str(), 1);
    SetProgramConfigRoot((Dir / "program").string());
    ResetAppSettings();
    WriteStarterData(ProgramConfigRoot());
    // The machine keeps the default section (web 89, flange 41) of the fixture's list.
    LoadSectionCollection(std::filesystem::temp_directory_path().string() + "/no-sections-here/");
    Config = std::make_unique<TConfiguration>(StarterTemplateName, TConfigType::ctTemplate, -1, -1);
    Frame.Config = Config.get();
  }
  void TearDown() override {
    FramingModelTest::TearDown();
    SetProgramConfigRoot("");
    OldHome.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", OldHome.c_str(), 1);
    ResetAppSettings();
    std::filesystem::remove_all(Dir);
  }
  // A plate along y = Y, its web on the side of the given height.
  TPlate* PlateWithWeb(double Y, double X0, double X1, double WebY, const char* Name) {
    TPlate* p = Plate({X0, Y}, {X1, Y}, Name);
    if (std::fabs(p->WebSideWith(Config.get())->StartPoint()->CoordToPoint().Y - WebY) > 1e-9) p->Flip();
    return p;
  }
  // The stick's operations of a tool, as their stretches along it from its start.
  std::vector<std::pair<double, double>> Stretches(const TFrameObject& S, const char* Tool) const {
    std::vector<std::pair<double, double>> r;
    const int id = Config->ToolList_Active.Find(Tool)->ID;
    for (const TOperation* o : Ops(S))
      if (o->Punch == id) r.emplace_back(o->StartOffset, o->EndOffset);
    std::sort(r.begin(), r.end());
    return r;
  }
  std::filesystem::path Dir;
  std::string OldHome;
};

// Studs stand 2 mm off the plates' webs, as the application's end clearance leaves them. A stud's
// end sits in a plate that faces it (its lips toward the stud) and is swaged from the plate's lip
// side to its end; a plate turned the other way has no room for the stud and gives no swage. A
// noggin crossing the stud swages it over the noggin's width and is notched in its web and its
// lips over the stud's.
TEST_F(StarterMachineTooling, EveryStudEndInAPlateThatFacesItIsSwagedAtThePlate) {
  TPlate* bottom = PlateWithWeb(20.5, 0, 1000, 0, "B");       // 0 to 41, web below
  TPlate* top = PlateWithWeb(2379.5, 0, 1000, 2400, "T");     // 2359 to 2400, web above
  TPlate* noggin = PlateWithWeb(1220.5, 0, 1000, 1200, "N");  // 1200 to 1241
  TStud* stud = Stud({500, 2}, {500, 2398});
  TStud* cripple = Stud({800, 2}, {800, 1000});  // under a sill turned lips up: its web faces it
  PlateWithWeb(1020.5, 700, 900, 1000, "Sill");
  Drawing->GenerateOperations();
  const auto expect = [](const std::vector<std::pair<double, double>>& Got,
                         const std::vector<std::pair<double, double>>& Want, const char* What) {
    ASSERT_EQ(Got.size(), Want.size()) << What;
    for (std::size_t i = 0; i < Want.size(); ++i) {
      EXPECT_NEAR(Got[i].first, Want[i].first, 1e-9) << What << " " << i;
      EXPECT_NEAR(Got[i].second, Want[i].second, 1e-9) << What << " " << i;
    }
  };
  expect(Stretches(*stud, "Swage"), {{0, 39}, {1198, 1239}, {2357, 2396}}, "stud");
  expect(Stretches(*cripple, "Swage"), {{0, 39}}, "cripple");
  expect(Stretches(*noggin, "WebNotch"), {{479.5, 520.5}}, "noggin's web");
  expect(Stretches(*noggin, "LipNotch"), {{479.5, 520.5}}, "noggin's lips");
  EXPECT_TRUE(Stretches(*bottom, "Swage").empty());
  EXPECT_TRUE(Stretches(*top, "WebNotch").empty());
  // The swage tool (45 long) punches over each stretch without running past the stud's ends.
  std::vector<double> punches;
  THoleCollection holes(20, 20);
  for (const TOperation* o : Ops(*stud))
    if (o->Punch == Config->ToolList_Active.Find("Swage")->ID) o->MakePunchOPs(*stud, holes);
  for (TObject* h : holes) punches.push_back(static_cast<TPunchOP*>(h)->Position());
  ASSERT_EQ(punches.size(), 3u);
  EXPECT_DOUBLE_EQ(punches[0], 22.5);  // covering 0 to 45
  EXPECT_GE(punches[2] - 22.5, 2357 - 2.0 - 1e-9);
  EXPECT_LE(punches[2] + 22.5, stud->Length() + 4);
}
