// The Options page of the job settings sheet: the preset materials and the cutting list options.
#include <cstdlib>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/settings/truss_settings.h"
#include "truss_set_pages.h"

using gui::TControlKind;
using namespace zelttruss;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

const int truss_set5::kCuttingIds[10] = {1000, 1001, 1002, 1004, 1019, 1015, 1016, 1017, 1018, 1020};

namespace {

constexpr const char* kDefaultMaterials = "Auto Auto Auto 0 EOL";
constexpr const char* kDefaultOnPage = "T B H W R 0 1 1 2 3 4 5 0 1 ENDCL";
constexpr const char* kMaterialTip =
    "Selecting a material type will mean that all trusses will be detailed using this material for this location. "
    "This will then override the material type set in the data file. This material type will be retained globally "
    "until it is reset by the operater. To reset the material type, select  'Auto'...";
constexpr const char* kSpacingTip =
    "By specifying a panel spacing here you will only effect the currect job. This value is not globally saved. If "
    "you with to change it permanently please contact your systems administrator.";

std::string display_of(const std::string& line) {
  const std::string name =
      starts_with(record_field(line, line_keyword(line), "the truss settings dialog", 16, "value"), "20")
          ? record_field(line, line_keyword(line), "the truss settings dialog", 2, "value")
          : record_field(line, line_keyword(line), "the truss settings dialog", 5, "value");
  return name + "   (" + record_field(line, line_keyword(line), "the truss settings dialog", 1, "value") + ")";
}

}  // namespace

void truss_set5::build() {
  add_control(TControlKind::GroupBox, -1, "Cutting List Options").SetBounds(8, 4, 520, 190);
  const char* const captions[5] = {"Top Chord Prefix", "Bottom Chord Prefix", "Horizontal Chord Prefix", "Web Prefix",
                                   "Rail Prefix"};
  for (int i = 0; i < 5; ++i) {
    const int y = 24 + i * 28;
    add_label(captions[i], 18, y, 150);
    add_value(TControlKind::Edit, kCuttingIds[i]).SetBounds(172, y, 60, 21);
    add_value(TControlKind::Edit, kCuttingIds[i + 5]).SetBounds(238, y, 30, 21);
  }
  for (int i = 0; i < 10; ++i) bind_text(kCuttingIds[i], cutting[i]);
  const std::pair<int, const char*> checks[4] = {{kContinuous, "Use Continuous Numbering"},
                                                 {kSortLength, "Sort By Length"},
                                                 {kSortLeftRight, "Sort Left to Right"},
                                                 {kCollect, "Collect Commons"}};
  bool* const values[4] = {&continuous, &sort_length, &sort_left_right, &collect};
  for (int i = 0; i < 4; ++i) {
    add_value(TControlKind::CheckBox, checks[i].first, checks[i].second).SetBounds(300, 24 + i * 28, 210, 20);
    bind_check(checks[i].first, *values[i]);
  }
  add_control(TControlKind::GroupBox, -1, "Preset Materials").SetBounds(8, 200, 520, 150);
  const std::pair<int, const char*> materials[3] = {
      {kBottom, "Bottom Chord"}, {kTop, "Top Chord"}, {kWeb, "Web Material"}};
  std::string* const texts[3] = {&bottom, &top, &web};
  for (int i = 0; i < 3; ++i) {
    const int y = 220 + i * 28;
    add_label(materials[i].second, 18, y, 120);
    add_value(TControlKind::ComboBox, materials[i].first)
        .SetBounds(140, y, 260, 21)
        .SetComboStyle(gui::TComboStyle::csDropDown);
    bind_text(materials[i].first, *texts[i]);
  }
  add_label("Panel Spacing", 18, 304, 120);
  add_value(TControlKind::Edit, kPanelSpacing).SetBounds(140, 304, 100, 21);
  bind_text(kPanelSpacing, panel_spacing);
  add_control(TControlKind::Button, kReset, "Reset").SetBounds(420, 302, 88, 24);

  on_change(kBottom, [this] { top = bottom; });
  for (int id : {kTop, kWeb, kPanelSpacing, kContinuous, kSortLength, kSortLeftRight, kCollect}) on_change(id);
  for (int id : kCuttingIds) on_change(id);
  on_user(kReset, notification::clicked, [this] {
    UpdateData(true);
    for (int id : {kBottom, kTop, kWeb, kPanelSpacing}) set_colour(id, kBlue);
    reset_materials();
  });
}

void truss_set5::fill_material_lists() {
  material_records.clear();
  material_entries.clear();
  for (int id : {kBottom, kTop, kWeb}) {
    control(id).ClearItems();
    control(id).AddItem("Auto");
  }
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (line.compare(0, 9, "MATERIAL_") != 0 ||
        record_field(line, line_keyword(line), "the truss settings dialog", 2, "value") == "SPARE" ||
        record_field(line, line_keyword(line), "the truss settings dialog", 5, "value") == "SPARE")
      continue;
    const std::string entry = display_of(line);
    for (int id : {kBottom, kTop, kWeb}) control(id).AddItem(entry);
    material_entries.push_back(entry);
    material_records.push_back(line);
  }
}

std::string truss_set5::entry_of_key(const std::string& key) const {
  for (std::size_t i = 0; i < material_records.size(); ++i)
    if (record_field(material_records[i], "material", "the truss settings dialog", 0, "value") == "MATERIAL_" + key)
      return material_entries[i];
  return key;
}

std::string truss_set5::material_key_of(const std::string& text, const std::string& stored) const {
  for (std::size_t i = 0; i < material_entries.size(); ++i)
    if (material_entries[i] == text)
      return record_field(material_records[i], "material", "the truss settings dialog", 0, "value").substr(9);
  // A key shown as stored (the list does not offer it) stays; anything else typed is "Auto".
  if (!text.empty() && text == stored && text.find(' ') == std::string::npos) return text;
  return "Auto";
}

void truss_set5::show_materials_default() { set_red({kBottom, kTop, kWeb, kPanelSpacing}); }

void truss_set5::show_on_page_options_default() {
  for (int id : kCuttingIds) set_colour(id, kRed);
  set_red({kContinuous, kSortLength, kSortLeftRight, kCollect});
}

void truss_set5::load_page() {
  UpdateData(true);
  material_selection = truss_dialogs::layer_zero_text("Material Selection");
  if (material_selection.empty()) read_setting(kSettingsSection, "Material Selection", material_selection);
  if (later_field(material_selection, 4) != "EOL") {
    material_selection = kDefaultMaterials;
    show_materials_default();
    mark_changed();
  }
  on_page_options.clear();
  read_setting(kSettingsSection, "on_page_options", on_page_options);
  if (later_field(on_page_options, 14) != "ENDCL") {
    on_page_options = kDefaultOnPage;
    show_on_page_options_default();
    mark_changed();
  }
  fill_material_lists();
  bottom =
      entry_of_key(record_field(material_selection, "material selection", "the truss settings dialog", 0, "bottom"));
  top = entry_of_key(record_field(material_selection, "material selection", "the truss settings dialog", 1, "top"));
  web = entry_of_key(record_field(material_selection, "material selection", "the truss settings dialog", 2, "web"));
  panel_spacing = distance_text(
      record_field(material_selection, "material selection", "the truss settings dialog", 3, "panel spacing"));
  for (int i = 0; i < 5; ++i)
    cutting[i] = record_field(on_page_options, "on page options", "the truss settings dialog", i, "value");
  collect = record_integer(on_page_options, "on page options", "the truss settings dialog", 5, "collect") != 0;
  continuous = record_integer(on_page_options, "on page options", "the truss settings dialog", 6, "continuous") != 0;
  for (int i = 0; i < 5; ++i)
    cutting[i + 5] = record_field(on_page_options, "on page options", "the truss settings dialog", 7 + i, "value");
  sort_length = record_integer(on_page_options, "on page options", "the truss settings dialog", 12, "sort length") != 0;
  sort_left_right =
      record_integer(on_page_options, "on page options", "the truss settings dialog", 13, "sort left right") != 0;
  for (int id : {kBottom, kTop, kWeb}) set_tool_tip(id, kMaterialTip);
  set_tool_tip(kPanelSpacing, kSpacingTip);
  show_values();
}

void truss_set5::reset_materials() {
  bottom = top = web = "Auto";
  panel_spacing = "0";
  mark_changed();
  show_values();
}

void truss_set5::save_material_selection() {
  const std::string b = material_key_of(bottom, record_field(material_selection, "material selection",
                                                             "the truss settings dialog", 0, "b")),
                    t = material_key_of(top, record_field(material_selection, "material selection",
                                                          "the truss settings dialog", 1, "t")),
                    w = material_key_of(web, record_field(material_selection, "material selection",
                                                          "the truss settings dialog", 2, "w"));
  const std::string spacing =
      millimetres(record_field(panel_spacing, "panel spacing", "the truss settings dialog", 0, "value"),
                  record_field(material_selection, "material selection", "the truss settings dialog", 3, "value"));
  const std::string drawing = b + " " + t + " " + w + " " + spacing + " EOL";
  if (later_field(drawing, 4) != "EOL") return;
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, "Material Selection", drawing);
  write_setting(kSettingsSection, "Material Selection", b + " " + t + " " + w + " 0 EOL");
  const char* const symbols[3] = {"zt_bm", "zt_tm", "zt_wm"};
  const std::string keys[3] = {b, t, w};
  for (int i = 0; i < 3; ++i)
    if (keys[i] != "NA" && keys[i] != "Auto") set_lisp_string(symbols[i], keys[i]);
  double web_spacing = 0;
  if (truss_dialogs::whole_number(spacing, web_spacing)) set_lisp_real("zt_ws", web_spacing);
}

std::string truss_set5::on_page_options_text() const {
  std::string r;
  for (int i = 0; i < 5; ++i) r += record_field(cutting[i], "cutting", "the truss settings dialog", 0, "value") + " ";
  r += std::string(collect ? "1" : "0") + " " + (continuous ? "1" : "0") + " ";
  for (int i = 5; i < 10; ++i) r += cutting[i] + " ";
  r += std::string(sort_length ? "1" : "0") + " " + (sort_left_right ? "1" : "0") + " ENDCL";
  return later_field(r, 14) == "ENDCL" && later_field(r, 15).empty() ? r : std::string();
}

void truss_set5::save_on_page_options() {
  const std::string r = on_page_options_text();
  if (!r.empty()) write_setting(kSettingsSection, "on_page_options", r);
}
