// The transfer dialog as a person sees it, rendered by the Qt back-end offscreen and saved as a
// PNG in the build folder: every control inside its window or group, none overlapping another,
// every caption fitting its control.
#include <gtest/gtest.h>

#include <fstream>

#include "OutputTestSupport.h"
#include "common/registry_key.h"
#include "framing/output/zf_transfer.h"
#include "gui/qt/QtBackend.h"

namespace {

using gui::TControl;

class TransferDialog : public OutputSession {
 protected:
  static void SetUpTestSuite() { gui::qt::Initialise(); }
  static gui::TRect screen(const TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  }
  void check_children(const TControl& parent) {
    const gui::TRect outer = screen(parent);
    gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      const TControl& c = parent.Child(i);
      const gui::TRect r = screen(c);
      EXPECT_EQ(r.Intersect(outer), r) << c.Name();
      for (std::size_t j = i + 1; j < parent.ChildCount(); ++j)
        EXPECT_TRUE(r.Intersect(screen(parent.Child(j))).IsEmpty()) << c.Name() << " / " << parent.Child(j).Name();
      const int margin = c.Kind() == gui::TControlKind::Button ? 8 : c.Kind() == gui::TControlKind::GroupBox ? 16 : 0;
      if (!c.Caption().empty()) {
        EXPECT_LE(m.Extent(c.Font(), c.Caption()).cx + margin, r.Width()) << c.Caption();
      }
      check_children(c);
    }
  }
};

TEST_F(TransferDialog, ItsControlsStayApartAndInside) {
  for (const char* name : {"Job7.cnc", "JOB7-W.job", "Job7.txt", "Job7-W.out"})
    std::ofstream(cnc(name), std::ios::binary) << "x";
  auto dialog = gui::CreateForm<zf_transfer>();
  dialog->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*dialog, std::string(MV_BINARY_DIR) + "/zeltseries_transfer.png"));
  EXPECT_EQ(dialog->Caption(), get_dialog_title());
  EXPECT_EQ(dialog->control(zf_transfer::kFiles).ItemCount(), 4);
  EXPECT_EQ(dialog->control(zf_transfer::kPort).Text(), "1");  // no setting yet
  EXPECT_FALSE(dialog->control(zf_transfer::kOk).Enabled());
  check_children(*dialog);
}

}  // namespace
