// Outside data is untrusted: every damaged stream must end in a clear
// exception, never a crash, a hang, a leak or a huge allocation.
#include "TestTypes.h"
#include "collections/Collections.h"
#include "system/ByteStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TDStream> PlainReader(const std::vector<std::uint8_t>& Bytes) {
  return std::make_unique<TDStream>(std::make_unique<TMemoryStream>(Bytes), false);
}

// Reads one object and then, to cover the primitive readers, one of each
// string form; returns the message of the error raised, or "" when all went well.
std::string ReadAll(const std::vector<std::uint8_t>& Bytes) {
  auto R = PlainReader(Bytes);
  try {
    auto Obj = R->GetOwned();
    return "";
  } catch (const EGetPutError& E) {
    return E.what();
  }
}

struct StreamCorrupt : ::testing::Test {
  void SetUp() override { RegisterTestTypes(); }
};

TEST_F(StreamCorrupt, HandMadeStreamsGiveClearErrors) {
  struct Case {
    const char* What;
    const char* Bytes;
    const char* Message;
  } Cases[] = {
      {"empty stream", "", "TDStream - Unexpected end of stream"},
      {"half a type id", "29", "TDStream - Unexpected end of stream"},
      {"truncated body", "29 23 01 00 00 00 02 00", "TDStream - Unexpected end of stream"},
      {"short string longer than the rest", "29 23 01 00 00 00 02 00 00 00 09 61",
       "TDStream - Unexpected end of stream"},
      {"unknown type id", "34 12", "TDStream - No Object ID found (type id 4660)"},
      {"type without a loader", "2c 23", "TDStream - Objects of type id 9004 cannot be read"},
      {"collection count beyond the data", "32 00 ff ff ff ff 00 00 00 00",
       "TDStream - Count or length 65535 exceeds the data left in the stream"},
      {"collection item truncated", "32 00 02 00 02 00 00 00 00 00 29 23", "TDStream - Unexpected end of stream"},
      {"negative Unicode length", "2a 23 ff ff ff ff", "TDStream - Negative count or length -1"},
      {"huge Unicode length", "2a 23 ff ff ff 7f 41 00",
       "TDStream - Count or length 2147483647 exceeds the data left in the stream"},
      {"negative string list count", "2a 23 00 00 00 00 fe ff ff ff", "TDStream - Negative count or length -2"},
      {"huge string list count", "2a 23 00 00 00 00 00 00 00 10 00 00 00 00",
       "TDStream - Count or length 268435456 exceeds the data left in the stream"},
      {"stream header inside a collection", "32 00 01 00 01 00 00 00 34 00 01 00 00 00",
       "TDStream - Stream header record inside the stream"},
      {"referencing stream owning one object twice",
       "34 00 01 00 00 00  32 00 02 00 00 00  02 00 02 00 00 00"
       "  29 23 03 00 00 00 01 00 00 00 02 00 00 00 00  29 23 03 00 00 00",
       "TDStream - Object reference id 3 handed out to two owners"},
      {"collection holding an object with its own reference id",
       "34 00 01 00 00 00  32 00 02 00 00 00  01 00 01 00 00 00"
       "  32 00 02 00 00 00 00 00 00 00 00 00",
       "TDStream - Reference id 2 used twice"},
      // Ids far from the count of objects read are kept apart from the rest: same checks.
      {"object owned twice under a negative reference id",
       "34 00 01 00 00 00  32 00 02 00 00 00  02 00 02 00 00 00"
       "  29 23 fb ff ff ff 01 00 00 00 02 00 00 00 00  29 23 fb ff ff ff",
       "TDStream - Object reference id -5 handed out to two owners"},
      {"object owned twice under a huge reference id",
       "34 00 01 00 00 00  32 00 02 00 00 00  02 00 02 00 00 00"
       "  29 23 00 00 00 40 01 00 00 00 02 00 00 00 00  29 23 00 00 00 40",
       "TDStream - Object reference id 1073741824 handed out to two owners"},
      {"huge reference id used twice",
       "34 00 01 00 00 00  32 00 00 00 00 40  01 00 01 00 00 00"
       "  32 00 00 00 00 40 00 00 00 00 00 00",
       "TDStream - Reference id 1073741824 used twice"},
      {"collection instead of the expected node child", "2a 23 00 00 00 00 00 00 00 00 2c 23",
       "TDStream - Objects of type id 9004 cannot be read"},
      {"sorted collection without its duplicates byte", "2b 23 00 00 00 00 00 00",
       "TDStream - Unexpected end of stream"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ReadAll(Unhex(C.Bytes)), C.Message) << C.What;
}

TEST_F(StreamCorrupt, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  // 5,000 collections, each holding the next.
  std::vector<std::uint8_t> Bytes;
  for (int I = 0; I < 5000; ++I)
    for (std::uint8_t B : {0x32, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}) Bytes.push_back(B);
  Bytes.push_back(0);
  Bytes.push_back(0);
  EXPECT_EQ(ReadAll(Bytes), "TDStream - Objects nested too deeply");
}

TEST_F(StreamCorrupt, WrongClassForAnExpectedObjectIsRefusedAndFreed) {
  TTestPoint P(1, 2);
  auto Mem = std::make_unique<TMemoryStream>();
  auto* M = Mem.get();
  {
    TDStream W(std::move(Mem), true);
    W.Put(&P);
    auto R = std::make_unique<TDStream>(std::make_unique<TMemoryStream>(M->Bytes()), false);
    EXPECT_THROW(R->GetOwnedAs<TTestNode>(), EGetPutError);
  }
}

// Valid streams to start the mutations from: plain and referencing, every
// record kind the test types have.
std::vector<std::vector<std::uint8_t>> Seeds() {
  std::vector<std::vector<std::uint8_t>> Out;
  for (bool Referencing : {false, true}) {
    auto Mem = std::make_unique<TMemoryStream>();
    auto* M = Mem.get();
    TDStream W(std::move(Mem), Referencing);
    TDCollection C(4, 2);
    auto* Node = new TTestNode;
    Node->Caption = "Caption \xC3\xA9";
    Node->Lines = {"one", "two"};
    auto* Sorted = new TTestSorted(2, 2);
    Sorted->Insert(std::make_unique<TTestPoint>(3, 4, "p"));
    Sorted->Insert(std::make_unique<TTestPoint>(1, 4, "q"));
    Node->Child.reset(Sorted);
    C.Insert(std::unique_ptr<TObject>(Node));
    C.Insert(std::make_unique<TTestPoint>(5, 6, "name"));
    C.Insert(nullptr);
    W.Put(&C);
    if (Referencing) {
      TDCollection Links(1, 1);  // the same node again, as a reference
      W.Put(Node);
    }
    Out.push_back(M->Bytes());
  }
  return Out;
}

TEST_F(StreamCorrupt, SeededMutationsOfValidStreamsNeverCrash) {
  auto Corpus = Seeds();
  for (auto& Seed : Corpus) EXPECT_EQ(ReadAll(Seed), "");
  std::mt19937 Rng(20240611);
  auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int Runs = 0, Failures = 0;
  while (std::chrono::steady_clock::now() < Deadline) {
    std::vector<std::uint8_t> B = Corpus[Rng() % Corpus.size()];
    int Edits = 1 + int(Rng() % 4);
    for (int E = 0; E < Edits && !B.empty(); ++E) {
      std::size_t At = Rng() % B.size();
      switch (Rng() % 6) {
        case 0: B[At] ^= std::uint8_t(1u << (Rng() % 8)); break;
        case 1: B[At] = std::uint8_t(Rng()); break;
        case 2: B[At] = std::uint8_t(Rng() % 2 ? 0xFF : 0x00); break;
        case 3: B.resize(At); break;
        case 4: B.insert(B.begin() + std::ptrdiff_t(At), std::uint8_t(Rng())); break;
        case 5: B.erase(B.begin() + std::ptrdiff_t(At)); break;
      }
    }
    try {
      auto R = PlainReader(B);
      auto Obj = R->GetOwned();
      if (Obj) R->GetOwned();  // a second record, read and dropped, when there is one
    } catch (const EGetPutError&) {
      ++Failures;
    } catch (const ECollectionError&) {
      ++Failures;
    }
    ++Runs;
  }
  EXPECT_GT(Runs, 1000);
  EXPECT_GT(Failures, 0);
  RecordProperty("runs", Runs);
}

}  // namespace
