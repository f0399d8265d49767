// The object dialogs as a person sees them, rendered offscreen to PNG: every shown control inside
// the window and, apart from the group boxes that frame them, none overlapping another; every
// caption fits its control. The expanding dialogs are checked in both views.
#include <gtest/gtest.h>

#include <memory>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "framing/object_dialogs/zf_edit_ref.h"
#include "framing/object_dialogs/zf_list_bath.h"
#include "framing/object_dialogs/zf_list_brace.h"
#include "framing/object_dialogs/zf_list_opening.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

namespace {

class DialogLayout : public ObjectDialogSession {
 protected:
  void check(zf_object_dialog& d, const std::string& png) {
    SCOPED_TRACE(png);
    ASSERT_TRUE(gui::qt::SaveFormImage(d, std::string(MV_BINARY_DIR) + "/" + png));
    // The window is as big as the view it shows: a collapsed dialog leaves no room for its hidden rows.
    const gui::TRasterImage image = gui::qt::GrabForm(d);
    EXPECT_EQ(image.Width, d.ClientWidth());
    EXPECT_EQ(image.Height, d.ClientHeight());
    const gui::TRect window{0, 0, d.ClientWidth(), d.ClientHeight()};
    std::vector<const gui::TControl*> shown;
    for (std::size_t i = 0; i < d.ChildCount(); ++i)
      if (d.Child(i).Visible()) shown.push_back(&d.Child(i));
    gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
    for (const gui::TControl* c : shown) {
      const gui::TRect r = c->BoundsRect();
      EXPECT_EQ(r.Intersect(window), r) << c->Name() << " " << c->Caption();
      const bool frame = c->Kind() == gui::TControlKind::GroupBox;
      for (const gui::TControl* o : shown)
        if (o != c && !frame && o->Kind() != gui::TControlKind::GroupBox) {
          EXPECT_TRUE(r.Intersect(o->BoundsRect()).IsEmpty()) << c->Caption() << c->Name() << " / " << o->Name();
        }
      const int margin = c->Kind() == gui::TControlKind::Label ? 0 : c->Kind() == gui::TControlKind::CheckBox ? 24 : 8;
      if (!c->Caption().empty() && !frame) {
        EXPECT_LE(m.Extent(c->Font(), c->Caption()).cx + margin, r.Width()) << c->Caption();
      }
    }
  }
};

TEST_F(DialogLayout, EveryDialogInEveryView) {
  gui::qt::Initialise();
  set_sysvar_integer("lunits", 4);  // the longest labels
  object brace = trace(0, 0, 96, 0, 2,
                       {{"panel brace", "B X STRAP X X X X X X X X X X EOL"}, {"panel bdata", "2 1 X 5000 8000 EOL"}});
  object opening = trace(0, 0, 36, 0, 4, {{"panel opening", "LIB W1 2100 1200 10 1 X X X X X X X EOL"}});
  object bath = trace(0, 0, 36, 0, 4, {{"panel bath", "900"}});
  object mark = trace(0, 0, 36, 0, 4, {{"vd_ref_a", "1"}});

  auto b = gui::CreateForm<zf_list_bath>();
  b->set_selection(pick({bath}));
  b->OnInitDialog();
  check(*b, "zeltseries_zf_list_bath.png");
  auto r = gui::CreateForm<zf_edit_ref>();
  r->set_selection(pick({mark}));
  r->OnInitDialog();
  check(*r, "zeltseries_zf_edit_ref.png");
  auto br = gui::CreateForm<zf_list_brace>();
  br->set_selection(pick({brace}));
  br->OnInitDialog();
  check(*br, "zeltseries_zf_list_brace.png");
  br->expand_view();
  check(*br, "zeltseries_zf_list_brace_expanded.png");
  br->collapse_view();
  check(*br, "zeltseries_zf_list_brace_collapsed_again.png");
  auto o = gui::CreateForm<zf_list_opening>();
  o->set_selection(pick({opening}));
  o->OnInitDialog();
  check(*o, "zeltseries_zf_list_opening.png");
  o->expand();
  check(*o, "zeltseries_zf_list_opening_expanded.png");
}

}  // namespace
