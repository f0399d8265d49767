// Stored forms of the entities: each class is written, read and written again
// to the same bytes, and records of the older layouts (fixtures written here
// field by field from the stored layouts) read into entities that are written
// back in the current layout.
#include "ModelFixture.h"
#include "Plotwell/Block2D.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line3D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "StreamFixture.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Which stored layout a fixture uses (the layout switches of the reader).
struct TLayout {
  const char* Name;
  bool Singles, OldLayers, VRML, Unicode, IDAsInt, IntermediateGrips;
  void Apply() const {
    TFlagManager::SetUseSingles(Singles);
    TFlagManager::SetUseOldLayers(OldLayers);
    TFlagManager::SetUseAsVRMLObject(VRML);
    TFlagManager::SetUseUnicode(Unicode);
    TFlagManager::SetUseIDAsInt(IDAsInt);
    TFlagManager::SetUseIntermediateGrips(IntermediateGrips);
  }
};

const TLayout Current{"current", false, false, true, true, true, true};
const TLayout Layouts[] = {
    Current,
    {"4.7.1 (no intermediate-grips byte)", false, false, true, true, true, false},
    {"4.7.0 (2-byte ID)", false, false, true, true, false, false},
    {"4.2 (8-bit texts)", false, false, true, false, false, false},
    {"2.5 (no 3D solid fields)", false, false, false, false, false, false},
    {"2.1 (singles, layer by position)", true, true, false, false, false, false},
};

// The values of an entity body; coordinates are exact in 4-byte singles so
// that old records widen to the same doubles.
struct TBody {
  std::vector<RPoint2D> Points;
  std::vector<RPoint2D> Grips;
  std::vector<double> Heights;  // 3D points when not empty
  bool Closed = false;
  bool AsPolygon = false;
  std::int32_t ID = 7;
  std::int16_t RefNum = 3;
  std::string Name = "L";
  std::string Layer = "Manual";  // position 1 in the fixture's layer list
  int LayerIndex = 1;
  bool AutoPlaced = true;
  double Elevation = 250.5, Extrusion = 2400;
  bool AsVRML = false;
  bool IntermediateGrips = true;
};

void Coords(TFixture& F, const TLayout& L, const std::vector<RPoint2D>& Pts, const std::vector<double>& Z) {
  F.U16(50).U16(std::uint16_t(Pts.size())).U16(std::uint16_t(Pts.size() + 2)).U16(10);
  for (size_t i = 0; i < Pts.size(); ++i) {
    F.U16(Z.empty() ? 5000 : 5037);
    if (L.Singles)
      F.F32(float(Pts[i].X)).F32(float(Pts[i].Y));
    else
      F.F64(Pts[i].X).F64(Pts[i].Y);
    if (!Z.empty()) F.F64(Z[i]);
  }
}

void Text(TFixture& F, const TLayout& L, const std::string& S) {
  if (L.Unicode)
    F.UStr(S);
  else
    F.AStr(S);
}

// The entity body exactly as the layout stores it.
TBytes Body(const TLayout& L, const TBody& B) {
  TFixture f;
  Coords(f, L, B.Points, B.Heights);
  Coords(f, L, B.Grips, {});
  f.U8(B.Closed).U8(B.AsPolygon);
  if (L.IDAsInt)
    f.I32(B.ID);
  else
    f.U16(std::uint16_t(B.ID));
  f.I16(B.RefNum);
  Text(f, L, B.Name);
  if (L.OldLayers) {
    f.I32(B.LayerIndex | (B.AutoPlaced ? 0x10000000 : 0));
  } else {
    Text(f, L, B.Layer);
    f.U8(B.AutoPlaced);
  }
  if (L.VRML) f.F64(B.Elevation).F64(B.Extrusion).U8(B.AsVRML);
  if (L.IntermediateGrips) f.U8(B.IntermediateGrips);
  return f.Bytes;
}

// What the current layout writes for a body read from layout L.
TBody AsWrittenAgain(const TLayout& L, TBody B) {
  if (!L.VRML) {
    B.Elevation = B.Extrusion = 0;
    B.AsVRML = false;
  }
  if (!L.IntermediateGrips) B.IntermediateGrips = false;
  return B;
}

class Streams : public ModelTest {
 protected:
  // Record Id + body + tail, read in every layout and written back.
  void CheckAllLayouts(std::uint16_t Id, const TBody& B, const std::function<TBytes(const TLayout&)>& Tail,
                       const std::function<void(TObject2D&)>& Check = {}) {
    for (const TLayout& L : Layouts) {
      SCOPED_TRACE(L.Name);
      const TBytes stored = TFixture().U16(Id).Append(Body(L, B)).Append(Tail(L)).Bytes;
      L.Apply();
      std::unique_ptr<TObject2D> e;
      ASSERT_NO_THROW(e = LoadBytes<TObject2D>(stored));
      TFlagManager::Reset();
      if (Check) Check(*e);
      TBody again = AsWrittenAgain(L, B);
      if (L.OldLayers && Id == 5002) again.Layer = "0";  // old lines go on the current layer
      const TBytes current = TFixture().U16(Id).Append(Body(Current, again)).Append(Tail(Current)).Bytes;
      EXPECT_EQ(StoreBytes(e.get()), current);
      EXPECT_EQ(StoreBytes(LoadBytes<TObject2D>(current).get()), current);
    }
  }
};

TBody LineBody() {
  TBody b;
  b.Points = {{0, 0}, {10.5, -2.25}};
  b.Grips = b.Points;
  return b;
}

TEST_F(Streams, EntityBaseLineAndRectangle) {
  const auto none = [](const TLayout&) { return TBytes{}; };
  TBody line = LineBody();
  CheckAllLayouts(5002, line, none, [](TObject2D& e) {
    auto& l = dynamic_cast<TLine2D&>(e);
    EXPECT_DOUBLE_EQ(l.A(), -2.25);  // derived values follow the load
    EXPECT_TRUE(l.AutoPlaced());
    EXPECT_EQ(l.ID(), 7);
    EXPECT_EQ(l.Name(), "L");
  });
  TBody plain = line;
  plain.Points.push_back({3, 4});
  plain.Grips.clear();
  plain.AsVRML = true;
  CheckAllLayouts(5001, plain, none, [](TObject2D& e) {
    EXPECT_EQ(e.Layer(), Layers().LayerByName("Manual"));
    EXPECT_EQ(e.GripCount(), 0);
    EXPECT_DOUBLE_EQ(e.Extent().Top, 4);
  });
  TBody rect;
  rect.Points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  rect.Grips = rect.Points;
  rect.Closed = true;
  rect.AutoPlaced = false;
  CheckAllLayouts(5003, rect, none, [](TObject2D& e) { EXPECT_DOUBLE_EQ(dynamic_cast<TRect2D&>(e).Width(), 4); });
  TBody polygon = rect;
  polygon.Name = "P";
  CheckAllLayouts(5020, polygon, none, [](TObject2D& e) { EXPECT_TRUE(dynamic_cast<TPolygon&>(e).Closed()); });
}

TEST_F(Streams, CircleKeepsCentreRadiusAndVertices) {
  TBody c;
  for (int k = 0; k < 32; ++k) {
    const double a = k * 2 * std::numbers::pi / 32;
    c.Points.push_back({float(100 * std::cos(a)), float(100 * std::sin(a))});
  }
  c.Grips = {{-100, 0}, {100, 0}, {0, 100}, {0, -100}};
  c.Closed = true;
  const auto tail = [](const TLayout&) { return TFixture().F64(0).F64(0).F64(100).Bytes; };
  CheckAllLayouts(5022, c, tail, [](TObject2D& e) {
    auto& circle = dynamic_cast<TCircle&>(e);
    EXPECT_EQ(circle.Radius(), 100);
    EXPECT_EQ(circle.Centre(), RPoint2D::Zero);
  });
}

TEST_F(Streams, PolyLineWithItsLines) {
  TBody p;
  p.Points = {{0, 0}, {10, 0}, {10, 10}};
  p.Grips = p.Points;
  const auto tail = [](const TLayout& L) {
    TBody first, second;
    first.Points = first.Grips = {{0, 0}, {10, 0}};
    second.Points = second.Grips = {{10, 0}, {10, 10}};
    first.ID = 1;
    second.ID = 2;
    first.RefNum = second.RefNum = 0;
    first.Name = second.Name = "";
    first.AutoPlaced = second.AutoPlaced = false;
    first.Layer = second.Layer = "0";
    first.LayerIndex = second.LayerIndex = 0;
    first.IntermediateGrips = second.IntermediateGrips = false;
    first.Elevation = first.Extrusion = second.Elevation = second.Extrusion = 0;
    return TFixture()
        .U16(50)
        .U16(2)
        .U16(10)
        .U16(10)
        .U16(5002)
        .Append(Body(L, first))
        .U16(5002)
        .Append(Body(L, second))
        .Bytes;
  };
  CheckAllLayouts(5026, p, tail, [](TObject2D& e) {
    auto& pl = dynamic_cast<TPolyLine&>(e);
    ASSERT_EQ(pl.Lines().Count(), 2);
    EXPECT_EQ(static_cast<TLine2D*>(pl.Lines().At(1))->Length(), 10);
  });
  // A polyline stored without its lines reads back with an empty list, and
  // is written with an empty collection.
  const TBytes nilLines = TFixture().U16(5026).Append(Body(Current, p)).U16(0).Bytes;
  auto pl = LoadBytes<TPolyLine>(nilLines);
  EXPECT_EQ(pl->Lines().Count(), 0);
  EXPECT_EQ(StoreBytes(pl.get()), TFixture().U16(5026).Append(Body(Current, p)).U16(50).U16(0).U16(10).U16(10).Bytes);
}

TEST_F(Streams, Line3DCarriesHeightsInItsPoints) {
  TBody b = LineBody();
  b.Heights = {2, 4.5};
  CheckAllLayouts(
      5038, b, [](const TLayout&) { return TBytes{}; },
      [](TObject2D& e) {
        auto& l = dynamic_cast<TLine3D&>(e);
        EXPECT_EQ(l.Point(1)->Z, 4.5);
        EXPECT_DOUBLE_EQ(l.Length().Z, 2.5);
      });
}

// A block subclass as the dimension entity uses it: the block body and a
// member reference.
class TTestBlock : public TBlock2D {
 public:
  TObject2D* Marked = nullptr;
  TTestBlock() : TBlock2D(2, 0) {}
  explicit TTestBlock(TDStream& S) : TBlock2D(S) { Marked = LoadIndex(S); }
  void Store(TDStream& S) const {
    TBlock2D::Store(S);
    StoreIndex(Marked, S);
  }
};

void RegisterTestBlock() {
  static bool done = false;
  if (done) return;
  done = true;
  static const TStreamRec rec{9500, &typeid(TTestBlock), &LoadEntity<TTestBlock>, &StoreObject<TTestBlock>};
  RegisterType(rec);
}

TEST_F(Streams, BlockWithMembersAndMemberReference) {
  RegisterTestBlock();
  TTestBlock block;
  block.SetLayer(Layers().LayerByName("Manual"));
  block.InsertObject2D(std::make_unique<TLine2D>(5, 0, 6, 0));
  block.InsertObject2D(std::make_unique<TLine2D>(1, 0, 2, 0));
  block.Marked = block.BlockEntities()->Entity(1);
  const TBytes bytes = StoreBytes(&block);
  auto back = LoadBytes<TTestBlock>(bytes);
  ASSERT_EQ(back->BlockEntities()->Count(), 2);
  EXPECT_EQ(back->Marked, back->BlockEntities()->Entity(1));
  EXPECT_EQ(back->Marked->Point(0)->X, 5);  // sorted by first point: (1,0) came first
  EXPECT_EQ(back->BlockEntities()->LastID(), 2);
  EXPECT_EQ(back->Marked->Layer(), Layers().LayerByName("Manual"));
  EXPECT_EQ(StoreBytes(back.get()), bytes);

  // The container's own tail: duplicates byte, flags, last ID; old layouts
  // follow it with a layer table that is read and dropped.
  TFixture old;
  old.U16(3000).U16(0).U16(4).U16(10).U8(1).U8(flgSuppressID).I32(9);
  old.U16(3001).AStr("Old").U8(1).I32(0xFF).U8(1);  // an old layer record
  TFlagManager::SetUseOldLayers(true);
  auto entities = LoadBytes<TEntities>(old.Bytes);
  TFlagManager::Reset();
  EXPECT_EQ(entities->Flags, flgSuppressID);
  EXPECT_EQ(entities->NextID(), 10);
  EXPECT_FALSE(entities->AllowedToSendInsertMessage);
}

TEST_F(Streams, CorruptEntityRecordsAreRefused) {
  TBody line = LineBody();
  line.Points.pop_back();
  EXPECT_THROW(LoadBytes<TLine2D>(TFixture().U16(5002).Append(Body(Current, line)).Bytes), EGetPutError);
  // A point list holding a line instead of coordinates.
  TFixture wrong;
  wrong.U16(5001).U16(50).U16(1).U16(1).U16(10).U16(5002).Append(Body(Current, LineBody()));
  EXPECT_THROW(LoadBytes<TObject2D>(wrong.Bytes), EGetPutError);
  // A circle needs its 32 vertices.
  TBody c = LineBody();
  EXPECT_THROW(LoadBytes<TCircle>(TFixture().U16(5022).Append(Body(Current, c)).F64(0).F64(0).F64(1).Bytes),
               EGetPutError);
  // Truncated anywhere: a clear error, never a crash.
  const TBytes good = TFixture().U16(5002).Append(Body(Current, LineBody())).Bytes;
  for (size_t n = 0; n < good.size(); n += 3)
    EXPECT_THROW(LoadBytes<TLine2D>(TBytes(good.begin(), good.begin() + std::ptrdiff_t(n))), EGetPutError) << n;
}

TEST_F(Streams, UnknownLayerNameFallsBackToLayerZero) {
  TBody b = LineBody();
  b.Layer = "Gone";
  auto l = LoadBytes<TLine2D>(TFixture().U16(5002).Append(Body(Current, b)).Bytes);
  EXPECT_EQ(l->Layer(), Layers().LayerByName("0"));
  b.Layer = "manual";  // keys compare without letter case
  l = LoadBytes<TLine2D>(TFixture().U16(5002).Append(Body(Current, b)).Bytes);
  EXPECT_EQ(l->Layer(), Layers().LayerByName("Manual"));
}

// Damaged records: every load either gives an entity that can be used and
// written again, or a clear error; never a crash.
TEST_F(Streams, DamagedRecordsNeverCrash) {
  RegisterTestBlock();
  TTestBlock block;
  block.InsertObject2D(std::make_unique<TLine2D>(1, 2, 3, 4));
  TPolyLine poly(true);
  poly.AddLine(std::make_unique<TLine2D>(0, 0, 5, 0));
  poly.AddLine(std::make_unique<TLine2D>(5, 0, 5, 5));
  const TCircle circle({1, 1}, 3);
  const TRect2D rect(RPoint2D{0, 0}, RPoint2D{2, 1});
  const TLine3D line3(RPoint3D{0, 0, 1}, RPoint3D{2, 2, 3});
  const std::vector<TBytes> samples = {StoreBytes(&block), StoreBytes(&poly), StoreBytes(&circle), StoreBytes(&rect),
                                       StoreBytes(&line3)};
  std::mt19937 random(20240601);
  int loaded = 0, refused = 0;
  for (int round = 0; round < 1500; ++round) {
    TBytes bytes = samples[size_t(round) % samples.size()];
    const int flips = 1 + int(random() % 4);
    for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] = std::uint8_t(random());
    if (round % 7 == 0) bytes.resize(random() % bytes.size());
    try {
      RegisterPlotwellTypes();
      TDStream S(std::make_unique<TMemoryStream>(bytes), false);
      auto e = S.GetOwnedAs<TObject2D>();
      if (!e) continue;
      e->CalculateParameters();
      double ap = 1;
      int index = 0;
      e->Hit(TCoord2D(1, 1), ap, index);
      StoreBytes(e.get());
      ++loaded;
    } catch (const std::exception&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded, 0);
}

}  // namespace
