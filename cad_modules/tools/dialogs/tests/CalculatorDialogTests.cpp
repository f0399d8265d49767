// The calculators' forms as the user drives them: the dead load calculator's tabs, ticks and the
// symbol it leaves, the wind classification's choices, the conversions recomputing as typed and
// the screw calculator's stored record and code choice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "tools/dialogs/zf_loads.h"
#include "tools/dialogs/zt_wind.h"
#include "tools/dialogs/zt_wind_convert.h"
#include "tools/dialogs/zu_angle_convert.h"
#include "tools/dialogs/zu_bolt.h"
#include "tools/dialogs/zu_screw.h"

using gui::TFormDriver;

namespace {

class CalculatorDialogs : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    data_ = ::testing::TempDir() + "/tools-data-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(data_);
    write_setting("Zeltseries", "data path", data_);
    std::ofstream(data_ + "vd_0003.da1", std::ios::binary) << "FWCT \"Roof tiles\" 0.45\r\n"
                                                           << "T Battens 0.1\n"
                                                           << "fwct \"Lower FWCT\" 0.3\n"
                                                           << "12345\n"
                                                           << "W Ba 0\n"
                                                           << "W Plaster 0.2\n";
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("dimzin", 8);
  }
  void TearDown() override {
    std::filesystem::remove_all(data_);
    EXPECT_EQ(driver_.Report(), "");
    HostSession::TearDown();
  }
  static std::string names(TFormDriver& u) {
    std::string text;
    const gui::TControl& list = u["1030"];
    for (int i = 0; i < list.ItemCount(); ++i) text += list.Item(i).Caption + (list.ItemChecked(i) ? "*" : "") + "|";
    return text;
  }
  static double dead_load() {
    double value = -1;
    return lisp_real("Dead_load", value) ? value : -1;
  }
  std::string data_;
  gui::THeadlessDriver driver_;
};

TEST_F(CalculatorDialogs, DeadLoadTabsTicksAndTheSymbolOnOk) {
  driver_.OnModal("zf_loads", [](TFormDriver& u) {
    // A 5-character line is no record; "W Ba 0" (6) is one.
    EXPECT_EQ(names(u), "Roof tiles|Battens|Lower FWCT|Ba|Plaster|");
    EXPECT_EQ(u["1042"].Caption(), "Current Load (kPa)");
    const struct {
      int tab;
      const char* shown;
    } tabs[] = {{1, "Roof tiles|"}, {2, "Roof tiles|Ba|Plaster|"}, {3, "Roof tiles|"}, {4, "Roof tiles|Battens|"}};
    for (const auto& t : tabs) {
      u.Choose("1035", t.tab);
      EXPECT_EQ(names(u), t.shown) << t.tab;
    }
    u.CheckItem("1030", 0, true).CheckItem("1030", 1, true);
    EXPECT_EQ(u["1000"].Text(), "0.1");
    EXPECT_EQ(u["1001"].Text(), "0.55");
    // Another tab: the ticks and both loads are cleared.
    u.Choose("1035", 0);
    EXPECT_EQ(u["1001"].Text(), "0.000");
    EXPECT_EQ(names(u), "Roof tiles|Battens|Lower FWCT|Ba|Plaster|");
    u.CheckItem("1030", 0, true).CheckItem("1030", 1, true).CheckItem("1030", 4, true).CheckItem("1030", 4, false);
    EXPECT_EQ(u["1000"].Text(), "0.2");
    EXPECT_EQ(u["1001"].Text(), "0.55");
    u.Click(1);
  });
  clear_lisp_symbol("Dead_load");
  zf_loads::run_cdl();
  EXPECT_DOUBLE_EQ(dead_load(), 0.55);

  // Cancel leaves the symbol as the last OK left it.
  driver_.OnModal("zf_loads", [](TFormDriver& u) { u.CheckItem("1030", 4, true).Click(2); });
  zf_loads::run_cdl();
  EXPECT_DOUBLE_EQ(dead_load(), 0.55);
}

TEST_F(CalculatorDialogs, DeadLoadInAnImperialDrawingShowsPsfAndStoresKpa) {
  set_sysvar_integer("lunits", 4);
  driver_.OnModal("zf_loads", [](TFormDriver& u) {
    EXPECT_EQ(u["1043"].Caption(), "Total Load (psf)");
    u.CheckItem("1030", 0, true).CheckItem("1030", 1, true);
    // 0.55 kPa x 20.8854 = 11.48697 psf
    EXPECT_EQ(u["1001"].Text(), "11.48697");
    u.Click(1);
  });
  zf_loads::run_cdl();
  EXPECT_NEAR(dead_load(), 0.55, 1e-9);
}

TEST_F(CalculatorDialogs, DeadLoadWithoutAFileListsNothingAndStoresZero) {
  std::filesystem::remove(data_ + "vd_0003.da1");
  driver_.OnModal("zf_loads", [](TFormDriver& u) {
    EXPECT_EQ(names(u), "");
    u.Click(1);
  });
  zf_loads::run_cdl();
  EXPECT_DOUBLE_EQ(dead_load(), 0);
}

TEST_F(CalculatorDialogs, WindClassificationFollowsTheChoices) {
  auto pick = [this](TFormDriver& u, const char* button, const std::string& item) {
    driver_.OnModal("zj_options", [item](TFormDriver& l) { l.Choose("1033", item).Click(1); });
    u.Click(button);
  };
  driver_.OnModal("zt_wind", [&](TFormDriver& u) {
    auto& d = static_cast<zt_wind&>(u.Form());
    EXPECT_EQ(u["1007"].Text() + " " + u["1004"].Text() + " " + u["1005"].Text() + " " + u["1006"].Text(),
              "N2 40.4 33.0 26.1");
    EXPECT_EQ(d.picture, zt_wind::kRegionPicture);
    pick(u, "1017", "Region D");
    pick(u, "1018", "Terrain 1");
    pick(u, "1019", "Shield NS");
    pick(u, "1020", "T3 Topograph");
    EXPECT_EQ(d.picture, zt_wind::kTopographyPicture);
    EXPECT_EQ(u["1007"].Text() + " " + u["1004"].Text() + " " + u["1005"].Text() + " " + u["1006"].Text(),
              "NA NA NA NA");
    pick(u, "1017", "Region B");
    pick(u, "1020", "T4 Topograph");
    EXPECT_EQ(u["1007"].Text() + " " + u["1004"].Text() + " " + u["1005"].Text() + " " + u["1006"].Text(),
              "N6 85.7 70.0 55.3");
    // A cancelled choice keeps the value but shows the parameter's picture.
    driver_.OnModal("zj_options", [](TFormDriver& l) { l.Click(2); });
    u.Click("1018");
    EXPECT_EQ(u["1001"].Text(), "Terrain 1");
    EXPECT_EQ(d.picture, zt_wind::kTerrainPicture);
    u.Focus("1002");
    EXPECT_EQ(d.picture, zt_wind::kShieldingPicture);
    u.Click(2);
  });
  zt_wind::run_qcw();  // cancelled: nothing asked, nothing drawn
  std::string side;
  EXPECT_EQ(read_setting("Zelttools", "Wind align", side), 0);
}

TEST_F(CalculatorDialogs, WindConversionRecomputesAsTypedAndStoresNothing) {
  driver_.OnModal("zt_wind_convert", [](TFormDriver& u) {
    EXPECT_EQ(u["1009"].Text(), "AS1170.0 2002");
    EXPECT_EQ(u["1000"].Text() + " " + u["1003"].Text() + " " + u["1006"].Text(), "50.2 41.0 32.4");
    u.Type("1003", "41");
    EXPECT_EQ(u["1000"].Text() + " " + u["1006"].Text() + " " + u["1005"].Text(), "50.21 32.41 92.559");
    u.Type("1004", "1");
    EXPECT_EQ(u["1003"].Text() + " " + u["1000"].Text() + " " + u["1001"].Text() + " " + u["1004"].Text(),
              "43.03 52.7 1.5 1");
    u.Type("1016", "0.8");                 // the coefficient recomputes from Vp
    EXPECT_EQ(u["1004"].Text(), "0.889");  // 0.0006 x 43.03^2 x 0.8
    u.Key(gui::VK_ESCAPE);
  });
  zt_wind_convert::run_qwc();
  std::string stored;
  EXPECT_EQ(read_setting("Zelttools", "wind convert", stored), 0);
}

TEST_F(CalculatorDialogs, AngleConversionStoresOnlyAnEditedAngle) {
  set_sysvar_integer("dimzin", 0);
  driver_.OnModal("zu_angle_convert", [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text() + " " + u["1002"].Text() + " " + u["1003"].Text() + " " + u["1004"].Text(),
              "23.000 424.5 1000.0 1086.4");
    u.Type("1002", "500");
    EXPECT_EQ(u["1000"].Text() + " " + u["1004"].Text(), "26.565 1118.0");
    u.Click("1018");
  });
  zu_angle_convert::run_qac();
  std::string stored;
  EXPECT_EQ(read_setting("Zelttools", "angle convert", stored), 0);
  driver_.OnModal("zu_angle_convert", [](TFormDriver& u) {
    u.Type("1000", "30");
    EXPECT_EQ(u["1002"].Text() + " " + u["1004"].Text(), "577.4 1154.7");
    u.Click("1018");
  });
  zu_angle_convert::run_qac();
  ASSERT_EQ(read_setting("Zelttools", "angle convert", stored), 1);
  EXPECT_EQ(stored, "30.000 60.000 577.4 1000.0 1154.7 x");
  driver_.OnModal("zu_angle_convert", [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text() + " " + u["1002"].Text(), "30.000 577.4");
    u.Key(gui::VK_ESCAPE);
  });
  zu_angle_convert::run_qac();
}

TEST_F(CalculatorDialogs, BoltCalculatorStartsFromTheRecordAgain) {
  driver_.OnModal("zu_bolt", [](TFormDriver& u) {
    EXPECT_EQ(u["1009"].Text() + " " + u["1010"].Text() + " " + u["1011"].Text(), "12600 18 15118");
    u.Type("1005", "4");
    EXPECT_EQ(u["1005"].Text() + " " + u["1009"].Text() + " " + u["1011"].Text(), "3.0 12600 15118");
    // The sheets bear 0.6 x 3 x 500 x 10 x 1.2 = 10800; an M10 of grade 4.6 shears at
    // 0.8 x 0.62 x 400 x 52.3 = 10376, which the joint takes.
    u.Type("1001", "10");
    EXPECT_EQ(u["1010"].Text() + " " + u["1009"].Text() + " " + u["1011"].Text(), "15 10376 10376");
    EXPECT_NE(u["1012"].Caption().find("grade 4.6 bolt with threads in the shear plane"), std::string::npos);
    u.Type("1001", "11");
    EXPECT_EQ(u["1009"].Text() + "|" + u["1011"].Text(), "|");
    EXPECT_EQ(u["1012"].Caption().find("No metric coarse bolt of 11 mm"), 0u) << u["1012"].Caption();
    u.CloseWindow();
  });
  zu_bolt::run_x01();
  driver_.OnModal("zu_bolt", [](TFormDriver& u) {
    EXPECT_EQ(u["1001"].Text() + " " + u["1009"].Text(), "12 12600");
    u.Key(gui::VK_ESCAPE);
  });
  zu_bolt::run_x01();
}

// A stored record the program did not write (the old default's capacity 26208, an edge of 5) shows
// the joint as worked out: 12600, the least of tear-out, bearing and the bolt's 15118, and the
// M12's least edge 18.
TEST_F(CalculatorDialogs, BoltCalculatorWorksAStoredJointOutOnOpening) {
  write_setting("Zelttools", "Last Bolt", "\"AS/NZS 4600:1996\" 12 500 35 1.2 520 1.2 500 26208 5");
  driver_.OnModal("zu_bolt", [](TFormDriver& u) {
    EXPECT_EQ(u["1009"].Text() + " " + u["1010"].Text() + " " + u["1011"].Text(), "12600 18 15118");
    u.Key(gui::VK_ESCAPE);
  });
  zu_bolt::run_x01();
}

TEST_F(CalculatorDialogs, ScrewCalculatorStoresEachRecomputationAndSwitchesCode) {
  set_sysvar_integer("dimzin", 0);
  driver_.OnModal("zu_screw", [this](TFormDriver& u) {
    // The start record is whole: every figure shows, one screw; the yield stresses are empty.
    EXPECT_EQ(u["1012"].Text() + "|" + u["1013"].Text() + "|" + u["1014"].Text(), "1122|4455|1");
    EXPECT_EQ(u["1015"].Text() + "|" + u["1016"].Text(), "|");
    // G450 typed by its fu alone keeps its 480: 0.5 x 4.2 sqrt(0.75^3 x 4.8) 480 = 1434.4 in
    // shear, 0.5 x 0.85 x 0.75 x 4.8 x 480 = 734.4 pull-out, 0.5 x 1.5 x 0.75 x 10.8 x 480 = 2916
    // pull-over (at 0.75 fu, were the yields taken as G550's: 1076, 551, 2187).
    u.Type("1005", "0.75").Type("1007", "0.75").Type("1008", "480").Type("1011", "480");
    EXPECT_EQ(u["1009"].Text() + " " + u["1012"].Text() + " " + u["1013"].Text(), "1434 734 2916");
    u.Type("1005", "1.00").Type("1008", "550").Type("1011", "550");
    u.Type("1007", "1.0");
    EXPECT_EQ(u["1010"].Text() + " " + u["1004"].Text() + " " + u["1009"].Text() + " " + u["1012"].Text() + " " +
                  u["1013"].Text(),
              "7.20 14.40 2530 1122 4455");
    // Two screws of 5.5 through 1.0 into 1.2: 0.5 x 2 x 7260.88, 0.5 x 2 x 0.85 x 1.2 x 5.5 x 550,
    // 0.5 x 2 x 1.5 x 1.0 x 12.375 x 550.
    u.Type("1001", "5.5").Type("1007", "1.2").Type("1014", "2");
    EXPECT_EQ(u["1009"].Text() + " " + u["1012"].Text() + " " + u["1013"].Text(), "7261 3086 10209");
    // Four through 0.75 G550 into 1.15: the thin sheet bears at 0.75 fu, 4 x 0.5 x 2.7 x 0.75 x 5.5 x
    // 412.5 = 9188; told its yield is 450 (no G550), at the 550 typed: 12251.
    u.Type("1005", "0.75").Type("1007", "1.15").Type("1014", "4");
    EXPECT_EQ(u["1009"].Text(), "9188");
    u.Type("1015", "450").Type("1016", "450");
    EXPECT_EQ(u["1009"].Text(), "12251");
    u.Type("1015", "550").Type("1016", "550").Type("1005", "1.00").Type("1007", "1.2").Type("1014", "2");
    EXPECT_EQ(u["1009"].Text(), "7261");
    driver_.OnModal("zj_options", [](TFormDriver& l) { l.Choose("1033", "BS5950-5:1998").Click(1); });
    u.Click("1017");
    EXPECT_EQ(u["1000"].Text() + " " + u["1009"].Text() + " " + u["1012"].Text() + " " + u["1013"].Text(),
              "BS5950-5:1998 8848 4719 14974");
    u.Type("1001", "6.8").Type("1007", "1.0");
    EXPECT_EQ(u["1010"].Text(), "10.00");
    u.Key(gui::VK_ESCAPE);
  });
  zu_screw::run_x02();
  std::string stored;
  ASSERT_EQ(read_setting("Zelttools", "Last screw", stored), 1);
  // 1.5 x 6.8 held at 10; 2 x 3.2 sqrt(6.8) 550 = 9179.04; 2 x 0.65 x 1.0 x 6.8 x 550; 2 x 1.1 x 15.3 x 550
  EXPECT_EQ(stored, "\"BS5950-5:1998\"  6.8 1.00 1.0 550 10.00 20.40 9179 550 4862 18513 2 550 550");
  driver_.OnModal("zu_screw", [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text() + " " + u["1001"].Text() + " " + u["1009"].Text(), "BS5950-5:1998 6.8 9179");
    u.Key(gui::VK_ESCAPE);
  });
  zu_screw::run_x02();
}

// The wind calculator with each of its four pictures, as a person sees it.
TEST_F(CalculatorDialogs, WindCalculatorPicturesRendered) {
  auto d = gui::CreateForm<zt_wind>();
  d->OnInitDialog();
  const std::string folder = ::testing::TempDir() + "/zelttools-pictures-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  gui::TRasterImage first;
  for (int picture :
       {zt_wind::kRegionPicture, zt_wind::kTerrainPicture, zt_wind::kShieldingPicture, zt_wind::kTopographyPicture}) {
    d->picture = picture;
    const std::string png = folder + "/zt_wind-" + std::to_string(picture) + ".png";
    ASSERT_TRUE(gui::qt::SaveFormImage(*d, png));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    const gui::TRasterImage image = gui::qt::GrabForm(*d);
    if (picture == zt_wind::kRegionPicture)
      first = image;
    else
      EXPECT_NE(image.Pixels, first.Pixels) << picture;  // each picture shows something of its own
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
