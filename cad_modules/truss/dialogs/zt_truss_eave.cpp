// The trussed eave dialog.
#include "zt_truss_eave.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/canvas/DeviceContext.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

constexpr const char* kDefaultValue = "zt_dropoff";

// The eave: the top chord running down to its outer end on the left, the eave frame hung below it
// (its drop C), the offset A at the chord from the chord's end to the drop, the offset B at the
// support from the drop to the wall.
void paint_eave(gui::TControl& c, gui::TCanvas& canvas) {
  gui::TDeviceContext dc(canvas);
  const gui::TRect r = c.ClientRect();
  const int x = r.Left, y = r.Top;
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(x, y, x + r.Width(), y + r.Height());
  const gui::TPoint chord[] = {{x + 20, y + 64}, {x + 240, y + 20}};
  dc.Polyline(chord);
  const gui::TPoint frame[] = {{x + 70, y + 54}, {x + 70, y + 112}, {x + 180, y + 112}};
  dc.Polyline(frame);
  dc.Rectangle(x + 180, y + 100, x + 212, y + 150);  // the wall
  dc.SelectPen(gui::clBlue);
  const gui::TPoint a[] = {{x + 20, y + 36}, {x + 70, y + 36}};
  dc.Polyline(a);
  const gui::TPoint b[] = {{x + 70, y + 132}, {x + 180, y + 132}};
  dc.Polyline(b);
  const gui::TPoint drop[] = {{x + 50, y + 54}, {x + 50, y + 112}};
  dc.Polyline(drop);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SelectPointFont("Arial", 90);
  dc.TextOut(x + 40, y + 20, "A");
  dc.TextOut(x + 120, y + 134, "B");
  dc.TextOut(x + 36, y + 76, "C");
}

}  // namespace

zt_truss_eave::zt_truss_eave() : module_dialog("zt_truss_eave") {
  SetCaption("Zelt Series Software");
  SetClientSize(470, 240);
  add_control(TControlKind::GroupBox, -1, "Trussed Eave Options").SetBounds(10, 8, 450, 186);
  add_control(TControlKind::PaintBox, kPicture).SetBounds(22, 30, 250, 154).OnPaint = paint_eave;
  const struct {
    int id;
    const char* label;
    std::string* text;
    CReadOnlyEdit* look;
  } rows[] = {{kOffsetA, "Offset Distance 'A'", &text_a, &edit_a},
              {kOffsetB, "Offset Distance 'B'", &text_b, &edit_b},
              {kDropOff, "Drop-Off Distance 'C'", &text_c, &edit_c}};
  int top = 34;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(284, top, 166, 16);
    add_control(TControlKind::Edit, row.id).SetBounds(284, top + 18, 90, 21);
    bind_text(row.id, *row.text);
    CReadOnlyEdit* look = row.look;
    bind_control(row.id, [look](gui::TControl& edit) { look->attach(edit); });
    const int id = row.id;
    on_user(id, notification::text_changed, [this, id] { edited(id); });
    top += 44;
  }
  add_control(TControlKind::CheckBox, kLateral, "Include Lateral Support").SetBounds(284, top + 4, 170, 18);
  bind_check(kLateral, lateral_support);
  add_control(TControlKind::Button, kOk, "Save").SetBounds(90, 204, 100, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(280, 204, 100, 25);
}

bool zt_truss_eave::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_record();
  show_values();
  return true;
}

// A missing distance shows as 0, a missing flag as off; a distance that is no number is shown as it
// stands (OK refuses it), never as its leading digits.
void zt_truss_eave::show_record() {
  std::string* texts[] = {&text_c, &text_a, &text_b};
  for (int n = 0; n < 3; ++n) {
    const std::string stored = later_field(record, n);
    *texts[n] = truss_dialogs::shown_or_stored(stored.empty() ? "0" : stored, [this](double v) {
      return format_real(v * units_factor, units_mode, units_prec);
    });
  }
  double flag = 0;
  lateral_support = truss_dialogs::whole_number(later_field(record, 3), flag) && static_cast<int>(flag) == 1;
}

const CReadOnlyEdit& zt_truss_eave::state(int id) const {
  return id == kOffsetA ? edit_a : id == kOffsetB ? edit_b : edit_c;
}

CReadOnlyEdit& zt_truss_eave::look(int id) { return id == kOffsetA ? edit_a : id == kOffsetB ? edit_b : edit_c; }

// No drop-off is no trussed eave: the offsets and the lateral support go with it.
void zt_truss_eave::edited(int id) {
  UpdateData(true);
  look(id).show_white_blue();
  if (id == kDropOff && text_c == "0") {
    text_a = text_b = "0";
    lateral_support = false;
  }
  show_values();
}

// An entry the distance parser cannot read keeps the dialog open on it: nothing would be saved as
// the designer meant it.
void zt_truss_eave::OnOK() {
  if (!UpdateData(true)) return;
  const struct {
    const std::string* text;
    const char* label;
  } fields[] = {{&text_c, "Drop-Off Distance 'C'"}, {&text_a, "Offset Distance 'A'"}, {&text_b, "Offset Distance 'B'"}};
  for (const auto& f : fields) {
    sds_real value = 0;
    if (sds_distof(f.text->c_str(), units_mode, &value) != RTNORM) {
      sds_alert(("Sorry..." + std::string(f.label) + " is not a Distance...").c_str());
      return;
    }
  }
  EndDialog(kOk);
  store_record();
}

void zt_truss_eave::store_record() {
  std::string out;
  for (const std::string* text : {&text_c, &text_a, &text_b}) {
    sds_real value = 0;
    sds_distof(text->c_str(), units_mode, &value);
    out += format_real(value / units_factor, 2, 0) + " ";
  }
  record = out + format_integer(lateral_support ? 1 : 0, 2, 0);
  write_setting(zelttruss::kSettingsSection, kDefaultValue, record);
}

int zt_truss_eave::edit_truss_eave_of_line(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; }), text.end());
  get_drawing_units(units_factor, units_mode, units_prec);
  return zelttruss::edit_truss_eave(text, units_factor, units_mode, units_prec);
}

namespace zelttruss {

int edit_truss_eave(std::string& record, double factor, int units_mode, int units_prec) {
  auto dialog = gui::CreateForm<zt_truss_eave>();
  dialog->units_factor = factor;
  dialog->units_mode = units_mode;
  dialog->units_prec = units_prec;
  dialog->record = record;
  if (dialog->DoModal() != module_dialog::kOk) return 0;
  record = dialog->record;
  return 1;
}

}  // namespace zelttruss
