// The window head calculator, laid out as its resource: 328 by 215 dialog units, the fields at
// the left of the group and the diagram at its right.
#include "zf_calc_head.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "dialog_units.h"
#include "framing/dialogs/dialog_fields.h"

using gui::TControl;
using gui::TControlKind;
using gui::TPoint;

namespace {

constexpr const char* kSection = "Zeltwall";
constexpr const char* kRecordName = "window calc";
constexpr const char* kBlockFile = "vd_021.dwg";
constexpr std::size_t kLongestPath = SDS_MAX_PATH - 1;
constexpr int kUnitsPerPixel = 35;

constexpr gui::TColor kWhite = gui::RGB(255, 255, 255), kRed = gui::RGB(255, 0, 0), kBlue = gui::RGB(0, 0, 255),
                      kYellow = gui::RGB(255, 255, 0);

// The picture in logical units: the floor at y 575, the top of the wall frame at 5385, the window
// head at 3700, the underside of the eave lining at 3527, the wall face at x 5184, the fascia
// between x 1895 and 2068.
struct rectangle {
  int x1, y1, x2, y2;
};
const std::vector<std::vector<TPoint>> kBuilding = {
    {{5184, 1231}, {5184, 5385}, {5703, 5385}, {5703, 1231}},  // wall frame
    {{5184, 5385}, {2230, 4131}, {2068, 4514}, {7401, 6778}},  // roof member
    {{7401, 6326}, {6162, 5800}},
    {{7401, 5385}, {5184, 5385}, {5184, 5800}, {7401, 5800}}};
constexpr rectangle kFascia{1895, 3457, 2068, 4704}, kLining{2068, 3527, 5184, 3568}, kHead{5149, 3700, 5737, 3960};
const std::vector<std::vector<TPoint>> kDimensions = {
    {{8362, 5385}, {8772, 5385}}, {{8722, 5385}, {8722, 839}},  {{8644, 839}, {8722, 575}, {8800, 839}},  // A
    {{7609, 5385}, {8019, 5385}}, {{7969, 5385}, {7969, 3700}},                                           // B
    {{2068, 7026}, {2068, 7600}}, {{5184, 7126}, {5184, 7600}}, {{1968, 7526}, {5284, 7526}},             // D
    {{719, 5385}, {1129, 5385}},  {{719, 5836}, {1129, 5836}},  {{769, 5836}, {769, 5385}},               // E
    {{1129, 3510}, {719, 3510}},  {{1129, 4687}, {719, 4687}},  {{769, 3510}, {769, 4687}},               // F
    {{2642, 5021}, {3020, 5181}}, {{2935, 5253}, {3107, 4846}},  // G: batten top, square to the roof
    {{6857, 3527}, {7317, 3527}}, {{6857, 3700}, {7317, 3700}}, {{7217, 3800}, {7217, 3427}},              // H
    {{1895, 7026}, {1895, 7600}}, {{2068, 7126}, {2068, 7600}}, {{1795, 7526}, {2168, 7526}},              // I
    {{7609, 3700}, {8019, 3700}}, {{7969, 3700}, {7969, 839}},  {{7892, 839}, {7969, 575}, {8047, 839}}};  // J
const struct {
  const char* letter;
  int x, y;
} kLetters[] = {{"A", 8600, 3200}, {"B", 7900, 4760}, {"D", 3800, 8100}, {"E", 750, 5860}, {"F", 750, 4300},
                {"G", 3500, 5750}, {"H", 6800, 3850}, {"I", 2050, 8100}, {"J", 7900, 2400}};

void draw_rectangle(gui::TDeviceContext& dc, const rectangle& r) { dc.Rectangle(r.x1, r.y1, r.x2, r.y2); }

}  // namespace

zf_calc_head::zf_calc_head() : zf_dialog("zf_calc_head") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(328), dlu_y(215));
  TControl& group = add_control(TControlKind::GroupBox, -1, "Window Head Calculator");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 314, 180);
  const struct {
    int id;
    const char* label;
  } rows[] = {{kFrameHeight, "A Frame Height"},   {kHeadDepth, "B Head Depth"},
              {kRoofPitch, "C Roof Pitch"},       {kEaveWidth, "D Eave Width"},
              {kToeHeight, "E Toe height"},       {kFasciaHeight, "F Fascia Height"},
              {kBattenHeight, "G Batten Height"}, {kRevealHeight, "H Reveal Height"},
              {kFasciaGap, "I Fascia Gap"},       {kHeadHeight, "J Head Height"}};
  int top = 14;
  for (const auto& row : rows) {
    place(add_control(TControlKind::Label, -1, row.label, &group), 7, top + 2, 66, 8);
    TControl& edit = place(add_control(TControlKind::Edit, row.id, {}, &group), 76, top, 50, 12);
    edit.SetAlignment(gui::TAlignment::taRightJustify);
    if (row.id == kHeadHeight || row.id == kHeadDepth) edit.SetReadOnly(true);
    edits_[index_of(row.id)].attach(edit);
    top += 16;
  }
  TControl& frame = place(add_control(TControlKind::PaintBox, kDiagram, {}, &group), 134, 12, 174, 162);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) { paint_diagram(canvas, c.ClientRect()); };
  place(add_control(TControlKind::Button, kOk, "Transfer"), 7, 194, 50, 14);
  place(add_control(TControlKind::Button, kInsert, "Insert"), 64, 194, 50, 14);
  for (int id : kRecordOrder) bind_text(id, text_of(id));
  for (int id : {kRoofPitch, kEaveWidth, kToeHeight, kFasciaHeight, kBattenHeight, kRevealHeight, kFasciaGap})
    on_user(id, notification::text_changed, [this, id] { on_change_input(id); });
  on_user(kInsert, notification::clicked, [this] { on_insert(); });
  // Escape cancels, as in every dialog, though this one has no Cancel button.
  SetKeyPreview(true);
  OnKeyDown = [this](TControl&, int& key, gui::TShiftState shift) {
    if (key != gui::VK_ESCAPE || shift) return;
    key = 0;
    OnCancel();
  };
}

std::string zf_calc_head::run_dialog(int insert_allowed) {
  auto dialog = gui::CreateForm<zf_calc_head>();
  dialog->insert_allowed = insert_allowed;
  if (dialog->DoModal() != kOk) return " ";
  double factor = 1;
  int units = 2, places = 0;
  get_drawing_units(factor, units, places);
  return imperial_text_to_metric(units, dialog->head_height, places);
}

void zf_calc_head::run_phh() {
  run_dialog(1);
  sds_redraw(nullptr, 1);
}

// The results show the stored values until the first calculation.
bool zf_calc_head::OnInitDialog() {
  zf_dialog::OnInitDialog();
  control(kInsert).SetEnabled(insert_allowed != 0);
  load_record();
  show_record();
  control(kDiagram).Invalidate();
  show_values();
  return true;
}

void zf_calc_head::OnOK() {
  calculate();
  zf_dialog::OnOK();
}

std::size_t zf_calc_head::index_of(int id) {
  return static_cast<std::size_t>(
      std::distance(kRecordOrder.begin(), std::find(kRecordOrder.begin(), kRecordOrder.end(), id)));
}

std::string& zf_calc_head::text_of(int id) {
  std::string* const texts[] = {&frame_height,  &head_height,   &head_depth, &reveal_height, &fascia_gap,
                                &batten_height, &fascia_height, &toe_height, &eave_width,    &roof_pitch};
  return *texts[index_of(id)];
}

std::optional<double> zf_calc_head::distance(int id) {
  double value = 0;
  if (sds_distof(text_of(id).c_str(), lunits, &value) != RTNORM || !std::isfinite(value)) return std::nullopt;
  return value;
}

void zf_calc_head::load_record() {
  get_drawing_units(length_factor, lunits, luprec);
  if (read_setting(kSection, kRecordName, record) != 1) record = kDefaultRecord;
}

void zf_calc_head::show_record() {
  for (std::size_t i = 0; i < 9; ++i)
    text_of(kRecordOrder[i]) = format_length_text(
        dialog_fields::field_text(record, static_cast<int>(i), "the head settings record"), lunits, luprec);
  roof_pitch = dialog_fields::field_text(record, 9, "the head settings record");
}

// B = (D + I) tan C + F - G / cos C - E - H: the head sits H below the underside of the eave
// lining, which hangs F below the fascia's top; that is level with the batten top at the fascia's
// outer face, (D + I) tan C below the batten top at the wall line, which lies E + G / cos C above
// the top of the frame.
void zf_calc_head::calculate() {
  UpdateData(true);
  // A pitch that is no number ("3O", "22,5") gives no head: the results stay empty and nothing is
  // kept, never worked out at its leading digits.
  double degrees = 0;
  if (read_number_text(roof_pitch, degrees) != number_reading::number || !(std::fabs(degrees) < 90)) {
    head_depth.clear();
    head_height.clear();
    show_values();
    return;
  }
  const double pitch = degrees_to_radians(degrees);
  // So does a length that is none ("6OO"), never worked out as 0.
  const std::optional<double> lengths[] = {distance(kEaveWidth),    distance(kFasciaGap), distance(kFasciaHeight),
                                           distance(kBattenHeight), distance(kToeHeight), distance(kRevealHeight),
                                           distance(kFrameHeight)};
  if (std::any_of(std::begin(lengths), std::end(lengths), [](const auto& v) { return !v; })) {
    head_depth.clear();
    head_height.clear();
    show_values();
    return;
  }
  const double d = *lengths[0], i = *lengths[1], f = *lengths[2], g = *lengths[3], e = *lengths[4], h = *lengths[5],
               a = *lengths[6];
  const double b = (d + i) * std::tan(pitch) + f - g / std::cos(pitch) - e - h;
  head_depth = format_real(b, lunits, luprec);
  head_height = format_real(a - b, lunits, luprec);
  save_record();
  edits_[index_of(kHeadHeight)].show_grey_red();
  edits_[index_of(kHeadDepth)].show_grey_red();
  show_values();
}

// Millimetres whatever the drawing's units, each value followed by one blank; the pitch as typed.
void zf_calc_head::save_record() {
  std::string text;
  // Every length was read just before, and the head's two the calculation wrote.
  for (std::size_t i = 0; i < 9; ++i)
    text += format_real(distance(kRecordOrder[i]).value_or(0) / length_factor, 2, 0) + " ";
  record = text + roof_pitch + " ";
  write_setting(kSection, kRecordName, record);
}

void zf_calc_head::on_change_input(int id) {
  UpdateData(true);
  if (id == kRoofPitch) control(kDiagram).Invalidate();
  edits_[index_of(id)].show_white_blue();
  calculate();
}

// The attributes are answered on the command line: the host must ask for them whatever the
// user's setting, or the answers would run as commands.
void zf_calc_head::on_insert() {
  calculate();
  const std::string name = get_block_path() + kBlockFile;
  char found[SDS_MAX_PATH] = "";
  sds_point at = {0, 0, 0};
  if (name.size() > kLongestPath || sds_findfile(name.c_str(), found) != RTNORM) return;
  // A pick cancelled here goes back to the calculator, which the designer closes as they choose.
  if (sds_getpoint(nullptr, "\nSelect Loaction for Calculation...", at) != RTNORM) return;
  int attreq = 1;
  get_sysvar_integer("attreq", attreq);
  set_sysvar_integer("attreq", 1);
  sds_command(RTSTR, "insert", RTSTR, found, RTPOINT, at, RTSTR, "1", RTSTR, "1", RTSTR, "0", RTSTR, eave_width.c_str(),
              RTSTR, frame_height.c_str(), RTSTR, head_depth.c_str(), RTSTR, head_height.c_str(), 0);
  set_sysvar_integer("attreq", attreq);
}

void zf_calc_head::paint_diagram(gui::TCanvas& canvas, const gui::TRect& frame) {
  gui::TDeviceContext dc(canvas);
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::clBlack);
  dc.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
  // One pixel is 35 logical units, x to the right and y upward from the frame's lower left.
  dc.SetMapMode(gui::TMapMode::Isotropic);
  dc.SetWindowExt(frame.Width() * kUnitsPerPixel, -frame.Height() * kUnitsPerPixel);
  dc.SetViewportExt(frame.Width(), frame.Height());
  dc.SetViewportOrg(frame.Left, frame.Bottom);
  const gui::TRect logical = dc.DPtoLP(frame);
  dc.IntersectClipRect(logical.Left, logical.Top, logical.Right, logical.Bottom);
  dc.SelectNullBrush();
  draw_diagram(dc);
  draw_labels(dc);
}

void zf_calc_head::draw_diagram(gui::TDeviceContext& dc) {
  dc.SelectPen(kWhite);
  for (const auto& line : kBuilding) dc.Polyline(line);
  draw_rectangle(dc, kFascia);
  draw_rectangle(dc, kLining);
  dc.SelectPen(kRed);
  draw_rectangle(dc, kHead);
  dc.SelectPen(kBlue);
  for (const auto& line : kDimensions) dc.Polyline(line);
}

void zf_calc_head::draw_labels(gui::TDeviceContext& dc) {
  dc.SelectPointFont("Arial", 100);
  dc.SetTextColor(kYellow);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextAlign(gui::TA_RIGHT | gui::TA_TOP);
  for (const auto& l : kLetters) dc.TextOut(l.x, l.y, l.letter);
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.TextOut(200, 9000, "Diagramatic Only");
  dc.TextOut(200, 650, "Roof Pitch = " + roof_pitch + "\u00B0");
}
