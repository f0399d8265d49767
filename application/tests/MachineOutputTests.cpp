// Machine output: 6-byte reals, punch lists, the records of sticks and the stream of a frame.
#include "FramingFixture.h"

#include "Plotwell/Text.h"
#include "output/RFMObject.h"
#include "project/JobInfo.h"
#include "system/ByteStream.h"
#include "system/Process.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Stored(const TObject& O) {
  TDStream S(std::make_unique<TMemoryStream>(), false);
  S.Put(&O);
  return static_cast<TMemoryStream&>(S.Stream()).Bytes();
}

Bytes Cat(std::initializer_list<Bytes> Parts) {
  Bytes r;
  for (const Bytes& p : Parts) r.insert(r.end(), p.begin(), p.end());
  return r;
}
Bytes U16(std::uint16_t v) { return {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)}; }
Bytes Str(const std::string& s) {
  Bytes r{std::uint8_t(s.size())};
  r.insert(r.end(), s.begin(), s.end());
  return r;
}
Bytes R48(double v) {
  const TReal48 r = DoubleToReal48(v);
  return Bytes(r.begin(), r.end());
}

}  // namespace

// Bytes and decoded values as Free Pascal's real48 conversion reads them.
TEST(Real48, GoldenValues) {
  struct TCase {
    double Value;
    TReal48 Bytes;
    double Decoded;
  } cases[] = {
      {100, {0x87, 0, 0, 0, 0, 0x48}, 100},
      {0, {0, 0, 0, 0, 0, 0}, 0},
      {1, {0x81, 0, 0, 0, 0, 0}, 1},
      {-1, {0x81, 0, 0, 0, 0, 0x80}, -1},
      {-0.5, {0x80, 0, 0, 0, 0, 0x80}, -0.5},
      {2400, {0x8C, 0, 0, 0, 0, 0x16}, 2400},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.10000000000002274},
      {0.3, {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}, 0.3000000000001819},
      {123.456, {0x87, 0xFE, 0xD4, 0x78, 0xE9, 0x76}, 123.45600000000559},
      {12345.678, {0x8E, 0xA2, 0x45, 0xB6, 0xE6, 0x40}, 12345.678000003099},
      {1e-30, {0x1D, 0x5E, 0xF7, 0x5F, 0x42, 0x22}, 9.9999999999988237e-31},
      {1e30, {0xE4, 0x04, 0xCD, 0xC9, 0xF2, 0x49}, 9.9999999999953474e29},
      {1.7e38, {0xFF, 0x67, 0x3C, 0x9E, 0xC9, 0x7F}, 1.7000000000000157e38},
      {2.9e-39, {0, 0, 0, 0, 0, 0}, 0},  // below the smallest 6-byte real
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(DoubleToReal48(c.Value), c.Bytes);
    EXPECT_EQ(Real48ToDouble(c.Bytes), c.Decoded);
  }
  // A fraction that rounds up to the next power of two carries into the exponent.
  EXPECT_EQ(DoubleToReal48(std::nextafter(2.0, 0.0)), (TReal48{0x82, 0, 0, 0, 0, 0}));
  for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), 1e39, -1e39})
    EXPECT_THROW(DoubleToReal48(bad), std::range_error) << bad;
}

// Encodes many values, decodes them with Free Pascal's real48 conversion and checks that the
// encoding is the nearest 6-byte real and that our decoding agrees bit for bit.
TEST(Real48, AgreesWithFreePascal) {
  if (!std::filesystem::exists("/usr/bin/fpc")) GTEST_SKIP() << "Free Pascal is not installed";
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("real48-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const sys::ProcessResult compiled = sys::StartProcess(
      {"/usr/bin/fpc", {"-v0", "-FE" + dir.string(), std::string(MV_TEST_DATA_DIR) + "/Real48Check.pas"}, "", true});
  ASSERT_EQ(compiled.ExitCode, 0);
  std::mt19937_64 rng(12345);
  std::vector<double> values{100, 0.1, -2400.75, 1e-38, 1.7e38, 3.0e-39};
  std::uniform_real_distribution<double> mant(-1, 1);
  std::uniform_int_distribution<int> ex(-120, 120);
  for (int i = 0; i < 500; ++i) values.push_back(std::ldexp(mant(rng), ex(rng)));
  {
    std::ofstream in(dir / "in.txt");
    for (double v : values) {
      const TReal48 r = DoubleToReal48(v);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X %02X %02X", r[0], r[1], r[2], r[3], r[4], r[5]);
      in << buf << "\n";
    }
  }
  const sys::ProcessResult ran = sys::StartProcess(
      {(dir / "Real48Check").string(), {(dir / "in.txt").string(), (dir / "out.txt").string()}, "", true});
  ASSERT_EQ(ran.ExitCode, 0);
  std::ifstream out(dir / "out.txt");
  for (double v : values) {
    std::string hex;
    ASSERT_TRUE(out >> hex);
    const std::uint64_t bits = std::stoull(hex, nullptr, 16);
    double fpc = 0;
    std::memcpy(&fpc, &bits, 8);
    const TReal48 r = DoubleToReal48(v);
    EXPECT_EQ(Real48ToDouble(r), fpc) << v;
    if (r[0] != 0) {
      int e = 0;
      std::frexp(v, &e);
      EXPECT_LE(std::fabs(fpc - v), std::ldexp(1.0, e - 41)) << v;  // within half a unit of the fraction
    }
  }
  fs::remove_all(dir);
}

TEST(PunchList, OrderedByPositionThenCodeWithoutRepeats) {
  THoleCollection h(20, 20);
  EXPECT_TRUE(h.Add(std::make_unique<TPunchOP>(5, 300, false)));
  EXPECT_TRUE(h.Add(std::make_unique<TPunchOP>(3, 300, false)));
  EXPECT_TRUE(h.Add(std::make_unique<TPunchOP>(9, 100, false)));
  EXPECT_TRUE(h.Add(std::make_unique<TPunchOP>(7, 300, false)));
  // The same tool at the same place is refused whatever the order it was inserted in, also when
  // the positions differ by less than the stored precision.
  EXPECT_FALSE(h.Add(std::make_unique<TPunchOP>(5, 300, false)));
  EXPECT_FALSE(h.Add(std::make_unique<TPunchOP>(3, 300, true)));
  EXPECT_FALSE(h.Add(std::make_unique<TPunchOP>(7, 300 + 1e-12, false)));
  ASSERT_EQ(h.Count(), 4);
  const std::pair<int, double> expected[] = {{9, 100}, {3, 300}, {5, 300}, {7, 300}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h.Punch(i)->Punch(), expected[i].first);
    EXPECT_EQ(h.Punch(i)->Position(), expected[i].second);
  }
  const RToolData t = h.Punch(0)->ToolData();
  EXPECT_EQ(t.ToolType, ttOuterService);
  const float target = t.Target;
  EXPECT_EQ(target, 100.0f);
}

class MachineOutputTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    RegisterMachineOutputTypes();
  }
};

TEST_F(MachineOutputTest, RecordAndJobHeaderBytes) {
  TRFMObject r("W1", 12, false, true);
  EXPECT_EQ(r.Name(), "W1-12");
  EXPECT_EQ(r.Quantity, 1);
  EXPECT_EQ(r.Length(), 100.0);
  r.SetLength(2400);
  r.Quantity = 3;
  r.PunchOPs->Add(26, 0.1, true);
  r.PunchOPs->Add(1, 100, true);
  const Bytes punch1 = Cat({U16(4001), {1}, R48(100), {1}});
  const Bytes punch26 = Cat({U16(4001), {26}, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, {1}});
  EXPECT_EQ(Stored(r), Cat({U16(4000),
                            Str("W1-12"),
                            U16(12),
                            {1},
                            U16(3),
                            {0x8C, 0, 0, 0, 0, 0x16},
                            U16(50),
                            U16(2),
                            U16(20),
                            U16(20),
                            punch26,
                            punch1}));
  EXPECT_EQ(TRFMObject("W1", 12, true, false).Name(), "W1");

  // The header stores at most 255 bytes of its name.
  const Bytes header = Stored(TJobInfo(std::string(300, 'x')));
  ASSERT_EQ(header.size(), 2u + 1 + 255);
  EXPECT_EQ(header[2], 255);
  EXPECT_EQ(Stored(TJobInfo("J/é")), Cat({U16(4002), {3, 'J', '/', 0xE9}}));
}

TEST_F(MachineOutputTest, RecordReadsBackInTheOrderWritten) {
  TRFMObject r("S3", 7, false, false);
  r.SetLength(812.5);
  r.PunchOPs->Add(10, 40, false);
  const Bytes b = Stored(r);
  TDStream S(std::make_unique<TMemoryStream>(b), false);
  auto back = S.GetOwnedAs<TRFMObject>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name(), "S3-7");
  EXPECT_EQ(back->Length(), 812.5);
  ASSERT_EQ(back->PunchOPs->Count(), 1);
  EXPECT_EQ(back->PunchOPs->Punch(0)->Position(), 40);
  EXPECT_EQ(S.Remaining(), 0);
  // A record cut short fails instead of reading past its end.
  TDStream cut(std::make_unique<TMemoryStream>(Bytes(b.begin(), b.end() - 3)), false);
  EXPECT_THROW(cut.GetOwnedAs<TRFMObject>(), EGetPutError);
}

TEST_F(MachineOutputTest, StickRecordsNamesQuantitiesAndPieces) {
  TPlate* p = Plate({0, 0}, {1000, 0}, "S3");
  Drawing->GenerateIDs();
  p->SetRefNum(7);
  struct TCase {
    bool Flip, Suppress;
    const char* Name;
  } cases[] = {{false, false, "S3-7"}, {true, false, "|S3-7"}, {false, true, "S3"}, {true, true, "|S3"}};
  for (const TCase& c : cases) {
    p->SetStoredFlip(c.Flip);
    Drawing->Flags = c.Suppress ? flgSuppressID : 0;
    EXPECT_EQ(p->MakeRFMObject(3)->Name(), c.Name);
  }
  p->SetStoredFlip(false);
  Drawing->Flags = 0;
  EXPECT_EQ(p->MakeRFMObject(3)->Quantity, 3);
  p->SetBoxed(true);
  Drawing->GenerateOperations();
  auto boxed = p->MakeRFMObject(3);
  EXPECT_EQ(boxed->Quantity, 6);
  EXPECT_EQ(boxed->Length(), 1000);
  EXPECT_FALSE(boxed->Inner);
  EXPECT_FALSE(p->MakeRForceRFMObject(3));
}

// A plate crossed by a stud: both get a dimple where their centre lines cross.
class FrameOutputTest : public MachineOutputTest {
 protected:
  void SetUp() override {
    MachineOutputTest::SetUp();
    AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
    AddFastener(TIntersectionType::d1d1, "Dimple1");
  }
  Bytes Export(std::uint16_t Qty, IFrame* Clonee = nullptr) {
    TDStream S(std::make_unique<TMemoryStream>(), false);
    Drawing->ExportRFM(S, Qty, false, Clonee);
    return static_cast<TMemoryStream&>(S.Stream()).Bytes();
  }
};

TEST_F(FrameOutputTest, StreamOfASmallFrame) {
  Plate({0, 0}, {1000, 0}, "P");
  TStud* s = Stud({500, -300}, {500, 300}, "S");
  Stud({800, -300}, {800, 300}, "N")->SetNoExport(true);
  const Bytes expected = Cat({U16(50),   U16(3),
                              U16(400),  U16(400),            // the collection
                              U16(4002), Str("Job/Plan/W1"),  // the job header
                              U16(4000), Str("P-1"),
                              U16(1),    {0},
                              U16(2),    R48(1000),  // the plate
                              U16(50),   U16(2),
                              U16(20),   U16(20),  // its punches
                              U16(4001), {1},
                              R48(500),  {0},
                              U16(4001), {1},
                              R48(800),  {0},
                              U16(4000), Str("S-1"),
                              U16(1),    {1},
                              U16(2),    R48(600),  // the stud
                              U16(50),   U16(1),
                              U16(20),   U16(20),
                              U16(4001), {1},
                              R48(300),  {1}});
  EXPECT_EQ(Export(2), expected);
  // Exporting again makes the same operations and so the same bytes.
  EXPECT_EQ(Export(2), expected);
  EXPECT_EQ(s->RefNum(), 1);

  TTestFrame clone;
  clone.Full = "W2";
  const Bytes viaClone = Export(2, &clone);
  EXPECT_EQ(Bytes(viaClone.begin() + 10, viaClone.begin() + 10 + 1 + 11), Str("Job/Plan/W2"));
}

// A frame read back from its stream makes, when its operations are made for the whole frame at
// once, the same operations as each stick made alone, the same machine output as the frame it was
// written from, and labels and extents that a full recalculation leaves as they are.
TEST_F(FrameOutputTest, FrameReadBackMakesTheSameOperationsLabelsAndOutput) {
  Config->Stud->UseChamfer = true;
  AddTool("Chamfer", 30);
  Plate({0, 0}, {2000, 0}, "B")->SetStoredFlip(true);  // its web faces down
  Plate({0, 2400}, {2000, 2400}, "T");
  for (double x : {20.0, 1000.0, 1980.0}) Stud({x, 0}, {x, 2400}, "S");
  Stud({500, 1000}, {1300, -15}, "D");  // a brace ending on the bottom plate: chamfered there
  Stud({20, 1200}, {1000, 1200}, "N");  // a noggin between two studs
  Stud({3000, 0}, {3000, 2400}, "L");   // alone: no operations
  const Bytes before = Export(1);

  TDStream out(std::make_unique<TMemoryStream>(), true);
  out.Put(Drawing.get());
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
  std::unique_ptr<TFrameEntities> back = in.GetOwnedAs<TFrameEntities>();
  ASSERT_TRUE(back);
  back->OwnerFrame = &Frame;
  back->GenerateOperations();

  std::vector<TFrameObject*> sticks;
  for (TObject* o : *back) sticks.push_back(AsFrameObject(o));
  ASSERT_EQ(sticks.size(), 8u);
  bool chamfered = false;
  std::vector<Bytes> together;
  for (TFrameObject* s : sticks) {
    SCOPED_TRACE(s->GetText());
    chamfered = chamfered || s->GetChamferStart() || s->GetChamferEnd();
    together.push_back(Stored(*s->MakeRFMObject(1)));
    // The label was placed without recalculating the rest of the stick: a full recalculation
    // changes nothing.
    const TBox extent = s->Extent(), bare = s->BareExtent(), label = s->IDLabel()->Extent();
    const RPoint2D at = s->IDLabel()->Point(0)->CoordToPoint();
    const std::vector<RSeg> start = s->EndOutline(TWhichEnd::etStart, s->GetChamferStart(), Config.get());
    const std::vector<RSeg> end = s->EndOutline(TWhichEnd::etEnd, s->GetChamferEnd(), Config.get());
    s->CalculateParameters();
    for (const auto& [was, now] :
         {std::pair{extent, s->Extent()}, std::pair{bare, s->BareExtent()}, std::pair{label, s->IDLabel()->Extent()}}) {
      EXPECT_EQ(was.Left, now.Left);
      EXPECT_EQ(was.Right, now.Right);
      EXPECT_EQ(was.Bottom, now.Bottom);
      EXPECT_EQ(was.Top, now.Top);
    }
    EXPECT_EQ(at.X, s->IDLabel()->Point(0)->X);
    EXPECT_EQ(at.Y, s->IDLabel()->Point(0)->Y);
    const std::vector<RSeg> startAgain = s->EndOutline(TWhichEnd::etStart, s->GetChamferStart(), Config.get());
    const std::vector<RSeg> endAgain = s->EndOutline(TWhichEnd::etEnd, s->GetChamferEnd(), Config.get());
    ASSERT_EQ(start.size(), startAgain.size());
    ASSERT_EQ(end.size(), endAgain.size());
    for (std::size_t i = 0; i < start.size(); ++i)
      EXPECT_TRUE(start[i].S == startAgain[i].S && start[i].E == startAgain[i].E);
    for (std::size_t i = 0; i < end.size(); ++i) EXPECT_TRUE(end[i].S == endAgain[i].S && end[i].E == endAgain[i].E);
  }
  EXPECT_TRUE(chamfered);
  // Each stick on its own, in the same order, with nothing kept between the pairs.
  for (TFrameObject* s : sticks) s->InvalidateOperations();
  for (std::size_t i = 0; i < sticks.size(); ++i) {
    sticks[i]->CreateOperations();
    EXPECT_EQ(Stored(*sticks[i]->MakeRFMObject(1)), together[i]) << sticks[i]->GetText();
  }
  std::swap(Drawing, back);
  EXPECT_EQ(Export(1), before);
  std::swap(Drawing, back);
}

// A stick whose corners moved without a recalculation gets one when its label is placed, with
// operations (on the plate) or without (alone).
TEST_F(FrameOutputTest, LabelPlacedOnAMovedStickRecalculatesIt) {
  Plate({0, 0}, {2000, 0}, "B");
  TStud* on = Stud({1000, 0}, {1000, 2400}, "S");
  TStud* alone = Stud({3000, 0}, {3000, 2400}, "L");
  for (TStud* s : {on, alone})
    for (int i : {1, 2}) s->Point(i)->Put(s->Point(i)->X, 1800);
  Drawing->GenerateOperations();
  EXPECT_GT(on->Operations().Count(), 0);
  EXPECT_EQ(alone->Operations().Count(), 0);
  for (TStud* s : {on, alone}) {
    EXPECT_EQ(s->Side1()->Length(), 1800);
    EXPECT_EQ(s->Extent().Top, std::max(1800.0, s->IDLabel()->Extent().Top));
  }
}

TEST_F(FrameOutputTest, ReinforcedStickGivesTwoRecords) {
  TPlate* p = Plate({0, 0}, {2000, 0}, "P");
  p->SetReinforced(true);
  p->SetRForceOffset(300);
  p->SetRForceLength(400);
  TDStream S(std::make_unique<TMemoryStream>(), false);
  Drawing->ExportRFM(S, 1, false, nullptr);
  const Bytes b = static_cast<TMemoryStream&>(S.Stream()).Bytes();
  EXPECT_EQ(U16(b[2] | (b[3] << 8)), U16(3));  // header, stick, reinforcing piece
  auto r = p->MakeRForceRFMObject(1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Name(), "P (Reinforcing)-1");
  EXPECT_EQ(r->Length(), 400);
}
