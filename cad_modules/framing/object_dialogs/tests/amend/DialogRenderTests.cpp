// The five dialogs as a person sees them, rendered offscreen to PNG (the special noggin and stud
// dialogs also with their search panels open): every shown control inside the window, none over
// another (a group box only round whole controls), each caption and text fitting its control,
// and no empty band beyond them.
#include <gtest/gtest.h>

#include "AmendTestSupport.h"
#include "framing/object_dialogs/zf_list_beam.h"
#include "framing/object_dialogs/zf_list_member.h"
#include "framing/object_dialogs/zf_list_post.h"
#include "framing/object_dialogs/zf_list_snx.h"
#include "framing/object_dialogs/zf_list_stud.h"
#include "framing/settings/string_table.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

namespace {

class DialogRender : public AmendSession {
 protected:
  template <class D>
  std::unique_ptr<D> open(const ent& e, const std::function<void(D&)>& before = {}) {
    auto d = gui::CreateForm<D>();
    d->set_selection(pick({e}));
    if (before) before(*d);
    d->OnInitDialog();
    return d;
  }
  static void check(gui::TForm& form, const std::string& png) {
    ASSERT_TRUE(gui::qt::SaveFormImage(form, std::string(MV_BINARY_DIR) + "/" + png));
    gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
    const gui::TRect inside{0, 0, form.ClientRect().Width(), form.ClientRect().Height()};
    std::vector<const gui::TControl*> shown;
    for (std::size_t i = 0; i < form.ChildCount(); ++i)
      if (form.Child(i).Visible() && form.Child(i).Kind() != gui::TControlKind::PopupMenu)
        shown.push_back(&form.Child(i));
    // No empty band: the window ends a little below and right of what it shows.
    int right = 0, bottom = 0;
    for (const gui::TControl* c : shown) right = std::max(right, c->Left() + c->Width());
    for (const gui::TControl* c : shown) bottom = std::max(bottom, c->Top() + c->Height());
    EXPECT_LE(inside.Width(), right + 40) << png;
    EXPECT_LE(inside.Height(), bottom + 40) << png;
    for (const gui::TControl* c : shown) {
      const gui::TRect r = c->BoundsRect();
      EXPECT_EQ(r.Intersect(inside), r) << png << " " << c->Name() << " " << c->Caption();
      const bool group = c->Kind() == gui::TControlKind::GroupBox;
      for (const gui::TControl* o : shown) {
        if (o == c || o->Kind() == gui::TControlKind::GroupBox) continue;
        const gui::TRect q = o->BoundsRect();
        const gui::TRect overlap = r.Intersect(q);
        if (group) {  // a group holds a control whole or not at all
          EXPECT_TRUE(overlap.IsEmpty() || overlap == q) << png << " group " << c->Caption() << " cuts " << o->Name();
        } else if (o < c) {
          EXPECT_TRUE(overlap.IsEmpty()) << png << " " << c->Name() << c->Caption() << " over " << o->Name()
                                         << o->Caption();
        }
      }
      const std::string text = c->Kind() == gui::TControlKind::Edit ? c->Text() : c->Caption();
      const int margin = c->Kind() == gui::TControlKind::Label ? 0 : c->Kind() == gui::TControlKind::CheckBox ? 24 : 8;
      if (!group && !text.empty() && text.find('\n') == std::string::npos) {
        EXPECT_LE(m.Extent(c->Font(), text).cx + margin, r.Width()) << png << " \"" << text << "\"";
      }
    }
  }
};

TEST_F(DialogRender, EveryDialogFitsItsWindow) {
  gui::qt::Initialise();
  sds_point c[4] = {{0, 0, 0}, {0, 75, 0}, {3000, 0, 0}, {3000, 75, 0}};
  const ent beam = make(
      sds_buildlist(RTDXF0, "TRACE", 8, "beam", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
      {{"panel beam", "\"LB 150\" P-0 150 75 0 \"Lipped Cee\" \"Old note\" S1 None 5.63 2400 3 0 0 B 0 X X X EOL"}});
  check(*open<zf_list_beam>(beam), "zeltseries_beam_dialog.png");
  const ent post = make(sds_buildlist(RTDXF0, "TRACE", 8, "Post", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
                        {{"panel post", "90 3000 90 S P90 NA 6.704 0 3000 0 X X X MC 0 X EOL"}});
  check(*open<zf_list_post>(post), "zeltseries_post_dialog.png");
  const ent member = make(sds_buildlist(RTDXF0, "TRACE", 8, "panel_member", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
                          {{"detail material", "CSTUD X 41 0 0 0 3 C7541 X 1.5 X \"20 10 5\" X a b"},
                           {"detail tdata", "TestSystem X EOL"},
                           {"detail cdata", "0 0 0 0 0 W 1 EOL"}});
  check(*open<zf_list_member>(member), "zeltseries_member_dialog.png");
  sds_point o = {0, 0, 0};
  for (sds_resbuf* l : {sds_buildlist(RTDXF0, "BLOCK", 2, "CN1", 10, o, 70, 0, 0),
                        sds_buildlist(RTDXF0, "LINE", 10, o, 11, c[1], 0), sds_buildlist(RTDXF0, "ENDBLK", 0)}) {
    sds_entmake(l);
    sds_relrb(l);
  }
  const ent noggin = make(sds_buildlist(RTDXF0, "INSERT", 2, "CN1", 10, o, 0),
                          {{"panel snx", "SNX \"Corner nog\" CN1 A 600 \"2100 2400 2700\" EOL"}});
  // Expanded after being shown, as the maximise box does.
  auto snx = open<zf_list_snx>(noggin);
  check(*snx, "zeltseries_snx_dialog.png");
  EXPECT_FALSE(snx->control(zf_list_snx::kFind).Enabled());
  snx->show_search(true);
  check(*snx, "zeltseries_snx_dialog_maximised.png");
  sds_point v[6] = {{41, 11, 0}, {41, 0, 0}, {0, 0, 0}, {0, 90, 0}, {41, 90, 0}, {41, 79, 0}};
  const ent stud = make(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "panel_stud", 90, 6, 10, v[0], 10, v[1], 10, v[2], 10,
                                      v[3], 10, v[4], 10, v[5], 70, 0, 0),
                        {{"panel stud", "STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X C X"}});
  auto studs = open<zf_list_stud>(stud);
  check(*studs, "zeltseries_stud_dialog.png");
  EXPECT_FALSE(studs->control(zf_list_stud::kShow).Enabled());
  EXPECT_NE(studs->control(zf_list_stud::kCommon).Font().Color, 0xFF0000);  // blue only once ticked
  studs->show_search(true);
  check(*studs, "zeltseries_stud_dialog_maximised.png");
}

// The stud dialog's explanations come from the module's string table: every field and search
// box has its own, the nine usage boxes share one, and the tip a person sees shows it.
TEST_F(DialogRender, TheStudDialogsTipsComeFromTheStringTable) {
  gui::qt::Initialise();
  install_string_table();
  sds_point v[6] = {{41, 11, 0}, {41, 0, 0}, {0, 0, 0}, {0, 90, 0}, {41, 90, 0}, {41, 79, 0}};
  const ent stud = make(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "panel_stud", 90, 6, 10, v[0], 10, v[1], 10, v[2], 10,
                                      v[3], 10, v[4], 10, v[5], 70, 0, 0),
                        {{"panel stud", "STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X C X"}});
  auto studs = open<zf_list_stud>(stud);
  const std::string usage =
      "Enabling this option and pressing the 'SHOW' button will mark all of the studs matching this usage";
  for (int id = zf_list_stud::kCommon; id <= zf_list_stud::kShs; ++id)
    EXPECT_EQ(studs->control(id).Hint(), usage) << id;
  EXPECT_EQ(studs->control(zf_list_stud::kLocked).Hint(),
            "Enabling this option and pressing the 'SHOW' button will mark all of the studs where their position is "
            "locked and will not be auto rebuilt");
  EXPECT_EQ(studs->control(zf_list_stud::kUsage).Hint(), "This is what the currently selected stud is being used for.");
  for (int id :
       {zf_list_stud::kLibrary, zf_list_stud::kName, zf_list_stud::kHeight, zf_list_stud::kWidth, zf_list_stud::kLip,
        zf_list_stud::kThickness, zf_list_stud::kYield, zf_list_stud::kTensile, zf_list_stud::kFixed})
    EXPECT_GT(studs->control(id).Hint().size(), 40u) << id;
  studs->show_search(true);
  const gui::TControl& common = studs->control(zf_list_stud::kCommon);
  ASSERT_TRUE(gui::qt::SaveToolTipImage(common, std::string(MV_BINARY_DIR) + "/zeltseries_stud_search_tip.png"));
  const gui::TRasterImage tip = gui::qt::GrabToolTip(common);
  // The whole text on one line in the tip's frame: as wide as the text, dark letters on the ground.
  EXPECT_GE(tip.Width, gui::InstalledFontMeasurer().Extent(studs->Font(), usage).cx * 3 / 4);
  int dark = 0;
  for (std::uint32_t p : tip.Pixels) dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300;
  EXPECT_GT(dark, 200);
}

}  // namespace
