#include "parser/FlagManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct FlagManager : ::testing::Test {
  void SetUp() override { TFlagManager::Reset(); }
  void TearDown() override { TFlagManager::Reset(); }
};

TEST_F(FlagManager, StartsWithTheNewestLayout) {
  EXPECT_FALSE(TFlagManager::UseSingles());
  EXPECT_FALSE(TFlagManager::UseOldLayers());
  EXPECT_TRUE(TFlagManager::UseAsVRMLObject());
  EXPECT_TRUE(TFlagManager::UseTextFixedSize());
  EXPECT_TRUE(TFlagManager::UseUnicode());
  EXPECT_TRUE(TFlagManager::UseIDAsInt());
  EXPECT_TRUE(TFlagManager::UseIntermediateGrips());
  EXPECT_FALSE(TFlagManager::UseDefaults());
}

TEST_F(FlagManager, GuardReadsDefaultsAndRestoresTheProjectValuesEvenOnFailure) {
  TFlagManager::SetUseSingles(true);
  TFlagManager::SetUseUnicode(false);
  try {
    TUseDefaultsGuard Guard;
    EXPECT_FALSE(TFlagManager::UseSingles());
    EXPECT_TRUE(TFlagManager::UseUnicode());
    { TUseDefaultsGuard Nested; }
    EXPECT_TRUE(TFlagManager::UseDefaults());  // the inner guard restores, not clears
    throw std::runtime_error("read failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(TFlagManager::UseDefaults());
  EXPECT_TRUE(TFlagManager::UseSingles());
  EXPECT_FALSE(TFlagManager::UseUnicode());
  TFlagManager::Reset();
  EXPECT_FALSE(TFlagManager::UseSingles());
  EXPECT_TRUE(TFlagManager::UseUnicode());
}

}  // namespace
