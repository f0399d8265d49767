// The tabbed job settings sheet: its tabs, the records it reads, the page messages and Save.
#include "truss_set.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "gui/Dialogs.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;

namespace {

constexpr const char* kPageCaptions[truss_set::kPages] = {"Layouts", "Loadings", "Roof Battens", "Labels", "Options"};

// The built-in records. TRUSS_SET is c:tset's whole layout: "EOL" at field 19, then the filler.
constexpr const char* kTrussSet =
    "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 1600 1 0 2440 0 0 0 EOL 0 0 0";
// The loads the page shows are the sheet's own; the fields it does not show (deflection limit,
// slenderness factor and the factors beside them) are c:tlset's defaults: saved as zeros, the
// design would take a slenderness factor of 0 and check against no deflection limit.
constexpr const char* kLoads = "\"AS/NZS 4600:2005-N\" Sheet 0.25 0 0.12 0 0.14 600 20 20 1 1 0.0 1 1 0 0 EOL";
constexpr const char* kRoofBattens = "\"Tophat 41\" \"Tophat 41\" 6100 200 6100 200 900 1200 None 7500 200 EOL";
constexpr const char* kVerandahSet = "VERANDAH_SET Generic Standard N2-SHEET 1500 7500 1 1 2440 EOL";
constexpr const char* kCeilingBattens = "NONE NONE 6100 200 4800 200 600 600 EOL";
constexpr const char* kValleys = "\"Topspan 41\" None 6100 200 6100 200 EOL";

constexpr gui::TRect kTabBounds{8, 8, 8 + 552, 8 + 420};
constexpr int kButtonTop = 436, kButtonWidth = 88, kButtonHeight = 26;

// One record: the job record's application, else the registry value; false when neither holds
// a text. Reading writes nothing.
bool find_record(const std::string& app, const std::string& value, std::string& record) {
  record = truss_dialogs::layer_zero_text(app);
  if (!record.empty()) return true;
  return read_setting(kSettingsSection, value, record) && !record.empty();
}

void warn_defaults() {
  gui::MessageBox("No current settings were found...Default values are being used...Please proceed with caution...",
                  get_dialog_title(), gui::MB_OK | gui::MB_ICONSTOP | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
}

}  // namespace

truss_set::truss_set() : module_dialog("truss_set"), pages_{&layouts, &loadings, &battens, &labels, &options} {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(kTabBounds.Right + 8, kButtonTop + kButtonHeight + 8);
  TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(kTabBounds.Left, kTabBounds.Top, kTabBounds.Width(), kTabBounds.Height());
  for (const char* caption : kPageCaptions) tabs.AddItem(caption);
  tabs.OnChange = [this](TControl& c) { show_page(c.ActivePageIndex()); };
  add_control(TControlKind::Button, kHelp, "Help")
      .SetBounds(kTabBounds.Left, kButtonTop, kButtonWidth, kButtonHeight)
      .SetEnabled(false);
  add_control(TControlKind::Button, kSave, "Save")
      .SetBounds(kTabBounds.Right - 2 * kButtonWidth - 8, kButtonTop, kButtonWidth, kButtonHeight)
      .SetEnabled(false);
  add_control(TControlKind::Button, kCancel, "Cancel")
      .SetBounds(kTabBounds.Right - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
  // The page area: 15 and 35 pixels from the origin, 8 narrower and 30 lower than the tabs.
  for (truss_set_page* p : pages_) {
    TControl& area = Add(TControlKind::Panel, "page" + std::to_string(p->index()));
    area.SetLayout(gui::TLayoutStyle::lsAbsolute);
    area.SetBounds(15, 35, kTabBounds.Width() - 8, kTabBounds.Height() - 30);
    area.SetVisible(false);
    p->create(area, [this](int code) { on_page_message(code); });
  }
}

void truss_set::run_xset() {
  auto sheet = gui::CreateForm<truss_set>();
  if (sheet->DoModal() != kOk) fail_command();  // cancelled: nothing saved
}

bool truss_set::OnInitDialog() {
  module_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  show_page(0);
  if (loaded_) return true;
  loaded_ = true;
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);

  // TRUSS_SET first: its roof load names the loading, batten and valley records.
  if (!find_record(kTrussSetApp, "Zt_main", layouts.truss_record)) {
    layouts.truss_record = kTrussSet;
    warn_defaults();
  }
  const std::string roof_load =
      split_load_spec(record_field(layouts.truss_record, "truss record", "the truss settings", 6, "roof load"))
          .roof_load;
  const std::string load_name = "zt_load_" + record_field(roof_load, "roof load", "the truss settings", 0, "load name");
  const bool loads_found = find_record(load_name, load_name, loadings.loads_record);
  if (!loads_found) loadings.loads_record = kLoads;
  layouts.loads_record = loadings.loads_record;
  const std::string batten_name =
      "zt_batten_" + record_field(roof_load, "roof load", "the truss settings", 0, "batten name");
  const bool battens_found = find_record(batten_name, batten_name, battens.batten_record);
  if (!battens_found) battens.batten_record = kRoofBattens;
  if (!find_record(kVerandahSetApp, "Zt_ver", loadings.verandah_record)) {
    loadings.verandah_record = kVerandahSet;
    warn_defaults();
  }
  const bool ceiling_found =
      find_record("zt_batten_ceiling batten", "zt_batten_ceiling batten", battens.ceiling_record);
  if (!ceiling_found) battens.ceiling_record = kCeilingBattens;
  const std::string valley_name =
      "zt_valley_" + record_field(roof_load, "roof load", "the truss settings", 0, "valley name");
  const bool valleys_found = find_record(valley_name, valley_name, battens.valley_record);
  if (!valleys_found) battens.valley_record = kValleys;

  for (truss_set_page* p : pages_) p->set_units(lunits, luprec);
  layouts.load_page();
  copy_shared_values();
  loadings.load_page();
  battens.load_records();
  labels.load_prefixes();
  options.load_page();

  if (!loads_found) {
    loadings.show_loads_default();
    layouts.set_colour(truss_set1::kDesignCode, truss_set_page::kRed);
    set_tab_caption(0);
    set_tab_caption(1);
  }
  if (!battens_found) battens.show_roof_battens_default();
  if (!ceiling_found) battens.show_ceiling_battens_default();
  if (!valleys_found) battens.show_valleys_default();
  if (!battens_found || !ceiling_found || !valleys_found) set_tab_caption(2);
  return true;
}

void truss_set::copy_shared_values() {
  loadings.system = battens.system = options.system = layouts.system;
  loadings.design_code = layouts.design_code;
  loadings.roof_load = battens.roof_load = layouts.roof_load;
}

void truss_set::show_page(int index) {
  for (truss_set_page* p : pages_) p->container()->SetVisible(p->index() == index);
  control(kTabs).SetActivePageIndex(index >= 0 && index < kPages ? index : -1);
}

bool truss_set::changed(int index) const {
  const std::string& caption = control(kTabs).Item(index).Caption;
  return !caption.empty() && caption.back() == '*';
}

void truss_set::set_tab_caption(int index) {
  TControl& tabs = control(kTabs);
  tabs.Item(index).Caption = std::string(kPageCaptions[index]) + " *";
  tabs.ItemChanged(index);
  control(kSave).SetEnabled(true);
}

int truss_set::on_page_message(int code) {
  if (code >= 0 && code < kPages) {
    set_tab_caption(code);
  } else if (code == truss_set_page::kNewSystem || code == truss_set_page::kNewDesignCode ||
             code == truss_set_page::kNewRoofLoad) {
    copy_shared_values();
    loadings.refresh_from_system();
    if (code == truss_set_page::kNewSystem) {
      battens.apply_system_roof_battens();
      battens.apply_system_ceiling_battens();
      battens.apply_system_valleys();
      options.reset_materials();
      options.show_materials_default();
    } else if (code == truss_set_page::kNewRoofLoad) {
      battens.apply_system_roof_battens();
      battens.apply_system_valleys();
    }
  }
  return 1;
}

void truss_set::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  for (truss_set_page* p : pages_) p->UpdateData(true);
  copy_shared_values();
  layouts.save_page();
  loadings.save_page();
  battens.save_roof_battens();
  battens.save_ceiling_battens();
  battens.save_valleys();
  labels.save_prefixes();
  options.save_material_selection();
  options.save_on_page_options();
}
