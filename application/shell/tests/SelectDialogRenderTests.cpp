// The selection dialog as a person sees it, rendered offscreen to PNG files in the build folder:
// every control inside the window, none overlapping another, captions fitting their controls.
#include "PluginFixture.h"

#include "dialogs/SelectDlg.h"
#include "gui/qt/QtBackend.h"

namespace {

void CheckLayout(TSelectDlg& Dlg) {
  const gui::TRect window = ScreenRect(Dlg);
  std::vector<const gui::TControl*> shown;
  // The right-hand panel holds the buttons; each stands alone among the others.
  for (const char* name : {"pnlTree", "btnSelectAll", "btnDeselectAll", "btnExport", "btnCancel", "btnClose",
                           "rgExportOrder", "Label1", "pbExport"})
    if (Dlg.Find(name).Visible()) shown.push_back(&Dlg.Find(name));
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (const gui::TControl* c : shown) {
    const gui::TRect r = ScreenRect(*c);
    EXPECT_EQ(r.Intersect(window), r) << c->Name() << " lies outside the window";
    EXPECT_FALSE(r.IsEmpty()) << c->Name();
    EXPECT_LE(m.Extent(c->Font(), c->Caption()).cx + 8, r.Width()) << c->Name() << " cuts its caption";
    for (const gui::TControl* o : shown) {
      if (o != c) {
        EXPECT_TRUE(r.Intersect(ScreenRect(*o)).IsEmpty()) << c->Name() << " overlaps " << o->Name();
      }
    }
  }
  EXPECT_EQ(ScreenRect(Dlg.SelectionTree().Tree()).Intersect(ScreenRect(Dlg.Find("pnlTree"))),
            ScreenRect(Dlg.SelectionTree().Tree()));
}

}  // namespace

class SelectDialogRender : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    Files->FirstShow();
    Populate();
    gui::qt::Initialise();  // in place of the fixture's headless driver
  }
};

TEST_F(SelectDialogRender, BothModes) {
  auto handler = gui::CreateForm<TSelectDlg>(*Tree, TValidSelection{vsPlan, vsAnyFrame},
                                             [](const std::vector<gui::TTreeNode*>&) {});
  auto callback = gui::CreateForm<TSelectDlg>(*Tree, TValidSelection{vsPlan, vsAnyFrame}, true, Walker());
  callback->Find("rgExportOrder").SetVisible(true);
  callback->SelectionTree().Tree().Root().Child(0).Child(0).Expanded = true;
  callback->SelectionTree().SelectRecursive(callback->SelectionTree().Tree().Root().Child(0).Child(0), true);
  for (auto [dlg, name] : {std::pair{handler.get(), "handler"}, std::pair{callback.get(), "callback"}}) {
    const std::string path = std::string(MV_BINARY_DIR) + "/application_select_dialog_" + name + ".png";
    ASSERT_TRUE(gui::qt::SaveFormImage(*dlg, path)) << path;
    const gui::TRasterImage image = gui::qt::GrabForm(*dlg);
    EXPECT_EQ(image.Width, 362) << name;
    EXPECT_EQ(image.Height, 550) << name;
    CheckLayout(*dlg);
  }
}
