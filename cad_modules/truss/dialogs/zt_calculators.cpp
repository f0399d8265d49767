// The truss offset, toe height and rise-run calculators.
#include "zt_calculators.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/canvas/DeviceContext.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/dialogs/zt_truss_set.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

constexpr double kCalcPi = 3.14159265358979323846;
constexpr const char* kToolsSection = "Zelttools";
constexpr const char* kOffsetValue = "offset calculator";
constexpr const char* kToeValue = "toe calculator";
constexpr const char* kDefaultOffsetRecord = "90 170 20 600 35 23 0 25 278 2172 2450 90";
constexpr const char* kDefaultToeRecord = "90 170 20 600 35 23 0 25 278 2172 2450";

// Record field order of the lettered dimensions; -1 is the field that is always "0".
constexpr int kRecordOrder[] = {dimension_calculator::kA,
                                dimension_calculator::kB,
                                dimension_calculator::kC,
                                dimension_calculator::kE,
                                dimension_calculator::kF,
                                dimension_calculator::kP,
                                -1,
                                dimension_calculator::kH,
                                dimension_calculator::kI,
                                dimension_calculator::kJ,
                                dimension_calculator::kK,
                                dimension_calculator::kD};

double radians(double degrees) { return degrees * kCalcPi / 180; }

}  // namespace

dimension_calculator::dimension_calculator(std::string name, bool offset)
    : module_dialog(std::move(name)), offset_(offset) {
  SetCaption("Zelt Series Software");
  SetClientSize(560, 330);
  add_control(TControlKind::GroupBox, -1, offset ? "Truss Offset Calculator" : "Toe Height Calculator")
      .SetBounds(10, 8, 540, 276);
  gui::TControl& picture = add_control(TControlKind::PaintBox, kPicture).SetBounds(22, 28, 300, 244);
  picture.OnPaint = [](gui::TControl& c, gui::TCanvas& canvas) {
    // The eave detail: wall frame and head below, the truss on the wall, fascia at the eave.
    gui::TDeviceContext dc(canvas);
    const gui::TRect r = c.ClientRect();
    const int x0 = r.Left, y0 = r.Top;
    dc.SelectPen(gui::clBlack);
    dc.SelectBrush(gui::clWhite);
    dc.Rectangle(x0, y0, x0 + r.Width(), y0 + r.Height());
    dc.Rectangle(x0 + 200, y0 + 120, x0 + 230, y0 + 240);  // wall frame K
    dc.Rectangle(x0 + 196, y0 + 120, x0 + 234, y0 + 140);  // head I
    const gui::TPoint chord[] = {{x0 + 20, y0 + 70}, {x0 + 290, y0 + 10}};
    dc.Polyline(chord);
    const gui::TPoint bottom[] = {{x0 + 60, y0 + 110}, {x0 + 290, y0 + 110}};
    dc.Polyline(bottom);
    dc.Rectangle(x0 + 14, y0 + 60, x0 + 22, y0 + 100);  // fascia B
    dc.SetBkMode(gui::TBkMode::Transparent);
    dc.SelectPointFont("Arial", 80);
    const struct {
      int x, y;
      const char* letter;
    } marks[] = {{240, 100, "A"}, {4, 78, "B"},    {28, 100, "C"},  {110, 120, "E"}, {40, 50, "F"}, {240, 112, "H"},
                 {240, 126, "I"}, {240, 180, "J"}, {180, 180, "K"}, {150, 30, "P"},  {260, 90, "D"}};
    for (const auto& m : marks) dc.TextOut(x0 + m.x, y0 + m.y, m.letter);
  };
  const struct {
    int id;
    const char* label;
  } rows[] = {{kA, "A Toe Height"},   {kB, "B Fascia Height"}, {kC, "C Truss Fasica Gap"}, {kE, "E Eave Width"},
              {kF, "F Fasica Gap"},   {kH, "H Opening Gap"},   {kI, "I Head Depth"},       {kJ, "J Head Height"},
              {kK, "K Frame Height"}, {kP, "P Roof Pitch"},    {kD, "D Truss Offset"}};
  int top = 28;
  for (const auto& row : rows) {
    if (row.id == kD && !offset) continue;
    add_control(TControlKind::Label, -1, row.label).SetBounds(334, top + 3, 120, 16);
    gui::TControl& edit = add_control(TControlKind::Edit, row.id).SetBounds(458, top, 80, 21);
    edit.SetReadOnly(row.id == (offset ? kD : kA));
    bind_text(row.id, values[row.id]);
    top += 23;
  }
  add_control(TControlKind::Button, kOk, "Transfer").SetBounds(120, 294, 100, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(340, 294, 100, 25);
  for (int id : {kA, kB, kC, kE, kF, kH, kI, kJ, kK, kP}) {
    if (id == kA && !offset) continue;
    on_user(id, notification::text_changed, [this, id] { edited(id); });
  }
}

double dimension_calculator::millimetres(int id) const {
  sds_real value = 0;
  if (sds_distof(values.at(id).c_str(), lunits_, &value) != RTNORM) return 0;
  return value / factor_;
}

std::string dimension_calculator::shown(double millimetres) const {
  return format_real(millimetres * factor_, lunits_, luprec_);
}

void dimension_calculator::show_record(const std::string& record) {
  get_drawing_units(factor_, lunits_, luprec_);
  for (int n = 0; n < 12; ++n) {
    const int id = kRecordOrder[n];
    if (id < 0 || (id == kD && !offset_)) continue;
    // A remembered dimension that is no number is shown as it stands, never as its leading digits.
    values[id] = id == kP ? record_field(record, "calculator values", "the calculators", n, "value")
                          : truss_dialogs::shown_or_stored(
                                record_field(record, "calculator values", "the calculators", n, "value"),
                                [this](double v) { return shown(v); });
  }
}

std::string dimension_calculator::record_text() const {
  std::string text;
  for (int n = 0; n < (offset_ ? 12 : 11); ++n) {
    const int id = kRecordOrder[n];
    const std::string field = id < 0 ? "0" : id == kP ? values.at(kP) : format_real(millimetres(id), 2, 0);
    text += (n ? " " : "") + field;
  }
  return text;
}

// J and I make up K: the one not typed follows.
void dimension_calculator::edited(int id) {
  UpdateData(true);
  const bool other = id == kI || id == kJ || id == kK;
  if (id == kI)
    values[kJ] = shown(millimetres(kK) - millimetres(kI));
  else if (id == kJ || id == kK)
    values[kI] = shown(millimetres(kK) - millimetres(kJ));
  colour_edited(id, other);
  calculate();
  show_values();
}

void dimension_calculator::OnOK() {
  UpdateData(true);
  calculate();
  const int result = offset_ ? kD : kA;
  if (values[result].empty()) {
    sds_alert("Sorry...The Roof Pitch Gives No Result...");
    return;
  }
  write_setting(kToolsSection, offset_ ? kOffsetValue : kToeValue, record_text());
  answer = format_real(millimetres(result), 2, 0);
  EndDialog(kOk);
}

zt_calc_offset::zt_calc_offset() : dimension_calculator("zt_calc_offset", true) {}

void zt_calc_offset::open(const std::string& toe_height, const std::string& pitch) {
  std::string record;
  if (!read_setting(kToolsSection, kOffsetValue, record) || record.empty()) record = kDefaultOffsetRecord;
  show_record(record);
  double toe = 0;
  values[kA] = truss_dialogs::whole_number(toe_height, toe) ? shown(toe) : toe_height;
  values[kP] = pitch;
  calculate();
}

bool zt_calc_offset::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

// D = (B + (C + E) tan P - F / cos P - (A + H + I)) / tan P; no offset for a flat roof.
void zt_calc_offset::calculate() {
  double degrees = 0;
  const bool pitched = truss_dialogs::whole_number(trimmed(values[kP]), degrees);
  const double p = radians(degrees), t = std::tan(p);
  if (!pitched || std::fabs(t) < 1e-9 || std::fabs(std::cos(p)) < 1e-9) {
    values[kD].clear();
    return;
  }
  const double d = (millimetres(kB) + (millimetres(kC) + millimetres(kE)) * t - millimetres(kF) / std::cos(p) -
                    (millimetres(kA) + millimetres(kH) + millimetres(kI))) /
                   t;
  values[kD] = shown(d);
}

std::string zt_calc_offset::run(const std::string& toe_height, const std::string& pitch) {
  auto dialog = gui::CreateForm<zt_calc_offset>();
  dialog->open(toe_height, pitch);
  return dialog->DoModal() == kOk ? dialog->answer : std::string("xxx");
}

zt_toe_calc::zt_toe_calc() : dimension_calculator("zt_toe_calc", false) {
  for (int id : {kA, kB, kC, kE, kF, kH, kI, kJ, kK, kP}) looks_[id].attach(control(id));
  looks_.at(kA).show_grey_red();
}

void zt_toe_calc::open(const std::string& pitch) {
  std::string record;
  if (!read_setting(kToolsSection, kToeValue, record) || record.empty()) record = kDefaultToeRecord;
  show_record(record);
  values[kP] = pitch;
  calculate();
}

bool zt_toe_calc::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

// A = (C + E) tan P + B - H - F / cos P - I: the toe height that puts the truss at D = 0.
void zt_toe_calc::calculate() {
  double degrees = 0;
  const bool pitched = truss_dialogs::whole_number(trimmed(values[kP]), degrees);
  const double p = radians(degrees);
  if (!pitched || std::fabs(std::cos(p)) < 1e-9) {
    values[kA].clear();
    return;
  }
  const double a = (millimetres(kC) + millimetres(kE)) * std::tan(p) + millimetres(kB) - millimetres(kH) -
                   millimetres(kF) / std::cos(p) - millimetres(kI);
  values[kA] = shown(a);
}

void zt_toe_calc::colour_edited(int id, bool computed_other) {
  looks_.at(id).show_white_blue();
  if (computed_other) looks_.at(id == kI ? kJ : kI).show_white_red();
  looks_.at(kA).show_grey_red();
}

std::string zt_toe_calc::run(const std::string& pitch) {
  auto dialog = gui::CreateForm<zt_toe_calc>();
  dialog->open(pitch);
  return dialog->DoModal() == kOk ? dialog->answer : std::string("xxx");
}

zt_riserun::zt_riserun() : module_dialog("zt_riserun") {
  SetCaption("Zelt Series Software");
  SetClientSize(260, 170);
  add_control(TControlKind::GroupBox, -1, "Pitch Calculator").SetBounds(10, 8, 240, 116);
  const struct {
    int id;
    const char* label;
  } rows[] = {{kRise, "Rise (Height)"}, {kRun, "Run (Length)"}, {kPitch, "Pitch"}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 100, 16);
    gui::TControl& edit = add_control(TControlKind::Edit, row.id).SetBounds(130, top, 100, 21);
    edit.SetReadOnly(row.id == kPitch);
    looks_[row.id].attach(edit);
    top += 30;
  }
  add_control(TControlKind::Button, kOk, "Continue").SetBounds(20, 134, 100, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(140, 134, 100, 25);
  bind_text(kRise, rise);
  bind_text(kRun, run_length);
  bind_text(kPitch, pitch);
  looks_.at(kPitch).show_grey_red();
  for (int id : {kRise, kRun}) {
    on_user(id, notification::text_changed, [this, id] {
      UpdateData(true);
      looks_.at(id).show_white_blue();
      looks_.at(kPitch).show_grey_red();
      pitch_from_rise_and_run();
      show_values();
    });
  }
}

// Opens at a run of 1000 under the caller's pitch; the remembered rise and run are only written.
void zt_riserun::open(const std::string& given) {
  pitch = given;
  run_length = "1000";
  double degrees = 0;
  rise = truss_dialogs::whole_number(trimmed(given), degrees) ? format_real(1000 * std::tan(radians(degrees)), 2, 3)
                                                              : std::string();
}

bool zt_riserun::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

// A run of 0 under a rise is upright; with no rise either the pitch is 0.
void zt_riserun::pitch_from_rise_and_run() {
  // A rise or run that is no number as a whole gives no pitch.
  double y = 0, x = 0;
  if (!truss_dialogs::whole_number(trimmed(rise), y) || !truss_dialogs::whole_number(trimmed(run_length), x)) {
    pitch.clear();
    return;
  }
  pitch = format_real(x == 0 && y == 0 ? 0 : std::atan2(y, x) * 180 / kCalcPi, 2, 3);
}

void zt_riserun::OnOK() {
  UpdateData(true);
  write_setting("Zelttruss", "Rise_run", rise + " " + run_length + " " + pitch);
  EndDialog(kOk);
}

std::string zt_riserun::run(const std::string& given) {
  auto dialog = gui::CreateForm<zt_riserun>();
  dialog->open(given);
  return dialog->DoModal() == kOk ? dialog->pitch : given;
}

namespace zelttruss {

std::string run_rise_run(const std::string& pitch) { return zt_riserun::run(pitch); }
std::string run_offset_calculator(const std::string& pitch, const std::string& toe_height) {
  return zt_calc_offset::run(toe_height, pitch);
}

}  // namespace zelttruss
