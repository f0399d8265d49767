// The panel filter record and dialog, and the truck stacking order, against the host in-process:
// where the record is read from and written to, what the dialog's controls do, and the order the
// stack records give a panel list.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/panel_detailing/zf_panel_filter.h"
#include "framing/panel_detailing/zf_panel_truck.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"

using gui::TFormDriver;

namespace {

const gui::TColor kBlue = gui::RGB(0, 0, 255), kRed = gui::RGB(255, 0, 0), kWhite = gui::RGB(255, 255, 255),
                  kGrey = gui::RGB(235, 235, 235);

void add_trace_with(const char* app, const std::string& text, const char* type = "TRACE") {
  sds_point a = {0, 0, 0}, b = {0, 90, 0}, c = {1000, 0, 0}, d = {1000, 90, 0};
  sds_resbuf* list = std::string(type) == "TRACE"
                         ? sds_buildlist(RTDXF0, type, 8, "walls", 10, a, 11, b, 12, c, 13, d, 0)
                         : sds_buildlist(RTDXF0, type, 8, "walls", 10, a, 11, c, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name e;
  sds_entlast(e);
  set_xdata_text(e, app, text);
}

std::string registry_record() {
  std::string r;
  read_setting("Zeltwall", "panel filter", r);
  return r;
}

class PanelFilter : public HostSession {
 protected:
  gui::THeadlessDriver driver_;
  // Runs the dialog with no panels and the script; answers the dialog's result.
  int run(std::function<void(TFormDriver&)> script) {
    driver_.OnModal("zf_panel_filter", std::move(script));
    return zf_panel_filter::run_filter_dialog(nullptr);
  }
};

}  // namespace

TEST_F(PanelFilter, TruckStacksOrderThePanels) {
  std::vector<std::string> panels = {"9 \"Wall 9\"", "1 x", "2 x", "3 x", "12 x"};
  zf_panel_truck truck;
  std::vector<std::string> same = panels;
  truck.order_by_stacks(same);
  EXPECT_EQ(same, panels) << "no stack record: the order is kept";
  EXPECT_EQ(truck.read_stacks(), RTCAN);

  // A missing panel (7), one written with a leading zero (012), one named twice (3), and a stack
  // record on a line, which is no stack.
  add_trace_with("TRUCK_STACK", "3 1 7 012");
  add_trace_with("TRUCK_STACK", "2 3");
  add_trace_with("TRUCK_STACK", "12", "LINE");
  truck.order_by_stacks(panels);
  EXPECT_EQ(panels, (std::vector<std::string>{"3 x", "1 x", "2 x", "9 \"Wall 9\"", "12 x"}));
  EXPECT_EQ(truck.stacks(), (std::vector<std::string>{"3", "1", "7", "012", "2", "3"}));
  EXPECT_EQ(find_panel_by_number("012", panels), 99999);
  EXPECT_EQ(find_panel_by_number("12", panels), 4);
}

TEST_F(PanelFilter, RecordComesFromLayerRegistryOrDefault) {
  const std::string good = "1 0 0 0 0 0 0 0 1 \"Sheets\" 1 EOL";
  struct Case {
    const char* name;
    std::string layer, registry, read, layer_after;
  } cases[] = {
      {"nothing stored", "", "", zf_panel_filter::kDefaultRecord, zf_panel_filter::kDefaultRecord},
      {"registry only", "", good, good, good},
      {"bad registry", "", "1 1 1 EOL", zf_panel_filter::kDefaultRecord, zf_panel_filter::kDefaultRecord},
      {"bad layer record stays until saved", "1 1 x", good, zf_panel_filter::kDefaultRecord, "1 1 x"},
      {"layer wins", good, "0 0 0 0 0 0 0 0 0 Other 0 EOL", good, good},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    sys::Registry::Instance().SetFile(registry_ + c.name);
    if (!c.layer.empty()) set_layer_zero_text("panel filter", c.layer);
    if (!c.registry.empty()) write_setting("Zeltwall", "panel filter", c.registry);
    EXPECT_EQ(zf_panel_filter::read_filter_record(), c.read) << c.name;
    EXPECT_EQ(layer_zero_text("panel filter"), c.layer_after) << c.name;
    std::remove((registry_ + c.name).c_str());
  }
}

TEST_F(PanelFilter, SaveWritesTheTickedFieldsToLayerAndRegistry) {
  int result = run([](TFormDriver& u) {
    EXPECT_FALSE(u["1"].Enabled()) << "nothing changed yet";
    EXPECT_FALSE(u["1007"].Enabled());
    EXPECT_EQ(u["1050"].Text(), "Show All Models");
    u.Check("1006", true);
    EXPECT_TRUE(u["1"].Enabled());
    u.Check("1010", true);
    u.Click(zf_panel_filter::kSave);
  });
  EXPECT_EQ(result, zf_panel_filter::kOk);
  const std::string saved = "0 0 0 0 1 0 0 0 0 \"Walls\" 1 EOL";
  EXPECT_EQ(layer_zero_text("panel filter"), saved);
  EXPECT_EQ(registry_record(), saved);
  EXPECT_NE(h().transcript.text().find("Filter Settings Saved..."), std::string::npos);

  // The saved record comes back into the controls; clearing both again gives the default's fields.
  run([](TFormDriver& u) {
    EXPECT_TRUE(u["1006"].Checked());
    EXPECT_TRUE(u["1010"].Checked());
    u.Check("1006", false).Check("1010", false).Click(zf_panel_filter::kSave);
  });
  EXPECT_EQ(fields_of(registry_record()), "0 0 0 0 0 0 0 0 0 \"Walls\" 0 EOL");
  EXPECT_EQ(get_record_field(registry_record(), 9), get_record_field(zf_panel_filter::kDefaultRecord, 9));

  // Close stores nothing.
  run([](TFormDriver& u) { u.Check("1003", true).Click(zf_panel_filter::kClose); });
  EXPECT_EQ(get_record_field(registry_record(), 0), "0");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(PanelFilter, PaperSpaceAndLayoutName) {
  set_layer_zero_text("panel filter", "0 0 0 0 0 0 0 0 0 \"\" 0 EOL");
  run([](TFormDriver& u) {
    auto& d = static_cast<zf_panel_filter&>(u.Form());
    EXPECT_EQ(d.colours(zf_panel_filter::kLayoutName).back_colour(), kGrey) << "off at opening";
    u.Check("1009", true);
    EXPECT_EQ(u["1000"].Text(), "Wall") << "a name under 3 characters is filled in";
    EXPECT_EQ(d.colours(zf_panel_filter::kLayoutName).text_colour(), kRed);
    EXPECT_EQ(d.colours(zf_panel_filter::kLayoutName).back_colour(), kWhite);
    EXPECT_EQ(d.colours(zf_panel_filter::kPaperSpace).text_colour(), kBlue);
    EXPECT_TRUE(u["1000"].Enabled());
    EXPECT_TRUE(u["1"].Enabled());
    u.Type("1000", "Sheets A");
    EXPECT_EQ(d.colours(zf_panel_filter::kLayoutName).text_colour(), kBlue);
    u.Check("1009", false);
    EXPECT_FALSE(u["1000"].Enabled());
    EXPECT_EQ(d.colours(zf_panel_filter::kLayoutName).back_colour(), kGrey);
    EXPECT_EQ(u["1000"].Text(), "Sheets A") << "a name of 3 or more characters stays";
    u.Check("1009", true).Click(zf_panel_filter::kSave);
  });
  EXPECT_EQ(registry_record(), "0 0 0 0 0 0 0 0 1 \"Sheets A\" 0 EOL");
  EXPECT_EQ(get_record_field(registry_record(), 9), "Sheets A");
  EXPECT_EQ(driver_.Report(), "");
}

// A double quote in the layout name would split the record: refused, nothing stored, and the
// dialog stays open with what the user set.
TEST_F(PanelFilter, NameThatSplitsTheRecordIsRefused) {
  const int result = run([](TFormDriver& u) {
    u.Check("1009", true).Type("1000", "My \"A\" x").Check("1003", true).Click(zf_panel_filter::kSave);
    EXPECT_TRUE(u["1003"].Checked());
    EXPECT_EQ(u["1000"].Text(), "My \"A\" x");
    u.Click(zf_panel_filter::kClose);
  });
  EXPECT_EQ(result, zf_panel_filter::kCancel);
  EXPECT_NE(log().find("alert Error in Filter Data..."), std::string::npos);
  EXPECT_EQ(registry_record(), "");
  EXPECT_EQ(layer_zero_text("panel filter"), zf_panel_filter::kDefaultRecord);
}

TEST_F(PanelFilter, ModelsOfThePanelsAreDistinctAndSorted) {
  add_trace_with("panel trace", "Sys Sys 89 89 6000 0 1 1 1 1 1 10 ModelB 100 100 EOL");
  add_trace_with("panel trace", "Other Other 89 89 6000 0 1 1 1 1 1 10 A 100 100 EOL");
  add_trace_with("panel trace", "SYS Sys 89 89 6000 0 1 1 1 1 1 10 MODELB 100 100 EOL");
  add_trace_with("panel code", "no trace here");
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
  std::vector<std::string> models;
  driver_.OnModal("zf_panel_filter", [&](TFormDriver& u) {
    models = static_cast<zf_panel_filter&>(u.Form()).models();
    EXPECT_EQ(u["1050"].Text(), "Show All Models");
    u.Click(zf_panel_filter::kClose);
  });
  zf_panel_filter::run_filter_dialog(all);
  sds_ssfree(all);
  EXPECT_EQ(models, (std::vector<std::string>{"\"Other\" A", "\"Sys\" ModelB"}));

  zf_panel_filter empty;
  empty.OnInitDialog();
  EXPECT_TRUE(empty.models().empty());
  EXPECT_EQ(empty.active_model, "Show All Models");
}

// As a person sees it: every control inside the window, none over another, captions that fit.
TEST_F(PanelFilter, RenderedLayout) {
  gui::qt::Initialise();
  auto d = gui::CreateForm<zf_panel_filter>();
  d->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_panel_filter.png"));
  const auto screen = [](const gui::TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  };
  const std::vector<int> ids = {1003, 1017, 1004, 1005, 1006, 1007, 1008, 1010, 1050, 1009, 1000, 1, 2};
  const gui::TRect window = screen(*d);
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const gui::TControl& c = d->control(ids[i]);
    const gui::TRect r = screen(c);
    EXPECT_EQ(r.Intersect(window), r) << ids[i];
    for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(r.Intersect(screen(d->control(ids[j]))).IsEmpty()) << ids[i];
    if (!c.Caption().empty()) {
      EXPECT_LT(m.Extent(c.Font(), c.Caption()).cx + 20, r.Width()) << ids[i];
    }
  }
}
