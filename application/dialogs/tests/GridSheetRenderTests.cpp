// The page of named items rendered by the Qt back-end offscreen, saved as a PNG for people to
// look at and checked for what a person sees.
#include "dialogs/GridSheet.h"
#include "dialogs/tests/LookAtForm.h"

using namespace gui;

TEST(GridSheetRender, ItemsOverTheirGrid) {
  qt::Initialise();
  TForm F("frmAttributes", "Attributes");
  F.SetClientSize(420, 300);
  auto& Pages = F.Add(TControlKind::PageControl, "pcClasses").SetAlign(TAlign::alClient);
  TGridSheet Services(Pages, "Service");
  TGridSheet Holes(Pages, "BoltHole");
  F.Create();
  Services.AddItem();
  Services.AddItem();
  Services.SetRows(3);
  auto& Rows = Services.GetGrid().InspectorRows();
  Rows[0] = TInspectorRow{.Name = "Offset", .Value = "150.00"};
  Rows[1] = TInspectorRow{.Name = "Both Sides", .Value = "True", .IsCheckBox = true};
  Rows[2] = TInspectorRow{.Name = "Template", .Value = "Service 32", .HasButton = true};
  Services.GetGrid().InspectorChanged();
  Services.btnDefaults->SetEnabled(true);
  LookAtForm(F, "grid_sheet");
  EXPECT_EQ(Services.GetItems().Text(), "Se2");
  EXPECT_EQ(Holes.Sheet().Caption(), "BoltHole");
}
