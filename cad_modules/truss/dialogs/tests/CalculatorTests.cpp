// The offset, toe height and rise-run calculators under the headless driver. The expected numbers
// are worked by hand from the eave detail: tan 23 = 0.424475, cos 23 = 0.920505.
#include <gtest/gtest.h>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/zt_calculators.h"

namespace {

constexpr gui::TColor kRed = 0x0000ff, kBlue = 0xff0000;

class Calculators : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 2);
  }
  std::string stored(const std::string& section, const std::string& name) {
    std::string text;
    read_setting(section, name, text);
    return text;
  }
  gui::THeadlessDriver driver_;
};

template <class D>
const D& form_of(gui::TFormDriver& u) {
  return static_cast<const D&>(u.Form());
}

}  // namespace

// Defaults, pitch 23, toe 90: D = (170 + 620 x 0.424475 - 35 / 0.920505 - 393) / 0.424475 = 5.07.
// K typed moves I, I typed moves J; Transfer stores the record in millimetres and answers D.
TEST_F(Calculators, OffsetFromTheDefaultsAndTransfer) {
  std::string d, i_after_k, j_after_i;
  driver_.OnModal("zt_calc_offset", [&](gui::TFormDriver& u) {
    d = u["1005"].Text();
    u.Type("1009", "2500");
    i_after_k = u["1007"].Text();
    u.Type("1007", "300");
    j_after_i = u["1008"].Text();
    u.Click(1);
  });
  EXPECT_EQ(zt_calc_offset::run("90", "23"), "-47");
  EXPECT_EQ(d, "5.07");
  EXPECT_EQ(i_after_k, "328.00");
  EXPECT_EQ(j_after_i, "2200.00");
  EXPECT_EQ(stored("Zelttools", "offset calculator"), "90 170 20 600 35 23 0 25 300 2200 2500 -47");
  // Close answers "xxx" and stores nothing; the next opening shows the stored dimensions.
  std::string k;
  driver_.OnModal("zt_calc_offset", [&](gui::TFormDriver& u) {
    k = u["1009"].Text();
    u.Type("1001", "1").Click(2);
  });
  EXPECT_EQ(zt_calc_offset::run("90", "23"), "xxx");
  EXPECT_EQ(k, "2500.00");
  EXPECT_EQ(stored("Zelttools", "offset calculator"), "90 170 20 600 35 23 0 25 300 2200 2500 -47");
  EXPECT_EQ(driver_.Report(), "");
}

// A = 620 x 0.424475 + 170 - 25 - 35 / 0.920505 - 278 = 92.15; in an imperial drawing the
// dimensions show in inches and the answer stays in millimetres.
TEST_F(Calculators, ToeHeightFromTheDefaults) {
  std::string a, e_inches;
  gui::TColor typed = 0, followed = 0;
  driver_.OnModal("zt_toe_calc", [&](gui::TFormDriver& u) {
    a = u["1000"].Text();
    u.Type("1007", "278");
    typed = form_of<zt_toe_calc>(u).state(zt_toe_calc::kI).text_colour();
    followed = form_of<zt_toe_calc>(u).state(zt_toe_calc::kJ).text_colour();
    u.Click(1);
  });
  EXPECT_EQ(zt_toe_calc::run("23"), "92");
  EXPECT_EQ(a, "92.15");
  EXPECT_EQ(typed, kBlue);
  EXPECT_EQ(followed, kRed);
  EXPECT_EQ(stored("Zelttools", "toe calculator"), "92 170 20 600 35 23 0 25 278 2172 2450");

  set_sysvar_integer("lunits", 3);
  set_sysvar_integer("luprec", 4);
  driver_.OnModal("zt_toe_calc", [&](gui::TFormDriver& u) {
    e_inches = u["1003"].Text();
    u.Click(1);
  });
  EXPECT_EQ(zt_toe_calc::run("23"), "92");
  EXPECT_EQ(e_inches, "1'-11.6220\"") << "600 mm is 23.622 inches";
  EXPECT_EQ(stored("Zelttools", "toe calculator"), "92 170 20 600 35 23 0 25 278 2172 2450");
}

// Opened at 23.0: run 1000, rise 424.475; rise 460 over 1000 is 24.702 degrees.
TEST_F(Calculators, RiseRunPitch) {
  std::string rise, run;
  gui::TColor pitch_colour = 0;
  driver_.OnModal("zt_riserun", [&](gui::TFormDriver& u) {
    rise = u["1000"].Text();
    run = u["1001"].Text();
    u.Type("1000", "460");
    pitch_colour = form_of<zt_riserun>(u).state(zt_riserun::kPitch).text_colour();
    u.Click(1);
  });
  EXPECT_EQ(zt_riserun::run("23.0"), "24.702");
  EXPECT_EQ(rise, "424.475");
  EXPECT_EQ(run, "1000");
  EXPECT_EQ(pitch_colour, kRed);
  EXPECT_EQ(stored("Zelttruss", "Rise_run"), "460 1000 24.702");
  driver_.OnModal("zt_riserun", [&](gui::TFormDriver& u) { u.Type("1000", "1").Click(2); });
  EXPECT_EQ(zt_riserun::run("23.0"), "23.0");
}

TEST_F(Calculators, RenderEachForm) {
  gui::qt::Initialise();
  auto offset = gui::CreateForm<zt_calc_offset>();
  offset->open("90", "23");
  offset->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*offset, std::string(MV_BINARY_DIR) + "/zelttruss_calc_offset.png"));
  auto toe = gui::CreateForm<zt_toe_calc>();
  toe->open("23");
  toe->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*toe, std::string(MV_BINARY_DIR) + "/zelttruss_toe_calc.png"));
  auto riserun = gui::CreateForm<zt_riserun>();
  riserun->open("23.0");
  riserun->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*riserun, std::string(MV_BINARY_DIR) + "/zelttruss_riserun.png"));
}
