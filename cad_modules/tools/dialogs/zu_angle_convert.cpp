#include "zu_angle_convert.h"

#include <vector>

#include "common/registry_key.h"
#include "dialog_layout.h"
#include "gui/canvas/DeviceContext.h"
#include "tools/calculators/tools_settings.h"

using conversions::angle_input;
using gui::TControlKind;

zu_angle_convert::zu_angle_convert() : zf_dialog("zu_angle_convert") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 250, 130);
  du.Place(add_control(TControlKind::GroupBox, -1, "Angle Calculations"), 7, 7, 236, 116);
  const struct {
    int id;
    const char* label;
  } rows[] = {{kAngle, "Angle"}, {kLength, "Length"}, {kRise, "Rise"}, {kRun, "Run"}};
  int y = 22;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 17, y + 2, 30, 8);
    du.Place(add_control(TControlKind::Edit, row.id), 50, y, 50, 12).SetAlignment(gui::TAlignment::taRightJustify);
    y += 18;
  }
  gui::TControl& picture = du.Place(add_control(TControlKind::PaintBox, kPicture), 110, 18, 126, 78);
  picture.OnPaint = [this](gui::TControl& c, gui::TCanvas& canvas) { paint_triangle(canvas, c.ClientRect()); };
  du.Place(add_control(TControlKind::Button, kCalculate, "Calculate"), 110, 102, 50, 14);
  du.Place(add_control(TControlKind::Button, kClose, "Close"), 186, 102, 50, 14).SetDefault();
  on(kClose, notification::clicked, [this] { EndDialog(kOk); });
  close_on_escape_or_return(*this);

  bind_text(kAngle, fields.angle);
  bind_text(kLength, fields.length);
  bind_text(kRise, fields.rise);
  bind_text(kRun, fields.run);
  const std::pair<int, angle_input> inputs[] = {{kAngle, angle_input::angle},
                                                {kRise, angle_input::rise},
                                                {kRun, angle_input::run},
                                                {kLength, angle_input::length}};
  for (const auto& in : inputs) on_user(in.first, notification::text_changed, [this, in] { recompute(in.second); });
}

void zu_angle_convert::run_qac() {
  auto dialog = gui::CreateForm<zu_angle_convert>();
  dialog->DoModal();
}

bool zu_angle_convert::OnInitDialog() {
  fields = conversions::angle_from_record(tools_settings::read_text(tools_settings::kAngleConvert));
  zf_dialog::OnInitDialog();
  return true;
}

// Only an edit of the angle is remembered, with the triangle it gives.
void zu_angle_convert::recompute(angle_input changed) {
  UpdateData(true);
  conversions::convert_angle(fields, changed);
  show_values();
  if (changed == angle_input::angle)
    write_setting(tools_settings::kSection, tools_settings::kAngleConvert.name, conversions::angle_record(fields));
}

// A right triangle: the run along the foot, the rise at its right, the length as the hypotenuse.
void zu_angle_convert::paint_triangle(gui::TCanvas& canvas, const gui::TRect& frame) {
  gui::TDeviceContext dc(canvas);
  dc.SelectPen(gui::clWhite);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
  const int left = frame.Left + 20, right = frame.Right - 30, bottom = frame.Bottom - 20, top = frame.Top + 12;
  dc.SelectPen(gui::clBlack);
  const std::vector<gui::TPoint> sides{{left, bottom}, {right, bottom}, {right, top}, {left, bottom}};
  dc.Polyline(sides);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextColor(gui::clBlack);
  dc.SelectPointFont("Arial", 80);
  dc.TextOut((left + right) / 2 - 10, bottom + 4, "Run");
  dc.TextOut(right + 4, (top + bottom) / 2, "Rise");
  dc.TextOut((left + right) / 2 - 30, (top + bottom) / 2 - 14, "Length");
  dc.TextOut(left + 24, bottom - 16, "angle");
}
