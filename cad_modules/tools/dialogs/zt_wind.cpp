#include "zt_wind.h"

#include <cmath>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "dialog_layout.h"
#include "gui/canvas/DeviceContext.h"
#include "tools/calculators/tools_settings.h"

using gui::TControl;
using gui::TControlKind;
namespace wc = wind_classification;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEast = 0, kWest = kPi, kSouth = 3 * kPi / 2;
constexpr double kLineSpacing = 1.666;

void moved(const sds_point from, double angle, double distance, sds_point to) { sds_polar(from, angle, distance, to); }

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

zt_wind::zt_wind() : zf_dialog("zt_wind") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 330, 190);
  du.Place(add_control(TControlKind::GroupBox, -1, "Wind Speed Calculator"), 7, 7, 316, 154);
  const struct {
    int id, button;
    const char* label;
    std::string* text;
  } rows[] = {{kRegion, kChooseRegion, "Region", &region},
              {kTerrain, kChooseTerrain, "Terrain", &terrain},
              {kShielding, kChooseShielding, "Shielding", &shielding},
              {kTopography, kChooseTopography, "Topography", &topography},
              {kUltimate, 0, "Ultimate Speed", &ultimate},
              {kPermissible, 0, "Permissable Speed", &permissible},
              {kServiceability, 0, "Serviceability Speed", &serviceability},
              {kClass, 0, "Wind Classification", &wind_class}};
  int y = 20;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 15, y + 2, 70, 8);
    du.Place(add_control(TControlKind::Edit, row.id), 88, y, 60, 12).SetReadOnly(true);
    if (row.button) du.Place(add_control(TControlKind::Button, row.button, "S"), 152, y, 14, 12);
    if (row.id >= kUltimate && row.id <= kServiceability)
      du.Place(add_control(TControlKind::Label, -1, "m/s"), 152, y + 2, 14, 8);
    bind_text(row.id, *row.text);
    y += 17;
  }
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 172, 18, 144, 136);
  frame.OnPaint = [this](TControl&, gui::TCanvas& canvas) { paint_picture(canvas, control(kPicture).ClientRect()); };
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 7, 168, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 273, 168, 50, 14);
  on_user(kChooseRegion, notification::clicked, [this] { choose(region, wc::regions(), kRegionPicture); });
  on_user(kChooseTerrain, notification::clicked, [this] { choose(terrain, wc::terrains(), kTerrainPicture); });
  on_user(kChooseShielding, notification::clicked, [this] { choose(shielding, wc::shieldings(), kShieldingPicture); });
  on_user(kChooseTopography, notification::clicked,
          [this] { choose(topography, wc::topographies(), kTopographyPicture); });
  // A parameter's field taking the focus shows its picture.
  const std::pair<int, int> pictures[] = {{kRegion, kRegionPicture},
                                          {kTerrain, kTerrainPicture},
                                          {kShielding, kShieldingPicture},
                                          {kTopography, kTopographyPicture}};
  for (const auto& p : pictures) control(p.first).OnEnter = [this, p](TControl&) { show_picture(p.second); };
}

void zt_wind::run_qcw() {
  auto dialog = gui::CreateForm<zt_wind>();
  if (dialog->DoModal() == kOk) dialog->insert_report();
}

bool zt_wind::OnInitDialog() {
  table_ = wc::build_table();
  work_out_result();
  picture = kRegionPicture;
  zf_dialog::OnInitDialog();
  return true;
}

void zt_wind::work_out_result() {
  if (table_.keys.empty()) table_ = wc::build_table();
  const int at = find_string_in_array(table_.keys, wc::key_of(region, terrain, shielding, topography));
  if (at < 0 || at >= static_cast<int>(table_.records.size())) return;
  result = table_.records[static_cast<std::size_t>(at)];
  const kept_record r = kept_record_of(result, "wind class", "the wind classification table");
  wind_class = r.field(0, "wind class");
  ultimate = r.field(1, "ultimate speed");
  permissible = r.field(2, "permissible speed");
  serviceability = r.field(3, "serviceability speed");
}

void zt_wind::choose(std::string& value, const std::vector<std::string>& items, int picture_id) {
  UpdateData(true);
  show_picture(picture_id);
  std::string chosen;
  if (choose_from_list(items, chosen, value) != 1 || chosen.size() <= 1) return;
  value = chosen;
  work_out_result();
  show_values();
}

void zt_wind::show_picture(int picture_id) {
  picture = picture_id;
  control(kPicture).Invalidate();
}

// The pictures' artwork is a titled panel naming what the parameter's choices mean.
void zt_wind::paint_picture(gui::TCanvas& canvas, const gui::TRect& frame) {
  struct art {
    int id;
    const char* title;
    std::vector<const char*> lines;
  };
  static const art kArt[] = {
      {kRegionPicture,
       "Wind Regions",
       {"A  most of the inland", "B  near the coast", "C  cyclonic coast", "D  severe cyclonic coast"}},
      {kTerrainPicture,
       "Terrain Categories",
       {"1  open water, flat plains", "2  open grassland", "2.5  few trees, sparse houses", "3  suburbs, many trees",
        "4  city centres"}},
      {kShieldingPicture,
       "Shielding",
       {"FS  full: houses all round", "PS  partial: some shielding", "NS  none: open on a side"}},
      {kTopographyPicture,
       "Topographic Classes",
       {"T1  flat, gentle slopes", "T2 .. T4  hills, rising slope", "T5  crests and escarpments"}}};
  gui::TDeviceContext dc(canvas);
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextColor(gui::clBlack);
  for (const art& a : kArt) {
    if (a.id != picture) continue;
    dc.SelectPointFont("Arial", 90);
    dc.TextOut(frame.Left + 6, frame.Top + 6, a.title);
    dc.SelectPointFont("Arial", 80);
    int y = frame.Top + 28;
    for (const char* line : a.lines) {
      dc.TextOut(frame.Left + 6, y, line);
      y += 16;
    }
  }
}

void zt_wind::insert_report() {
  set_sysvar_integer("OSMODE", 1);
  std::string side = tools_settings::read_text(tools_settings::kWindAlign);
  sds_point at = {0, 0, 0};
  sds_initget(0, "L R");
  int status = sds_getpoint(nullptr, ("\nSelect Location for Report...Left, Right < " + side + " >...").c_str(), at);
  if (status == RTKWORD) {
    char word[SDS_MAX_PATH] = "";
    sds_getinput(word);
    side = word;
    status = sds_getpoint(nullptr, ("\nSelect Location for Report...< " + side + " >...").c_str(), at);
  }
  set_sysvar_integer("OSMODE", 0);
  write_setting(tools_settings::kSection, tools_settings::kWindAlign.name, side);
  if (status != RTNORM) return;

  double h = 2.5;
  get_sysvar_real("dimtxt", h);
  sds_point p, a, b, c, d, e, middle, line;
  if (side == "R")
    moved(at, kWest, 33 * h, p);
  else
    p[0] = at[0], p[1] = at[1], p[2] = at[2];
  moved(p, kEast, 33 * h, a);
  moved(p, kSouth, 2.22 * h, b);
  moved(b, kEast, 33 * h, c);
  moved(b, kSouth, kLineSpacing * 8.5 * h, d);
  moved(c, kSouth, kLineSpacing * 8.5 * h, e);
  for (int i = 0; i < 3; ++i) middle[i] = (a[i] + b[i]) / 2;

  sds_name report = {0, 0};
  sds_ssadd(nullptr, nullptr, report);
  set_sysvar_real("plinewid", 0);
  sds_command(RTSTR, "polyline", RTPOINT, p, RTPOINT, a, RTPOINT, e, RTPOINT, d, RTPOINT, p, RTPOINT, b, RTPOINT, c,
              RTSTR, "", 0);
  add_last_entity_to_selection(report);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, middle, RTREAL, h, RTSTR, "0", RTSTR, "%%uDesign Wind Speed", 0);
  add_last_entity_to_selection(report);
  moved(b, kSouth, h / 1.11, line);
  moved(line, kEast, h / 1.8, line);
  const std::string lines[] = {"Geographic " + region,
                               replaced(terrain, "Terrain", "Terrain Catagory"),
                               replaced(shielding, "Shield", "Shielding Type"),
                               replaced(topography, "Topograph", "Topography Classification"),
                               "Ultimate Wind Speed = " + ultimate + " m/s",
                               "Permissable Wind Speed = " + permissible + " m/s",
                               "Serviceability Wind Speed = " + serviceability + " m/s",
                               "AS4055 Wind Classification = " + wind_class};
  for (const std::string& text : lines) {
    sds_command(RTSTR, "text", RTSTR, "ml", RTPOINT, line, RTREAL, h, RTSTR, "0", RTSTR, text.c_str(), 0);
    add_last_entity_to_selection(report);
    moved(line, kSouth, kLineSpacing * h, line);
  }
  group_selection(report);
  sds_redraw(nullptr, 1);
}
