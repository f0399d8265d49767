// The layer bar on a tool bar rendered by the Qt back-end offscreen, closed and dropped down,
// saved as PNGs for people to look at and checked for what a person sees.
#include "Plotwell/Layer.h"
#include "dialogs/tests/LookAtForm.h"
#include "shell/LayerBar.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

TEST(LayerBarRender, ClosedAndDroppedDown) {
  qt::Initialise();
  TUtf8Ini Ini{TUtf8Ini::TFromText{"[Layers]\n"}};
  auto List = TLayers::CreateFromIni(Ini);
  TForm F("frmMain", "Morvanta");
  F.SetClientSize(640, 420);
  auto& Bar = F.Add(TControlKind::Panel, "pnlLayerBar").SetAlign(TAlign::alTop).SetHeight(30);
  F.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient);
  TLayerBar Unit(Bar, *List, nullptr, nullptr);
  List->LoadDefaults(Ini, false);
  List->SetCurrent(List->LayerByName("Plates"));
  List->LayerByName("Studs")->SetVisible(false);
  F.Create();
  LookAtForm(F, "layer_bar");
  Unit.ShowDropDown();
  const std::string Path = std::string(MV_BINARY_DIR) + "/application_layer_bar_open.png";
  ASSERT_TRUE(qt::SaveFormImage(F, Path));
  const TRect Drop = Unit.DropDown().BoundsRect();
  const TRect Current = Unit.CurrentList().BoundsRect();
  EXPECT_GE(Drop.Top, Current.Bottom);
  EXPECT_LE(Drop.Bottom, F.ClientHeight());
  EXPECT_LE(Drop.Right, F.ClientWidth());
  EXPECT_EQ(Drop.Width(), Current.Width());
}
