// The beam dialog: library entries, the designer's changes, the drawing brought in line, the
// webbing materials and the tools menu.
#include "zf_list_beam.h"
#include "object_dialog_util.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "framing/dialogs/zf_add_beam.h"
#include "framing/dialogs/zf_code_frame.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/zf_qset0.h"
#include "gui/Dialogs.h"
#include "record_fields.h"

using gui::TControlKind;

namespace {

constexpr int kWebbingIds[] = {zf_list_beam::kTopPlate, zf_list_beam::kBottomPlate, zf_list_beam::kSupportStud,
                               zf_list_beam::kWebbing};
constexpr const char* kWebbingKeywords[] = {"T_PLATE", "B_PLATE", "STUD", "WEB"};
constexpr int kWebbingFields[] = {1, 0, 6, 9};

bool unset_system(const std::string& s) { return s == "None" || s.size() < 3; }

}  // namespace

zf_list_beam::zf_list_beam() : zf_object_dialog("zf_list_beam", 640, 470) {
  add_group("Beam Properties", 10, 8, 620, 400);
  struct row {
    int id;
    const char* caption;
    bool read_only;
  };
  const row left[] = {
      {kSystem, "System", false},     {kName, "Beam Type", false},           {kProfile, "Beam Profile", true},
      {kTopRl, "Beam Top RL", false}, {kClearance, "Beam Clearance", false}, {kNote, "Beam Note", false},
      {kColour, "Beam Colour", true}, {kLabel, "Beam Label", false}};
  const row right[] = {{kHeight, "Beam Height", false},        {kWidth, "Beam Width", false},
                       {kWeight, "Beam Weight (kg/m)", false}, {kLhLap, "LH Beam Lap", false},
                       {kRhLap, "RH Beam Lap", false},         {kRawLength, "Raw Length", true},
                       {kFinished, "Finished Length", true}};
  int y = 32;
  for (const row& r : left) {
    add_label(r.caption, 22, y + 4, 110);
    if (r.id == kSystem || r.id == kName) {
      add_field(TControlKind::ComboBox, r.id, 136, y, 170);
    } else if (r.id == kNote) {
      add_state_edit(kNote, 136, y, 170, 52);
      y += 28;
    } else if (r.id == kColour) {
      add_state_edit(kColour, 136, y, 120, 24, true);
      add_button(kColourButton, "S", 262, y, 44, 24);
    } else if (r.id == kLabel) {
      add_state_edit(kLabel, 136, y, 110);
      add_state_edit(kSuffix, 252, y, 54, 24, true);
    } else {
      add_state_edit(r.id, 136, y, 170, 24, r.read_only);
    }
    y += 32;
  }
  y = 32;
  for (const row& r : right) {
    add_label(r.caption, 326, y + 4, 150, 20, r.id == kWeight ? kWeightLabel : -1);
    add_state_edit(r.id, 480, y, 136, 24, r.read_only);
    y += 32;
  }
  // The webbing lists in two columns under the boxes: top plate and bottom plate, support stud and webbing.
  const char* webbing_captions[] = {"Top Plate", "Bottom Plate", "Support Stud", "Webbing"};
  for (int i = 0; i < 4; ++i) {
    const int column = i % 2, row = i / 2;
    add_label(webbing_captions[i], column ? 326 : 22, 314 + 36 * row, 110);
    add_field(TControlKind::ComboBox, kWebbingIds[i], column ? 440 : 136, 310 + 36 * row, 170);
  }
  add_button(kOk, "Change", 20, 424);
  add_button(kCancel, "Cancel", 126, 424);
  add_button(kLap, "Lap", 316, 424);
  add_button(kReverse, "Reverse", 422, 424);
  add_button(kTools, "Tools", 528, 424);
  bind_text(kSystem, system);
  bind_text(kName, name);
  bind_text(kProfile, profile);
  bind_text(kTopRl, top_rl);
  bind_text(kClearance, clearance);
  bind_text(kNote, note);
  bind_text(kColour, colour);
  bind_text(kLabel, label);
  bind_text(kSuffix, suffix);
  bind_text(kHeight, height);
  bind_text(kWidth, width);
  bind_text(kWeight, weight);
  bind_text(kLhLap, lh_lap);
  bind_text(kRhLap, rh_lap);
  bind_text(kRawLength, raw_length);
  bind_text(kFinished, finished_length);
  bind_text(kTopPlate, top_plate);
  bind_text(kBottomPlate, bottom_plate);
  bind_text(kSupportStud, support_stud);
  bind_text(kWebbing, webbing);
  on_action(kSystem, notification::selection_changed, [this] { load_system_file(); });
  on_action(kName, notification::selection_changed, [this] { choose_name(); });
  for (int id : {kClearance, kLhLap, kRhLap})
    on_action(id, notification::text_changed, [this] { recompute_finished_length(); });
  on_action(kColourButton, notification::clicked, [this] { choose_colour(); });
  on_action(kTopPlate, notification::selection_changed, [this] { copy_down(kTopPlate, kBottomPlate); });
  on_action(kSupportStud, notification::selection_changed, [this] { copy_down(kSupportStud, kWebbing); });
  declare_tools();
}

void zf_list_beam::declare_tools() {
  tools_menu_ = &Add(TControlKind::PopupMenu, "menu225");
  const struct {
    int id;
    const char* caption;
  } items[] = {{kShowRedline, "Show Redline"},  {kLapBeam, "Lap a Beam"},         {kCodeFrame, "Code Frame"},
               {kLabelPanels, "Label Panels"},  {kReverseFrame, "Reverse Frame"}, {kAddBeam, "Add a Beam"},
               {kIntegrity, "Integrity Check"}, {kLockJob, "Lock/Unlock Job"}};
  for (const auto& item : items) {
    tools_menu_->Add(TControlKind::MenuItem, std::to_string(item.id), item.id).SetCaption(item.caption).OnClick =
        [this, id = item.id](gui::TControl&) {
          sds_name ss = {selection()[0], selection()[1]};
          switch (id) {
            case kShowRedline: return close_for(show_redline);
            case kLapBeam:
              return close_for([] {
                if (lap_beams) lap_beams();
              });
            case kCodeFrame: return close_for([ss] { zf_code_frame::code_picked(ss); });
            case kLabelPanels:
              return close_for([] {
                if (label_panels) label_panels();
              });
            case kReverseFrame:
              return close_for([ss] {
                if (reverse_panels) reverse_panels(ss);
              });
            case kIntegrity:
              return close_for([] {
                if (run_checks) run_checks();
              });
            case kAddBeam:
              UpdateData(true);
              zf_add_beam::run_editor();
              load_system_file();
              return show_values();
            case kLockJob:
              if (toggle_job_lock) toggle_job_lock();
              return;
          }
        };
  }
  on_user(kTools, notification::clicked, [this] { show_tools_menu(); });
  on_user(kLap, notification::clicked, [this] {
    close_for([] {
      if (lap_beams) lap_beams();
    });
  });
  on_user(kReverse, notification::clicked, [this] {
    sds_name ss = {selection()[0], selection()[1]};
    close_for([ss] {
      if (reverse_panels) reverse_panels(ss);
    });
  });
}

void zf_list_beam::run(const sds_name selection) { run_with_follow_up<zf_list_beam>(selection); }

void zf_list_beam::show_tools_menu() {
  const gui::TControl& button = control(kTools);
  tools_menu_->Popup(button.ClientToScreen({0, button.Height()}));
}

// ---- opening

bool zf_list_beam::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  read_first_beam();
  std::vector<std::string> systems;
  list_files_with_extension(get_library_path(), "wal", systems);
  control(kSystem).SetItems(systems);
  load_system_file();
  show_values();
  flag_differing_beams();
  if (lunits_ != 2) control(kWeightLabel).SetCaption("Beam Weight (plf)");
  enable_webbing();
  read_webbing_materials();
  fill_material_lists();
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_beam::read_first_beam() {
  sds_name first;
  if (!entity(0, first)) return;
  first_record = read_kept_record(first, kApp, describe_entity(first, "the beam"), record_need::optional).text;
  const auto f = [this](int n) { return dialog_numbers::field_text(first_record, n, "the beam's record"); };
  system = unset_system(f(8))
               ? dialog_numbers::field_text(zf_qset0::read_panel_drawing_options(), 1, "the beam's record")
               : f(8);
  name = f(0);
  part_number = f(1);
  height = shown_length(f(2));
  width = shown_length(f(3));
  clearance = shown_length(f(4));
  profile = f(5);
  note = f(6);
  suffix = f(7);
  weight = dialog_numbers::shown_times(f(9), lunits_ == 2 ? 1.0 : 0.672, 2, 3);
  top_rl = shown_length(f(10));
  colour = f(11);
  lh_lap = shown_length(reformat_number(f(12), 2, 0));
  rh_lap = shown_length(reformat_number(f(13), 2, 0));
  label = f(14);
  const double raw = std::round(get_member_length(first) / factor_);
  raw_length = shown_length(format_real(raw, 2, 0));
  const double finished = raw - dialog_numbers::field_number(first_record, 4, "the beam record") +
                          dialog_numbers::field_number(first_record, 12, "the beam record") +
                          dialog_numbers::field_number(first_record, 13, "the beam record");
  finished_length = shown_length(format_real(finished, 2, 0));
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(first, c1, c2, c3, c4) == RTNORM) mark_mid_point(c1, c4, 3);
}

void zf_list_beam::flag_differing_beams() {
  const auto field = [](int n) {
    return [n](const std::string& r) { return dialog_numbers::field_text(r, n, "the beam's record"); };
  };
  const std::pair<int, int> boxes[] = {{kHeight, 2},  {kWidth, 3},  {kClearance, 4}, {kProfile, 5},
                                       {kNote, 6},    {kSuffix, 7}, {kWeight, 9},    {kTopRl, 10},
                                       {kColour, 11}, {kLhLap, 12}, {kRhLap, 13},    {kLabel, 14}};
  for (auto [id, n] : boxes) flag_differing(id, kApp, field(n));
  flag_differing(kFinished, kApp, [](const std::string& r) {
    return dialog_numbers::field_text(r, 4, "the beam's record") + "|" +
           dialog_numbers::field_text(r, 12, "the beam's record") + "|" +
           dialog_numbers::field_text(r, 13, "the beam's record");
  });
  const long count = entity_count();
  sds_name first;
  if (!entity(0, first)) return;
  const long raw = std::lround(get_member_length(first) / factor_);
  for (long i = 1; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent) || !has_xdata(ent, kApp)) continue;
    if (std::lround(get_member_length(ent) / factor_) != raw) {
      show_white_pink(edit_state(kRawLength));
      show_white_pink(edit_state(kLabel));
    }
  }
  for (int id : {kProfile, kSuffix, kColour, kRawLength})
    if (edit_state(id).text_colour() == pink_red()) edit_state(id).set_background_colour(0xC8D0D4);
}

void zf_list_beam::load_system_file() {
  beam_names.clear();
  for (const std::string& line : wall_system_lines(system)) {
    if (line.compare(0, 5, "BEAM ") == 0) beam_names.push_back(line.substr(5));
    if (line.compare(0, 3, "MAT") == 0) material_lines.push_back(line);
  }
  std::vector<std::string> names;
  for (const std::string& entry : beam_names)
    names.push_back(dialog_numbers::field_text(entry, 0, "the beam's record"));
  control(kName).SetItems(names);
}

std::string zf_list_beam::find_library_entry(const std::string& beam_name) const {
  for (const std::string& entry : beam_names)
    if (dialog_numbers::field_text(entry, 0, "the beam's record") == beam_name) return entry;
  return {};
}

void zf_list_beam::choose_name() {
  const std::string entry = find_library_entry(name);
  if (entry.empty()) return;
  name_chosen_ = true;
  library_entry = entry;
  const auto f = [&entry](int n) { return dialog_numbers::field_text(entry, n, "the beam's record"); };
  part_number = f(1);
  profile = f(5);
  clearance = shown_length(f(4));
  note = f(6);
  weight = dialog_numbers::shown_times(f(9), lunits_ == 2 ? 1.0 : 0.672, 2, 3);
  colour = f(11);
  height = shown_length(f(2));
  width = shown_length(f(3));
  show_values();
  recompute_finished_length();
  edit_state(kProfile).show_grey_red();
  edit_state(kColour).show_grey_red();
  for (int id : {kClearance, kNote, kWeight, kHeight, kWidth}) edit_state(id).show_white_red();
  control(kOk).SetEnabled(true);
  enable_webbing();
  for (std::string* text : {&top_plate, &bottom_plate, &support_stud, &webbing})
    *text = profile == "Webbed" ? "Auto" : "None";
}

void zf_list_beam::recompute_finished_length() {
  // Each length in millimetres, read whole: one that is no number leaves the finished length empty.
  bool numbers = true;
  const auto mm = [this, &numbers](const std::string& text) {
    double v = 0;
    if (read_number_text(imperial_text_to_metric(lunits_, text, 0), v) != number_reading::number) numbers = false;
    return v;
  };
  const double finished = mm(raw_length) - mm(clearance) + mm(lh_lap) + mm(rh_lap);
  finished_length = numbers ? format_real(finished * factor_, lunits_, luprec_) : std::string();
  edit_state(kFinished).show_white_red();
}

void zf_list_beam::choose_colour() {
  if (choose_colour_text(colour) == RTNORM) {
    colour_chosen_ = true;
    edit_state(kColour).show_grey_blue();
  }
  control(kOk).SetEnabled(true);
}

// ---- webbing

void zf_list_beam::enable_webbing() {
  for (int id : kWebbingIds) control(id).SetEnabled(profile == "Webbed");
}

void zf_list_beam::read_webbing_materials() {
  top_plate = bottom_plate = support_stud = webbing = "None";
  if (profile != "Webbed") return;
  top_plate = bottom_plate = support_stud = webbing = "Auto";
  sds_name first;
  std::string a, b;
  if (!entity(0, first) || !dialog_numbers::read_record(first, "panel material", "the beam", a) ||
      !dialog_numbers::read_record(first, "panel material b", "the beam", b))
    return;
  first_materials = a + b;
  bottom_plate = dialog_numbers::field_text(first_materials, 0, "the beam's record");
  top_plate = dialog_numbers::field_text(first_materials, 1, "the beam's record");
  support_stud = dialog_numbers::field_text(first_materials, 6, "the beam's record");
  webbing = dialog_numbers::field_text(first_materials, 9, "the beam's record");
}

std::vector<std::string> zf_list_beam::material_names(const std::string& keyword) const {
  std::vector<std::string> names{"Auto"};
  for (const std::string& line : material_lines) {
    const std::size_t at = line.find(keyword);
    if (at == std::string::npos) continue;
    const std::string material = dialog_numbers::field_text(line.substr(at), 7, "the beam's record");
    // Whole names: "C75" is listed beside "C7510".
    if (!material.empty() && std::find(names.begin(), names.end(), material) == names.end()) names.push_back(material);
  }
  return names;
}

void zf_list_beam::fill_material_lists() {
  for (int i = 0; i < 4; ++i) control(kWebbingIds[i]).SetItems(material_names(kWebbingKeywords[i]));
}

void zf_list_beam::copy_down(int from, int to) {
  const std::string chosen = control_text(from);
  if (gui::MessageBox("Do You Wish To Copy Down", get_dialog_title(), gui::MB_YESNO | gui::MB_ICONQUESTION) !=
      gui::IDYES)
    return;
  (to == kBottomPlate ? bottom_plate : webbing) = chosen;
  show_values();
  mark_changed(to);
}

// ---- Change

std::string zf_list_beam::amended_record(const std::string& own) const {
  std::string r = own;
  const auto library = [this](int n) { return dialog_numbers::field_text(library_entry, n, "the beam's record"); };
  // Lengths: a typed value, else the library's (after a beam name was chosen), else the beam's own.
  const std::pair<int, int> lengths[] = {{kHeight, 2}, {kWidth, 3}, {kClearance, 4}, {kTopRl, 10}};
  for (auto [id, n] : lengths) {
    if (changed(id)) {
      if (auto mm = typed_length(id, "the beam")) set_record_field(r, *mm, n);
    } else if (name_chosen_ && n != 10) {
      set_record_field(r, library(n), n);
    }
  }
  for (auto [id, n] : {std::pair{kLhLap, 12}, std::pair{kRhLap, 13}})
    if (changed(id))
      if (auto mm = typed_length(id, "the beam lap")) set_record_field(r, *mm, n);
  if (name_chosen_) {
    set_record_field(r, name, 0);
    set_record_field(r, part_number, 1);
    set_record_field(r, library(5), 5);
  }
  if (changed(kNote))
    set_record_field(r, note, 6);
  else if (name_chosen_)
    set_record_field(r, library(6), 6);
  if (changed(kWeight)) {
    if (auto w = typed_number(kWeight, "the beam weight"))
      set_record_field(r, format_real(*w / (lunits_ == 2 ? 1.0 : 0.672), 2, 3), 9);
  } else if (name_chosen_) {
    set_record_field(r, library(9), 9);
  }
  if (colour_chosen_)
    set_record_field(r, colour, 11);
  else if (name_chosen_)
    set_record_field(r, library(11), 11);
  // A beam without a system of its own takes the one shown; a chosen system goes to every beam.
  if (changed(kSystem) || unset_system(dialog_numbers::field_text(own, 8, "the beam's record")))
    set_record_field(r, system, 8);
  if (changed(kLabel)) set_record_field(r, label, 14);
  const std::string entry = find_library_entry(name);
  // A beam the library does not list keeps its model.
  const std::string model = entry.empty() ? entry : dialog_numbers::field_text(entry, 12, "the beam library line");
  if (model.size() > 3) set_record_field(r, model, 18);
  return trim_text(r, " ");
}

void zf_list_beam::apply() {
  for (int id : {kHeight, kWidth, kClearance, kTopRl, kLhLap, kRhLap})
    if (changed(id) && !typed_length(id, "the beam")) return;
  if (changed(kWeight) && !typed_number(kWeight, "the beam weight")) return;
  bool webbing_changed = false;
  for (int id : kWebbingIds) webbing_changed = webbing_changed || changed(id);
  const long count = entity_count();
  if (count == 1) set_amend_all();
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string own;
    if (!entity(i, ent) || !dialog_numbers::read_record(ent, kApp, "the beam", own)) continue;
    const std::string record = amended_record(own);
    const bool materials = (first_materials.size() > 10 && webbing_changed) ||
                           (name == "Webbed Beam" && !has_xdata(ent, "panel material"));
    if (record == trim_text(own, " ") && !materials) continue;
    if (confirm_amend(ent, kAmendPanelPrompt) != RTNORM) continue;
    if (record.size() < 3 || record.compare(record.size() - 3, 3, "EOL") != 0) {
      sds_alert("Error in Data Detected...\nNo Change Made...");
      mark_entity(ent, 1);
      continue;
    }
    mark_entity(ent, 5);
    set_xdata_text(ent, kApp, record);
    update_label_text(own, record);
    if (colour_chosen_ || (name_chosen_ && dialog_numbers::field_text(own, 11, "the beam's record") !=
                                               dialog_numbers::field_text(record, 11, "the beam's record")))
      set_entity_integer(ent, static_cast<int>(dialog_numbers::field_number(record, 11, "the beam record")), 62);
    adjust_width(ent, record);
    update_laps(ent, own, record);
    add_default_materials(ent);
    write_webbing_materials(ent);
    sds_prompt("\nMarked Item Amended...\n");
  }
}

void zf_list_beam::update_label_text(const std::string& own, const std::string& record) const {
  if (dialog_numbers::field_text(own, 14, "the beam's record") ==
      dialog_numbers::field_text(record, 14, "the beam's record"))
    return;
  sds_name text;
  if (sds_handent(dialog_numbers::field_text(record, 15, "the beam's record").c_str(), text) == RTNORM)
    set_entity_string(text,
                      dialog_numbers::field_text(record, 14, "the beam's record") +
                          dialog_numbers::field_text(record, 7, "the beam's record"),
                      1);
}

void zf_list_beam::adjust_width(const sds_name ent, const std::string& record) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return;
  const double wanted = dialog_numbers::field_number(record, 3, "the beam record");
  if (wanted <= 0 || std::fabs(sds_distance(c1, c2) / factor_ - wanted) < 1e-6) return;
  sds_polar(c2, sds_angle(c2, c1), wanted * factor_, c1);
  sds_polar(c4, sds_angle(c4, c3), wanted * factor_, c3);
  set_entity_point(ent, c1, 10);
  set_entity_point(ent, c3, 12);
  sds_prompt("\nBeam Width Adjusted...\n");
}

void zf_list_beam::update_laps(const sds_name ent, const std::string& own, const std::string& record) const {
  sds_point ends[2];
  if (get_member_end_points(ent, ends[0], ends[1]) != RTNORM) return;
  for (int side = 0; side < 2; ++side) {
    const int n = 12 + side;
    if (dialog_numbers::field_text(own, n, "the beam's record") ==
        dialog_numbers::field_text(record, n, "the beam's record"))
      continue;
    if (dialog_numbers::field_number(record, n, "the beam record") == 0)
      remove_lap_marker(ends[side]);
    else
      add_lap_marker(ent, ends[side]);
  }
}

void zf_list_beam::remove_lap_marker(const sds_point at) const {
  sds_point corners[4];
  for (int k = 0; k < 4; ++k) sds_polar(at, k * 3.14159265358979323846 / 2, 180 * factor_, corners[k]);
  resbuf_owner polygon(
      sds_buildlist(RTPOINT, corners[0], RTPOINT, corners[1], RTPOINT, corners[2], RTPOINT, corners[3], 0), sds_relrb);
  resbuf_owner filter(sds_buildlist(RTDXF0, "circle", -3, 1001, "panel lap", 0), sds_relrb);
  sds_name found;
  if (sds_ssget("cp", polygon.get(), nullptr, filter.get(), found) != RTNORM) return;
  erase_selection(found);
  sds_ssfree(found);
}

void zf_list_beam::add_lap_marker(const sds_name ent, const sds_point at) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return;
  int colour = 256;
  get_entity_integer(ent, colour, 62);
  resbuf_owner circle(sds_buildlist(RTDXF0, "CIRCLE", 8, "beam", 10, at, 40, 1.5 * sds_distance(c3, c4), 62, colour, 0),
                      sds_relrb);
  if (sds_entmake(circle.get()) == RTNORM) set_xdata_on_last_entity("panel lap", "1");
}

void zf_list_beam::add_default_materials(const sds_name ent) const {
  if (name != "Webbed Beam" || has_xdata(ent, "panel material")) return;
  set_panel_material(ent, kDefaultMaterials);
}

void zf_list_beam::write_webbing_materials(const sds_name ent) const {
  if (first_materials.size() <= 10) return;
  std::string a, b;
  dialog_numbers::read_record(ent, "panel material", "the beam", a);
  dialog_numbers::read_record(ent, "panel material b", "the beam", b);
  std::string joined = a + b;
  const std::string before = joined;
  const std::string* texts[] = {&top_plate, &bottom_plate, &support_stud, &webbing};
  for (int i = 0; i < 4; ++i)
    if (changed(kWebbingIds[i])) set_record_field(joined, *texts[i], kWebbingFields[i]);
  if (joined == before) return;
  set_record_field(joined, "1", 13);
  if (!dialog_numbers::field_is(joined, 14, "EOL") && !dialog_numbers::field_is(joined, 15, "EOL")) {
    sds_alert("Error in Panel Loading Data...");
    return;
  }
  set_panel_material(ent, joined);
}

// ---- redline

void zf_list_beam::show_redline() {
  int count = 0;
  for_each_in_drawing("trace,line,circle", "r_line,panel code", "panel code",
                      [&count](const sds_name ent, const std::string& code) {
                        if (dialog_numbers::field_text(code, 14, "the beam's record").size() <= 2) return;
                        mark_entity(ent, 2);
                        ++count;
                      });
  sds_prompt(("\nFound Total of " + format_integer(count, 2, 0) + " Items Redlined...\n").c_str());
}
