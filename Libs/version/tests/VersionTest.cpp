#include "version/Version.h"

#include "parser/FlagManager.h"
#include "system/ByteStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

enum TPatternTest { Eq, Gt, Lt, Ge, Le };

bool RunTest(const TVersionEx& V, TPatternTest T, const char* Pattern) {
  switch (T) {
    case Eq: return V.Equals(Pattern);
    case Gt: return V.GreaterThan(Pattern);
    case Lt: return V.LessThan(Pattern);
    case Ge: return V.GreaterThan_Equal(Pattern);
    case Le: return V.LessThan_Equal(Pattern);
  }
  return false;
}

TEST(VersionEx, PatternTests) {
  struct Case {
    TVersionEx V;
    TPatternTest T;
    const char* Pattern;
    bool Expected;
  } Cases[] = {
      {{1, 5, 0, 0}, Ge, "1.5.?.?", true},
      {{1, 5, 3, 7}, Ge, "1.5.?.?", true},
      {{1, 4, 9, 9}, Ge, "1.5.?.?", false},
      {{4, 2, 0, 105}, Ge, "4.2.0.105", true},
      {{4, 2, 0, 105}, Lt, "4.2.0.105", false},
      {{4, 2, 0, 105}, Le, "4.2.0.105", true},
      {{4, 2, 0, 105}, Lt, "4.2.?.?", true},
      {{4, 2, 0, 104}, Lt, "4.2.0.105", true},
      {{4, 2, 0, 106}, Gt, "4.2.0.105", true},
      {{4, 2, 1, 0}, Gt, "4.2.0.105", true},  // decided by the release part
      {{4, 1, 9, 9}, Lt, "4.2.?.?", true},
      {{4, 3, 0, 0}, Lt, "4.2.?.?", false},
      {{4, 2, 32767, 0}, Lt, "4.2.?.?", true},  // "?" stands for 32767 only where it decides
      {{4, 2, 32767, 32767}, Lt, "4.2.?.?", false},
      {{4, 7, 1, 0}, Eq, "4.7.1.?", true},
      {{4, 7, 1, 65535}, Eq, "4.7.1.?", true},
      {{4, 7, 2, 0}, Eq, "4.7.1.?", false},
      {{0, 0, 0, 0}, Gt, "?.?.?.?", false},
      {{1, 0, 0, 0}, Gt, "?.?.?.?", true},
      {{0, 0, 0, 1}, Gt, "?.?.?.?", true},
      {{4, 2, 2, 48}, Gt, "4.2.2.48", false},
      {{4, 2, 2, 49}, Gt, "4.2.2.48", true},
      {{4, 8, 2, 0}, Ge, "4.8.2.0", true},
      {{4, 8, 1, 900}, Ge, "4.8.2.0", false},
      {{4, 2, 40000, 0}, Lt, "4.2.?.?", true},  // any value but 32767 decides for "?"
      {{4, 2, 40000, 0}, Le, "4.2.?.?", true},
      {{4, 2, 0, 0}, Le, "4.2.?.?", true},
      {{4, 2, 32767, 32767}, Le, "4.2.?.?", true},
      {{4, 2, 32767, 32767}, Ge, "4.2.?.?", true},
      {{4, 2, 0, 0}, Ge, "4.2.?.?", true},
      {{4, 1, 65535, 65535}, Ge, "4.2.?.?", false},
      {{4, 2, 0, 105}, Eq, "04.002.0.0105", true},     // leading zeros
      {{4, 2, 0, 105}, Lt, "4.2.0.1000000000", true},  // parts past 16 bits
      {{4, 2, 0, 105}, Gt, "4.2.0.0000000000105", false},
      {{4, 2, 0, 106}, Ge, "4.2.0.0000000000105", true},
      {{5, 0, 0, 0}, Gt, "4.x.0.0", true},  // decided before the part that is not a number
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(RunTest(C.V, C.T, C.Pattern), C.Expected) << C.V.GetVersionS() << " test " << C.T << " " << C.Pattern;
  }
}

TEST(VersionEx, MalformedPatternsRaiseInEveryTest) {
  TVersionEx V(4, 2, 0, 105);
  for (const char* Pattern : {"4.2.0", "4.2.0.1.0", "", "4.2.0.105.", ".4.2.0.105", "4.x.0.0", "4..0.0", "4.2.0. 1",
                              "4.2.0.1?", "4.2.??.105", "4.2.0.99999999999999999999"})
    for (TPatternTest T : {Eq, Gt, Lt, Ge, Le}) {
      try {
        RunTest(V, T, Pattern);
        ADD_FAILURE() << "accepted \"" << Pattern << "\"";
      } catch (const std::runtime_error& E) {
        EXPECT_STREQ(E.what(), "Error: Incorrect version test string used");
      }
    }
}

TEST(VersionEx, TextAndBothStreamFormsAreTheSameEightBytes) {
  TVersionEx V(4, 8, 2, 0);
  EXPECT_EQ(V.GetVersionS(), "4.8.2.0");
  EXPECT_EQ(GetVersionString(65535, 0, 10, 1), "65535.0.10.1");
  TVersionEx W(0x0102, 0x0304, 0x0506, 0xFFFF);

  TMemoryStream Plain;
  W.Store(Plain);
  auto Mem = std::make_unique<TMemoryStream>();
  auto* M = Mem.get();
  TDStream S(std::move(Mem), false);
  W.Store(S);
  const std::vector<std::uint8_t> Expected{0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0xFF, 0xFF};
  EXPECT_EQ(Plain.Bytes(), Expected);
  EXPECT_EQ(M->Bytes(), Expected);

  TVersionEx FromPlain(0, 0, 0, 0), FromObject(0, 0, 0, 0);
  Plain.SetPosition(0);
  FromPlain.LoadData(Plain);
  M->SetPosition(0);
  FromObject.LoadData(S);
  EXPECT_EQ(FromPlain.GetVersionS(), W.GetVersionS());
  EXPECT_EQ(FromObject.GetVersionS(), W.GetVersionS());

  TVersionEx Clone(W);
  W.Put(1, 2, 3, 4);
  EXPECT_EQ(Clone.GetVersionS(), "258.772.1286.65535");

  TMemoryStream Short(std::vector<std::uint8_t>{1, 0, 2});
  EXPECT_THROW(FromPlain.LoadData(Short), EReadError);
}

TEST(VersionEx, RunningProgramVersionComesFromItsOwnVersionRecord) {
  TVersionEx Running;
  EXPECT_EQ(Running.GetVersionS(), GetProductVerStr());
  EXPECT_TRUE(Running.GreaterThan_Equal("4.8.?.?"));

  TFixedFileInfo Info;
  ASSERT_TRUE(GetFileVersion("/proc/self/exe", Info));
  EXPECT_EQ(GetVersionString(DWHi(Info.ProductVersionMS), DWLo(Info.ProductVersionMS), DWHi(Info.ProductVersionLS),
                             DWLo(Info.ProductVersionLS)),
            GetProductVerStr());

  EXPECT_FALSE(GetFileVersion(MV_SOURCE_DIR "/Libs/version/Version.h", Info));
  EXPECT_EQ(Info.ProductVersionMS, 0u);
  EXPECT_FALSE(GetFileVersion(MV_SOURCE_DIR "/no such file", Info));
}

struct Switches : ::testing::Test {
  void TearDown() override { TFlagManager::Reset(); }
};

TEST_F(Switches, SetFromTheProjectFileVersion) {
  struct Case {
    TVersionEx V;
    bool Singles, OldLayers, VRML, FixedSize, Unicode, IDAsInt, Grips;
  } Cases[] = {
      {{4, 7, 0, 0}, false, false, true, true, true, false, false},
      {{2, 1, 0, 0}, true, true, false, false, false, false, false},
      {{4, 2, 0, 0}, false, false, true, false, false, false, false},
      {{4, 7, 3, 0}, false, false, true, true, true, true, true},
  };
  for (const auto& C : Cases) {
    TFlagManager::SetUseDefaults(true);
    SetSwitchesFromVersion(C.V);
    EXPECT_FALSE(TFlagManager::UseDefaults());
    SCOPED_TRACE(C.V.GetVersionS());
    EXPECT_EQ(TFlagManager::UseSingles(), C.Singles);
    EXPECT_EQ(TFlagManager::UseOldLayers(), C.OldLayers);
    EXPECT_EQ(TFlagManager::UseAsVRMLObject(), C.VRML);
    EXPECT_EQ(TFlagManager::UseTextFixedSize(), C.FixedSize);
    EXPECT_EQ(TFlagManager::UseUnicode(), C.Unicode);
    EXPECT_EQ(TFlagManager::UseIDAsInt(), C.IDAsInt);
    EXPECT_EQ(TFlagManager::UseIntermediateGrips(), C.Grips);
  }
  // The defaults hold while a guard is in place, and the file's values return.
  {
    TUseDefaultsGuard Guard;
    EXPECT_TRUE(TFlagManager::UseUnicode());
  }
  SetSwitchesFromVersion(TVersionEx(2, 1, 0, 0));
  {
    TUseDefaultsGuard Guard;
    EXPECT_FALSE(TFlagManager::UseSingles());
    EXPECT_TRUE(TFlagManager::UseIntermediateGrips());
  }
  EXPECT_TRUE(TFlagManager::UseSingles());
}

}  // namespace
