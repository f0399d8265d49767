#include "component_colours.h"

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/model/list_chooser.h"
#include "roof/model/model_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

using gui::TControlKind;

const char* const kColourRowApps[kColourRows] = {"zr_*sheet",
                                                 "zr_fascia",
                                                 "zr_gutter",
                                                 "zr_hip,zr_ridge,zr_bn_hip",
                                                 "zr_valley,zr_bn_valley",
                                                 "zr_barge,zr_bn_barge",
                                                 "zr_apron",
                                                 "zr_soaker,zr_bn_soaker",
                                                 "zr_downpipe"};

namespace {

const char* const kRowLabels[kColourRows] = {"Roof Sheeting",   "Fascia",           "Guttering",
                                             "Hip/Ridge",       "Valley Gutters",   "Barge Cappings",
                                             "Apron Flashings", "Soaker Flashings", "Downpipes"};
const char* const kNoColours =
    "|Not Assigned|Not Assigned|Not Assigned|Not Assigned|Not Assigned|Not Assigned|Not Assigned|Not "
    "Assigned|Not Assigned|";

using model_helpers::dialog_units;

bool carries(const std::vector<long>& e, int row) {
  sds_name ent = {e[0], e[1]};
  // Only whether the component carries a colour of the row, whatever the colour.
  for (const std::string& text : get_xdata_texts(ent, kColourRowApps[row]))
    if (!text.empty()) return true;
  return false;
}

}  // namespace

std::string colour_presence_mask(const std::vector<std::vector<long>>& entities) {
  std::string mask(kColourRows, '1');
  for (const auto& e : entities)
    for (int row = 0; row < kColourRows; ++row)
      if (carries(e, row)) mask[static_cast<std::size_t>(row)] = '0';
  return mask;
}

zr_colours::zr_colours() : module_dialog("zr_colours") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 214, 184);
  du.Place(add_control(TControlKind::GroupBox, -1, "Rainwater Goods Colour Options"), 7, 3, 200, 154);
  for (int row = 0; row < kColourRows; ++row) {
    const int y = 16 + 15 * row, id = 1000 + 2 * row;
    du.Place(add_control(TControlKind::Label, -1, kRowLabels[row]), 14, y + 2, 64, 8);
    du.Place(add_control(TControlKind::Edit, id), 80, y, 100, 12);
    du.Place(add_control(TControlKind::Button, id + 1, "S"), 184, y, 12, 12);
    bind_text(id, rows[row]);
    on(id + 1, notification::clicked, [this, row] { choose(row); });
  }
  du.Place(add_control(TControlKind::Button, kOk, "Assign"), 98, 164, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 154, 164, 50, 14);
}

bool zr_colours::OnInitDialog() {
  for (int row = 0; row < kColourRows; ++row)
    control(1000 + 2 * row).SetReadOnly(mask[static_cast<std::size_t>(row)] == '1');
  return module_dialog::OnInitDialog();
}

void zr_colours::choose(int row) {
  std::string choice;
  if (choose_from_list(names, choice, rows[row]) != 1) return;
  UpdateData(true);
  rows[row] = choice;
  if (row == 0)
    for (int r = 3; r <= 7; ++r) rows[r] = choice;
  if (row == 2) rows[8] = choice;
  show_values();
}

void zr_colours::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  assign();
  sds_printf("\nColours Set and Updated...\n");
}

void zr_colours::assign() const {
  std::string record = "|";
  for (const std::string& r : rows) record += r + "|";
  write_drawing_value(kCurrentColoursApp, record);
  for (const auto& e : entities) {
    sds_name ent = {e[0], e[1]};
    for (int row = 0; row < kColourRows; ++row)
      if (carries(e, row)) set_xdata_text(ent, kColourApp, rows[row]);
  }
}

void zr_colours::run_rco() {
  sds_printf("\nReturn for Global Selection or Select Items to Set Colours...\n");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "*line,circle", 8, "zr_*", -3, 1001, "zr_*", 0);
  sds_name ss;
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  if (rc != RTNORM && rc != RTCAN) rc = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (rc != RTNORM) return fail_selection(rc, "\nNo roofing components were found: no colours were set...\n");
  zr_colours dialog;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name e;
    if (sds_ssname(ss, i, e) == RTNORM) dialog.entities.push_back({e[0], e[1]});
  }
  sds_ssfree(ss);
  std::string current = kNoColours;
  read_drawing_value(kCurrentColoursApp, current);
  zr_roof_settings settings;
  settings.read_roof_system();
  settings.load_settings_file();
  settings.collect_colours();
  dialog.names = settings.options;
  dialog.mask = colour_presence_mask(dialog.entities);
  for (int row = 0; row < kColourRows; ++row)
    dialog.rows[row] = record_field(current, row, kCurrentColoursApp, kLayerZeroEntity, kRowLabels[row]);
  dialog.DoModal();
}

}  // namespace zeltroof
