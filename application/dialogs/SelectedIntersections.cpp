// The intersections window of the stick dialog.
#include "SelectedIntersections.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "framing/ToolingClassifier.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

// The name of each intersection kind: one text, or two joined by " - ".
constexpr std::array<std::pair<const char*, const char*>, IntersectionTypeCount> kNames = {{
    {"Web", "Web"},
    {"Web", "Lip"},
    {"Lip", "Web"},
    {"Lip", "Lip"},
    {"Web", "End"},
    {"Lip", "End"},
    {"End", "Web"},
    {"End", "Lip"},
    {"Web End", nullptr},
    {"Lip End", nullptr},
    {"Dimple1", "Dimple1"},
    {"Dimple1", "Dimple2"},
    {"Dimple2", "Dimple2"},
    {"Dimple2", "Dimple1"},
    {"Cruciform", nullptr},
    {"WebCentre", "WebCentre"},
    {"Service Hole", nullptr},
    {"Bolt", nullptr},
    {"Explicit", nullptr},
    {"Most Horizontal", nullptr},
    {"Not Most Horizontal", nullptr},
    {"Perpendicular", nullptr},
    {"Always True", nullptr},
    {"Auto Punch", "Left"},
    {"Auto Punch", "Right"},
    {"End", "End"},
}};

constexpr int kRowsPerColumn = 8;
constexpr int kBoxHeight = 17;
constexpr int kRowPitch = 25;
// Eight rows of boxes below the tabs, with the buttons under them.
constexpr int kClientHeight = 300;

std::string TwoDecimals(double V) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.2f", V);
  return Text;
}

}  // namespace

TdlgSelectedIntersections::TdlgSelectedIntersections()
    : TInternationalForm("dlgSelectedIntersections", "Intersections") {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetClientSize(400, kClientHeight);
  Add(TControlKind::PageControl, "pcIntersections").SetAlign(TAlign::alClient);
  auto& Row = Add(TControlKind::ButtonRow, "pnlButtons");
  Row.Add(TControlKind::Button, "btnPrint").SetCaption("Print").OnClick = [this](TControl&) { PrintClick(); };
  Row.Add(TControlKind::Button, "btnClose").SetCaption("Close").SetModalResult(mrOk).SetDefault().SetCancel();
}

std::string TdlgSelectedIntersections::CalcCaption(const RIntersection& Item, int Type) {
  std::string Name;
  if (Type >= 0 && Type < IntersectionTypeCount) {
    const auto& [First, Second] = kNames[static_cast<std::size_t>(Type)];
    Name = Second ? FormatText("%s - %s", {Translate(First), Translate(Second)}) : Translate(First);
  }
  const std::string Coordinate =
      FormatText("%s = %s", {Translate("Coordinate"), TwoDecimals(Item.Coord.X) + ", " + TwoDecimals(Item.Coord.Y)});
  return FormatText("%s - %s", {Name, Coordinate});
}

void TdlgSelectedIntersections::AddPage(const std::string& PageName, const RClassification& Data, int TypeNumber) {
  char Number[16];
  std::snprintf(Number, sizeof Number, "%.2d", TypeNumber);
  const std::string Caption = FormatText("%s - %s = %s", {PageName, Translate("Intersection type"), Number});
  auto& Sheet = Find("pcIntersections")
                    .Add(TControlKind::TabSheet, "tsIntersection" + std::to_string(++FPages))
                    .SetCaption(Caption)
                    .SetLayout(TLayoutStyle::lsAbsolute);
  int Left = 10, Widest = 0, Right = 0;
  for (int I = 0; I < IntersectionTypeCount; ++I) {
    if (I > 0 && I % kRowsPerColumn == 0) {
      Left += Widest + 20;
      Widest = 0;
    }
    const std::string Text = CalcCaption(Data.Intersections[static_cast<std::size_t>(I)], I);
    auto& Box = Sheet.Add(TControlKind::CheckBox, Sheet.Name() + "cb" + std::to_string(I)).SetCaption(Text);
    const int Width = InstalledFontMeasurer().Extent(Box.Font(), Text).cx + 20;
    Box.SetBounds(Left, 8 + (I % kRowsPerColumn) * kRowPitch, Width, kBoxHeight);
    Box.SetChecked(Data.Intersections[static_cast<std::size_t>(I)].Valid);
    Box.SetReadOnly(true);
    Widest = std::max(Widest, Width);
    Right = Left + Widest;
  }
  SetClientSize(std::max(ClientWidth(), Right + 139), kClientHeight);
}

void TdlgSelectedIntersections::PrintClick() {
  if (MessageDlg(Translate("OK to print?"), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  if (!PrintFormImage(*this, Caption()))
    MessageDlg(Translate("The window could not be printed: no printer is available."), TMsgDlgType::mtError, mbOK);
}
