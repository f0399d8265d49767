// Tool operations: when one results, its punches along the stick, its stored record, and the
// label's place between the holes.
#include "FramingFixture.h"

#include "Plotwell/Text.h"
#include "framing/IdTextPositioning.h"
#include "output/RFMObject.h"
#include "system/ByteStream.h"
#include "version/Version.h"

namespace {

class OperationsTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    P = Plate({0, 0}, {1000, 0});
  }
  // An intersection on the plate's web side (y = 20.5) at a distance from its start.
  static RIntersection At(double X, bool AtEnd = false) {
    RIntersection I;
    I.Coord = {X, 20.5};
    I.Valid = true;
    I.AtEnd = AtEnd;
    return I;
  }
  std::unique_ptr<TOperation> Op(const TToolData& Tool, double From, double To, bool AtEnd = false) {
    return TOperation::TryCreate(Tool, At(From, AtEnd), At(To), *P, *Config, nullptr);
  }
  TPlate* P = nullptr;
};

TEST_F(OperationsTest, WhenAnOperationResults) {
  const TToolData* cut = AddTool("Cut45", 5, 45, TToolDrawStyle::dsCutout);
  const TToolData* dimple = AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
  const TToolData* none = AddTool("Unnumbered", 255);
  const TToolData inactive("Inactive", 6, 0, TToolDrawStyle::dsUnknown);

  auto centred = Op(*cut, 500, 500);
  ASSERT_TRUE(centred);
  EXPECT_DOUBLE_EQ(centred->StartOffset, 477.5);
  EXPECT_DOUBLE_EQ(centred->EndOffset, 522.5);
  ExpectPoint(centred->Start_Position.Coord, 477.5, 20.5);
  EXPECT_EQ(centred->Punch, 5);
  EXPECT_EQ(centred->DrawStyle, TToolDrawStyle::dsCutout);
  EXPECT_DOUBLE_EQ(centred->ToolLength, 45);
  EXPECT_DOUBLE_EQ(centred->NormalWidth, -41);  // not flipped
  EXPECT_DOUBLE_EQ(centred->Angle, 0);
  EXPECT_NEAR(centred->NormalAngle, std::numbers::pi / 2, 1e-15);
  EXPECT_EQ(centred->OwnerStick, P);

  EXPECT_FALSE(Op(*cut, 500, 500, true));  // a point at an end
  EXPECT_FALSE(Op(*cut, 500, 500.999));    // shorter than 1 mm
  ASSERT_TRUE(Op(*cut, 500, 501));         // 1 mm spans as given
  EXPECT_DOUBLE_EQ(Op(*cut, 500, 501)->EndOffset, 501);
  EXPECT_TRUE(Op(*dimple, 500, 500, true));  // point tools anywhere
  EXPECT_FALSE(Op(*none, 500, 500));         // no machine number
  EXPECT_FALSE(Op(inactive, 500, 500));      // not among the active tools

  P->SetStoredFlip(true);
  EXPECT_DOUBLE_EQ(Op(*dimple, 10, 10)->NormalWidth, 41);
}

TEST_F(OperationsTest, TabAgainstALipSideSitsOneMetalThicknessIn) {
  const TToolData* tab = AddTool("Tab", 26);
  const double t = Config->Plate->BaseMetal.FThickness;
  ASSERT_GT(t, 0);
  // This stud's lip side starts nearer to the plate's start corner than its web side.
  TStud* s = Stud({500, 300}, {500, -300});
  auto op = TOperation::TryCreate(*tab, At(480), At(480), *P, *Config, s);
  ExpectPoint(op->Start_Position.Coord, 480 + t, 20.5);
  ExpectPoint(op->End_Position.Coord, 480 + t, 20.5);
  TStud* other = Stud({600, -300}, {600, 300});
  EXPECT_DOUBLE_EQ(TOperation::TryCreate(*tab, At(580), At(580), *P, *Config, other)->StartOffset, 580);
}

TEST_F(OperationsTest, PunchesAlongTheStick) {
  Config->Kerf = 3;
  const TToolData* cut = AddTool("Cut", 5, 100);
  const TToolData* dimple = AddTool("Dimple1", 1);
  const TToolData* swage = AddTool("Swage", 10, 30);
  const TToolData* high = AddTool("Marker", 201);
  struct TCase {
    const char* Name;
    const TToolData* Tool;
    double From, To;
    bool OnFly;
    std::vector<std::pair<int, double>> Punches;
  } cases[] = {
      {"a point tool", dimple, 300, 300, false, {{1, 300}}},
      {"a cut covered by hits", cut, 50, 450, false, {{5, 98}, {5, 198}, {5, 298}, {5, 398}, {5, 402}}},
      {"a cut to the end runs past it by the kerf", cut, 800, 999, false, {{5, 848}, {5, 948}, {5, 953}}},
      {"one hit in the middle", cut, 500, 520, false, {{5, 510}}},
      {"one hit at the start", cut, 0, 20, false, {{5, 50}}},
      {"one hit against the end", cut, 980, 995, false, {{5, 947}}},
      {"a swage on the fly", swage, 100, 400, true, {{18, 100}, {19, 400}}},
      {"a swage in hits", swage, 100, 160, false, {{10, 113}, {10, 143}, {10, 147}}},
      {"codes above 200 are no punches", high, 300, 300, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Config->OnFlySwage = c.OnFly;
    auto op = Op(*c.Tool, c.From, c.To);
    ASSERT_TRUE(op);
    THoleCollection holes(20, 20);
    op->MakePunchOPs(*P, holes);
    ASSERT_EQ(std::size_t(holes.Count()), c.Punches.size());
    for (int i = 0; i < holes.Count(); ++i) {
      EXPECT_EQ(holes.Punch(i)->Punch(), c.Punches[std::size_t(i)].first);
      EXPECT_NEAR(holes.Punch(i)->Position(), c.Punches[std::size_t(i)].second, 1e-9);
      EXPECT_FALSE(holes.Punch(i)->Inner());
    }
  }
}

TEST_F(OperationsTest, KindsOfOperation) {
  using enum TToolDrawStyle;
  struct TCase {
    TToolDrawStyle Style;
    bool Dimple, WebHole, BoltHole;
  } cases[] = {{dsDimpleHole, true, false, false}, {dsCruciform, true, false, false},
               {dsScrewHoles, true, false, false}, {dsSmallHole, false, true, false},
               {dsTripleHole, false, true, false}, {dsFiveHole, false, true, false},
               {dsBoltLine, false, false, true},   {dsLargeHole, false, false, false}};
  std::uint8_t id = 40;
  for (const TCase& c : cases) {
    auto op = Op(*AddTool("T" + std::to_string(id), id, 0, c.Style), 10, 10);
    ++id;
    EXPECT_EQ(op->IsDimple(), c.Dimple);
    EXPECT_EQ(op->IsWebHole(), c.WebHole);
    EXPECT_EQ(op->IsBoltHole(), c.BoltHole);
  }
  EXPECT_TRUE(Op(*AddTool("LipNotch", 3, 40), 10, 60)->IsWebLipCut());
  EXPECT_TRUE(Op(*AddTool("LeftFlange", 4, 40), 10, 60)->IsTrussOP());
  EXPECT_TRUE(Op(*AddTool("Tab", 26), 10, 10)->IsTab());
  auto orphan = Op(*AddTool("Dummy", 9), 10, 10);
  orphan->Punch = 77;  // no tool of the machine has it
  EXPECT_FALSE(orphan->IsTab() || orphan->IsWebLipCut() || orphan->IsTrussOP());
}

using TBytes = std::vector<std::uint8_t>;

TBytes Stored(const TOperation& Op) {
  TDStream S(std::make_unique<TMemoryStream>(), false);
  S.Put(&Op);
  return static_cast<TMemoryStream&>(S.Stream()).Bytes();
}

std::unique_ptr<TOperation> Loaded(const TBytes& Bytes) {
  TDStream S(std::make_unique<TMemoryStream>(Bytes), false);
  auto op = S.GetOwnedAs<TOperation>();
  EXPECT_EQ(S.Remaining(), 0);
  return op;
}

// Little-endian fields, appended in order.
struct TRecord {
  TBytes B;
  template <class T>
  TRecord& Add(T V) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&V);
    B.insert(B.end(), p, p + sizeof V);
    return *this;
  }
};

TEST_F(OperationsTest, StoredRecordInEveryLayout) {
  auto op = Op(*AddTool("Cut", 5, 40, TToolDrawStyle::dsCutout), 100, 200);
  op->Start_Position.CoordType = TCoordType::ctLip;
  TRecord current;
  current.Add(std::uint16_t(5009)).Add(std::int32_t(5));
  current.Add(100.0).Add(20.5).Add(std::uint8_t(1)).Add(std::uint8_t(0)).Add(std::uint8_t(1));
  current.Add(200.0).Add(20.5).Add(std::uint8_t(1)).Add(std::uint8_t(0)).Add(std::uint8_t(0));
  current.Add(100.0).Add(200.0).Add(40.0).Add(-41.0).Add(0.0).Add(op->NormalAngle).Add(std::uint8_t(4));
  EXPECT_EQ(Stored(*op), current.B);
  EXPECT_EQ(Stored(*Loaded(current.B)), current.B);

  // 4.2.0.0: no coordinate kinds; 4.1.0.0: no offsets either.
  TRecord v42;
  v42.Add(std::uint16_t(5009)).Add(std::int32_t(5));
  v42.Add(100.0).Add(20.5).Add(std::uint8_t(1)).Add(std::uint8_t(1));
  v42.Add(200.0).Add(20.5).Add(std::uint8_t(1)).Add(std::uint8_t(0));
  TRecord v41 = v42;
  v42.Add(100.0).Add(200.0);
  for (TRecord* r : {&v42, &v41}) r->Add(40.0).Add(-41.0).Add(0.0).Add(1.5).Add(std::uint8_t(4));
  {
    const TFileVersionGuard v(TVersionEx(4, 2, 0, 0));
    auto o = Loaded(v42.B);
    EXPECT_DOUBLE_EQ(o->EndOffset, 200);
    EXPECT_TRUE(o->Start_Position.AtEnd);
    EXPECT_EQ(o->Start_Position.CoordType, TCoordType::ctDontCare);
  }
  {
    const TFileVersionGuard v(TVersionEx(4, 1, 0, 0));
    auto o = Loaded(v41.B);
    EXPECT_DOUBLE_EQ(o->StartOffset, 0);
    EXPECT_DOUBLE_EQ(o->NormalAngle, 1.5);
  }
  // Files of 2.1 store singles and no offsets.
  TRecord singles;
  singles.Add(std::uint16_t(5009)).Add(std::int32_t(5));
  singles.Add(100.0f).Add(20.5f).Add(std::uint8_t(1)).Add(std::uint8_t(0));
  singles.Add(200.0f).Add(20.5f).Add(std::uint8_t(1)).Add(std::uint8_t(0));
  singles.Add(40.0f).Add(-41.0f).Add(0.0f).Add(1.5f).Add(std::uint8_t(99));
  TFlagManager::SetUseSingles(true);
  auto o = Loaded(singles.B);
  TFlagManager::SetUseSingles(false);
  ExpectPoint(o->End_Position.Coord, 200, 20.5);
  EXPECT_DOUBLE_EQ(o->NormalWidth, -41);
  EXPECT_EQ(o->DrawStyle, TToolDrawStyle::dsUnknown);  // a style the program does not know
  // Cut short: refused.
  singles.B.pop_back();
  TFlagManager::SetUseSingles(true);
  EXPECT_THROW(Loaded(singles.B), EGetPutError);
  TFlagManager::SetUseSingles(false);
}

TEST_F(OperationsTest, LabelGoesIntoTheFirstGapLongEnough) {
  TPlate* s = Plate({0, 100}, {2000, 100}, "L");
  const TToolData* dimple = AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
  const TToolData* cut = AddTool("Cut", 5, 40, TToolDrawStyle::dsCutout);
  TDCollection ops(10, 10);
  EXPECT_DOUBLE_EQ(TIDPositioner::GetTextPosition(*s, ops, 300), 850);
  auto add = [&](const TToolData& T, double X) {
    RIntersection I;
    I.Coord = {X, 120.5};
    I.Valid = true;
    ops.Insert(TOperation::TryCreate(T, I, I, *s, *Config, nullptr));
  };
  add(*dimple, 100);
  add(*dimple, 150);
  add(*dimple, 150);  // held once
  add(*cut, 1000);    // cuts do not count
  const TIDPositioner positions(*s, ops);
  ASSERT_EQ(positions.Positions->Count(), 3);
  EXPECT_DOUBLE_EQ(positions.Positions->Item(1)->Delta, 50);
  // 90 + 20 is not below the first gap of 100.
  EXPECT_DOUBLE_EQ(positions.GetTextPosition(90), 1030);
  EXPECT_DOUBLE_EQ(positions.GetTextPosition(79), 100 - 100 + (100 - 79) / 2.0);
  EXPECT_DOUBLE_EQ(TIDPositioner::GetTextPosition(*s, ops, 1900), -1950);

  // The framing stick puts its label there once it has operations: the start end, lengthened
  // by 0.3 x 60 at both ends, moved along to the text's start.
  RIntersection I;
  I.Coord = {100, 120.5};
  I.Valid = true;
  s->AddOperation(TOperation::TryCreate(*dimple, I, I, *s, *Config, nullptr));
  s->SetLabelGrip();
  const double p = TIDPositioner::GetTextPosition(*s, s->Operations(), s->IDLabel()->GetTextLen());
  ExpectPoint(s->Grip(2)->CoordToPoint(), p, 138.5);
  EXPECT_TRUE(s->IDSet());
}

}  // namespace
