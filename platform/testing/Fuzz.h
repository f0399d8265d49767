// A small seeded fuzzing harness for the readers of outside data: a mutator of bytes and of text
// (flips, blocks, truncation, lines and records repeated or dropped, numbers made extreme or
// malformed, markup tags and attributes damaged), a corpus of seed files, and a runner that feeds
// each reader a fixed number of cases in process with a time limit per case. Cases that once broke
// a reader are kept as files (each test reads them from its "data/fuzz" folder) and run after the
// seeds, every time.
//
// The budget: MV_FUZZ_CASES (cases per reader; the test's own figure when unset) and MV_FUZZ_SEED
// (the first seed) give a longer or different run locally; the ordinary run is always the same.
// A case that broke a rule is written to MV_FUZZ_FAILED_DIR (else "fuzz-failed" in the build
// folder), and so is the case being read, which stays there when the reader crashes, so that it
// can be added to the kept cases. Tests only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace testing_support {

using FuzzBytes = std::string;  // a file's bytes (text or binary)

// What a reader made of one case.
enum class FuzzOutcome { Read, Refused };

struct FuzzSeed {
  std::string Name;  // the file's name, for messages
  FuzzBytes Bytes;
};

inline FuzzBytes ReadFuzzFile(const std::filesystem::path& P) {
  std::ifstream f(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The files of Dir whose names end in one of Exts (every file when Exts is empty), in name order.
inline std::vector<FuzzSeed> FuzzFilesOf(const std::filesystem::path& Dir, const std::vector<std::string>& Exts = {}) {
  std::vector<FuzzSeed> Out;
  if (!std::filesystem::is_directory(Dir)) return Out;
  for (const auto& E : std::filesystem::directory_iterator(Dir)) {
    if (!E.is_regular_file()) continue;
    const std::string N = E.path().filename().string();
    bool Take = Exts.empty();
    for (const std::string& X : Exts)
      Take = Take || (N.size() >= X.size() && N.compare(N.size() - X.size(), X.size(), X) == 0);
    if (Take) Out.push_back({N, ReadFuzzFile(E.path())});
  }
  std::sort(Out.begin(), Out.end(), [](const FuzzSeed& A, const FuzzSeed& B) { return A.Name < B.Name; });
  return Out;
}

// The kinds of damage. Text formats get the byte kinds too, with more weight on the text kinds.
class FuzzMutator {
 public:
  // Words: tokens of the format (keywords, tag and key names) that text edits insert; Others:
  // texts that pieces are spliced in from (the other seeds).
  explicit FuzzMutator(std::uint32_t Seed, bool Text, std::vector<std::string> Words = {},
                       std::vector<FuzzBytes> Others = {})
      : Rng(Seed), IsText(Text), Words(std::move(Words)), Others(std::move(Others)) {}

  FuzzBytes operator()(FuzzBytes B) {
    const int Edits = 1 + Pick(4);
    for (int E = 0; E < Edits; ++E) {
      if (IsText && Pick(3) != 0)
        TextEdit(B);
      else
        ByteEdit(B);
    }
    return B;
  }

  // Cut at a random point (the case of a file that cannot be all there).
  FuzzBytes Truncate(const FuzzBytes& B) { return B.substr(0, B.empty() ? 0 : std::size_t(Pick(int(B.size())))); }

  int Pick(int N) { return N <= 0 ? 0 : std::uniform_int_distribution<int>(0, N - 1)(Rng); }

 private:
  std::size_t At(const FuzzBytes& B) { return B.empty() ? 0 : std::size_t(Pick(int(B.size()))); }

  void ByteEdit(FuzzBytes& B) {
    const std::size_t P = At(B);
    switch (Pick(8)) {
      case 0:
        if (!B.empty()) B[P] = char(B[P] ^ char(1u << Pick(8)));
        break;
      case 1:
        if (!B.empty()) B[P] = char(Pick(256));
        break;
      case 2: {  // a 1-, 2- or 4-byte little-endian value made 0, -1, the largest or the smallest
        const std::size_t W = std::size_t(1) << Pick(3);
        if (P + W > B.size()) break;
        const int Kind = Pick(4);
        for (std::size_t K = 0; K < W; ++K) {
          const bool Top = K + 1 == W;
          B[P + K] = char(Kind == 0 ? 0x00 : Kind == 1 ? 0xFF : Kind == 2 ? (Top ? 0x7F : 0xFF) : (Top ? 0x80 : 0x00));
        }
        break;
      }
      case 3: B.resize(P); break;
      case 4: B.erase(P, std::size_t(1 + Pick(64))); break;  // a block dropped
      case 5:                                                // a block repeated
        B.insert(P, B.substr(P, std::size_t(1 + Pick(64))));
        break;
      case 6: {  // a block moved elsewhere
        const std::string Blk = B.substr(P, std::size_t(1 + Pick(32)));
        B.erase(P, Blk.size());
        B.insert(At(B), Blk);
        break;
      }
      default: B.insert(P, std::string(std::size_t(1 + Pick(8)), char(Pick(256)))); break;
    }
  }

  // Line boundaries of B: the starts of its lines.
  static std::vector<std::size_t> LineStarts(const FuzzBytes& B) {
    std::vector<std::size_t> S{0};
    for (std::size_t I = 0; I < B.size(); ++I)
      if (B[I] == '\n' && I + 1 < B.size()) S.push_back(I + 1);
    return S;
  }

  std::pair<std::size_t, std::size_t> RandomLine(const FuzzBytes& B) {
    const auto S = LineStarts(B);
    const std::size_t K = std::size_t(Pick(int(S.size())));
    const std::size_t End = K + 1 < S.size() ? S[K + 1] : B.size();
    return {S[K], End - S[K]};
  }

  // A number of the text: its start and length, or length 0 when there is none near P.
  static std::pair<std::size_t, std::size_t> NumberAt(const FuzzBytes& B, std::size_t P) {
    auto IsNum = [](char C) {
      return (C >= '0' && C <= '9') || C == '.' || C == '-' || C == '+' || C == 'e' || C == 'E';
    };
    std::size_t I = P;
    while (I < B.size() && !(B[I] >= '0' && B[I] <= '9')) ++I;
    if (I >= B.size()) return {0, 0};
    std::size_t S = I, E = I;
    while (S > 0 && IsNum(B[S - 1])) --S;
    while (E < B.size() && IsNum(B[E])) ++E;
    return {S, E - S};
  }

  void TextEdit(FuzzBytes& B) {
    static const char* const kNumbers[] = {
        "0",          "-0",          "-1",         "1e308", "-1e308", "1e-320",
        "nan",        "inf",         "-inf",       "1e999", "0x1p9",  "99999999999999999999",
        "2147483648", "-2147483649", "4294967296", "1.2.3", "--5",    "1e",
        ".",          "+",           "",           "12abc", " 7",     "1,5"};
    static const char* const kPieces[] = {"\"",   "'",  "<", ">",     "</",   "/>",   "=",
                                          "[",    "]",  "&", "&amp;", "&#0;", "\t",   "\r",
                                          "\r\n", "\n", ";", ",",     "\\",   "\xC3", "\xEF\xBB\xBF"};
    switch (Pick(7)) {
      case 0: {  // a number replaced
        const auto [S, L] = NumberAt(B, At(B));
        if (L) B.replace(S, L, kNumbers[Pick(int(std::size(kNumbers)))]);
        break;
      }
      case 1: {  // a line dropped
        const auto [S, L] = RandomLine(B);
        B.erase(S, L);
        break;
      }
      case 2: {  // a line repeated
        const auto [S, L] = RandomLine(B);
        B.insert(S, B.substr(S, L));
        break;
      }
      case 3: {  // two lines swapped
        const auto [S1, L1] = RandomLine(B);
        std::string One = B.substr(S1, L1);
        B.erase(S1, L1);
        const auto [S2, L2] = RandomLine(B);
        B.insert(S2 + L2, One);
        break;
      }
      case 4: {  // cut inside a line, or at a line end
        const auto [S, L] = RandomLine(B);
        B.resize(Pick(2) ? S + L : S + std::size_t(Pick(int(L) + 1)));
        break;
      }
      case 5:
        if (!Words.empty() && Pick(2))
          B.insert(At(B), Words[std::size_t(Pick(int(Words.size())))]);
        else if (!Others.empty() && Pick(2)) {
          const FuzzBytes& O = Others[std::size_t(Pick(int(Others.size())))];
          B.insert(At(B), O.substr(At(O), std::size_t(1 + Pick(40))));
        } else
          B.insert(At(B), kPieces[Pick(int(std::size(kPieces)))]);
        break;
      default: {  // a markup tag or attribute damaged: its name, its quotes, its end
        const std::size_t P = B.find(Pick(2) ? '<' : '"', At(B));
        if (P == std::string::npos) break;
        switch (Pick(3)) {
          case 0: B.erase(P, 1); break;
          case 1: B.insert(P + 1, "x"); break;
          default: {
            const std::size_t E = B.find('>', P);
            if (E != std::string::npos) B.erase(P, E - P + 1);  // a whole tag dropped
          }
        }
      }
    }
  }

  std::mt19937 Rng;
  bool IsText;
  std::vector<std::string> Words;
  std::vector<FuzzBytes> Others;
};

// Where cases that broke a rule are written: MV_FUZZ_FAILED_DIR, else "fuzz-failed" in the build
// folder.
inline std::filesystem::path FuzzFailedDir() {
  const char* Dir = std::getenv("MV_FUZZ_FAILED_DIR");
  if (Dir && *Dir) return Dir;
#ifdef MV_BINARY_DIR
  return std::filesystem::path(MV_BINARY_DIR) / "fuzz-failed";
#else
  return std::filesystem::temp_directory_path();
#endif
}

// How one reader is fuzzed.
struct FuzzPlan {
  std::string Reader;              // names the reader in messages and the failed cases' files
  std::vector<FuzzSeed> Seeds;     // real files: each must be read as it is (unless SeedsRead is off)
  bool SeedsRead = true;           // off where the seeds hold deliberate faults of their own
  std::vector<FuzzSeed> Kept;      // cases that once failed, run first
  bool Text = false;               // text-aware mutations
  std::vector<std::string> Words;  // tokens of the format that text edits insert
  int Cases = 200;                 // mutated cases in the ordinary run (MV_FUZZ_CASES overrides)
  std::uint32_t Seed = 20261230;   // MV_FUZZ_SEED overrides
  double SecondsPerCase = 10;      // a case that takes longer is a hang
  double TruncatedShare = 0.2;     // the share of cases that are a seed cut short
  // Where the format has parts of its own (the streams of a compound file): makes case Index from
  // a seed, cut short or mutated by the mutator given, and says whether it was cut. Unset, the
  // seed's bytes are damaged as they are.
  std::function<FuzzBytes(const FuzzSeed& Seed, int Index, FuzzMutator& Mutate, bool Cut)> Make;
  // Cases of a fault known and not yet mended (in a reader another change mends): such a case is
  // counted and not read, so that the rest of the run still shows what it finds.
  std::function<bool(const FuzzBytes&)> KnownFault;
};

// What a run saw, for the report.
struct FuzzTally {
  int Cases = 0, Read = 0, Refused = 0, Known = 0;
};

// Checks one case: reads Bytes (the damaged file named Name) and says what became of it; it
// raises or fails a gtest expectation where the reader broke a rule. Truncated says the case is a
// seed cut short.
using FuzzCheck = std::function<FuzzOutcome(const std::string& Name, const FuzzBytes& Bytes, bool Truncated)>;

// A whole number the environment sets for a run (MV_FUZZ_CASES=2000); one that is no whole number
// ("2k", "1e3") stops the run naming the variable, never run with its leading digits or 0.
inline int FuzzEnvInt(const char* Name, int Default) {
  const char* V = std::getenv(Name);
  if (!V || !*V) return Default;
  int Value = 0;
  const char* End = V + std::strlen(V);
  const auto [Stop, Error] = std::from_chars(V, End, Value);
  if (Error != std::errc() || Stop != End) {
    std::fprintf(stderr, "%s: \"%s\" is no whole number\n", Name, V);
    std::exit(1);
  }
  return Value;
}

// Writes a case that broke a rule where it can be picked up as a kept case.
inline std::string KeepFailedCase(const std::string& Reader, int Index, const FuzzBytes& Bytes) {
  std::filesystem::path P = FuzzFailedDir();
  std::filesystem::create_directories(P);
  P /= Reader + "-failed-" + std::to_string(Index);
  std::ofstream(P, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
  return P.string();
}

// Runs the seeds, the kept cases and Plan.Cases mutated cases through Check. A case that takes
// longer than its limit ends the program with the case written out (an in-process reader cannot
// be stopped safely, and a hang must not pass as a slow test).
inline FuzzTally RunFuzz(const FuzzPlan& Plan, const FuzzCheck& Check) {
  FuzzTally T;
  const int Cases = FuzzEnvInt("MV_FUZZ_CASES", Plan.Cases);
  const std::uint32_t Seed = std::uint32_t(FuzzEnvInt("MV_FUZZ_SEED", int(Plan.Seed)));
  std::vector<FuzzBytes> Others;
  for (const FuzzSeed& S : Plan.Seeds) Others.push_back(S.Bytes);
  FuzzMutator Mutate(Seed, Plan.Text, Plan.Words, std::move(Others));

  std::mutex M;
  std::condition_variable Cv;
  bool Busy = false, Stop = false;
  int Generation = 0;
  std::string CurrentName;
  FuzzBytes Current;
  std::thread Watchdog([&] {
    std::unique_lock<std::mutex> L(M);
    while (!Stop) {
      if (!Busy) {
        Cv.wait(L);
        continue;
      }
      const int G = Generation;
      const auto Limit = std::chrono::duration<double>(Plan.SecondsPerCase);
      if (!Cv.wait_for(L, Limit, [&] { return Stop || !Busy || Generation != G; })) {
        const std::string F = KeepFailedCase(Plan.Reader, G, Current);
        std::fprintf(stderr, "%s: case %s took longer than %.0f s (a hang); kept as %s\n", Plan.Reader.c_str(),
                     CurrentName.c_str(), Plan.SecondsPerCase, F.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  });

  // Each case is on disk while it is read: a reader that crashes (a sanitizer report, an abort)
  // cannot say which case it was, so the file it leaves is the case.
  std::filesystem::create_directories(FuzzFailedDir());
  const std::filesystem::path Reading = FuzzFailedDir() / (Plan.Reader + "-reading-" + std::to_string(::getpid()));
  auto RunOne = [&](const std::string& Name, const FuzzBytes& Bytes, bool Truncated, bool MustRead) {
    if (Plan.KnownFault && Plan.KnownFault(Bytes)) {
      ++T.Known;
      return;
    }
    std::ofstream(Reading, std::ios::binary | std::ios::trunc).write(Bytes.data(), std::streamsize(Bytes.size()));
    {
      std::lock_guard<std::mutex> L(M);
      Busy = true;
      ++Generation;
      CurrentName = Name;
      Current = Bytes;
    }
    Cv.notify_all();
    const int FailuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    FuzzOutcome O = FuzzOutcome::Refused;
    try {
      SCOPED_TRACE(Plan.Reader + " case " + Name);
      O = Check(Name, Bytes, Truncated);
    } catch (const std::exception& E) {
      ADD_FAILURE() << Plan.Reader << " case " << Name << ": the check itself raised " << E.what();
    }
    {
      std::lock_guard<std::mutex> L(M);
      Busy = false;
    }
    Cv.notify_all();
    ++T.Cases;
    (O == FuzzOutcome::Read ? T.Read : T.Refused)++;
    if (MustRead) {
      EXPECT_EQ(O, FuzzOutcome::Read) << Plan.Reader << ": the seed " << Name << " is refused";
    }
    const int FailuresAfter = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    if (FailuresAfter != FailuresBefore)
      std::fprintf(stderr, "%s: case %s kept as %s\n", Plan.Reader.c_str(), Name.c_str(),
                   KeepFailedCase(Plan.Reader, T.Cases, Bytes).c_str());
  };

  for (const FuzzSeed& S : Plan.Seeds) RunOne(S.Name, S.Bytes, false, Plan.SeedsRead);
  for (const FuzzSeed& S : Plan.Kept) RunOne("kept/" + S.Name, S.Bytes, false, false);
  for (int I = 0; I < Cases && !Plan.Seeds.empty(); ++I) {
    const FuzzSeed& S = Plan.Seeds[std::size_t(Mutate.Pick(int(Plan.Seeds.size())))];
    const bool Cut = Mutate.Pick(1000) < int(Plan.TruncatedShare * 1000);
    const FuzzBytes B = Plan.Make ? Plan.Make(S, I, Mutate, Cut) : Cut ? Mutate.Truncate(S.Bytes) : Mutate(S.Bytes);
    RunOne(S.Name + " #" + std::to_string(I), B, Cut && (Plan.Make || B.size() < S.Bytes.size()), false);
  }
  {
    std::lock_guard<std::mutex> L(M);
    Stop = true;
  }
  Cv.notify_all();
  Watchdog.join();
  std::filesystem::remove(Reading);
  ::testing::Test::RecordProperty("cases", T.Cases);
  ::testing::Test::RecordProperty("read", T.Read);
  ::testing::Test::RecordProperty("refused", T.Refused);
  ::testing::Test::RecordProperty("known_faults", T.Known);
  std::printf("%s: %d cases, %d read, %d refused", Plan.Reader.c_str(), T.Cases, T.Read, T.Refused);
  if (T.Known) std::printf(", %d of a known fault left out", T.Known);
  std::printf("\n");
  return T;
}

// A refusal's message must say which file it was about: its name (or the name without folder).
inline void ExpectNamesFile(const std::string& Message, const std::string& FileName) {
  const std::string Base = std::filesystem::path(FileName).filename().string();
  EXPECT_TRUE(Message.find(Base) != std::string::npos) << "the message does not name " << Base << ": " << Message;
}

}  // namespace testing_support
