// The report dialogs as a person sees them, rendered by the Qt back-end offscreen and saved as
// PNGs in the build folder (each tab of the tabbed ones): every control inside its window or
// group, no two controls of one parent overlapping, every caption fitting its control.
#include <gtest/gtest.h>

#include "common/registry_key.h"
#include "framing/engineering_report/tests/StudReportFixture.h"
#include "framing/engineering_report/zf_engineering_report.h"
#include "framing/reports/zf_load_report.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

namespace {

using gui::TControl;
using gui::TControlKind;

gui::TRect screen(const TControl& c) {
  const gui::TPoint p = c.ClientToScreen({0, 0});
  const gui::TRect r = c.ClientRect();
  return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
}

bool is_menu(const TControl& c) { return c.Kind() == TControlKind::MainMenu || c.Kind() == TControlKind::MenuItem; }

void check_children(const TControl& parent) {
  const gui::TRect outer = screen(parent);
  std::vector<const TControl*> children;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (!is_menu(parent.Child(i))) children.push_back(&parent.Child(i));
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const TControl& c = *children[i];
    const gui::TRect r = screen(c);
    EXPECT_EQ(r.Intersect(outer), r) << c.Name() << " " << c.Caption();
    for (std::size_t j = i + 1; j < children.size(); ++j)
      EXPECT_TRUE(r.Intersect(screen(*children[j])).IsEmpty()) << c.Caption() << " / " << children[j]->Caption();
    const int margin = c.Kind() == TControlKind::Button ? 8 : c.Kind() == TControlKind::GroupBox ? 16 : 0;
    if (!c.Caption().empty() && c.Kind() != TControlKind::Edit) {
      EXPECT_LE(m.Extent(c.Font(), c.Caption()).cx + margin, r.Width()) << c.Caption();
    }
    check_children(c);
  }
}

void check(gui::TForm& form, const std::string& name) {
  ASSERT_TRUE(gui::qt::SaveFormImage(form, std::string(MV_BINARY_DIR) + "/zeltseries_" + name + ".png"));
  EXPECT_EQ(form.Caption(), get_dialog_title()) << name;
  check_children(form);
}

}  // namespace

TEST_F(StudReport, ReportDialogsKeepTheirControlsApartAndInside) {
  auto options = gui::CreateForm<zf_engineering_report>();
  options->OnInitDialog();
  check(*options, "engineering_report_options");

  auto studs = report(4);
  studs->OnInitDialog();
  for (int tab = 0; tab < 7; ++tab) {
    studs->control(zf_stud_eng::kTabs).SetActivePageIndex(tab);
    check(*studs, "stud_report_tab" + std::to_string(tab));
  }

  auto loads = std::make_unique<zf_load_report>();
  loads->OnInitDialog();  // on an empty drawing: no rows of its own
  loads->wall_rows = {"000002 W2 0 0 0 1.2 0.25 0.8 0.6 0.1 0.3 0 0.7 0.5 2.1 1.4 2.4 1.6",
                      "000010 W10 0 0 0 1.0 0.25 0.8 0.6 0.1 0.3 0 0.7 0.5 2.1 1.4 2.4 1.6"};
  loads->opening_rows = {"000002 W2 Lib WIN 2100 2100 10 0 0 0 \"0.5 0.1 0.2 0.3 0.4 0.6 1.1 0.2\""};
  loads->design_code_line = "Design Code = AS/NZS 4600:2005-S";
  loads->show_values();
  for (int tab = 0; tab < 3; ++tab) {
    loads->control(zf_load_report::kTabs).SetActivePageIndex(tab);
    loads->show_tab();
    check(*loads, "load_report_tab" + std::to_string(tab));
  }
}
