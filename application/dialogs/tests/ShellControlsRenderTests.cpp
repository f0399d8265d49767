// The real number edit, the LED lights, the tree view and a menu item hint rendered by the Qt
// back-end offscreen, saved as PNGs for people to look at and checked for what a person sees.
#include "config/AppSettings.h"
#include "dialogs/EditReal.h"
#include "dialogs/GraphicLight.h"
#include "dialogs/MenuItemHint.h"
#include "dialogs/TreeViewEx.h"
#include "dialogs/tests/LookAtForm.h"

using namespace gui;

TEST(ShellControlsRender, ControlsInASmallForm) {
  qt::Initialise();
  SetUseImperial(false);
  TForm F("frmControls", "Controls");
  F.SetClientSize(320, 260);
  TEditReal Length(F.Add(TControlKind::Edit, "ebLength").SetLabel("Length:").SetWidth(120));
  TEditReal Feet(F.Add(TControlKind::Edit, "ebFeet").SetLabel("Height:").SetWidth(120));
  auto& Lights = F.Add(TControlKind::Panel, "pnlLights").SetLayout(TLayoutStyle::lsAbsolute).SetHeight(21);
  TGraphicLight Modified(Lights.Add(TControlKind::PaintBox, "ledModified"));
  Modified.SetActiveLight(TActiveLight::alYellow);
  Modified.SetText("Modified");
  bool Flag = true;
  Modified.SetVariable(&Flag);
  TGraphicLight Dark(Lights.Add(TControlKind::PaintBox, "ledDark"));
  Dark.SetText("Built");
  for (TGraphicLight* L : {&Modified, &Dark}) {
    TFont Bold = L->Control().Font();
    Bold.Style |= fsBold;
    const int Left = L == &Modified ? 0 : Modified.Control().Left() + Modified.Control().Width() + 16;
    L->Control().SetBounds(Left, 2, 20 + InstalledFontMeasurer().Extent(Bold, L->Text()).cx + 4, 17);
  }
  TTreeViewEx Tree(F.Add(TControlKind::TreeView, "tvProject").SetHeight(120));
  TTreeNode& Project = Tree.Control().Root().Add("Project");
  Project.Add("Ground Floor").Add("EW1");
  Project.Expanded = true;
  F.Create();
  Length.SetValue(2400);
  SetUseImperial(true);
  Feet.SetValue(304.8F * 8 + 12.7F);
  SetUseImperial(false);
  LookAtForm(F, "shell_controls");
  for (const TGraphicLight* L : {&Modified, &Dark}) {
    TFont Bold = L->Control().Font();
    Bold.Style |= fsBold;
    EXPECT_LE(20 + InstalledFontMeasurer().Extent(Bold, L->Text()).cx, L->Control().Width()) << L->Text();
    EXPECT_LE(L->Control().Height(), Lights.Height());
  }
  EXPECT_EQ(F.Find("ebFeet").Text(), "8'-1/2\"");

  TMenuItemHint Hint;
  TControl Item(TControlKind::MenuItem, "miExport");
  Item.SetHint("Export data|Export project data as rollformer files");
  SetCursorPos({40, 40});
  Hint.DoActivateHint(&Item);
  Hint.ShowTime();
  ASSERT_TRUE(Hint.Showing());
  const TRasterImage Shot = qt::GrabForm(Hint.Window());
  EXPECT_GE(Shot.Width, InstalledFontMeasurer().Extent(Hint.Window().Find("lblHint").Font(), "Export data").cx);
  ASSERT_TRUE(qt::SaveFormImage(Hint.Window(), std::string(MV_BINARY_DIR) + "/application_menu_item_hint.png"));
  Hint.HideTime();
}
