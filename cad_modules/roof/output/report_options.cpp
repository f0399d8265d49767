#include "roof/output/report_options.h"

#include "common/registry_key.h"
#include "gui/DialogUnits.h"
#include "roof/model/roof_model.h"
#include "roof/output/output_helpers.h"
#include "roof/output/takeoff_rows.h"

namespace zeltroof {

namespace {

struct option_box {
  int id;
  const char* text;
  int x, y, width;
  int position;
};
// In the order of the form.
const option_box kBoxes[] = {
    {zr_report_options::kRoofSheeting, "Roof Sheeting", 17, 19, 65, 0},
    {zr_report_options::kRoofBattens, "Roof Battens", 17, 30, 65, 1},
    {zr_report_options::kInsulation, "Insulation", 17, 41, 65, 2},
    {zr_report_options::kCappings, "Cappings/Flashings", 17, 52, 80, 3},
    {zr_report_options::kGutters, "Gutters", 17, 74, 80, 4},
    {zr_report_options::kFascias, "Fascias", 17, 97, 80, 5},
    {zr_report_options::kDownpipes, "Downpipes", 17, 117, 80, 6},
    {zr_report_options::kCeilingBattens, "Ceiling Battens", 17, 140, 80, 7},
    {zr_report_options::kEaveLinings, "Eave Linings", 17, 151, 80, 19},
    {zr_report_options::kRoofFixings, "Roof Fixings", 107, 19, 65, 8},
    {zr_report_options::kBattenFixings, "Batten Fixings", 107, 30, 65, 9},
    {zr_report_options::kCappingParts, "Capping Parts", 107, 52, 73, 22},
    {zr_report_options::kCappingFixings, "Capping Fixings", 107, 63, 76, 10},
    {zr_report_options::kGutterParts, "Gutter Parts", 107, 74, 65, 11},
    {zr_report_options::kGutterFixings, "Gutter Fixings", 107, 86, 64, 12},
    {zr_report_options::kFasciaParts, "Fascia Parts", 107, 96, 65, 13},
    {zr_report_options::kFasciaFixings, "Fascia Fixings", 107, 107, 65, 14},
    {zr_report_options::kDownpipeParts, "Downpipe Parts", 107, 117, 65, 15},
    {zr_report_options::kDownpipeFixings, "Downpipe Fixings", 107, 128, 73, 16},
    {zr_report_options::kCeilingBattenFixings, "Batten Fixings", 107, 140, 65, 17},
    {zr_report_options::kJoiningStrips, "Joining Strips", 107, 151, 65, 20},
    {zr_report_options::kLiningFixings, "Lining Fixings", 107, 163, 73, 21},
};

struct linked_boxes {
  int main;
  std::vector<int> dependants;
};
const linked_boxes kLinks[] = {
    {zr_report_options::kRoofSheeting,
     {zr_report_options::kRoofFixings, zr_report_options::kInsulation, zr_report_options::kRoofBattens,
      zr_report_options::kBattenFixings}},
    {zr_report_options::kRoofBattens, {zr_report_options::kBattenFixings}},
    {zr_report_options::kCappings, {zr_report_options::kCappingFixings, zr_report_options::kCappingParts}},
    {zr_report_options::kGutters, {zr_report_options::kGutterFixings, zr_report_options::kGutterParts}},
    {zr_report_options::kFascias, {zr_report_options::kFasciaFixings, zr_report_options::kFasciaParts}},
    {zr_report_options::kDownpipes, {zr_report_options::kDownpipeFixings, zr_report_options::kDownpipeParts}},
    {zr_report_options::kCeilingBattens, {zr_report_options::kCeilingBattenFixings}},
    {zr_report_options::kEaveLinings, {zr_report_options::kLiningFixings, zr_report_options::kJoiningStrips}},
};

int position_of(int id) {
  for (const option_box& b : kBoxes)
    if (b.id == id) return b.position;
  return -1;
}

using output_helpers::dialog_units;

}  // namespace

zr_report_options::zr_report_options(const std::string& settings, int mode)
    : module_dialog("zr_report_options"), mode_(mode) {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 191, 209);
  du.Place(add_control(gui::TControlKind::GroupBox, -1, "Report Summary Options"), 7, 7, 177, 195);
  for (const option_box& b : kBoxes) {
    flags[b.position] = report_on(settings, b.position);
    du.Place(add_control(gui::TControlKind::CheckBox, b.id, b.text), b.x, b.y, b.width, 12);
    bind_check(b.id, flags[b.position]);
  }
  for (const linked_boxes& l : kLinks) on_user(l.main, notification::clicked, [this, l] { follow(l.main); });
  du.Place(add_control(gui::TControlKind::Button, kOk, "Do Report"), 17, 180, 50, 14);
  du.Place(add_control(gui::TControlKind::Button, kCancel, "Cancel"), 123, 180, 50, 14);
}

void zr_report_options::follow(int main_box) {
  UpdateData(true);
  for (const linked_boxes& l : kLinks)
    if (l.main == main_box)
      for (int d : l.dependants) flags[position_of(d)] = flags[position_of(main_box)];
  show_values();
}

std::string zr_report_options::settings_text() const {
  std::string text;
  for (int p = 0; p <= 22; ++p) text += p == 18 ? std::to_string(mode_ % 10) : flags[p] ? "1" : "0";
  return text + "1111";
}

void zr_report_options::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  write_setting(kRoofSection, kReportSettings, settings_text());
}

}  // namespace zeltroof
