// The dialogs of the dialog commands as a person sees them, rendered by the Qt back-end offscreen
// and saved as PNGs in the build folder: every control inside its window or group, no two
// controls of one parent overlapping, and every caption fitting its control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DialogCommandSupport.h"
#include "framing/commands/zf_autosave.h"
#include "framing/commands/zf_insert.h"
#include "framing/commands/zf_layer.h"
#include "framing/commands/zf_snx_noggin.h"
#include "framing/commands/zf_stack.h"
#include "gui/qt/QtBackend.h"

namespace {

using gui::TControl;
using gui::TControlKind;

class DialogLayout : public DialogCommand {
 protected:
  static void SetUpTestSuite() { gui::qt::Initialise(); }

  static gui::TRect screen(const TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  }
  static bool is_menu(const TControl& c) {
    return c.Kind() == TControlKind::MainMenu || c.Kind() == TControlKind::MenuItem;
  }
  // Room a caption needs beside its text: a check box's box, a button's and a group's borders.
  static int margin(const TControl& c) {
    switch (c.Kind()) {
      case TControlKind::CheckBox: return 20;
      case TControlKind::Button: return 8;
      case TControlKind::GroupBox: return 16;
      default: return 0;
    }
  }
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
      EXPECT_FALSE(r.IsEmpty()) << c.Name();
      for (std::size_t j = i + 1; j < children.size(); ++j)
        EXPECT_TRUE(r.Intersect(screen(*children[j])).IsEmpty()) << c.Caption() << " / " << children[j]->Caption();
      if (!c.Caption().empty() && c.Kind() != TControlKind::Edit) {
        EXPECT_LE(m.Extent(c.Font(), c.Caption()).cx + margin(c), r.Width()) << c.Caption();
      }
      check_children(c);
    }
  }
  void check(gui::TForm& form, const std::string& name) {
    ASSERT_TRUE(gui::qt::SaveFormImage(form, std::string(MV_BINARY_DIR) + "/zeltseries_" + name + ".png"));
    const gui::TRasterImage image = gui::qt::GrabForm(form);
    EXPECT_GT(image.Width, 200) << name;
    EXPECT_EQ(form.Caption(), get_dialog_title()) << name;
    check_children(form);
  }
};

}  // namespace

TEST_F(DialogLayout, EveryDialogKeepsItsControlsApartAndInside) {
  wall_system("CON_DWG a \"Wall to floor junction\"\r\nSNX Web snx_web A 1 2 EOL\r\n");
  auto insert = gui::CreateForm<zf_insert>();
  insert->load_detail_drawings("Sys");
  insert->read_insert_settings();
  insert->OnInitDialog();
  check(*insert, "insert");
  auto noggin = gui::CreateForm<zf_special_noggin>();
  noggin->OnInitDialog();
  check(*noggin, "special_noggin");
  auto layer = gui::CreateForm<zf_layer>();
  layer->OnInitDialog();
  check(*layer, "layer");
  auto stack = gui::CreateForm<zf_stack>();
  stack->load_stacking_options();
  stack->OnInitDialog();
  check(*stack, "stack");
  auto autosave = gui::CreateForm<zf_autosave>();
  autosave->OnInitDialog();
  check(*autosave, "autosave");
}
