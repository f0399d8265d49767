// The frame materials dialog: reading the first panel, the lists of its system file, the panel
// tools and the amendment of the confirmed panels.
#include "zf_list_frame1.h"
#include "object_dialog_util.h"

#include <algorithm>
#include <fstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/commands/zf_integrity.h"
#include "framing/commands/zf_labels.h"
#include "framing/commands/zf_lock_job.h"
#include "framing/commands/zf_reverse.h"
#include "framing/commands/zf_run_update.h"
#include "framing/commands/zf_snx_noggin.h"
#include "framing/dialogs/zf_code_frame.h"
#include "framing/layout/zf_stud_array.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "framing/settings/panel_records.h"
#include "gui/Dialogs.h"
#include "record_fields.h"
#include "zf_list_frame.h"
#include "zf_list_load.h"

using gui::TControlKind;

namespace {

struct material_row {
  int id, field;
  const char* caption;
  const char* keyword;
};
// Solid noggins are the "S_NOGGIN" lines of a system file.
constexpr material_row kMaterials[] = {
    {1051, 1, "Top Plate", "T_PLATE"}, {1052, 0, "Bottom Plate", "B_PLATE"}, {1053, 2, "Head", "HEAD"},
    {1054, 3, "Sill", "SILL"},         {1055, 4, "Noggin", "N_NOGGIN"},      {1056, 5, "Solid Noggin", "S_NOGGIN"},
    {1057, 6, "Studs", "STUD"},        {1058, 7, "K Brace", "KBRACE"},       {1059, 8, "Strap Brace", "SBRACE"},
    {1060, 9, "Webbing", "WEB"},       {1065, 10, "Blocking", "BLOCK"},      {1066, 11, "Bath Rail", "BATH"},
    {1067, 12, "Head Type", nullptr}};
constexpr const char* kOptionTexts[] = {"Use Cluster Studs to LB Walls", "Use Cluster Studs to ST Walls",
                                        "Use Cluster Studs to NLB Walls", "Use Top Ribbon Plate"};

// The character of the top ribbon flags that a wall usage selects, or -1.
int usage_position(const std::string& usage) { return usage == "L" ? 0 : usage == "S" ? 1 : usage == "N" ? 2 : -1; }

bool offers_top_ribbon(const std::string& flags) {
  double v = 0;
  return flags.size() == 4 && read_number_text(flags.substr(3), v) == number_reading::number && v >= 1;
}

// A stored option flag: set when the field is a number other than 0, read whole.
bool flag_set(const std::string& field) {
  double v = 0;
  return read_number_text(field, v) == number_reading::number && v != 0;
}

int row_of(int id) {
  for (int i = 0; i < 13; ++i)
    if (kMaterials[i].id == id) return i;
  return -1;
}

}  // namespace

zf_list_frame1::zf_list_frame1() : zf_object_dialog("zf_list_frame1", 760, 560) {
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  gui::TControl& tools = add_control(TControlKind::MenuItem, -1, "Tools", &menu);
  const std::pair<int, const char*> tool_items[] = {
      {zf_list_frame::kShowRedline, "Show Redline"},       {zf_list_frame::kMenuCodeFrame, "Code Frame"},
      {zf_list_frame::kLabelPanels, "Label Panels"},       {zf_list_frame::kReverseFrame, "Reverse Frame"},
      {zf_list_frame::kStudArray, "Stud Array"},           {zf_list_frame::kSpecialNoggin, "Special Noggin"},
      {zf_list_frame::kIntegrityCheck, "Integrity Check"}, {zf_list_frame::kViewLoads, "View Loads"},
      {zf_list_frame::kLockJob, "Lock/Unlock Job"}};
  for (const auto& [id, caption] : tool_items) add_control(TControlKind::MenuItem, id, caption, &tools);
  gui::TControl& options = add_control(TControlKind::MenuItem, -1, "Options", &menu);
  add_control(TControlKind::MenuItem, kLockStuds, "Lock Stud Positions", &options);

  gui::TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(8, 32, 744, 28);
  tabs.AddItem("Layouts Options");
  tabs.AddItem("Detailing Options");
  tabs.SetActivePageIndex(1);

  constexpr int kTop = 72, kPitch = 30, kLabelW = 168;
  auto top = [](int row) { return kTop + row * kPitch; };
  add_label("Main System", 16, top(0) + 3, kLabelW, 18);
  add_field(TControlKind::ComboBox, kSystem, 188, top(0), 176);
  const std::pair<int, const char*> lengths[] = {{kPlasterIncrease, "Plaster Stud Increase"},
                                                 {kTrussTolerance, "Truss Location Tolerance"},
                                                 {kJoistTolerance, "Joist Location Tolerance"},
                                                 {kRestraint, "Stud Restraint Height"}};
  for (int i = 0; i < 4; ++i) {
    add_label(lengths[i].second, 16, top(i + 1) + 3, kLabelW, 18);
    add_state_edit(lengths[i].first, 188, top(i + 1), 176);
  }
  add_label("Service Holes", 16, top(5) + 3, kLabelW, 18);
  add_state_edit(kServiceHoles, 188, top(5), 176);
  add_label("Head Type", 16, top(6) + 3, kLabelW, 18);
  add_field(TControlKind::ComboBox, kHeadType, 188, top(6), 176);
  add_label("Building Options", 16, top(7) + 3, kLabelW, 18);
  // A list of ticked options: each tick the designer changes enables "Change".
  gui::TControl& list = add_control(TControlKind::CheckListBox, kOptions);
  list.SetBounds(16, top(8), 348, 116);
  list.OnItemChecked = [this](gui::TControl&, int) {
    if (!writing()) control(kOk).SetEnabled(true);
  };
  for (int i = 0; i < 12; ++i) {
    add_label(kMaterials[i].caption, 400, top(i) + 3, 160, 18);
    add_field(TControlKind::ComboBox, kMaterials[i].id, 568, top(i), 176);
  }
  add_label("Frame Materials Have Not Been Amended", 16, top(12) + 10, 348, 18, kAmended);
  add_label("Wall Panel Loads Not Current", 400, top(12) + 10, 344, 18, kLoadStatus)
      .SetAlignment(gui::TAlignment::taRightJustify);
  const int buttons = top(13) + 20;
  add_button(kOk, "Change", 16, buttons, 130);
  add_button(kCodeFrame, "Code Frame", 166, buttons, 130);
  add_button(kUpdateAll, "Update All", 316, buttons, 130);
  add_button(kReverse, "Reverse", 466, buttons, 130);
  add_button(kCancel, "Cancel", 616, buttons, 128);

  bind_text(kSystem, system);
  bind_text(kPlasterIncrease, plaster_increase);
  bind_text(kTrussTolerance, truss_tolerance);
  bind_text(kJoistTolerance, joist_tolerance);
  bind_text(kRestraint, restraint);
  bind_text(kServiceHoles, service_holes);
  for (const material_row& m : kMaterials) bind_text(m.id, materials[m.field]);

  const std::pair<int, const char*> tips[] = {
      {kSystem,
       "To change the system, make the change here.\nChanging the system will not change the width\nof the wall "
       "panels already drawn."},
      {kHeadType,
       "Select a head type as required from the available list\nOn the next update the selected head will be "
       "adopted\nFor default selection set to 'Auto'"},
      {kOptions, "Click on the required tickbox to enable or disable that feature"},
      {kRestraint,
       "You can set the location of a mid span restraint to studs here\nThe height specified is measured from the "
       "base of the stud"},
      {kServiceHoles,
       "You can add or remove service hole locations here\nThe height specified is measured from the base of the "
       "frame\nFor multiple service holes leave a space between values"},
      {kPlasterIncrease,
       "This value will offset the plaster stud from the face of the oncoming wall. To move outwards use a "
       "positive number. To move inwards use a negative number"},
      {kTrussTolerance,
       "This is the stud search distance for a support stud under a truss. Where no other stud is found within "
       "this value a specific stud will be placed directly under the truss"},
      {kJoistTolerance,
       "This is the stud search distance for a support stud under a joist. Where no other stud is found within "
       "this value a specific stud will be placed directly under the joist"},
      {kCodeFrame, "Pressing this button will take you to the simplified 'Code Frame' dialog box"},
      {kReverse, "Pressing this button will reverse the viewing direction of the selected wall panels"},
      {kOk, "Pressing this button will update changes to all selected walls."},
      {kCancel, "Pressing this button will close this dialog box with no changes saved."},
      {kUpdateAll,
       "Pressing this button will update all engineering matters. Recalculate loads, opening heads and rebuild "
       "studs."}};
  for (const auto& [id, text] : tips) set_tool_tip(id, text);
  for (int i = 0; i < 12; ++i)
    set_tool_tip(kMaterials[i].id, "Select the material type required\nFor default selection set to 'Auto'");

  // Editing.
  on_user(kSystem, notification::drop_down, [this] { fill_list(kSystem); });
  on_action(kSystem, notification::selection_changed, [this] { load_system_lines(); });
  for (const material_row& m : kMaterials) on_user(m.id, notification::drop_down, [this, id = m.id] { fill_list(id); });
  for (int id : {1051, 1052, 1055, 1057}) on_action(id, notification::selection_changed, [this, id] { copy_down(id); });

  // The panel tools.
  auto code_frame = [this] { end_for([this] { zf_code_frame::code_picked(selection()); }); };
  on_user(kCodeFrame, notification::clicked, code_frame);
  on_user(zf_list_frame::kMenuCodeFrame, notification::clicked, code_frame);
  auto reverse = [this] { end_for([this] { zf_reverse().reverse_panels(selection()); }, false); };
  on_user(kReverse, notification::clicked, reverse);
  on_user(zf_list_frame::kReverseFrame, notification::clicked, reverse);
  on_user(zf_list_frame::kShowRedline, notification::clicked,
          [this] { end_for([] { zf_list_frame::show_redline(false); }); });
  on_user(zf_list_frame::kLabelPanels, notification::clicked, [this] { end_for([] { zf_labels().label_panels(1); }); });
  on_user(zf_list_frame::kStudArray, notification::clicked,
          [this] { end_for([] { zf_stud_array().insert_studs(); }); });
  on_user(zf_list_frame::kSpecialNoggin, notification::clicked,
          [this] { end_for([] { zf_special_noggin::show_dialog(); }); });
  on_user(zf_list_frame::kIntegrityCheck, notification::clicked,
          [this] { end_for([] { zf_integrity().run_checks(); }); });
  on_user(kUpdateAll, notification::clicked, [this] { end_for([] { zf_run_update().update_all_panels(); }); });
  on_user(zf_list_frame::kLockJob, notification::clicked, [] { zf_lock_job().toggle_lock(); });
  on_user(zf_list_frame::kViewLoads, notification::clicked, [this] {
    const std::string spans = dialog_numbers::field_text(first_load_, 4, "the wall's record");
    auto load = [&spans](int field) { return dialog_numbers::field_number(spans, field, "the wall's load spans"); };
    zf_list_load::show_applied_loads(load(3), load(4), load(7), load(5), load(6), load(10), load(8), load(11));
    control(kCancel).SetFocus();
  });
  on_user(kLockStuds, notification::clicked, [this] {
    stud_lock = stud_lock == "0" ? "1" : "0";
    control(kLockStuds).SetChecked(stud_lock == "1");
    sds_name layer;
    if (layer_zero_record(layer)) set_xdata_text(layer, "stud lock", stud_lock);
  });
  // The other page ends this dialog without saving and opens on the same panels.
  on_user(kTabs, notification::selection_changed, [this] {
    // Its own tab chosen again before the dialog has closed takes the other page back.
    if (control(kTabs).ActivePageIndex() != 0) return set_follow_up(nullptr);
    const long* picked = selection();
    sds_name pick = {picked[0], picked[1]};
    close_for([pick] { zf_list_frame::run(pick); }, false);
  });
}

void zf_list_frame1::run(const sds_name selection) { run_with_follow_up<zf_list_frame1>(selection); }

bool zf_list_frame1::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  read_units();
  SetCaption(get_dialog_title());
  sds_name first;
  if (entity(0, first)) {
    first_trace_ = entity_record(first, panel_records::kTrace);
    first_code_ = entity_record(first, panel_records::kCode);
    first_load_ = entity_record(first, panel_records::kLoad);
    first_materials_ = materials_of(first);
  }
  system = dialog_numbers::field_text(first_trace_, 0, "the wall's record");
  plaster_increase = dialog_numbers::field_text(first_trace_, 11, "the wall's record");
  truss_tolerance = dialog_numbers::field_text(first_trace_, 13, "the wall's record");
  joist_tolerance = dialog_numbers::field_text(first_trace_, 14, "the wall's record");
  service_holes = dialog_numbers::field_text(first_code_, 11, "the wall's record");
  restraint = dialog_numbers::field_text(first_code_, 12, "the wall's record");
  for (const material_row& m : kMaterials)
    materials[m.field] = dialog_numbers::field_text(first_materials_, m.field, "the wall's record");
  if (dialog_numbers::field_text(first_materials_, 13, "the wall's record") == "1")
    control(kAmended).SetCaption("Frame Materials Have Been Amended");
  fill_options();
  // The job's records by the one rule: one given twice is refused naming the layer.
  const kept_record status = read_layer_zero_record("panel Status");
  if (const kept_record lock = read_layer_zero_record("stud lock"); lock.present) stud_lock = lock.text;
  control(kLoadStatus)
      .SetCaption(status.present && status.field(1, "loads current") == "1" ? "Wall Panel Loads Current"
                                                                            : "Wall Panel Loads Not Current");
  control(kLockStuds).SetChecked(stud_lock == "1");
  load_system_lines();
  for (std::string* length : {&plaster_increase, &truss_tolerance, &joist_tolerance, &restraint})
    *length = shown_length(*length);
  // The heights as a list of lengths; "0", "X" (not set) or nothing is no service hole, and a word
  // that is no number is shown as it stands, for the user to mend.
  std::string shown;
  for (const std::string& height : text_words(service_holes)) {
    double v = 0;
    const bool number = read_number_text(height, v) == number_reading::number;
    if ((number && v == 0) || height == "X" || height == "x") continue;
    shown += (shown.empty() ? "" : " ") + (number ? shown_length(height) : height);
  }
  service_holes = shown.empty() ? "None" : shown;
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_frame1::fill_options() {
  gui::TControl& list = control(kOptions);
  ++writing_;
  list.ClearItems();
  for (int k = 0; k < 3; ++k) {
    list.AddItem(kOptionTexts[k]);
    list.SetItemChecked(k, flag_set(dialog_numbers::field_text(first_trace_, 8 + k, "the wall's record")));
  }
  const std::string flags = dialog_numbers::field_text(first_trace_, 7, "the wall's record");
  if (offers_top_ribbon(flags)) {
    list.AddItem(kOptionTexts[3]);
    const int u = std::max(0, usage_position(dialog_numbers::field_text(first_load_, 1, "the wall's record")));
    list.SetItemChecked(3, flags[u] == '1');
  }
  --writing_;
  opening_ticks_.clear();
  for (int i = 0; i < list.ItemCount(); ++i) opening_ticks_.push_back(list.ItemChecked(i));
}

bool zf_list_frame1::option_changed(int item) const {
  const gui::TControl& list = control(kOptions);
  return item < list.ItemCount() && list.ItemChecked(item) != opening_ticks_[item];
}

void zf_list_frame1::load_system_lines() {
  lines_.clear();
  for (const std::string& line : wall_system_lines(system)) {
    if (line.rfind("MAT", 0) == 0 || line.rfind("HEAD_SETTINGS", 0) == 0) lines_.push_back(line);
  }
}

// Names are compared whole: a name that is part of another (C75 in C7510) is still offered.
std::vector<std::string> zf_list_frame1::material_names(const std::vector<std::string>& lines,
                                                        const std::string& keyword) {
  std::vector<std::string> names = {"Auto"};
  for (const std::string& line : lines) {
    if (line.rfind("MATERIAL", 0) != 0) continue;
    const std::size_t at = line.find(keyword);
    if (at == std::string::npos || at == 0) continue;
    const std::string name = dialog_numbers::field_text(line.substr(at), 7, "the wall's record");
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void zf_list_frame1::fill_list(int id) {
  std::vector<std::string> entries;
  if (id == kSystem) {
    list_files_with_extension(get_library_path(), "wal", entries);
  } else if (id == kHeadType) {
    entries = {"Auto"};
    for (const std::string& line : lines_) {
      if (dialog_numbers::field_text(line, 0, "the wall's record") != "HEAD_SETTINGS") continue;
      const std::string kinds = dialog_numbers::field_text(line, 1, "the wall's record");
      if (kinds.find("20") != std::string::npos) entries.push_back("Lintel Head");
      if (kinds.find("21") != std::string::npos) entries.push_back("Webbed Head");
      if (kinds.find("22") != std::string::npos) entries.push_back("Beamed Head");
      break;
    }
  } else {
    const int row = row_of(id);
    if (row < 0) return;
    entries = material_names(lines_, kMaterials[row].keyword);
  }
  std::sort(entries.begin(), entries.end());
  gui::TControl& box = control(id);
  const std::string text = box.Text();
  ++writing_;
  box.SetItems(entries);
  box.SetText(text);
  --writing_;
  control(kOk).SetEnabled(true);
}

void zf_list_frame1::copy_down(int id) {
  // Only an entry chosen from the list is offered for copying, not a name being typed.
  if (control(id).ItemIndex() < 0) return;
  static const std::vector<std::pair<int, std::vector<int>>> targets = {{1051, {1054, 1053, 1052, 1065, 1056, 1055}},
                                                                        {1052, {1054, 1053, 1065, 1056, 1055}},
                                                                        {1055, {1056}},
                                                                        {1057, {1060, 1058}}};
  const int answer =
      gui::MessageBox("Do You Wish To Copy Down", get_dialog_title(), gui::MB_YESNO | gui::MB_ICONQUESTION);
  if (answer != gui::IDYES) return;
  const std::string chosen = materials[kMaterials[row_of(id)].field];
  for (const auto& [from, to] : targets) {
    if (from != id) continue;
    for (int target : to) {
      materials[kMaterials[row_of(target)].field] = chosen;
      mark_changed(target);
    }
  }
}

// ---- amendment

void zf_list_frame1::apply() {
  std::vector<std::pair<int, std::string>> trace_fields, code_fields, material_fields;
  if (changed(kSystem)) trace_fields.push_back({0, trim_text(control_text(kSystem))});
  const std::pair<int, int> lengths[] = {{kPlasterIncrease, 11}, {kTrussTolerance, 13}, {kJoistTolerance, 14}};
  for (const auto& [id, field] : lengths) {
    if (!changed(id)) continue;
    const std::optional<std::string> value = typed_length(id, "the detailing length");
    if (!value) return;
    trace_fields.push_back({field, *value});
  }
  for (int k = 0; k < 3; ++k)
    if (option_changed(k)) trace_fields.push_back({8 + k, control(kOptions).ItemChecked(k) ? "1" : "0"});
  const bool ribbon = option_changed(3);
  const bool ribbon_tick = ribbon && control(kOptions).ItemChecked(3);
  if (changed(kRestraint)) {
    const std::optional<std::string> value = typed_length(kRestraint, "the stud restraint height");
    if (!value) return;
    code_fields.push_back({12, *value});
  }
  if (changed(kServiceHoles)) {
    // An emptied list, or "None", is no service hole: "0".
    std::string stored;
    const std::string shown = trim_text(control_text(kServiceHoles));
    if (shown != "None")
      for (const std::string& height : text_words(shown)) {
        double value = 0;
        if (lunits_ != 2 ? sds_distof(height.c_str(), lunits_, &value) != RTNORM
                         : sds_distof(height.c_str(), 2, &value) != RTNORM) {
          sds_alert(("\"" + height + "\" is no length for the service holes.\nNothing was changed.").c_str());
          return;
        }
        stored += (stored.empty() ? "" : " ") + (lunits_ == 2 ? height : imperial_text_to_metric(lunits_, height, 0));
      }
    code_fields.push_back({11, stored.empty() ? "0" : stored});
  }
  for (const material_row& m : kMaterials)
    if (changed(m.id)) material_fields.push_back({m.field, trim_text(control_text(m.id))});
  if (trace_fields.empty() && code_fields.empty() && material_fields.empty() && !ribbon) return;

  const long count = entity_count();
  if (count == 1) set_amend_all();
  int amended = 0;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent) || !has_xdata(ent, panel_records::kCode)) continue;
    if (confirm_amend(ent, kAmendPanelPrompt) != RTNORM) continue;
    bool wrote = false;
    std::string trace = entity_record(ent, panel_records::kTrace);
    const std::string old_trace = trace;
    for (const auto& [field, value] : trace_fields) set_record_field(trace, value, field);
    if (ribbon) {
      std::string flags = dialog_numbers::field_text(trace, 7, "the wall's record");
      const int u =
          usage_position(dialog_numbers::field_text(entity_record(ent, panel_records::kLoad), 1, "the wall's record"));
      if (offers_top_ribbon(flags) && u >= 0) {
        flags[u] = ribbon_tick ? '1' : '0';
        set_record_field(trace, flags, 7);
      }
    }
    if (trace != old_trace) {
      if (dialog_numbers::field_is(trace, 15, "EOL")) {
        set_xdata_text(ent, panel_records::kTrace, trace);
        wrote = true;
      } else {
        sds_alert("Error in Panel Loading Data...");
      }
    }
    std::string code = entity_record(ent, panel_records::kCode);
    const std::string old_code = code;
    for (const auto& [field, value] : code_fields) set_record_field(code, value, field);
    if (code != old_code) {
      if (dialog_numbers::field_is(code, 17, "EOL")) {
        set_xdata_text(ent, panel_records::kCode, code);
        wrote = true;
      } else {
        sds_alert("Error in Panel Code Data...\n");
      }
    }
    std::string panel_materials = materials_of(ent);
    const std::string old_materials = panel_materials;
    for (const auto& [field, value] : material_fields) set_record_field(panel_materials, value, field);
    if (panel_materials != old_materials) {
      set_record_field(panel_materials, "1", 13);
      if (dialog_numbers::field_is(panel_materials, 14, "EOL") ||
          dialog_numbers::field_is(panel_materials, 15, "EOL")) {
        set_xdata_text(ent, panel_records::kMaterial, panel_materials.substr(0, 200));
        set_xdata_text(ent, panel_records::kMaterialB, make_material_b_text(panel_materials));
        wrote = true;
      } else {
        sds_alert("Error in Panel Loading Data...");
      }
    }
    if (!wrote) continue;
    mark_entity(ent, 5);
    ++amended;
  }
  // The regeneration steps run again, and the designer is told, only when a panel was amended.
  if (!amended) return;
  clear_job_status_flags("0 2 3 4");
  sds_prompt("\nRequired Amendments Made...\n");
}
