// Stored records of the framing sticks: the current layout byte for byte, the pieces that follow a
// reinforced or boxed stick, and records of older layouts (fixtures written field by field) read
// and written back in the current layout.
#include "FramingFixture.h"

#include "Plotwell/Text.h"
#include "system/ByteStream.h"
#include "version/Version.h"

#include <cstring>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Little-endian fields appended one by one.
struct TFix {
  TBytes B;
  template <class T>
  TFix& Raw(T V) {
    std::uint8_t b[sizeof V];
    std::memcpy(b, &V, sizeof V);
    B.insert(B.end(), b, b + sizeof V);
    return *this;
  }
  TFix& U8(std::uint8_t v) { return Raw(v); }
  TFix& U16(std::uint16_t v) { return Raw(v); }
  TFix& I16(std::int16_t v) { return Raw(v); }
  TFix& I32(std::int32_t v) { return Raw(v); }
  TFix& F32(float v) { return Raw(v); }
  TFix& F64(double v) { return Raw(v); }
  TFix& UStr(const std::string& s) {
    I32(std::int32_t(s.size()));
    for (char c : s) U16(std::uint8_t(c));
    return *this;
  }
  TFix& AStr(const std::string& s) {
    I32(std::int32_t(s.size()));
    B.insert(B.end(), s.begin(), s.end());
    return *this;
  }
  TFix& Add(const TBytes& More) {
    B.insert(B.end(), More.begin(), More.end());
    return *this;
  }
};

// What a file of one version holds (the reader's switches and the fields gated by version).
struct TLayout {
  const char* Name;
  TVersionEx Version;
  bool Singles, OldLayers, VRML, Unicode, IDAsInt, IntermediateGrips, TextFixedSize;
  bool Label, DragRefByte, LabelMoved, FlagsField, ForceFields, ExportFields, Operations, Chamfers;
};

const TLayout Current{"current", TVersionEx(4, 8, 5, 2),
                      false,     false,
                      true,      true,
                      true,      true,
                      true,      true,
                      true,      true,
                      true,      true,
                      true,      false,
                      true};
const TLayout Old[] = {
    {"4.7.0.0", TVersionEx(4, 7, 0, 0), false, false, true, true, false, false, true, true, false, true, true, true,
     true, false, false},
    {"4.2.0.0", TVersionEx(4, 2, 0, 0), false, false, true, false, false, false, false, true, false, true, true, true,
     true, true, false},
    {"2.1.0.0", TVersionEx(2, 1, 0, 0), true, true, false, false, false, false, false, false, false, false, false, true,
     true, true, false},
    {"1.5.0.0", TVersionEx(1, 5, 0, 0), true, true, false, false, false, false, false, false, false, false, false,
     false, false, true, false},
};

struct TBody {
  std::vector<RPoint2D> Points, Grips;
  std::int32_t ID = -1;
  std::string Name = "P";
  std::string Layer = "Plates";
  int LayerIndex = 3;  // "Plates" in the fixture's layer list
};

void Coords(TFix& F, const TLayout& L, const std::vector<RPoint2D>& Pts, std::size_t Limit) {
  F.U16(50).U16(std::uint16_t(Pts.size())).U16(std::uint16_t(Limit)).U16(10);
  for (const RPoint2D& p : Pts) {
    F.U16(5000);
    if (L.Singles)
      F.F32(float(p.X)).F32(float(p.Y));
    else
      F.F64(p.X).F64(p.Y);
  }
}

void Text(TFix& F, const TLayout& L, const std::string& S) { L.Unicode ? F.UStr(S) : F.AStr(S); }

TBytes EntityBody(const TLayout& L, const TBody& B, bool Closed, std::size_t GripLimit) {
  TFix f;
  Coords(f, L, B.Points, B.Points.size());
  Coords(f, L, B.Grips, GripLimit);
  f.U8(Closed).U8(Closed);
  L.IDAsInt ? f.I32(B.ID) : f.U16(std::uint16_t(B.ID));
  f.I16(0);
  Text(f, L, B.Name);
  if (L.OldLayers) {
    f.I32(B.LayerIndex);
  } else {
    Text(f, L, B.Layer);
    f.U8(0);
  }
  if (L.VRML) f.F64(0).F64(0).U8(0);
  if (L.IntermediateGrips) f.U8(0);
  return f.B;
}

// A label record as a file of that layout holds it.
TBytes LabelRecord(const TLayout& L, const std::string& Text_) {
  TBody anchor{{{150, 110.5}}, {{150, 110.5}}, -1, "", "FrameID"};
  TBody box{{{150, 110.5}, {150, 50.5}, {190, 50.5}, {190, 110.5}}, {}, -1, "", "FrameID"};
  TFix f;
  f.U16(5021).Add(EntityBody(L, anchor, false, 1)).F64(60).F64(0).F64(40);
  Text(f, L, Text_);
  f.Add(EntityBody(L, box, true, 0));
  if (L.TextFixedSize) f.U8(0);
  return f.B;
}

const std::vector<RPoint2D> Corners{{0, 20.5}, {1000, 20.5}, {1000, -20.5}, {0, -20.5}};

TBytes Store(const TObject* O) {
  TDStream S(std::make_unique<TMemoryStream>(), false);
  S.Put(O);
  return static_cast<TMemoryStream&>(S.Stream()).Bytes();
}

template <class T = TFrameObject>
std::unique_ptr<T> Load(const TBytes& Bytes) {
  TDStream S(std::make_unique<TMemoryStream>(Bytes), false);
  auto o = S.GetOwnedAs<T>();
  if (S.Remaining() != 0) throw std::runtime_error("bytes left after the stick");
  return o;
}

class FramingStreamTest : public FramingTest {
 protected:
  // The current record of a plate with the given frame fields after its stick body.
  static TBytes CurrentRecord(const TFrameObject& S, const TBytes& FrameFields) {
    TBody b{Corners, {{0, 0}, {1000, 0}, S.Grip(2)->CoordToPoint()}, S.ID(), S.Name(), S.LayerName()};
    return TFix()
        .U16(5006)
        .Add(Store(S.IDLabel()))
        .Add(EntityBody(Current, b, true, 3))
        .F64(41)
        .U8(std::uint8_t(S.End1DragRef()))
        .U8(std::uint8_t(S.End2DragRef()))
        .U8(S.IDMoved())
        .Add(FrameFields)
        .B;
  }
};

TEST_F(FramingStreamTest, CurrentRecordByteForByte) {
  auto p = std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{1000, 0}, nullptr, Config.get());
  p->SetStoredFlip(true);
  p->SetChamferEnd(true);
  p->SetRForceTight(true);
  p->SetRForceOffset(12.5);
  p->SetRForceLength(250);
  p->SetHasAltFlange(true);
  auto* layer = p->Layer();
  p->SetNoExport(true);
  p->SetLayer(layer);  // the flag alone: the record keeps the plate's layer
  p->SetDoubleDimple(true);
  p->SetExplicitChamferStart(true);
  p->SetEnd2DragRef(TDragRef::drRight);
  const TBytes fields = TFix()
                            .U8(1)      // flipped
                            .U8(2)      // chamfer at the end
                            .U8(0)      // boxed
                            .U8(0)      // reinforced
                            .U8(1)      // tight
                            .F64(12.5)  // reinforcing offset
                            .F64(250)   // and length
                            .U8(1)      // alternative flange
                            .U8(1)      // no export
                            .U8(1)      // double dimple
                            .U8(0)      // explicit chamfer at the end
                            .U8(1)      // and at the start
                            .B;
  const TBytes expected = CurrentRecord(*p, fields);
  EXPECT_EQ(Store(p.get()), expected);
  auto back = Load<TPlate>(expected);
  EXPECT_TRUE(back->StoredFlip() && back->NoExport() && back->DoubleDimple() && back->ExplicitChamferStart());
  EXPECT_EQ(back->End2DragRef(), TDragRef::drRight);
  EXPECT_DOUBLE_EQ(back->RForceLength(), 250);
  EXPECT_EQ(back->Side1()->StartPoint(), back->Point(0));
  EXPECT_EQ(back->IDLabel()->Text(), "P0");
  EXPECT_EQ(Store(back.get()), expected);
  // A stud is the same record under its own type id.
  auto s = std::make_unique<TStud>("S", RPoint2D{0, 0}, RPoint2D{0, 500}, nullptr, Config.get());
  const TBytes stud = Store(s.get());
  EXPECT_EQ(stud[0] | stud[1] << 8, 5007);
  EXPECT_EQ(Store(Load<TStud>(stud).get()), stud);
}

TEST_F(FramingStreamTest, PiecesFollowTheirStick) {
  TPlate* p = Plate({0, 0}, {1000, 0});
  p->SetReinforced(true);
  p->SetRForceOffset(200);
  p->SetRForceLength(300);
  // The piece is made for the record when the stick has none yet.
  const TBytes stored = Store(p);
  ASSERT_TRUE(p->Reinforcing());
  EXPECT_NEAR(p->Reinforcing()->Length(), 300, 1e-9);
  auto back = Load(stored);
  ASSERT_TRUE(back->Reinforcing());
  EXPECT_TRUE(back->Reinforcing()->IsBoxing());
  EXPECT_NEAR(back->Reinforcing()->Length(), 300, 1e-9);
  EXPECT_EQ(back->Reinforcing()->Name(), "P (Box)");
  EXPECT_EQ(Store(back.get()), stored);

  TPlate* b = Plate({0, 500}, {800, 500}, "B");
  b->SetBoxed(true);
  auto boxed = Load(Store(b));
  ASSERT_TRUE(boxed->Boxing());
  EXPECT_NEAR(boxed->Boxing()->Length(), 800, 1e-9);

  // A reinforcing too short to be made still gets a piece, so the record stays readable.
  TPlate* shortPiece = Plate({0, 900}, {800, 900}, "R");
  shortPiece->SetReinforced(true);
  shortPiece->SetRForceLength(50);
  auto r = Load(Store(shortPiece));
  EXPECT_TRUE(r->Reinforced());
  ASSERT_TRUE(r->Reinforcing());
  EXPECT_EQ(r->Reinforcing()->RefNum(), -1);
}

TEST_F(FramingStreamTest, OlderLayoutsReadAndWrittenBackCurrent) {
  for (const TLayout& L : Old) {
    SCOPED_TRACE(L.Name);
    TBody body{Corners, {{0, 0}, {1000, 0}}};
    if (L.Label) body.Grips.push_back({150, 110.5});
    TFix f;
    f.U16(5006);
    if (L.Label) f.Add(LabelRecord(L, "P0"));
    f.Add(EntityBody(L, body, true, 3));
    L.Singles ? f.F32(41) : f.F64(41);
    for (std::uint8_t ref : {std::uint8_t(1), std::uint8_t(2)}) {
      if (L.DragRefByte)
        f.U8(ref);
      else
        f.U8(9).U8(9).U8(9).U8(9).U8(ref);  // a 5-byte record whose last byte is the value
    }
    if (L.LabelMoved) f.U8(0);
    f.U8(1);  // flipped
    if (L.FlagsField) f.U8(flgChamferStart);
    f.U8(0);  // boxed
    if (L.ForceFields) {
      f.U8(0).U8(0);
      L.Singles ? f.F32(10).F32(400) : f.F64(10).F64(400);
      f.U8(0);
    }
    if (L.ExportFields) f.U8(1).U8(1);
    if (L.Operations) {
      // One stored operation: read and dropped.
      f.U16(50).U16(1).U16(10).U16(10).U16(5009).I32(5);
      for (double x : {100.0, 200.0}) {
        L.Singles ? f.F32(float(x)).F32(20.5f) : f.F64(x).F64(20.5);
        f.U8(1).U8(0);
      }
      if (!L.Singles) f.F64(100).F64(200);
      if (L.Singles)
        f.F32(40).F32(-41).F32(0).F32(1.5f);
      else
        f.F64(40).F64(-41).F64(0).F64(1.5);
      f.U8(4);
    }
    if (L.Chamfers) f.U8(0).U8(0);

    SetSwitchesFromVersion(L.Version);
    std::unique_ptr<TPlate> p;
    {
      const TFileVersionGuard v(L.Version);
      ASSERT_NO_THROW(p = Load<TPlate>(f.B));
    }
    TFlagManager::Reset();
    EXPECT_EQ(p->End1DragRef(), TDragRef::drLeft);
    EXPECT_EQ(p->End2DragRef(), TDragRef::drRight);
    EXPECT_TRUE(p->StoredFlip());
    EXPECT_EQ(p->Flags(), L.FlagsField ? flgChamferStart : 0);
    EXPECT_DOUBLE_EQ(p->RForceLength(), L.ForceFields ? 400 : 100);
    EXPECT_EQ(p->NoExport(), L.ExportFields);
    EXPECT_EQ(p->DoubleDimple(), L.ExportFields);  // older: reinforced and not tight, so false
    EXPECT_TRUE(p->Operations().Count() == 0);
    EXPECT_EQ(p->LayerName(), "Plates");
    EXPECT_EQ(p->IDLabel()->LayerName(), L.Label ? "FrameID" : "FrameID");
    ASSERT_EQ(p->GripCount(), 3);
    // Without a stored label one is made and placed at the start.
    if (!L.Label) ExpectPoint(p->Grip(2)->CoordToPoint(), 150, 110.5);
    EXPECT_EQ(p->IDLabel()->Text(), "P0");

    const TBytes fields = TFix()
                              .U8(1)
                              .U8(L.FlagsField ? flgChamferStart : 0)
                              .U8(0)
                              .U8(0)
                              .U8(0)
                              .F64(L.ForceFields ? 10 : 0)
                              .F64(L.ForceFields ? 400 : 100)
                              .U8(0)
                              .U8(L.ExportFields)
                              .U8(L.ExportFields)
                              .U8(0)
                              .U8(0)
                              .B;
    const TBytes current = CurrentRecord(*p, fields);
    EXPECT_EQ(Store(p.get()), current);
    EXPECT_EQ(Store(Load<TPlate>(current).get()), current);
  }
}

TEST_F(FramingStreamTest, DamagedRecordsAreRefused) {
  auto p = std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{1000, 0}, nullptr, Config.get());
  TBytes good = Store(p.get());
  // Cut anywhere in the frame fields: refused.
  for (std::size_t cut : {std::size_t(1), std::size_t(5), std::size_t(20)}) {
    TBytes b(good.begin(), good.end() - std::ptrdiff_t(cut));
    EXPECT_THROW(Load(b), EGetPutError) << cut;
  }
  // An unknown drag reference.
  const std::size_t refAt = good.size() - 26 - 3;  // before the label flag and 26 bytes of frame fields
  TBytes bad = good;
  bad[refAt] = 7;
  EXPECT_THROW(Load(bad), EGetPutError);
  // A stick with two corners.
  TFix f;
  f.U16(5006).Add(LabelRecord(Current, "P0"));
  TBody two{{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {0, 0}}};
  f.Add(EntityBody(Current, two, true, 3)).F64(41).U8(0).U8(0).U8(0);
  EXPECT_THROW(Load(f.B), EGetPutError);
}

}  // namespace
