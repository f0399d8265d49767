// The applied loads viewer, and the wall panel and loads dialogs rendered offscreen as people see
// them: every shown control inside the window, none overlapping another, every caption fitting.
#include <gtest/gtest.h>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "framing/object_dialogs/zf_list_ceiling.h"
#include "framing/object_dialogs/zf_list_frame.h"
#include "framing/object_dialogs/zf_list_frame1.h"
#include "framing/object_dialogs/zf_list_load.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

using gui::TFormDriver;

namespace {

class LoadsDialog : public ObjectDialogSession {};

// Decimal drawings show kN/m with three places; imperial ones psf (1.5 * 20.8854 = 31.3281), the
// horizontal wind load unscaled under its psf label.
TEST_F(LoadsDialog, UnitsOfTheRows) {
  struct row {
    int lunits;
    const char *dead, *dead_label, *wind, *wind_label;
  };
  const row rows[] = {{2, "1.500", "Dead Load  (kN/m)", "0.500", "Horizontal Wind Load (kN/m2)"},
                      {4, "31.328", "Dead Load  (psf)", "0.500", "Horizontal Wind Load  (psf)"}};
  for (const row& r : rows) {
    set_sysvar_integer("lunits", r.lunits);
    driver_.OnModal("zf_list_load", [&r](TFormDriver& u) {
      EXPECT_EQ(u["1008"].Text(), r.dead);
      EXPECT_EQ(u["1044"].Caption(), r.dead_label);
      EXPECT_EQ(u["1015"].Text(), r.wind);
      EXPECT_EQ(u["1079"].Caption(), r.wind_label);
      EXPECT_EQ(u["1014"].Text(), "0.000");
      EXPECT_TRUE(u["1008"].ReadOnly());
      u.Click("2");
    });
    zf_list_load::show_applied_loads(1.5, 0, 0, 0, 0, 0, 0, 0.5);
    EXPECT_EQ(driver_.Report(), "");
  }
}

class Layout : public ObjectDialogSession {
 protected:
  void check(gui::TForm& d, const std::string& png) {
    SCOPED_TRACE(png);
    ASSERT_TRUE(gui::qt::SaveFormImage(d, std::string(MV_BINARY_DIR) + "/" + png));
    const gui::TRect window{0, 0, d.ClientWidth(), d.ClientHeight()};
    std::vector<const gui::TControl*> shown;
    for (std::size_t i = 0; i < d.ChildCount(); ++i)
      if (d.Child(i).Visible() && d.Child(i).Kind() != gui::TControlKind::MainMenu) shown.push_back(&d.Child(i));
    gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
    for (const gui::TControl* c : shown) {
      const gui::TRect r = c->BoundsRect();
      EXPECT_EQ(r.Intersect(window), r) << c->Name() << " " << c->Caption();
      const bool frame = c->Kind() == gui::TControlKind::GroupBox;
      for (const gui::TControl* o : shown)
        if (o != c && !frame && o->Kind() != gui::TControlKind::GroupBox) {
          EXPECT_TRUE(r.Intersect(o->BoundsRect()).IsEmpty()) << c->Name() << " / " << o->Name();
        }
      const int margin = c->Kind() == gui::TControlKind::Label ? 0 : 8;
      if (!c->Caption().empty() && !frame && c->Kind() != gui::TControlKind::TabControl) {
        EXPECT_LE(m.Extent(c->Font(), c->Caption()).cx + margin, r.Width()) << c->Caption();
      }
      if (!c->Text().empty() && c->Kind() == gui::TControlKind::Edit) {
        EXPECT_LE(m.Extent(c->Font(), c->Text()).cx + 6, r.Width()) << c->Name() << " " << c->Text();
      }
    }
  }
};

TEST_F(Layout, WallPanelFrameMaterialsCeilingAndLoadsDialogs) {
  gui::qt::Initialise();
  set_sysvar_integer("lunits", 4);  // the longest labels
  object p =
      trace(0, 0, 3000, 0, 90,
            {{"panel trace", "STD90 STD90 90 90 6000 0 X 0000 X X X 0 Default 0 0 EOL"},
             {"panel code", "0 2400 2700 0 5.7 W 12 E C X X 0 0 X X X 256 EOL"},
             {"panel load", "Sheet L W41 0.5 \"6000 0 0 1 1 1 1 1 1 4000 1 1\" 0 600 0 900 Auto 0 0.3 0.4 0 EOL"}});
  auto f = gui::CreateForm<zf_list_frame>();
  f->set_selection(pick({p}));
  f->OnInitDialog();
  check(*f, "zeltseries_zf_list_frame.png");
  set_xdata_text(p.n(), "panel material", "C75 C75 Auto Auto C75 Auto C7510 Auto Auto Auto Auto Auto Auto 1 EOL");
  auto f1 = gui::CreateForm<zf_list_frame1>();
  f1->set_selection(pick({p}));
  f1->OnInitDialog();
  check(*f1, "zeltseries_zf_list_frame1.png");
  object c =
      trace(0, 500, 120, 500, 48,
            {{"panel ceiling", "CEIL X 0 0 \"600 1200\" 2700 5 C 450 1 0 0 X A X 0 0 0 2 150 WELD-4 0 0 0 0 EOL"},
             {"panel material", "C75 C75 Auto Auto C75 Auto C75 Auto Auto Auto Auto Auto Auto 0 EOL"}});
  auto ce = gui::CreateForm<zf_list_ceiling>();
  ce->set_selection(pick({c}));
  ce->OnInitDialog();
  check(*ce, "zeltseries_zf_list_ceiling.png");
  auto l = gui::CreateForm<zf_list_load>();
  l->unit_factor = 1 / 25.4;
  l->dead = "31.328";
  l->OnInitDialog();
  check(*l, "zeltseries_zf_list_load.png");
}

}  // namespace
