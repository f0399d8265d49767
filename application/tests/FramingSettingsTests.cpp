// The settings the framing model reads, and the equal spacing of a length.
#include "config/EnvironmentOptions.h"
#include "framing/Divide.h"
#include "utf8ini/Utf8Ini.h"

#include <gtest/gtest.h>

namespace {

TEST(FramingSettings, ReadFromTheSettingsFileWithDefaults) {
  ResetEnvironmentOptions();
  const TUtf8Ini ini(
      TUtf8Ini::TFromText{"[Environment Options]\n"
                          "Tool_Clearance=3.5\n"
                          "Minimum_Tag_Length=25\n"
                          "[Misc]\n"
                          "Suppress Dimples=1\n"
                          "UseUnicodeMachineFiles=0\n"
                          "[FontSizes]\n"
                          "Frame=80\n"
                          "[frmMain]\n"
                          "Auto Extend=0\n"});
  LoadEnvironmentOptions(ini);
  LoadAutoExtendSetting(ini);
  const TEnvironmentOptions& o = EnvironmentOptions();
  EXPECT_DOUBLE_EQ(o.Tool_Clearance, 3.5);
  EXPECT_DOUBLE_EQ(o.Minimum_Tag_Length, 25);
  EXPECT_DOUBLE_EQ(o.End_Clearance, 2);
  EXPECT_DOUBLE_EQ(o.EndToTabDist, 400);
  EXPECT_DOUBLE_EQ(o.TabToTabDist, 295);
  EXPECT_DOUBLE_EQ(o.Box_Dimple_Spacing, 500);
  EXPECT_TRUE(o.SuppressDimples);
  EXPECT_FALSE(o.UseUnicodeMachineFiles);
  EXPECT_EQ(o.FrameFontSize, 80);
  EXPECT_FALSE(AutoExtendEnabled());
  ResetEnvironmentOptions();
  EXPECT_TRUE(AutoExtendEnabled());
  EXPECT_DOUBLE_EQ(EnvironmentOptions().Tool_Clearance, 2);
}

TEST(FramingSettings, DivideSpace) {
  struct TCase {
    double MaxGap, Length;
    int Gaps;
    double Gap;
  } cases[] = {
      {400, 1000, 3, 1000.0 / 3}, {600, 1200, 2, 600}, {600, 0, 1, 0},   {600, -5, 1, -5},
      {500, 2380, 5, 476},        {300, 100, 1, 100},  {0, 100, 1, 100},  // no usable maximum: one gap
  };
  for (const TCase& c : cases) {
    const TDivideSpace d = DivideSpace(c.MaxGap, c.Length);
    EXPECT_EQ(d.numGaps, c.Gaps) << c.Length << " / " << c.MaxGap;
    EXPECT_DOUBLE_EQ(d.GapLength, c.Gap);
  }
}

}  // namespace
