// The forms of the edits of drawn trusses under the headless driver against an in-process host:
// the support options (199) store the type as soon as a button is clicked; the point load form
// (164) shows the stored loads in the drawing's units and stores them back in kilonewtons. Both
// are rendered.
#include <gtest/gtest.h>

#include <string>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/truss_asupport_form.h"
#include "truss/dialogs/truss_point_form.h"

namespace {

class EditDialogs : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
  }
  std::string stored(const std::string& name) {
    std::string text;
    read_setting("Zelttruss", name, text);
    return text;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// Without a stored type the X roller is chosen; a click stores at once, so Cancel keeps it.
TEST_F(EditDialogs, SupportOptionsStoreTheTypeWhenClicked) {
  bool pinned = true, x_roller = false;
  driver_.OnModal("truss_asupport", [&](gui::TFormDriver& u) {
    pinned = u["1070"].Checked();
    x_roller = u["1071"].Checked();
    u.Click(1070);
    EXPECT_EQ(stored("support type"), "0");
    u.Click(1072).Click(2);
  });
  EXPECT_FALSE(truss_asupport_form::show());
  EXPECT_FALSE(pinned);
  EXPECT_TRUE(x_roller);
  EXPECT_EQ(stored("support type"), "2");
  bool y_roller = false;
  std::string holds[3];
  driver_.OnModal("truss_asupport", [&](gui::TFormDriver& u) {
    y_roller = u["1072"].Checked();
    for (int i = 0; i < 3; ++i) holds[i] = u[std::to_string(1073 + i)].Caption();
    u.Click(1);
  });
  EXPECT_TRUE(truss_asupport_form::show());
  EXPECT_TRUE(y_roller);
  // Each button says what its support holds; the Y roller carries no vertical load.
  EXPECT_EQ(holds[0], "Holds X and Y: carries vertical load");
  EXPECT_EQ(holds[1], "Holds Y, rolls along X: carries vertical load");
  EXPECT_EQ(holds[2], "Holds X, rolls along Y: carries no vertical load");
  EXPECT_EQ(driver_.Report(), "");
}

// 10 kN shows as 2.248 kip in an imperial drawing and goes back as 10.000 (2.248 / 0.224808943 =
// 9.9996); nothing stored shows and stores zeros; Cancel stores nothing.
TEST_F(EditDialogs, PointLoadShowsAndStoresTheLoads) {
  const struct {
    int lunits;
    const char* stored;
    const char* dead_shown;
    const char* label;
    const char* after;
  } cases[] = {{4, "10.000 0.000 0.000 0.000", "2.248", "Dead Load (kip)", "10.000 0.000 0.000 0.000"},
               {2, "10.000 0.000 0.000 1.000", "10.000", "Dead Load (kN)", "10.000 0.000 0.000 1.000"},
               {2, "", "0.000", "Dead Load (kN)", "0.000 0.000 0.000 0.000"}};
  for (const auto& c : cases) {
    set_sysvar_integer("lunits", c.lunits);
    write_setting("Zelttruss", "zt_last_pload", c.stored);
    std::string dead, label;
    driver_.OnModal("truss_point", [&](gui::TFormDriver& u) {
      dead = u["1000"].Text();
      label = u["1116"].Caption();
      u.Click(1);
    });
    EXPECT_TRUE(truss_point_form::show());
    EXPECT_EQ(dead, c.dead_shown) << c.lunits << c.stored;
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(stored("zt_last_pload"), c.after);
  }
  driver_.OnModal("truss_point", [](gui::TFormDriver& u) { u.Type("1000", "5").Click(2); });
  EXPECT_FALSE(truss_point_form::show());
  EXPECT_EQ(stored("zt_last_pload"), "0.000 0.000 0.000 0.000");
  EXPECT_EQ(driver_.Report(), "");
}

// A load typed as "1,5" is named and nothing is stored, where 1 was kept; a kept load that is no
// number is shown as it stands.
TEST_F(EditDialogs, PointLoadRefusesALoadThatIsNoNumber) {
  set_sysvar_integer("lunits", 2);
  write_setting("Zelttruss", "zt_last_pload", "10.000 0.000 0.000 0.000");
  h().command_log.clear();
  driver_.OnModal("truss_point", [](gui::TFormDriver& u) {
    u.Type("1000", "1,5").Click(1);
    u.Click(2);
  });
  EXPECT_FALSE(truss_point_form::show());
  EXPECT_NE(log().find("alert Sorry...Dead Load is not a Number..."), std::string::npos) << log();
  EXPECT_EQ(stored("zt_last_pload"), "10.000 0.000 0.000 0.000");
  write_setting("Zelttruss", "zt_last_pload", "1O.000 0.000 0.000 0.000");
  std::string dead;
  driver_.OnModal("truss_point", [&](gui::TFormDriver& u) {
    dead = u["1000"].Text();
    u.Click(2);
  });
  truss_point_form::show();
  EXPECT_EQ(dead, "1O.000");
}

TEST_F(EditDialogs, RenderEachForm) {
  gui::qt::Initialise();
  write_setting("Zelttruss", "zt_last_pload", "10.000 2.500 0.000 0.000");
  auto support = gui::CreateForm<truss_asupport_form>();
  support->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*support, std::string(MV_BINARY_DIR) + "/zelttruss_support_options.png"));
  auto load = gui::CreateForm<truss_point_form>();
  load->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*load, std::string(MV_BINARY_DIR) + "/zelttruss_point_load.png"));
}
