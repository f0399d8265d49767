#include "TestTypes.h"
#include "collections/Collections.h"
#include "collections/ObservableCollection.h"
#include "system/ByteStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An object stream over memory whose bytes the test can look at.
struct TWriter {
  TMemoryStream* Mem;
  TDStream S;
  explicit TWriter(bool Referencing) : TWriter(std::make_unique<TMemoryStream>(), Referencing) {}
  std::string Bytes() const { return Hex(Mem->Bytes()); }
  std::vector<std::uint8_t> Raw() const { return Mem->Bytes(); }

 private:
  TWriter(std::unique_ptr<TMemoryStream> M, bool Referencing) : Mem(M.get()), S(std::move(M), Referencing) {}
};

std::unique_ptr<TDStream> Reader(const std::vector<std::uint8_t>& Bytes, bool EnableGetPutID = false) {
  return std::make_unique<TDStream>(std::make_unique<TMemoryStream>(Bytes), EnableGetPutID);
}

struct Stream : ::testing::Test {
  void SetUp() override { RegisterTestTypes(); }
};

// 9001 = 29 23; a point is x, y (32-bit) and a short-string name.
const char* const PointA = "29 23 01 00 00 00 02 00 00 00 02 61 62";
const char* const Header = "34 00 01 00 00 00";

TEST_F(Stream, NilIsTwoZeroBytesAfterTheHeaderOfAReferencingStream) {
  TWriter Plain(false), Ref(true);
  Plain.S.Put(nullptr);
  Ref.S.Put(nullptr);
  EXPECT_EQ(Plain.Bytes(), "00 00");
  EXPECT_EQ(Ref.Bytes(), std::string(Header) + " 00 00");
  EXPECT_EQ(Reader(Plain.Raw())->Get(), nullptr);
  auto R = Reader(Ref.Raw());
  EXPECT_EQ(R->Get(), nullptr);
  EXPECT_TRUE(R->IsReferencable());
}

TEST_F(Stream, ReferencingStreamWritesAnObjectOnceAndReadsItBackAsOne) {
  TTestPoint A(1, 2, "ab");
  TWriter W(true);
  W.S.Put(&A);
  W.S.Put(&A);
  EXPECT_EQ(W.Bytes(),
            std::string(Header) + " 29 23 02 00 00 00 01 00 00 00 02 00 00 00 02 61 62" + " 29 23 02 00 00 00");
  for (bool Flag : {false, true}) {  // the reader's own flag does not matter
    auto R = Reader(W.Raw(), Flag);
    auto First = R->GetOwnedAs<TTestPoint>();
    TObject* Second = R->Get();
    ASSERT_TRUE(First);
    EXPECT_EQ(Second, First.get());
    EXPECT_EQ(R->GetPutID(), 2);
    EXPECT_EQ(First->X, 1);
    EXPECT_EQ(First->Y, 2);
    EXPECT_EQ(First->Name, "ab");
  }
}

TEST_F(Stream, PlainStreamWritesTheBodyEachTimeAndReadsTwoObjects) {
  TTestPoint A(1, 2, "ab");
  TWriter W(false);
  W.S.Put(&A);
  W.S.Put(&A);
  EXPECT_EQ(W.Bytes(), std::string(PointA) + " " + PointA);
  auto R = Reader(W.Raw());
  auto First = R->GetOwnedAs<TTestPoint>();
  auto Second = R->GetOwnedAs<TTestPoint>();
  EXPECT_NE(First.get(), Second.get());
  EXPECT_EQ(Second->Name, "ab");
}

TEST_F(Stream, ReferenceIdsCountUpInOrderOfFirstPutIncludingObjectsInsideBodies) {
  TTestNode Node;
  Node.Child = std::make_unique<TTestPoint>(7, 8);
  TTestPoint Other(9, 9);
  TWriter W(true);
  W.S.Put(&Node);
  W.S.Put(&Other);
  W.S.Put(Node.Child.get());
  EXPECT_EQ(W.Bytes(), std::string(Header) +
                           " 2a 23 02 00 00 00"                             // node, id 2
                           " 00 00 00 00 00 00 00 00"                       // empty caption, no lines
                           " 29 23 03 00 00 00 07 00 00 00 08 00 00 00 00"  // child, id 3
                           " 29 23 04 00 00 00 09 00 00 00 09 00 00 00 00"  // other, id 4
                           " 29 23 03 00 00 00");                           // the child again
  auto R = Reader(W.Raw());
  auto N = R->GetOwnedAs<TTestNode>();
  auto O = R->GetOwnedAs<TTestPoint>();
  EXPECT_EQ(R->GetAs<TTestPoint>(), N->Child.get());
  EXPECT_EQ(O->X, 9);
}

TEST_F(Stream, HeaderFollowsRawValuesWrittenBeforeTheFirstObject) {
  TWriter W(true);
  W.S.WriteValue<std::uint32_t>(0xFAFAF123);
  TTestPoint A(1, 2, "ab");
  W.S.Put(&A);
  EXPECT_EQ(W.Bytes().substr(0, 29), std::string("23 f1 fa fa ") + Header);
  auto R = Reader(W.Raw());
  EXPECT_EQ(R->ReadValue<std::uint32_t>(), 0xFAFAF123u);
  EXPECT_EQ(R->GetOwnedAs<TTestPoint>()->Name, "ab");
}

TEST_F(Stream, StringForms) {
  struct Case {
    const char* What;
    void (*Write)(TDStream&);
    const char* Bytes;
  } Cases[] = {
      {"short", [](TDStream& S) { S.WriteStr("abc"); }, "03 61 62 63"},
      {"short ANSI", [](TDStream& S) { S.WriteStr("\xC3\xA9\xE2\x82\xAC"); }, "02 e9 80"},
      {"short nil", [](TDStream& S) { S.WriteStr(static_cast<const std::string*>(nullptr)); }, "00"},
      {"unicode", [](TDStream& S) { S.WriteUnicodeStr("a\xC3\xA9"); }, "02 00 00 00 61 00 e9 00"},
      {"unicode surrogates", [](TDStream& S) { S.WriteUnicodeStr("\xF0\x9F\x98\x80"); }, "02 00 00 00 3d d8 00 de"},
      {"unicode empty", [](TDStream& S) { S.WriteUnicodeStr(""); }, "00 00 00 00"},
      {"ansi",
       [](TDStream& S) {
         S.AnsiWriteStr(
             "\xE2\x82\xAC"
             "1");
       },
       "02 00 00 00 80 31"},
      {"ansi empty", [](TDStream& S) { S.AnsiWriteStr(""); }, "00 00 00 00"},
      {"list",
       [](TDStream& S) {
         S.WriteStringList(std::vector<std::string>{"a", ""});
       },
       "02 00 00 00 01 00 00 00 61 00 00 00 00 00"},
      {"list nil", [](TDStream& S) { S.WriteStringList(static_cast<const std::vector<std::string>*>(nullptr)); },
       "00 00 00 00"},
  };
  for (const auto& C : Cases) {
    TWriter W(false);
    C.Write(W.S);
    EXPECT_EQ(W.Bytes(), C.Bytes) << C.What;
  }

  TWriter W(false);
  W.S.WriteStr(std::string(300, 'x'));
  EXPECT_EQ(W.Raw().size(), 256u);
  EXPECT_EQ(W.Raw()[0], 255);
  W.S.WriteStr("\xC3\xA9t\xC3\xA9");
  W.S.WriteUnicodeStr("\xE6\x97\xA5\xF0\x9F\x98\x80");
  W.S.AnsiWriteStr("caf\xC3\xA9");
  W.S.WriteStringList(std::vector<std::string>{"one", "\xC3\xA9"});
  auto R = Reader(W.Raw());
  EXPECT_EQ(R->ReadStr(), std::string(255, 'x'));
  EXPECT_EQ(R->ReadStr(), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(R->ReadUnicodeStr(), "\xE6\x97\xA5\xF0\x9F\x98\x80");
  EXPECT_EQ(R->AnsiReadStr(), "caf\xC3\xA9");
  std::vector<std::string> Lines{"kept"};
  R->ReadStringList(Lines);  // appends
  EXPECT_EQ(Lines, (std::vector<std::string>{"kept", "one", "\xC3\xA9"}));
  EXPECT_EQ(R->Remaining(), 0);

  // A negative ANSI count reads as the empty string.
  EXPECT_EQ(Reader(Unhex("ff ff ff ff 41"))->AnsiReadStr(), "");
}

TEST_F(Stream, CollectionWithCountLimitAndDelta) {
  TDCollection C(10, 5);
  C.Insert(std::make_unique<TTestPoint>(1, 2));
  C.Insert(std::make_unique<TTestPoint>(3, 4, "x"));
  C.Insert(nullptr);
  TWriter W(false);
  W.S.Put(&C);
  EXPECT_EQ(W.Bytes(),
            "32 00 03 00 0a 00 05 00"
            " 29 23 01 00 00 00 02 00 00 00 00"
            " 29 23 03 00 00 00 04 00 00 00 01 78"
            " 00 00");
  auto R = Reader(W.Raw());
  auto Back = R->GetOwnedAs<TDCollection>();
  EXPECT_EQ(typeid(*Back), typeid(TDCollection));
  ASSERT_EQ(Back->Count(), 3);
  EXPECT_EQ(Back->Limit(), 10);
  EXPECT_EQ(Back->Delta(), 5);
  auto* P = static_cast<TTestPoint*>(Back->At(1));
  EXPECT_EQ(P->X, 3);
  EXPECT_EQ(P->Name, "x");
  EXPECT_EQ(Back->At(2), nullptr);

  // Written again, the copy gives the same bytes.
  TWriter Again(false);
  Again.S.Put(Back.get());
  EXPECT_EQ(Again.Bytes(), W.Bytes());
}

TEST_F(Stream, AViewIsWrittenAsThePlainCollectionOfItsItems) {
  // A selection on the clipboard: the bytes of an owning collection of the same items, read
  // back as one that owns its copies.
  TDCollection Owner(10, 5);
  Owner.Insert(std::make_unique<TTestPoint>(1, 2));
  Owner.Insert(std::make_unique<TTestPoint>(3, 4, "x"));
  TDCollectionView View(10, 5);
  View.CloneFrom(Owner);
  TWriter Plain(false), FromView(false);
  Plain.S.Put(&Owner);
  FromView.S.Put(&View);
  EXPECT_EQ(FromView.Bytes(), Plain.Bytes());
  auto Back = Reader(FromView.Raw())->GetOwnedAs<TDCollection>();
  EXPECT_EQ(typeid(*Back), typeid(TDCollection));
  ASSERT_EQ(Back->Count(), 2);
  EXPECT_NE(Back->At(1), Owner.At(1));
  EXPECT_EQ(static_cast<TTestPoint*>(Back->At(1))->Name, "x");
}

TEST_F(Stream, SortedAndObservableCollections) {
  TTestSorted S(4, 2);
  S.Duplicates = true;
  S.Insert(std::make_unique<TTestPoint>(5, 0));
  S.Insert(std::make_unique<TTestPoint>(1, 0));
  TObservableCollection O(1, 1);
  TWriter W(false);
  W.S.Put(&S);
  W.S.Put(&O);
  EXPECT_EQ(W.Bytes(),
            "2b 23 02 00 04 00 02 00"
            " 29 23 01 00 00 00 00 00 00 00 00"
            " 29 23 05 00 00 00 00 00 00 00 00"
            " 01"
            " 33 00 00 00 01 00 01 00");
  auto R = Reader(W.Raw());
  auto SB = R->GetOwnedAs<TTestSorted>();
  EXPECT_TRUE(SB->Duplicates);
  EXPECT_EQ(static_cast<TTestPoint*>(SB->At(1))->X, 5);
  auto OB = R->GetOwnedAs<TObservableCollection>();
  EXPECT_EQ(OB->Limit(), 1);
}

TEST_F(Stream, CollectionOfMoreThan65535ItemsRefusesToBeStored) {
  TDCollection C(70000, 100);
  for (int I = 0; I < TDCollection::MaxStoredCount; ++I) C.Insert(std::make_unique<TTestPoint>(I, 0));
  TWriter Full(true);
  Full.S.Put(&C);  // 65,535 items still fit; also shows the writer copes with many objects
  auto R = Reader(Full.Raw());
  auto Back = R->GetOwnedAs<TDCollection>();
  ASSERT_EQ(Back->Count(), TDCollection::MaxStoredCount);
  EXPECT_EQ(static_cast<TTestPoint*>(Back->Last())->X, TDCollection::MaxStoredCount - 1);
  EXPECT_EQ(Back->Limit(), TDCollection::MaxStoredCount);  // 70,000 stored as the largest 16-bit value

  C.Insert(std::make_unique<TTestPoint>(-1, 0));
  TWriter Over(false);
  try {
    Over.S.Put(&C);
    FAIL() << "stored 65,536 items";
  } catch (const EGetPutError& E) {
    EXPECT_NE(std::string(E.what()).find("65536 items cannot be stored"), std::string::npos) << E.what();
  }
  EXPECT_EQ(Over.Bytes(), "32 00");  // the type id only; no count was written
}

TEST_F(Stream, ClassRegisteredUnderTwoIdsIsWrittenWithTheFirstAndReadFromBoth) {
  TTestPoint A(1, 2, "ab");
  TWriter W(false);
  W.S.Put(&A);
  EXPECT_EQ(W.Bytes(), PointA);
  auto Old = W.Raw();
  Old[0] = 0x2d;  // 9005
  auto P = Reader(Old)->GetOwnedAs<TTestPoint>();
  EXPECT_EQ(P->Name, "ab");
  EXPECT_EQ(FindStreamRec(typeid(TTestPoint))->TypeId, 9001);
}

TEST_F(Stream, WritingUnregisteredClassesAndSelfReferencesFails) {
  TWriter W(true);
  TUnregistered U;
  try {
    W.S.Put(&U);
    FAIL();
  } catch (const EGetPutError& E) {
    EXPECT_STREQ(E.what(), "TDStream - No Object VMT found");
  }
  // A node whose child is the node itself could never be read back.
  for (bool Referencing : {true, false}) {
    TWriter Loop(Referencing);
    auto* Node = new TTestNode;
    Node->Child.reset(Node);
    EXPECT_THROW(Loop.S.Put(Node), EGetPutError);
    (void)Node->Child.release();
    delete Node;
  }
}

// Streams written one after another, or one inside another on the same thread, each number their
// objects from the start: an object written by an earlier stream is written whole again, never as a
// reference into a stream that a reader of this one does not have.
TEST_F(Stream, EachStreamNumbersItsObjectsAfresh) {
  std::vector<std::unique_ptr<TTestPoint>> Points;
  for (int I = 0; I < 3000; ++I) Points.push_back(std::make_unique<TTestPoint>(I, -I));
  // The bytes a referencing stream writes for Points[Index] put twice.
  auto Twice = [&](std::size_t Index) {
    TWriter W(true);
    W.S.Put(Points[Index].get());
    W.S.Put(Points[Index].get());
    return W.Bytes();
  };
  const std::string Expected = Twice(5);
  EXPECT_EQ(Expected, std::string(Header) + " 29 23 02 00 00 00 05 00 00 00 fb ff ff ff 00 29 23 02 00 00 00");
  for (int Round = 0; Round < 3; ++Round) {
    TWriter Outer(true);
    for (auto& P : Points) Outer.S.Put(P.get());  // a table grown well past its first size
    EXPECT_EQ(Twice(5), Expected) << "inside a stream that wrote the same object, round " << Round;
    Outer.S.Put(Points[2999].get());
    EXPECT_EQ(Outer.Bytes().substr(Outer.Bytes().size() - 17), "29 23 b9 0b 00 00") << "id 3001 for the last point";
  }
  EXPECT_EQ(Twice(5), Expected) << "after streams that wrote the same object";
  EXPECT_EQ(Twice(2999), std::string(Header) + " 29 23 02 00 00 00 b7 0b 00 00 49 f4 ff ff 00 29 23 02 00 00 00");
}

}  // namespace

// Values are read straight from a memory stream's bytes; the stream's own position stays the one
// place the reading point is kept, so reads through Stream(), seeks and writes in between agree.
TEST(StreamValues, ReadFromMemoryShareThePositionOfTheStream) {
  TDStream S(std::make_unique<TMemoryStream>(), false);
  S.WriteValue<std::uint32_t>(0x11223344);
  S.WriteValue<std::uint16_t>(0x5566);
  S.Stream().Seek(0, TSeekOrigin::soBeginning);
  EXPECT_EQ(S.ReadValue<std::uint16_t>(), 0x3344);
  std::uint8_t B = 0;
  ASSERT_EQ(S.Stream().Read(&B, 1), 1);
  EXPECT_EQ(B, 0x22);
  EXPECT_EQ(S.ReadValue<std::uint8_t>(), 0x11);
  EXPECT_EQ(S.Remaining(), 2);
  // A write at the end moves the bytes to a larger block; reading goes on from the same place.
  S.Stream().Seek(0, TSeekOrigin::soEnd);
  for (int I = 0; I < 5000; ++I) S.WriteValue<std::uint8_t>(std::uint8_t(I));
  S.Stream().Seek(4, TSeekOrigin::soBeginning);
  EXPECT_EQ(S.ReadValue<std::uint16_t>(), 0x5566);
  S.Stream().Seek(6 + 4998, TSeekOrigin::soBeginning);
  EXPECT_EQ(S.ReadValue<std::uint8_t>(), std::uint8_t(4998));
  // Too few bytes left: the stream's own read moves what there is and the reader fails.
  EXPECT_THROW(S.ReadValue<std::uint16_t>(), EGetPutError);
  EXPECT_EQ(S.Remaining(), 0);
  S.Stream().Seek(100000, TSeekOrigin::soBeginning);  // past the end
  EXPECT_THROW(S.ReadValue<std::uint8_t>(), EGetPutError);
}

// A stream derived from the memory stream is read through its own Read.
TEST(StreamValues, DerivedMemoryStreamIsReadThroughItsOwnRead) {
  struct TCounting : TMemoryStream {
    using TMemoryStream::TMemoryStream;
    int Reads = 0;
    std::int64_t Read(void* Buffer, std::int64_t Count) override {
      ++Reads;
      return TMemoryStream::Read(Buffer, Count);
    }
  };
  auto Owned = std::make_unique<TCounting>(std::vector<std::uint8_t>{1, 2, 3, 4});
  TCounting* Counting = Owned.get();
  TDStream S(std::move(Owned), false);
  EXPECT_EQ(S.ReadValue<std::uint16_t>(), 0x0201);
  std::uint8_t Two[2];
  S.ReadBuffer(Two, 2);
  EXPECT_EQ(Counting->Reads, 2);
}
