#include "zu_bolt.h"

#include <vector>

#include "dialog_layout.h"
#include "gui/canvas/DeviceContext.h"
#include "tools/calculators/tools_settings.h"

using gui::TControlKind;

namespace {

// Two overlapping plates joined by one bolt, pulled apart in shear.
void paint_joint(gui::TCanvas& canvas, const gui::TRect& r) {
  gui::TDeviceContext dc(canvas);
  dc.SelectPen(gui::clWhite);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  const int mid = (r.Top + r.Bottom) / 2, cx = (r.Left + r.Right) / 2;
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::RGB(192, 192, 192));
  dc.Rectangle(r.Left + 20, mid - 8, cx + 20, mid);
  dc.Rectangle(cx - 20, mid, r.Right - 20, mid + 8);
  dc.SelectBrush(gui::RGB(96, 96, 96));
  dc.Rectangle(cx - 4, mid - 16, cx + 4, mid + 16);
  const std::vector<gui::TPoint> left{{r.Left + 20, mid - 4}, {r.Left + 4, mid - 4}},
      right{{r.Right - 20, mid + 4}, {r.Right - 4, mid + 4}};
  dc.Polyline(left);
  dc.Polyline(right);
}

}  // namespace

zu_bolt::zu_bolt() : zf_dialog("zu_bolt") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 280, 222);
  du.Place(add_control(TControlKind::GroupBox, -1, "Bolted Joint Capacities"), 7, 7, 266, 208);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kCode, "Design Code", &fields.code},
              {kDiameter, "Bolt Diameter (mm)", &fields.d},
              {kEdge, "Bolt Edge Distance (e)", &fields.e},
              {kT1, "Material Thickness (t1)", &fields.t1},
              {kT2, "Material Thickness (t2)", &fields.t2},
              {kYield, "Yield Strength (fy)", &fields.fy},
              {kTensile, "Tensile Strength (fu)", &fields.fu},
              {kMinimumEdge, "Minimum Edge Distance (mm)", &fields.minimum_edge},
              {kCapacity, "Joint Shear Capacity (N)", &fields.capacity},
              {kBoltShear, "Bolt Shear Capacity (N)", &fields.bolt_shear}};
  int y = 20;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 15, y + 2, 100, 8);
    gui::TControl& edit = du.Place(add_control(TControlKind::Edit, row.id), 118, y, row.id == kCode ? 70 : 50, 12);
    edit.SetAlignment(row.id == kCode ? gui::TAlignment::taLeftJustify : gui::TAlignment::taRightJustify);
    edit.SetReadOnly(row.id == kCode || row.id == kMinimumEdge || row.id == kCapacity || row.id == kBoltShear);
    bind_text(row.id, *row.text);
    y += 16;
  }
  // What the joint's capacity holds and leaves out, beneath the figures.
  du.Place(add_control(TControlKind::Label, kNote).SetWordWrap(true), 15, y + 2, 251, 26);
  bind_text(kNote, fields.note);
  du.Place(add_control(TControlKind::Button, kChoose, "S"), 190, 20, 14, 12).SetEnabled(false);
  gui::TControl& picture = du.Place(add_control(TControlKind::PaintBox, kPicture), 190, 44, 76, 60);
  picture.OnPaint = [](gui::TControl& c, gui::TCanvas& canvas) { paint_joint(canvas, c.ClientRect()); };
  close_on_escape_or_return(*this);
  on_user(kDiameter, notification::text_changed, [this] { recompute(true); });
  for (int id : {kEdge, kT1, kYield, kT2, kTensile})
    on_user(id, notification::text_changed, [this] { recompute(false); });
}

void zu_bolt::run_x01() {
  auto dialog = gui::CreateForm<zu_bolt>();
  dialog->DoModal();
}

// The stored joint is worked out afresh on opening, as after an edit: a record the program did
// not write would otherwise show a capacity that is not the least of its limits.
bool zu_bolt::OnInitDialog() {
  fields = connection_capacity::bolt_from_record(tools_settings::read_text(tools_settings::kLastBolt));
  connection_capacity::bolt_minimum_edge(fields);
  connection_capacity::bolt_capacity(fields);
  zf_dialog::OnInitDialog();
  return true;
}

void zu_bolt::recompute(bool diameter) {
  UpdateData(true);
  if (diameter) connection_capacity::bolt_minimum_edge(fields);
  connection_capacity::bolt_capacity(fields);
  show_values();
}
