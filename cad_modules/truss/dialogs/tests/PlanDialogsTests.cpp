// The plan commands' forms under the headless driver against an in-process host: the trussed eave
// dialog (210) and the layer visibility dialog (206); each form is also rendered.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/zt_layers.h"
#include "truss/dialogs/zt_rooflines_dialog.h"
#include "truss/dialogs/zt_truss_eave.h"

namespace {

constexpr gui::TColor kBlue = 0xff0000;

class PlanDialogs : public HostSession {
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
  struct shown {
    std::string c, a, b;
    bool lateral = false;
  };
  // When dialog 210 opens: what it shows goes to `opened`, then the designer's steps run.
  void on_eave(std::function<void(gui::TFormDriver&)> steps) {
    driver_.OnModal("zt_truss_eave", [this, steps](gui::TFormDriver& u) {
      opened = {u["1000"].Text(), u["1001"].Text(), u["1002"].Text(), u["1034"].Checked()};
      steps(u);
    });
  }
  shown opened;
  gui::THeadlessDriver driver_;
};

}  // namespace

// Saved unchanged, the record comes back as it was and is the new default.
TEST_F(PlanDialogs, TrussedEaveShowsAndSavesTheRecord) {
  std::string record = "450 100 50 1";
  on_eave([](gui::TFormDriver& u) { u.Click(1); });
  EXPECT_EQ(zelttruss::edit_truss_eave(record, 1.0, 2, 0), 1);
  EXPECT_EQ(opened.c, "450");
  EXPECT_EQ(opened.a, "100");
  EXPECT_EQ(opened.b, "50");
  EXPECT_TRUE(opened.lateral);
  EXPECT_EQ(record, "450 100 50 1");
  EXPECT_EQ(stored("zt_dropoff"), "450 100 50 1");
  // Close leaves the record and the default alone.
  on_eave([](gui::TFormDriver& u) { u.Type("1001", "7").Click(2); });
  EXPECT_EQ(zelttruss::edit_truss_eave(record, 1.0, 2, 0), 0);
  EXPECT_EQ(record, "450 100 50 1");
  EXPECT_EQ(stored("zt_dropoff"), "450 100 50 1");
  EXPECT_EQ(driver_.Report(), "");
}

// In inches (fractional units) a stored 254 shows as 10; 12 typed is kept as 304.8, the nearest
// whole millimetre 305.
TEST_F(PlanDialogs, TrussedEaveInTheDrawingsUnits) {
  std::string record = "254 0 0 0";
  on_eave([](gui::TFormDriver& u) { u.Type("1001", "12").Click(1); });
  EXPECT_EQ(zelttruss::edit_truss_eave(record, 1 / 25.4, 5, 0), 1);
  EXPECT_EQ(opened.c, "10");
  EXPECT_EQ(record, "254 305 0 0");
}

// A drop-off of 0 is no trussed eave: both offsets go to 0 and the lateral support off at once; 0
// in an offset changes nothing else. The edited field turns blue.
TEST_F(PlanDialogs, ZeroDropOffClearsTheOffsets) {
  std::string record = "450 100 50 1", a_after_a, c_after_a;
  bool lateral_after_a = false, lateral_after_c = true;
  gui::TColor colour = 0;
  on_eave([&](gui::TFormDriver& u) {
    u.Type("1001", "0");
    c_after_a = u["1000"].Text();
    lateral_after_a = u["1034"].Checked();
    u.Type("1000", "0");
    a_after_a = u["1002"].Text();
    lateral_after_c = u["1034"].Checked();
    colour = static_cast<const zt_truss_eave&>(u.Form()).state(zt_truss_eave::kDropOff).text_colour();
    u.Click(1);
  });
  EXPECT_EQ(zelttruss::edit_truss_eave(record, 1.0, 2, 0), 1);
  EXPECT_EQ(c_after_a, "450");
  EXPECT_TRUE(lateral_after_a);
  EXPECT_EQ(a_after_a, "0");
  EXPECT_FALSE(lateral_after_c);
  EXPECT_EQ(colour, kBlue);
  EXPECT_EQ(record, "0 0 0 0");
}

// The record of a take-off comes in parentheses: they go, also on Close; a record with fewer
// fields shows zeros and a clear box; an entry that is no distance keeps the dialog open.
TEST_F(PlanDialogs, TrussedEaveOfALine) {
  std::string record = "(300 0 0 0)";
  on_eave([](gui::TFormDriver& u) { u.Click(1); });
  EXPECT_EQ(zt_truss_eave().edit_truss_eave_of_line(record), 1);
  EXPECT_EQ(opened.c, "300");
  EXPECT_FALSE(opened.lateral);
  EXPECT_EQ(record, "300 0 0 0");

  record = "(120)";
  bool still_open = false;
  on_eave([&](gui::TFormDriver& u) {
    u.Type("1002", "abc").Click(1);
    still_open = u.Form().Visible();
    u.Click(2);
  });
  EXPECT_EQ(zt_truss_eave().edit_truss_eave_of_line(record), 0);
  EXPECT_EQ(opened.a, "0");
  EXPECT_TRUE(still_open);
  EXPECT_EQ(record, "120");
  EXPECT_NE(log().find("alert Sorry...Offset Distance 'B' is not a Distance..."), std::string::npos) << log();
}

// A frozen "TRUSS" shows its box clear, and ticking it thaws the layer; a group none of whose layers
// the drawing has is pushed in and clear; a locked layer counts as hidden, another of the group
// keeps the box ticked. "Thaw All" thaws every layer.
TEST_F(PlanDialogs, LayerGroupsShowAndSwitchTheirLayers) {
  sds_command(RTSTR, "layer", RTSTR, "new", RTSTR, "roof_line,TRUSS,roof_brace,outrigger", RTSTR, "F", RTSTR, "TRUSS",
              RTSTR, "lo", RTSTR, "roof_brace", RTSTR, "", 0);
  bool main_ticked = true, accessories = false, roof_lines = false, jacks_pushed = false, jacks_ticked = true;
  driver_.OnModal("zt_layers", [&](gui::TFormDriver& u) {
    main_ticked = u["1040"].Checked();
    accessories = u["1036"].Checked();
    roof_lines = u["1034"].Checked();
    jacks_pushed = u["1039"].Pushed();
    jacks_ticked = u["1039"].Checked();
    u.Check("1040", true);
    u.Click(1);
  });
  zt_layers::run_tvc();
  EXPECT_FALSE(main_ticked);
  EXPECT_TRUE(accessories);
  EXPECT_TRUE(roof_lines);
  EXPECT_TRUE(jacks_pushed);
  EXPECT_FALSE(jacks_ticked);
  const std::string l = log();
  const std::size_t thaw = l.find("command layer \"T\" \"TRUSS\" \"\"\n");
  EXPECT_NE(thaw, std::string::npos) << l;
  EXPECT_NE(l.find("command layer \"T\" \"*\" \"\"\n", thaw), std::string::npos) << l;
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(PlanDialogs, RenderEachForm) {
  gui::qt::Initialise();
  auto eave = gui::CreateForm<zt_truss_eave>();
  eave->record = "450 100 50 1";
  eave->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*eave, std::string(MV_BINARY_DIR) + "/zelttruss_truss_eave.png"));
  auto layers = gui::CreateForm<zt_layers>();
  layers->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*layers, std::string(MV_BINARY_DIR) + "/zelttruss_layers.png"));
  auto saddle = gui::CreateForm<zt_rooflines_dialog>();
  saddle->lower_saddle = "300";
  saddle->main_pitch = "25.000";
  saddle->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*saddle, std::string(MV_BINARY_DIR) + "/zelttruss_dropped_saddle.png"));
}
