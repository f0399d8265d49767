// The pitch calculator.
#include "calc_pitch.h"

#include <cmath>
#include <cstdio>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "gui/canvas/DeviceContext.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControl;
using gui::TControlKind;
using truss_dialogs::kPi;
using truss_dialogs::places;

namespace {

constexpr gui::TColor kDiagramWhite = 0xffffff, kDiagramRed = 0x0000ff, kDiagramBlue = 0xff0000;
constexpr const char* kDefaultAngle = "1000 2000";

}  // namespace

calc_pitch::calc_pitch() : module_dialog("calc_pitch") {
  SetCaption("Zelt Series Software");
  SetClientSize(420, 250);
  add_control(TControlKind::GroupBox, -1, "Angle Calculation").SetBounds(11, 10, 398, 196);
  TControl& frame = add_control(TControlKind::PaintBox, kDiagram).SetBounds(22, 30, 230, 164);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) { paint_diagram(canvas, c.ClientRect()); };
  const struct {
    int id;
    const char* label;
  } rows[] = {{kRun, "Length or Run 'X'"}, {kRise, "Height or Rise 'Y'"}, {kPitch, "Pitch"}};
  for (int i = 0; i < 3; ++i) {
    add_control(TControlKind::Label, -1, rows[i].label).SetBounds(266, 30 + 54 * i, 130, 16);
    TControl& e = add_control(TControlKind::Edit, rows[i].id).SetBounds(266, 48 + 54 * i, 120, 21);
    e.SetAlignment(gui::TAlignment::taCenter);
    looks_[rows[i].id].attach(e);
  }
  add_control(TControlKind::Button, kOk, "Transfer").SetBounds(60, 216, 90, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(270, 216, 90, 25);
  bind_text(kRun, run);
  bind_text(kRise, rise);
  bind_text(kPitch, pitch);
  for (int id : {kRun, kRise}) {
    on_user(id, notification::text_changed, [this, id] {
      UpdateData(true);
      looks_.at(id).show_white_blue();
      looks_.at(kPitch).show_white_red();
      compute();
      control(kOk).SetEnabled(true);
      control(kDiagram).Invalidate();
      show_values();
    });
  }
}

bool calc_pitch::OnInitDialog() {
  SetCaption(get_dialog_title());
  std::string angle;
  if (!read_setting("Zeltwall", "truss angle", angle) || angle.empty()) {
    angle = kDefaultAngle;
    looks_.at(kRun).show_white_red();
    looks_.at(kRise).show_white_red();
  }
  rise = record_field(angle, "angle", "the pitch calculator", 0, "rise");
  run = record_field(angle, "angle", "the pitch calculator", 1, "run");
  compute();
  control(kDiagram).Invalidate();
  show_values();
  return true;
}

// A run of 0 under a rise is upright; with no rise either the pitch is 0.
// A rise or run that is no number as a whole gives no pitch (none is shown).
void calc_pitch::compute() {
  double x = 0, y = 0;
  if (!truss_dialogs::whole_number(trimmed(run), x) || !truss_dialogs::whole_number(trimmed(rise), y)) {
    pitch.clear();
    return;
  }
  pitch = places(x == 0 && y == 0 ? 0 : std::atan2(y, x) * 180 / kPi, 3);
}

void calc_pitch::OnOK() {
  UpdateData(true);
  compute();
  if (pitch.empty()) {
    sds_alert("Sorry...The Rise and Run Must Be Numbers...");
    return;
  }
  module_dialog::OnOK();
  write_setting("Zeltwall", "truss angle", rise + " " + run);
}

void calc_pitch::paint_diagram(gui::TCanvas& canvas, const gui::TRect& frame) const {
  gui::TDeviceContext dc(canvas);
  const int w = frame.Width(), h = frame.Height(), x0 = frame.Left, y0 = frame.Top;
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::clBlack);
  dc.Rectangle(x0, y0, x0 + w, y0 + h);
  dc.SelectNullBrush();
  dc.SelectPen(kDiagramWhite);
  const gui::TPoint triangle[] = {
      {x0 + 20, y0 + h - 20}, {x0 + w - 20, y0 + h - 20}, {x0 + w - 20, y0 + 20}, {x0 + 20, y0 + h - 20}};
  dc.Polyline(triangle);
  dc.SelectPointFont("Arial", 90);
  dc.SetBkMode(gui::TBkMode::Transparent);
  double x = 0, y = 0;
  truss_dialogs::whole_number(trimmed(run), x);
  truss_dialogs::whole_number(trimmed(rise), y);
  dc.SetTextColor(kDiagramWhite);
  dc.SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
  dc.TextOut(x0 + w / 2, y0 + h - 18, run);
  dc.SetTextAlign(gui::TA_RIGHT | gui::TA_TOP);
  dc.TextOut(x0 + w - 22, y0 + h / 2 - 7, rise);
  dc.SetTextColor(kDiagramRed);
  dc.SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
  dc.TextOut(x0 + w / 2, y0 + h / 2 - 7, places(std::sqrt(x * x + y * y), 0));
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.TextOut(x0 + 60, y0 + h - 37, pitch + "\u00B0");
  dc.SetTextColor(kDiagramBlue);
  dc.TextOut(x0 + 5, y0 + 3, "Drawing diagramatic only");
}

std::string run_pitch_calculator(const std::string& pitch) {
  auto dialog = gui::CreateForm<calc_pitch>();
  return dialog->DoModal() == module_dialog::kOk ? dialog->pitch : pitch;
}
