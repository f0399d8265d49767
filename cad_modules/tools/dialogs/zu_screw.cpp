#include "zu_screw.h"

#include <vector>

#include "common/dialogs/list_dialog.h"
#include "common/registry_key.h"
#include "dialog_layout.h"
#include "gui/canvas/DeviceContext.h"
#include "tools/calculators/tools_settings.h"

using gui::TControlKind;

namespace {

// The upper sheet t1 and the lower sheet t2 pulled apart in shear by one screw.
void paint_joint(gui::TCanvas& canvas, const gui::TRect& r) {
  gui::TDeviceContext dc(canvas);
  dc.SelectPen(gui::clWhite);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  const int mid = (r.Top + r.Bottom) / 2, cx = (r.Left + r.Right) / 2;
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::RGB(192, 192, 192));
  dc.Rectangle(r.Left + 20, mid - 4, cx + 20, mid);
  dc.Rectangle(cx - 20, mid, r.Right - 20, mid + 4);
  dc.SelectBrush(gui::RGB(96, 96, 96));
  dc.Rectangle(cx - 6, mid - 10, cx + 6, mid - 4);
  dc.Rectangle(cx - 2, mid - 4, cx + 2, mid + 14);
  const std::vector<gui::TPoint> left{{r.Left + 20, mid - 2}, {r.Left + 4, mid - 2}},
      right{{r.Right - 20, mid + 2}, {r.Right - 4, mid + 2}};
  dc.Polyline(left);
  dc.Polyline(right);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SelectPointFont("Arial", 80);
  dc.TextOut(r.Left + 24, mid - 18, "t1");
  dc.TextOut(r.Right - 34, mid + 6, "t2");
}

}  // namespace

zu_screw::zu_screw() : zf_dialog("zu_screw") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 290, 264);
  du.Place(add_control(TControlKind::GroupBox, -1, "Screw Joint Capacities"), 7, 7, 276, 250);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kCode, "Design Code", &fields.code},
              {kDiameter, "Screw Diameter (mm)", &fields.d},
              {kT1, "Material Thickness (t1)", &fields.t1},
              {kT2, "Material Thickness (t2)", &fields.t2},
              {kFu1, "Minimum Tensile Strength (fu1)", &fields.fu1},
              {kFu2, "Minimum Tensile Strength (fu2)", &fields.fu2},
              {kFy1, "Minimum Yield Stress (fy1)", &fields.fy1},
              {kFy2, "Minimum Yield Stress (fy2)", &fields.fy2},
              {kMinimumEdge, "Minimum Edge Distance (mm)", &fields.minimum_edge},
              {kSpacing, "Minimum Screw Spacing (mm)", &fields.spacing},
              {kShear, "Joint Shear Capacity (N)", &fields.shear},
              {kPullOut, "Pullout Capacity (N)", &fields.pull_out},
              {kPullOver, "Pullover Capacity (N)", &fields.pull_over},
              {kQuantity, "Quantity of Screws", &fields.n}};
  int y = 20;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 15, y + 2, 110, 8);
    gui::TControl& edit = du.Place(add_control(TControlKind::Edit, row.id), 128, y, row.id == kCode ? 70 : 50, 12);
    edit.SetAlignment(row.id == kCode ? gui::TAlignment::taLeftJustify : gui::TAlignment::taRightJustify);
    edit.SetReadOnly(row.id == kCode || row.id == kMinimumEdge || row.id == kSpacing || row.id == kShear ||
                     row.id == kPullOut || row.id == kPullOver);
    bind_text(row.id, *row.text);
    y += 16;
  }
  du.Place(add_control(TControlKind::Button, kChoose, "S"), 200, 20, 14, 12);
  gui::TControl& picture = du.Place(add_control(TControlKind::PaintBox, kPicture), 200, 44, 76, 60);
  picture.OnPaint = [](gui::TControl& c, gui::TCanvas& canvas) { paint_joint(canvas, c.ClientRect()); };
  close_on_escape_or_return(*this);
  for (int id : {kDiameter, kT1, kT2, kFu1, kFu2, kFy1, kFy2, kQuantity})
    on_user(id, notification::text_changed, [this] { recompute(); });
  on_user(kChoose, notification::clicked, [this] { choose_code(); });
}

void zu_screw::run_x02() {
  auto dialog = gui::CreateForm<zu_screw>();
  dialog->DoModal();
}

bool zu_screw::OnInitDialog() {
  fields = connection_capacity::screw_from_record(tools_settings::read_text(tools_settings::kLastScrew));
  zf_dialog::OnInitDialog();
  return true;
}

void zu_screw::recompute() {
  UpdateData(true);
  if (connection_capacity::screw_capacity(fields))
    write_setting(tools_settings::kSection, tools_settings::kLastScrew.name, connection_capacity::screw_record(fields));
  show_values();
}

void zu_screw::choose_code() {
  UpdateData(true);
  std::string chosen;
  if (choose_from_list({connection_capacity::kAsNzs4600, connection_capacity::kBs5950}, chosen, fields.code) != 1 ||
      chosen.size() <= 1)
    return;
  fields.code = chosen;
  show_values();
  recompute();
}
