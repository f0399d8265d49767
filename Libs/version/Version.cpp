#include "Version.h"

#include "parser/FlagManager.h"
#include "parser/QckParse.h"
#include "system/ByteStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void BadPattern() { throw std::runtime_error("Error: Incorrect version test string used"); }

using TParts = std::array<std::string_view, 4>;

// The four parts of a plain pattern (digits and "?" between three dots), split in place: readers
// test versions like this for every object they read.
bool PlainParts(std::string_view Pattern, TParts& P) {
  std::size_t n = 0, start = 0;
  for (std::size_t i = 0; i <= Pattern.size(); ++i) {
    if (i < Pattern.size() && Pattern[i] != '.') {
      if (Pattern[i] != '?' && (Pattern[i] < '0' || Pattern[i] > '9')) return false;
      continue;
    }
    if (i == start || n == 4) return false;
    P[n++] = Pattern.substr(start, i - start);
    start = i + 1;
  }
  return n == 4;
}

// The parts of any other pattern, kept in Store.
TParts Parts(std::string_view Pattern, std::vector<std::string>& Store) {
  TParts P;
  if (PlainParts(Pattern, P)) return P;
  Parse(Pattern, ".", Store);
  if (Store.size() != 4) BadPattern();
  for (std::size_t i = 0; i < 4; ++i) P[i] = Store[i];
  return P;
}

// A pattern whose parts are each "?" or up to nine digits, as numbers: the form every stored-data
// reader uses, tested without splitting it into strings. Any ("?") parts hold no number.
struct TNumericPattern {
  std::int64_t N[4] = {};
  bool Any[4] = {};
};

bool NumericPattern(std::string_view Pattern, TNumericPattern& P) {
  std::size_t I = 0;
  for (int Part = 0; Part < 4; ++Part) {
    if (Part > 0) {
      if (I >= Pattern.size() || Pattern[I] != '.') return false;
      ++I;
    }
    if (I < Pattern.size() && Pattern[I] == '?') {
      P.Any[Part] = true;
      ++I;
      continue;
    }
    const std::size_t Start = I;
    std::int64_t N = 0;
    while (I < Pattern.size() && Pattern[I] >= '0' && Pattern[I] <= '9' && I - Start < 9)
      N = N * 10 + (Pattern[I++] - '0');
    if (I == Start) return false;
    P.N[Part] = N;
  }
  return I == Pattern.size();
}

bool EqualsNumeric(const std::uint16_t (&V)[4], const TNumericPattern& P) {
  for (int I = 0; I < 4; ++I)
    if (!P.Any[I] && V[I] != P.N[I]) return false;
  return true;
}

// The first part that differs decides; "?" stands for 0 in a greater-than test and for 32767 in a
// less-than test, and there any other value decides for the test, whichever side of it it lies.
bool OrderedNumeric(const std::uint16_t (&V)[4], const TNumericPattern& P, TTestType TestType) {
  const bool Greater = TestType == TTestType::ttGreaterThan;
  for (int I = 0; I < 4; ++I) {
    if (P.Any[I]) {
      if (V[I] != (Greater ? 0 : 32767)) return true;
    } else if (V[I] != P.N[I]) {
      return Greater ? V[I] > P.N[I] : V[I] < P.N[I];
    }
  }
  return false;
}

// ---- the version record built into every program file ----------------------

constexpr std::uint32_t ProductMS = std::uint32_t(MV_VERSION_MAJOR) << 16 | std::uint32_t(MV_VERSION_MINOR);
constexpr std::uint32_t ProductLS = std::uint32_t(MV_VERSION_RELEASE) << 16 | std::uint32_t(MV_VERSION_BUILD);
constexpr std::uint32_t CheckKey = 0xA5C3E187;

struct TEmbeddedRecord {
  unsigned char Magic[16];
  TFixedFileInfo Info;
  std::uint32_t Check;  // the four words xor-ed with CheckKey
};

constexpr std::uint32_t CheckOf(const TFixedFileInfo& I) {
  return I.FileVersionMS ^ I.FileVersionLS ^ I.ProductVersionMS ^ I.ProductVersionLS ^ CheckKey;
}

// The magic, stored bit-inverted so that the searcher's copy of it, made at
// run time, is the only other place where these bytes occur.
constexpr unsigned char InvertedMagic[16] = {0xB2, 0x90, 0x8D, 0x89, 0x9E, 0x91, 0x8B, 0x9E,
                                             0xA9, 0x9A, 0x8D, 0xAC, 0x8B, 0x9E, 0x92, 0x8F};

[[gnu::used]] const TEmbeddedRecord ProgramRecord = {
    {'M', 'o', 'r', 'v', 'a', 'n', 't', 'a', 'V', 'e', 'r', 'S', 't', 'a', 'm', 'p'},
    {ProductMS, ProductLS, ProductMS, ProductLS},
    CheckOf({ProductMS, ProductLS, ProductMS, ProductLS})};

const TFixedFileInfo* ProgramVersionRecord() { return &ProgramRecord.Info; }

}  // namespace

// ---------------------------------------------------------------------------
// TVersionEx

TVersionEx::TVersionEx() {
  const TFixedFileInfo* Info = ProgramVersionRecord();
  if (!Info) throw std::runtime_error("Error: Unable to calculate version data");
  Put(DWHi(Info->ProductVersionMS), DWLo(Info->ProductVersionMS), DWHi(Info->ProductVersionLS),
      DWLo(Info->ProductVersionLS));
}

void TVersionEx::Put(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release, std::uint16_t Build) {
  FMajor = Major;
  FMinor = Minor;
  FRelease = Release;
  FBuild = Build;
}

std::string TVersionEx::GetVersionS() const { return GetVersionString(FMajor, FMinor, FRelease, FBuild); }

void TVersionEx::Store(TDStream& S) const {
  std::uint16_t V[4] = {FMajor, FMinor, FRelease, FBuild};
  S.WriteBuffer(V, sizeof V);
}

void TVersionEx::Store(TStream& S) const {
  std::uint16_t V[4] = {FMajor, FMinor, FRelease, FBuild};
  S.WriteBuffer(V, sizeof V);
}

void TVersionEx::LoadData(TDStream& S) {
  std::uint16_t V[4];
  S.ReadBuffer(V, sizeof V);
  Put(V[0], V[1], V[2], V[3]);
}

void TVersionEx::LoadData(TStream& S) {
  std::uint16_t V[4];
  S.ReadBuffer(V, sizeof V);
  Put(V[0], V[1], V[2], V[3]);
}

bool TVersionEx::PassTest(std::uint16_t V, std::string_view T, bool& Decided, TTestType TestType) {
  Decided = false;
  if (T == "?") {
    switch (TestType) {
      case TTestType::ttEquals: return true;
      case TTestType::ttGreaterThan: Decided = V != 0; return Decided;
      case TTestType::ttLessThan: Decided = V != 32767; return Decided;
    }
  }
  long long N = 0;
  auto [End, Ec] = std::from_chars(T.data(), T.data() + T.size(), N);
  if (T.empty() || Ec != std::errc() || End != T.data() + T.size()) BadPattern();
  switch (TestType) {
    case TTestType::ttEquals: return V == N;
    case TTestType::ttLessThan: Decided = V != N; return V < N;
    case TTestType::ttGreaterThan: Decided = V != N; return V > N;
  }
  return false;
}

bool TVersionEx::Equals(std::string_view Pattern) const {
  if (TNumericPattern N; NumericPattern(Pattern, N)) return EqualsNumeric({FMajor, FMinor, FRelease, FBuild}, N);
  std::vector<std::string> store;
  const TParts P = Parts(Pattern, store);
  const std::uint16_t V[4] = {FMajor, FMinor, FRelease, FBuild};
  bool Decided;
  for (int I = 0; I < 4; ++I)
    if (!PassTest(V[I], P[std::size_t(I)], Decided, TTestType::ttEquals)) return false;
  return true;
}

bool TVersionEx::Ordered(std::string_view Pattern, TTestType TestType) const {
  if (TNumericPattern N; NumericPattern(Pattern, N))
    return OrderedNumeric({FMajor, FMinor, FRelease, FBuild}, N, TestType);
  std::vector<std::string> store;
  const TParts P = Parts(Pattern, store);
  const std::uint16_t V[4] = {FMajor, FMinor, FRelease, FBuild};
  bool Result = false, Decided = false;
  for (int I = 0; I < 4 && !Decided; ++I) Result = PassTest(V[I], P[std::size_t(I)], Decided, TestType);
  return Result;
}

bool TVersionEx::GreaterThan(std::string_view Pattern) const { return Ordered(Pattern, TTestType::ttGreaterThan); }

bool TVersionEx::LessThan(std::string_view Pattern) const { return Ordered(Pattern, TTestType::ttLessThan); }

bool TVersionEx::GreaterThan_Equal(std::string_view Pattern) const {
  if (TNumericPattern N; NumericPattern(Pattern, N)) {
    const std::uint16_t V[4] = {FMajor, FMinor, FRelease, FBuild};
    return OrderedNumeric(V, N, TTestType::ttGreaterThan) || EqualsNumeric(V, N);
  }
  return GreaterThan(Pattern) || Equals(Pattern);
}

bool TVersionEx::LessThan_Equal(std::string_view Pattern) const {
  if (TNumericPattern N; NumericPattern(Pattern, N)) {
    const std::uint16_t V[4] = {FMajor, FMinor, FRelease, FBuild};
    return OrderedNumeric(V, N, TTestType::ttLessThan) || EqualsNumeric(V, N);
  }
  return LessThan(Pattern) || Equals(Pattern);
}

// ---------------------------------------------------------------------------
// Free functions

std::string GetVersionString(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release, std::uint16_t Build) {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Release) + "." +
         std::to_string(Build);
}

std::string GetProductVerStr() {
  const TFixedFileInfo* Info = ProgramVersionRecord();
  if (!Info) return std::string();
  return GetVersionString(DWHi(Info->ProductVersionMS), DWLo(Info->ProductVersionMS), DWHi(Info->ProductVersionLS),
                          DWLo(Info->ProductVersionLS));
}

bool GetFileVersion(const std::string& FileName, TFixedFileInfo& Info) {
  Info = TFixedFileInfo();
  std::ifstream In(FileName, std::ios::binary);
  if (!In) return false;
  unsigned char Magic[16];
  volatile unsigned char Flip = 0xFF;  // keeps the compiler from storing the plain magic
  for (int I = 0; I < 16; ++I) Magic[I] = static_cast<unsigned char>(InvertedMagic[I] ^ Flip);

  constexpr std::size_t RecordSize = sizeof(TEmbeddedRecord);
  constexpr std::size_t Chunk = 1 << 20;
  std::vector<unsigned char> Buf;
  std::size_t Kept = 0;  // bytes carried over from the previous chunk
  for (;;) {
    Buf.resize(Kept + Chunk);
    In.read(reinterpret_cast<char*>(Buf.data() + Kept), std::streamsize(Chunk));
    std::size_t Have = Kept + std::size_t(In.gcount());
    if (Have < RecordSize) return false;
    auto Begin = Buf.begin(), End = Buf.begin() + std::ptrdiff_t(Have);
    for (auto At = std::search(Begin, End, Magic, Magic + 16); At != End;
         At = std::search(At + 1, End, Magic, Magic + 16)) {
      if (std::size_t(End - At) < RecordSize) break;  // completed by the next chunk
      TEmbeddedRecord R;
      std::memcpy(&R, &*At, RecordSize);
      if (R.Check == CheckOf(R.Info)) {
        Info = R.Info;
        return true;
      }
    }
    if (!In) return false;
    Kept = RecordSize - 1;
    std::memmove(Buf.data(), Buf.data() + Have - Kept, Kept);
  }
}

void SetSwitchesFromVersion(const TVersionEx& V) {
  TFlagManager::SetUseDefaults(false);
  TFlagManager::SetUseSingles(V.LessThan("2.2.0.0"));
  TFlagManager::SetUseOldLayers(V.LessThan("2.5.0.0"));
  TFlagManager::SetUseAsVRMLObject(V.GreaterThan_Equal("4.2.?.?"));
  TFlagManager::SetUseTextFixedSize(V.GreaterThan("4.2.2.48"));
  TFlagManager::SetUseUnicode(V.GreaterThan_Equal("4.5.0.0"));
  TFlagManager::SetUseIDAsInt(V.GreaterThan_Equal("4.7.1.?"));
  TFlagManager::SetUseIntermediateGrips(V.GreaterThan_Equal("4.7.3.0"));
}
