// The print dialog drawn by the Qt back-end: every control inside the window, none overlapping,
// captions that fit; the picture is kept in the build folder to be looked at.
#include "PluginFixture.h"

#include "dialogs/PrintDlg.h"
#include "gui/qt/QtBackend.h"

class PrintDialogRender : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    Files->FirstShow();
    Populate();
    gui::qt::Initialise();  // in place of the fixture's headless driver
  }
};

TEST_F(PrintDialogRender, ControlsFitAndStandApart) {
  auto dlg = gui::CreateForm<TPrintDlg>(*Tree, psDrawings, nullptr, TValidSelection{vsPlan, vsAnyFrame});
  const std::string path = std::string(MV_BINARY_DIR) + "/application_print_dialog.png";
  ASSERT_TRUE(gui::qt::SaveFormImage(*dlg, path)) << path;
  const gui::TRect window = ScreenRect(*dlg);
  std::vector<const gui::TControl*> shown;
  for (const char* name : {"pnlTree", "btnPreview", "btnPrint", "btnSetup", "CancelBtn", "btnDXFExport"})
    shown.push_back(&dlg->Find(name));
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (const gui::TControl* c : shown) {
    const gui::TRect r = ScreenRect(*c);
    EXPECT_EQ(r.Intersect(window), r) << c->Name() << " lies outside the window";
    EXPECT_LE(m.Extent(c->Font(), c->Caption()).cx + 8, r.Width()) << c->Name() << " cuts its caption";
    for (const gui::TControl* o : shown) {
      if (o != c) {
        EXPECT_TRUE(r.Intersect(ScreenRect(*o)).IsEmpty()) << c->Name() << " overlaps " << o->Name();
      }
    }
  }
}
