// The shell's tool bars with their drawn pictures, rendered by the Qt back-end offscreen: the
// project tool bar fits the tree panel's 200 pixels because its buttons show pictures.
#include "dialogs/tests/LookAtForm.h"
#include "gui/Actions.h"
#include "shell/ToolPictures.h"

using namespace gui;

TEST(ToolPicturesRender, ProjectToolBarFitsTheTreePanel) {
  qt::Initialise();
  TActionList actions;
  TImageList images;
  TForm form("frmTree", "Tree");
  form.SetClientSize(200, 120);
  TControl& panel = form.Add(TControlKind::Panel, "pnlTreeview").SetAlign(TAlign::alClient);
  TControl& bar = panel.Add(TControlKind::ToolBar, "tbProject").SetAlign(TAlign::alTop);
  bar.SetImages(&images);
  std::vector<std::vector<std::uint32_t>> seen;
  for (const char* name :
       {"acDeleteSelected", "acNewPlanFloor", "acNewPlanRoof", "acNewPlanSubFloor", "acNewPlanMiscellaneous"}) {
    TAction& a = actions.Add(name).SetCaption(name + 2).SetImageIndex(AddToolPicture(images, name));
    ASSERT_GE(a.ImageIndex(), 0) << name;
    const std::vector<std::uint32_t>& picture = images.Get(a.ImageIndex()).Pixels;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), picture), 0) << name << " looks like another picture";
    seen.push_back(picture);
    bar.Add(TControlKind::ToolButton, std::string("tb") + (name + 2)).SetAction(&a);
  }
  EXPECT_EQ(AddToolPicture(images, "acNoSuchTool"), -1);
  form.Show();
  LookAtForm(form, "project_tool_bar");
  const std::optional<TRect> placed = PlacedRect(form, bar);
  ASSERT_TRUE(placed);
  EXPECT_LE(placed->Width(), 200);
  for (std::size_t i = 0; i < bar.ChildCount(); ++i)  // none behind the overflow button
    EXPECT_TRUE(PlacedRect(form, bar.Child(i))) << bar.Child(i).Name();
  form.Hide();
}
