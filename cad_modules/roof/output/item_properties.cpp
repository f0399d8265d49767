#include "roof/output/item_properties.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_helpers.h"
#include "gui/DialogUnits.h"
#include "roof/model/list_chooser.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"
#include "roof/output/output_helpers.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

using output_helpers::dialog_units;

// The record fields as the record reader gives them, an empty field read as empty.
std::string field_or_empty(const std::string& record, int n) {
  const std::string f = kept_record_of(record, "item", "the roof item").field(n, "item field");
  return f == " " ? "" : f;
}

}  // namespace

std::string relabelled(const std::string& label, const std::string& quantity, const std::string& length) {
  const std::size_t blank = label.find(' ');
  return label.substr(0, blank) + " " + quantity + "/" + length;
}

zr_listing::zr_listing() : module_dialog("zr_listing") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 220, 150);
  du.Place(add_control(TControlKind::GroupBox, -1, "Zelt Roof Materials Properties"), 7, 7, 206, 112);
  const struct {
    const char* label;
    int id, y;
    std::string* value;
  } rows[] = {{"Item", kItem, 20, &item},
              {"Part Number", kPart, 35, &part},
              {"Colour", kColour, 50, &colour},
              {"Quaniity", kQuantity, 65, &quantity},
              {"Unit of Measure", kUnit, 80, &unit},
              {"Appended Text", kAppended, 95, &appended}};
  for (const auto& r : rows) {
    du.Place(add_control(TControlKind::Label, -1, r.label), 14, r.y + 2, 60, 8);
    du.Place(add_control(TControlKind::Edit, r.id), 76, r.y, r.id == kQuantity ? 50 : 116, 12);
    bind_text(r.id, *r.value);
  }
  du.Place(add_control(TControlKind::Edit, kLength), 132, 65, 60, 12);
  bind_text(kLength, length);
  du.Place(add_control(TControlKind::Button, kChooseColour, "S"), 194, 50, 12, 12);
  on(kChooseColour, notification::clicked, [this] { choose_colour(); });
  du.Place(add_control(TControlKind::Button, kOk, "Update"), 50, 128, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 120, 128, 50, 14);
}

bool zr_listing::read_item(const std::string& h) {
  handle = h;
  if (handle.empty() || sds_handent(handle.c_str(), main) != RTNORM) return false;
  // An item carries one material record; two would leave which one is listed to chance.
  const std::vector<std::string> texts = get_xdata_texts(main, kItemRecordApps);
  if (texts.empty() || texts.front().empty()) return false;
  if (texts.size() > 1)
    throw record_error(describe_entity(main, "the roof item") + ": its material record is given twice");
  const std::string& text = texts.front();
  application = field_or_empty(text, 0);
  item = field_or_empty(text, 1);
  part = field_or_empty(text, 2);
  appended = field_or_empty(text, 3);
  unit = field_or_empty(text, 4);
  quantity = field_or_empty(text, 5);
  length = field_or_empty(text, 6);
  code = field_or_empty(text, 7);
  colour = kept_text(main, kColourApp, "the roof item");
  return true;
}

std::string zr_listing::record() const {
  const std::string extra = appended.empty() ? " " : appended;
  std::string r =
      "|" + application + "|" + item + "|" + part + "|" + extra + "|" + unit + "|" + quantity + "|" + length + "|";
  return code.empty() ? r : r + code + "|";
}

void zr_listing::choose_colour() {
  zr_roof_settings settings;
  settings.read_roof_system();
  settings.load_settings_file();
  settings.collect_colours();
  std::string choice;
  if (choose_from_list(settings.options, choice, colour) != 1) return;
  UpdateData(true);
  colour = choice;
  show_values();
}

void zr_listing::write_back() {
  if (application.empty()) return;
  set_xdata_text(main, application, record());
  set_xdata_text(main, kColourApp, colour);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "text", 8, "zr_*", -3, 1001, handle.c_str(), 0);
  sds_name labels = {0, 0};
  if (sds_ssget("X", nullptr, nullptr, filter, labels) == RTNORM) {
    sds_name label;
    std::string text;
    if (sds_ssname(labels, 0, label) == RTNORM && get_entity_string(label, text, 1) == RTNORM)
      set_entity_text(label, relabelled(text, quantity, length));
    sds_ssfree(labels);
  }
  sds_relrb(filter);
  sds_printf("\nMaterial Properties Updated...\n");
}

void zr_listing::OnOK() {
  if (!UpdateData(true)) return;
  // The quantity goes into the item's record, which the take-off and the order files read whole:
  // one that is no number is refused with the form left open.
  double value = 0;
  if (const std::string why = number_refusal(trimmed(quantity), value); !application.empty() && !why.empty()) {
    sds_alert(("Sorry...The Quaniity \"" + quantity + "\"" + why + "...").c_str());
    return;
  }
  EndDialog(kOk);
  write_back();
}

void zr_listing::run_rli() {
  sds_printf("\nSelect Item to List...");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "*line,text,circle", 8, "zr_*", -3, 1001, "zr_*", 0);
  sds_name ss = {0, 0};
  const int picked = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  sds_relrb(filter);
  if (picked != RTNORM) return;
  sds_name first;
  std::string h;
  if (sds_ssname(ss, 0, first) == RTNORM) h = kept_text(first, kEntApp, "the picked item");
  sds_ssfree(ss);
  zr_listing dialog;
  if (!dialog.read_item(h)) sds_printf("\nThe item picked carries no roof material record...");
  dialog.DoModal();
}

}  // namespace zeltroof
