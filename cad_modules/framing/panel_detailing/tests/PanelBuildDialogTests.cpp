// The panel detailing dialog against the host in-process, driven by the headless driver: its
// captions, the list and its colours, stepping by hand and by the clock, the resize rules, "To Cad"
// and what a person sees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/controls/x_list_box.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/panel_detailing/zf_panel_build_dialog.h"
#include "framing/panel_detailing/zf_panel_filter.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "host/DrawingIo.h"

using gui::TFormDriver;
using D = zf_panel_build_dialog;

namespace {

// Remembers the panels it is asked for instead of laying them out.
class named_build : public zf_panel_build {
 public:
  std::vector<std::string> loaded;
  int load_panel(const std::string& name) override {
    loaded.push_back(get_record_field(name, 0));
    panel.reset();
    panel.request = name;
    panel.length = 3000;
    panel.h1 = panel.h2 = 2400;
    return 0;
  }
};

class PanelBuildDialog : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    folder_ = ::testing::TempDir() + "/panel_dialog_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder_);
    write_setting("Zeltseries", "block path", folder_);
    for (const char* n : {"12", "9", "30"}) {
      sds_point a = {0, 0, 0}, b = {0, -90, 0}, c = {3000, 0, 0}, d = {3000, -90, 0};
      sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, a, 11, b, 12, c, 13, d, 0);
      ASSERT_EQ(sds_entmake(l), RTNORM);
      sds_relrb(l);
      set_xdata_on_last_entity("panel code", std::string("0 2400 2400 0 0 W ") + n + " 0 0 0 0 0 0 0 0 0 0 EOL");
      set_xdata_on_last_entity("panel load", "0 L 0 EOL");
      if (std::string(n) == "12") set_xdata_on_last_entity("Panel Failed", "x");
    }
    ASSERT_EQ(build_.select_panels(), RTNORM);
  }
  void TearDown() override {
    sds_ssfree(build_.selection);
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  int run(std::function<void(TFormDriver&)> script) {
    driver_.OnModal("zf_panel_build", std::move(script));
    auto d = gui::CreateForm<D>(build_);
    return d->DoModal();
  }
  static std::vector<int> selected(TFormDriver& u) {
    std::vector<int> out;
    for (int i = 0; i < u["1089"].ItemCount(); ++i)
      if (u["1089"].ItemSelected(i)) out.push_back(i);
    return out;
  }
  gui::THeadlessDriver driver_;
  named_build build_;
  std::string folder_;
};

}  // namespace

TEST_F(PanelBuildDialog, ListCaptionsAndStepping) {
  run([&](TFormDriver& u) {
    auto& d = static_cast<D&>(u.Form());
    EXPECT_EQ(d.WindowState(), gui::TWindowState::wsMaximized);
    EXPECT_EQ(u["1003"].Caption(), "Filters Off");
    EXPECT_EQ(u["1"].Caption(), "To Cad (MS)");
    // 9 before 12 before 30; 12 failed and shows red.
    CXListBox reader;
    reader.attach(u["1089"]);
    EXPECT_EQ(reader.get_line_text(0), "W9   Load Bearing");
    EXPECT_EQ(reader.get_line_text(1), "W12   Load Bearing");
    EXPECT_EQ(reader.get_line_text(2), "W30   Load Bearing");
    EXPECT_EQ(u["1089"].Item(1).Caption[0], 10 + 1) << "red";
    EXPECT_EQ(u["1089"].Item(0).Caption[0], 0 + 1) << "black";
    EXPECT_EQ(build_.loaded, std::vector<std::string>{"W9"});
    EXPECT_FALSE(u["1031"].Enabled());
    u.Click("1032").Click("1032");
    EXPECT_EQ(selected(u), std::vector<int>{2});
    EXPECT_FALSE(u["1032"].Enabled()) << "on the last line";
    u.Click("1031");
    EXPECT_EQ(selected(u), std::vector<int>{1});
    EXPECT_EQ(build_.loaded.back(), "W12");
    u.Click("1005");
    EXPECT_EQ(u["1005"].Caption(), "To Metric");
    EXPECT_EQ(build_.units_mode, 4);
    EXPECT_DOUBLE_EQ(build_.unit_factor, 1 / 25.4);
    u.Click("1005");
    EXPECT_EQ(build_.precision, 0);
    EXPECT_EQ(build_.unit_factor, 1.0);

    // "Check" steps every 0.9 s of the driver's clock, round the list, until "Stop".
    u.Click("1014");
    EXPECT_EQ(u["1014"].Caption(), "Stop");
    for (int id : {1032, 1, 2, 1001, 1002, 1003, 1005, 1031, 1016, 1010, 1015})
      EXPECT_FALSE(u[std::to_string(id)].Enabled()) << id;
    std::vector<int> seen;
    for (int tick = 0; tick < 4; ++tick) {
      driver_.AdvanceTime(899);
      driver_.AdvanceTime(1);
      seen.push_back(selected(u).at(0));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    u.Click("1014");
    EXPECT_EQ(driver_.ActiveTimers(), 0);
    // "Locate" steps aside for two seconds and comes back maximised.
    const auto before = driver_.TickCount();
    u.Click("1015");
    EXPECT_GE(driver_.TickCount() - before, 2000);
    EXPECT_EQ(d.WindowState(), gui::TWindowState::wsMaximized);
    EXPECT_TRUE(u["1"].Enabled());
    u.Click(D::kCancel);
  });
  EXPECT_EQ(driver_.Report(), "");

  set_layer_zero_text("panel filter", "0 0 0 0 0 0 0 0 1 Walls 0 EOL");
  run([](TFormDriver& u) {
    EXPECT_EQ(u["1003"].Caption(), "Filters On");
    EXPECT_EQ(u["1"].Caption(), "To Cad (PS)");
    u.Click(D::kCancel);
  });
}

// "Set Filters" runs the filter dialog; the saved record refills the list and the captions.
TEST_F(PanelBuildDialog, SetFiltersRefillsTheList) {
  const int result = run([&](TFormDriver& u) {
    driver_.OnModal("zf_panel_filter", [](TFormDriver& f) { f.Check("1003", true).Click(zf_panel_filter::kSave); });
    u.Click("1003");
    EXPECT_EQ(u["1089"].ItemCount(), 0) << "every wall is load bearing";
    EXPECT_EQ(u["1003"].Caption(), "Filters On");
    EXPECT_EQ(u["1"].Caption(), "To Cad (MS)");
    u.Click(D::kToCad);  // no line: nothing happens and the dialog stays
    u.Click(D::kCancel);
  });
  EXPECT_EQ(result, D::kCancel);
  EXPECT_EQ(build_.loaded, std::vector<std::string>{"W9"});
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(PanelBuildDialog, ResizeKeepsTheRules) {
  run([](TFormDriver& u) {
    auto& d = static_cast<D&>(u.Form());
    d.layout(1000, 600);  // the resize handler (the headless back-end sends no resize)
    EXPECT_EQ(d.control(D::kToCad).Top(), 556);
    EXPECT_EQ(d.control(D::kLocate).Top(), 556);
    EXPECT_EQ(d.control(D::kList).Height(), 446);
    EXPECT_EQ(d.control(D::kFilters).Top(), 504);
    EXPECT_EQ(d.control(D::kPreview).Width(), 1000 - 325 - 21);
    u.Click(D::kCancel);
  });
}

// "To Cad" with lines 0 and 2: the dialog closes and their two sheets are built in the new drawing.
TEST_F(PanelBuildDialog, ToCadBuildsTheSelectedLines) {
  host::save_drawing(h().drawing(), folder_ + "icad.dxf");
  build_.start_x = build_.start_y = build_.end_x = build_.end_y = {0};
  const int result = run([](TFormDriver& u) { u.SelectItems("1089", {0, 2}).Click(D::kToCad); });
  EXPECT_EQ(result, D::kOk);
  EXPECT_EQ(build_.loaded, (std::vector<std::string>{"W9", "W9", "W30"}));
  sds_name view;
  EXPECT_EQ(sds_tblobjname("VIEW", "1", view), RTNORM);
  EXPECT_EQ(sds_tblobjname("VIEW", "2", view), RTNORM);
  EXPECT_NE(sds_tblobjname("VIEW", "3", view), RTNORM);
  EXPECT_NE(h().transcript.text().find("Building Panels Now Complete..."), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// As a person sees it: every control inside the window, none over another, captions that fit.
TEST_F(PanelBuildDialog, RenderedLayout) {
  gui::qt::Initialise();
  auto d = gui::CreateForm<D>(build_);
  d->OnInitDialog();
  d->SetWindowState(gui::TWindowState::wsNormal);
  d->SetClientSize(1000, 700);
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_panel_build.png"));
  const auto screen = [](const gui::TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  };
  const std::vector<int> ids = {1040, 1089, 1042, 1041, 1003, 1001, 1002, 1,
                                2,    1031, 1005, 1032, 1014, 1016, 1010, 1015};
  const gui::TRect window = screen(*d);
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const gui::TControl& c = d->control(ids[i]);
    const gui::TRect r = screen(c);
    EXPECT_EQ(r.Intersect(window), r) << ids[i];
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_TRUE(r.Intersect(screen(d->control(ids[j]))).IsEmpty()) << ids[i] << " " << ids[j];
    }
    if (c.Kind() == gui::TControlKind::Button) {
      EXPECT_LT(m.Extent(c.Font(), c.Caption()).cx + 8, r.Width()) << ids[i];
    }
  }
}
