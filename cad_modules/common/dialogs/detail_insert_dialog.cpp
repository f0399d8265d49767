// The shared detail drawing insertion dialog.
#include "common/dialogs/detail_insert_dialog.h"

#include "common/data_records.h"
#include "common/drawing/detail_drawings.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

detail_insert_dialog::detail_insert_dialog(std::string name, module_places places)
    : module_dialog(std::move(name)), places_(places) {}

void detail_insert_dialog::bind_controls() {
  control(kList).SetMultiSelect(true);
  bind_text(kScale, scale_text);
  bind_check(kConstruction, construction);
  bind_check(kFabrication, fabrication);
  on_user(kConstruction, notification::clicked, [this] { on_construction(); });
  on_user(kFabrication, notification::clicked, [this] { on_fabrication(); });
  on_user(kList, notification::double_clicked, [this] { on_insert(); });
  on_user(kAddDwg, notification::clicked, [this] { on_add_dwg(); });
}

void detail_insert_dialog::load_detail_records(const std::vector<std::string>& lines) {
  records.clear();
  for (std::string line : lines) {
    if (line.size() > 1510) line.resize(1510);
    if (line.find("CON_DWG") != std::string::npos || line.find("FAB_DWG") != std::string::npos) records.push_back(line);
  }
}

// The kept settings are read whole; damaged ones are told and the built-in ones used instead, so
// that the next insertion keeps sound ones again.
void detail_insert_dialog::read_insert_settings() {
  if (!read_setting(places_.section, "Insert Settings", settings)) settings = kDefaultSettings;
  const std::string where =
      std::string("the registry's detail insertion settings (\"Insert Settings\" of \"") + places_.section + "\")";
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      const kept_record r = kept_record_of(settings, "Insert Settings", where);
      construction = r.number(0, "construction details", {0, 1}) == 1;
      fabrication = r.number(1, "fabrication details", {0, 1}) == 1;
      r.number(2, "scale", kNotNegative);
      scale_text = r.field(2, "scale");
      return;
    } catch (const record_error& e) {
      sds_printf("\n%s: the built-in settings are used...\n", e.what());
      settings = kDefaultSettings;
    }
  }
}

bool detail_insert_dialog::OnInitDialog() {
  SetCaption(get_dialog_title());
  int lunits = 2, luprec = 0;
  get_drawing_units(factor_, lunits, luprec);
  fill_list();
  show_values();
  return true;
}

void detail_insert_dialog::fill_list() {
  const char* kind = fabrication ? "FAB_DWG" : "CON_DWG";
  gui::TControl& list = control(kList);
  list.ClearItems();
  listed_.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::vector<std::string> fields = record_fields(records[i]);
    if (fields.empty() || fields.front() != kind) continue;
    list.AddItem(kept_record_of(records[i], kind, "the detail drawings").field(2, "description"));
    listed_.push_back(i);
  }
}

std::string detail_insert_dialog::settings_text() const {
  return format_integer(construction, 2, 0) + " " + format_integer(fabrication, 2, 0) + " " + scale_text;
}

// The two boxes act as a pair of exclusive choices; the typed scale stays.
void detail_insert_dialog::choose_kind(bool fabrication_details) {
  UpdateData(true);
  construction = !fabrication_details;
  fabrication = fabrication_details;
  settings = settings_text();
  fill_list();
  show_values();
}

void detail_insert_dialog::on_construction() { choose_kind(false); }
void detail_insert_dialog::on_fabrication() { choose_kind(true); }

// The chosen items are remembered by their own records, so that two details of one description
// each insert their own drawing.
void detail_insert_dialog::on_insert() {
  UpdateData(true);
  // A scale that is no number is refused with the form left open.
  double scale = 0;
  if (const std::string why = number_refusal(scale_text, scale, kNotNegative); !why.empty()) {
    sds_alert(("\nSorry...The scale \"" + scale_text + "\"" + why + ": amend it...").c_str());
    return;
  }
  chosen_.clear();
  const gui::TControl& list = control(kList);
  for (int i = 0; i < list.ItemCount() && static_cast<std::size_t>(i) < listed_.size(); ++i)
    if (list.ItemSelected(i)) {
      const std::string& record = records[listed_[static_cast<std::size_t>(i)]];
      chosen_.push_back(
          kept_record_of(record, fabrication ? "FAB_DWG" : "CON_DWG", "the detail drawings").field(1, "drawing name"));
    }
  EndDialog(kOk);
}

void detail_insert_dialog::on_add_dwg() {
  UpdateData(true);
  add_dwg_ = true;
  EndDialog(kOk);
}

void detail_insert_dialog::save_insert_settings() {
  settings = settings_text();
  write_setting(places_.section, "Insert Settings", settings);
}

void detail_insert_dialog::insert_selected() const {
  for (const std::string& name : chosen_) insert_detail(name);
}

// A drawing the host cannot find is skipped silently, and so is a name that would reach outside
// the detail folder; the others are still inserted. The scale was read whole when it was chosen.
void detail_insert_dialog::insert_detail(const std::string& name) const {
  if (!drawing_name_refusal(name).empty()) return;
  char found[SDS_MAX_PATH] = "";
  if (sds_findfile(detail_drawing_path(places_.folder, name).c_str(), found) != RTNORM) return;
  int expert = 0;
  get_sysvar_integer("expert", expert);
  set_sysvar_integer("expert", 5);
  const double scale = number_or_refuse(scale_text, "the detail drawing insertion", "scale", kNotNegative) * factor_;
  sds_prompt(places_.prompt);
  sds_command(RTSTR, "insert", RTSTR, found, RTSTR, "\\", RTREAL, scale, RTREAL, scale, RTSTR, "0", 0);
  set_sysvar_integer("expert", expert);
}
