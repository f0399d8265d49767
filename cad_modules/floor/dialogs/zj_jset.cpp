// The floor settings form: opening, the member lists, the picture, the buttons and the menu.
#include "zj_jset.h"

#include <algorithm>
#include <cstdlib>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/settings/module_settings.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "floor/dialogs/option_forms.h"
#include "floor/dialogs/zj_model.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "floor/library/saved_models.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

namespace {

// The built-in loads in kilopascals and the point load in kilonewtons.
constexpr double kBuiltInDead = 0.2, kBuiltInLive = 1.5, kBuiltInCeiling = 0.11, kBuiltInSnow = 0, kBuiltInPoint = 1.5;

// A value the form shows or a load as the record keeps it, read whole (a typed one was refused by
// Save when it was no number).
double number(const std::string& text) { return number_or_refuse(trimmed(text), "the floor settings form", "value"); }

bool metric() {
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  return lunits == 2;
}

// The edits whose text turns blue when it changes.
constexpr int kColouredIds[] = {zj_jset::kJoistSpacing, zj_jset::kBearerSpacing, zj_jset::kDatum,   zj_jset::kDeadLoad,
                                zj_jset::kLiveLoad,     zj_jset::kCeilingLoad,   zj_jset::kSnowLoad};

}  // namespace

jset_values shown_values(const floor_settings_values& v, const std::string& design_code) {
  jset_values s;
  s.origin = v;
  s.design_code = design_code;
  s.system = v.system;
  s.end_bearer = v.end_bearer;
  s.side_bearer = v.side_bearer;
  s.internal_bearer = v.internal_bearer;
  s.joist = v.joist;
  s.joist_spacing = length_to_display(v.joist_spacing);
  s.bearer_spacing = length_to_display(v.bearer_spacing);
  s.datum = length_to_display(v.datum);
  s.end_bearers = v.end_bearers;
  s.internal_bearers = v.internal_bearers;
  s.inline_end = v.inline_end_bearers != 0;
  s.inline_internal = v.inline_internal_bearers != 0;
  s.double_internal = v.double_internal_bearers != 0;
  s.dead_load = load_to_display(v.dead_load);
  s.live_load = load_to_display(v.live_load);
  s.ceiling_load = load_to_display(v.ceiling_load);
  s.snow_load = load_to_display(v.snow_load);
  s.point_load = point_load_to_display(v.point_load);
  return s;
}

floor_settings_values record_values(const jset_values& s) {
  floor_settings_values v;
  v.system = s.system;
  v.end_bearer = s.end_bearer;
  v.side_bearer = s.side_bearer;
  v.internal_bearer = s.internal_bearer;
  v.joist = s.joist;
  auto length = [](const std::string& shown, double origin) {
    return shown == length_to_display(origin) ? origin : number(length_from_display(shown));
  };
  v.joist_spacing = length(s.joist_spacing, s.origin.joist_spacing);
  v.bearer_spacing = length(s.bearer_spacing, s.origin.bearer_spacing);
  v.datum = length(s.datum, s.origin.datum);
  v.end_bearers = s.end_bearers;
  v.internal_bearers = s.internal_bearers;
  v.inline_end_bearers = s.inline_end ? 1 : 0;
  v.inline_internal_bearers = s.inline_internal ? 1 : 0;
  v.double_internal_bearers = s.double_internal ? 1 : 0;
  // A load left as shown keeps its record value too: 1.500 kN shown as 0.337 kips would come back
  // as 1.499.
  auto load = [](const std::string& shown, double origin) {
    return shown == load_to_display(origin) ? origin : number(load_from_display(shown));
  };
  v.dead_load = load(s.dead_load, s.origin.dead_load);
  v.live_load = load(s.live_load, s.origin.live_load);
  v.ceiling_load = load(s.ceiling_load, s.origin.ceiling_load);
  v.snow_load = load(s.snow_load, s.origin.snow_load);
  v.point_load = s.point_load == point_load_to_display(s.origin.point_load)
                     ? s.origin.point_load
                     : number(point_load_from_display(s.point_load));
  return v;
}

zj_jset::zj_jset(jset_values shown, settings_source from)
    : module_dialog("zj_jset"), values(std::move(shown)), source(from) {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 385, 201);
  du.Place(add_control(TControlKind::GroupBox, kGroup, "Floor Framing Settings"), 7, 4, 371, 170);
  // The left column: the design code, the system and the member types, the spacings and datum.
  const struct {
    int id;
    const char* label;
    std::string* text;
    TControlKind kind;
  } rows[] = {{kDesignCode, "Design Code", &values.design_code, TControlKind::Edit},
              {kSystem, "Current System", &values.system, TControlKind::ComboBox},
              {kEndBearer, "End Bearer Type", &values.end_bearer, TControlKind::ComboBox},
              {kSideBearer, "Side Bearer Type", &values.side_bearer, TControlKind::ComboBox},
              {kInternalBearer, "Internal Bearer Type", &values.internal_bearer, TControlKind::ComboBox},
              {kJoist, "Joist Type", &values.joist, TControlKind::ComboBox},
              {kJoistSpacing, "Joist Spacing", &values.joist_spacing, TControlKind::Edit},
              {kBearerSpacing, "Internal Bearer", &values.bearer_spacing, TControlKind::Edit},
              {kDatum, "Floor Datum", &values.datum, TControlKind::Edit}};
  int y = 16;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 14, y + 2, row.id == kDatum ? 52 : 66, 8);
    TControl& c = du.Place(add_control(row.kind, row.id), 82, y, 74, 12);
    if (row.id == kDesignCode) c.SetReadOnly(true);
    if (row.kind == TControlKind::ComboBox) c.SetComboStyle(gui::TComboStyle::csDropDown);  // typed text counts
    bind_text(row.id, *row.text);
    y += 15;
  }
  du.Place(add_control(TControlKind::Button, kPickDatum, "G"), 68, 16 + 8 * 15, 12, 12);
  // The loads below the picture, each "C" button to the left of its field.
  const struct {
    int id, button;
    const char* label;
    std::string* text;
  } loads[] = {{kPointLoad, 0, "Design Point Load (kN)", &values.point_load},
               {kDeadLoad, kDeadCalc, "Dead Load (kpa)", &values.dead_load},
               {kLiveLoad, 0, "Live Load (kpa)", &values.live_load},
               {kCeilingLoad, kCeilingCalc, "Ceiling Load (kpa)", &values.ceiling_load},
               {kSnowLoad, 0, "Snow Load (kpa)", &values.snow_load}};
  y = 100;
  for (const auto& load : loads) {
    du.Place(add_control(TControlKind::Label, load.id + 100, load.label), 164, y + 2, 78, 8);
    du.Place(add_control(TControlKind::Edit, load.id), 256, y, 38, 12);
    if (load.button) du.Place(add_control(TControlKind::Button, load.button, "C"), 243, y, 11, 12);
    bind_text(load.id, *load.text);
    y += 14;
  }
  du.Place(add_control(TControlKind::CheckBox, kInlineEnd, "Inline End Bearers"), 300, 102, 74, 10);
  du.Place(add_control(TControlKind::CheckBox, kInlineInternal, "Inline Int Bearers"), 300, 116, 74, 10);
  du.Place(add_control(TControlKind::CheckBox, kDoubleInternal, "Double Int Bearers"), 300, 130, 74, 10);
  bind_check(kInlineEnd, values.inline_end);
  bind_check(kInlineInternal, values.inline_internal);
  bind_check(kDoubleInternal, values.double_internal);
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 224, 14, 150, 80);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) { paint_picture(canvas, c.ClientRect(), picture); };
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 180, 50, 14);
  du.Place(add_control(TControlKind::Button, kDefaults, "Defaults"), 80, 180, 50, 14);
  du.Place(add_control(TControlKind::Button, kMore, "More"), 153, 180, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 328, 180, 50, 14);

  for (int id : kColouredIds) {
    bind_control(id, [this, id](TControl& c) { coloured[id].attach(c); });
    // A text that changes, typed or shown, turns blue on white; the same text again is no change.
    on(id, notification::text_changed, [this, id] {
      const std::string text = control(id).Text();
      if (shown_once_ && text != last_shown_[id]) coloured[id].show_white_blue();
      last_shown_[id] = text;
    });
  }

  // The picture follows the field that takes the focus.
  const std::pair<int, framing_kind> focus[] = {{kSystem, framing_kind::none},
                                                {kDatum, framing_kind::none},
                                                {kInternalBearer, framing_kind::internal_bearer},
                                                {kBearerSpacing, framing_kind::internal_bearer},
                                                {kJoist, framing_kind::joist},
                                                {kJoistSpacing, framing_kind::joist},
                                                {kEndBearer, framing_kind::end_bearer},
                                                {kSideBearer, framing_kind::side_bearer}};
  for (const auto& [id, kind] : focus) control(id).OnEnter = [this, kind](TControl&) { show_layout_picture(kind); };
  on_user(kInlineInternal, notification::clicked, [this] { show_layout_picture(framing_kind::internal_bearer); });
  on_user(kDoubleInternal, notification::clicked, [this] { show_layout_picture(framing_kind::internal_bearer); });
  on_user(kInlineEnd, notification::clicked, [this] {
    show_layout_picture(framing_kind::end_bearer);
    refresh_enable_states();
  });

  // The member lists: filled from the system's file when they drop down.
  const struct {
    int id;
    char usage;
    framing_kind kind;
  } lists[] = {{kEndBearer, 'E', framing_kind::end_bearer},
               {kSideBearer, 'S', framing_kind::side_bearer},
               {kInternalBearer, 'I', framing_kind::internal_bearer},
               {kJoist, 'J', framing_kind::joist}};
  for (const auto& list : lists) {
    on_user(list.id, notification::drop_down, [this, list] {
      show_layout_picture(list.kind);  // takes the values first
      control(list.id).SetItems(fill_member_list(list.usage));
      show_values();
    });
    on_user(list.id, notification::selection_changed, [this, id = list.id] { choose_member(id); });
  }
  on_user(kSystem, notification::drop_down, [this] {
    UpdateData(true);
    std::vector<std::string> systems = list_floor_systems();
    std::sort(systems.begin(), systems.end());
    control(kSystem).SetItems(systems);
    show_values();
  });
  on_user(kSystem, notification::selection_changed, [this] { choose_system(); });

  on_user(kDefaults, notification::clicked, [this] { load_defaults(); });
  on_user(kPickDatum, notification::clicked, [this] {
    // Closed as if confirmed, without saving: the member is picked at the command line and the
    // form opens again with every value.
    if (!UpdateData(true)) return;
    pick_datum = true;
    EndDialog(kOk);
  });
  on_user(kDeadCalc, notification::clicked, [this] { transfer_calculated_load(values.dead_load, kDeadLoad); });
  on_user(kCeilingCalc, notification::clicked, [this] { transfer_calculated_load(values.ceiling_load, kCeilingLoad); });
  declare_menu();
}

void zj_jset::declare_menu() {
  TControl& menu = Add(TControlKind::PopupMenu, "menu_more");
  const struct {
    int id;
    const char* caption;
  } items[] = {{kLabelOptions, "Floor Label Options"},
               {kLayoutColours, "Set Layout Colours"},
               {kBracketOptions, "Bracket Plan Options"},
               {kSaveAsDefault, "Save As Default"},
               {0, "-"},
               {kSaveModel, "Save As A Model"},
               {kRestoreModel, "Restore a Model"},
               {kDeleteModel, "Delete A Model"},
               {0, "-"},
               {kCuttingList, "Cutting List Options"}};
  for (const auto& item : items) {
    TControl& m = menu.Add(TControlKind::MenuItem, item.id ? std::to_string(item.id) : std::string(), item.id);
    m.SetCaption(item.caption);
    if (!item.id) continue;
    m.OnClick = [this, id = item.id](TControl&) {
      switch (id) {
        case kLabelOptions: return zf_prefix::show_options();
        case kLayoutColours: return zj_colour::run_jsc();
        case kBracketOptions: return zj_bpset::show_options();
        case kCuttingList: return zj_jus_options::run();
        case kSaveAsDefault:
          if (!UpdateData(true)) return;
          save_as_system_default(record_values(values));
          return show_values();
        case kSaveModel:
          if (!UpdateData(true)) return;
          zj_model::save_as_model(record_values(values));
          return show_values();
        case kRestoreModel: return restore_model();
        case kDeleteModel: return delete_model();
      }
    };
  }
  on_user(kMore, notification::clicked, [this, &menu] {
    const TControl& more = control(kMore);
    menu.Popup(more.ClientToScreen({0, more.Height()}));
  });
}

void zj_jset::run_jset() {
  // Cancel ends the command with nothing saved: it has not done its work.
  if (!show_floor_settings()) fail_command();
}

bool zj_jset::show_floor_settings() {
  floor_settings_lookup found;
  try {
    found = load_floor_settings();
  } catch (const record_error& e) {
    // The form is where a damaged record is mended: it opens on the built-in settings, and Save
    // writes over the damaged record; Cancel leaves it as it is.
    sds_printf("\n%s: the form shows the built-in settings, which Save writes in its place...\n", e.what());
    found = {kBuiltInFloorSettings, settings_source::built_in};
  }
  jset_values shown = shown_values(settings_values(found.record), read_design_code());
  settings_source source = found.source;
  for (;;) {
    auto dialog = gui::CreateForm<zj_jset>(shown, source);
    if (dialog->DoModal() != kOk) return false;
    if (!dialog->pick_datum) return true;
    shown = dialog->values;
    source = settings_source::none;
    // The floor datum from the level of a picked member; a failed or cancelled pick keeps it.
    sds_prompt("\nSelect Member to Aquire RL...\n");
    sds_resbuf* filter = sds_buildlist(RTDXF0, "TRACE", -3, 1001, "zf_rl", 0);
    sds_name picked = {0, 0}, first;
    bool found = false;
    if (sds_ssget(nullptr, nullptr, nullptr, filter, picked) == RTNORM) {
      found = sds_ssname(picked, 0, first) == RTNORM;
      sds_ssfree(picked);
    }
    sds_relrb(filter);
    // The picked member's level, read whole: a damaged or doubled one is refused naming it.
    if (found) {
      bool present = false;
      const double level = read_kept_number(first, "zf_rl", describe_entity(first, "the floor member"),
                                            record_need::optional, {}, &present);
      if (present) shown.datum = length_to_display(level);
    }
  }
}

bool zj_jset::OnInitDialog() {
  // Loads of 0 or less open as the built-in loads.
  std::string* const loads[] = {&values.dead_load, &values.live_load, &values.ceiling_load, &values.snow_load};
  double* const origins[] = {&values.origin.dead_load, &values.origin.live_load, &values.origin.ceiling_load,
                             &values.origin.snow_load};
  const double built_in[] = {kBuiltInDead, kBuiltInLive, kBuiltInCeiling, kBuiltInSnow};
  // A load typed that is no number stays as typed, for Save to refuse.
  auto is_number = [](const std::string& text) { return number_entry_refusal(text).empty(); };
  for (std::size_t i = 0; i < 4; ++i)
    if (is_number(*loads[i]) && number(load_from_display(*loads[i])) <= 0) {
      *loads[i] = load_to_display(built_in[i]);
      *origins[i] = built_in[i];
    }
  if (is_number(values.point_load) && number(point_load_from_display(values.point_load)) <= 0) {
    values.point_load = point_load_to_display(kBuiltInPoint);
    values.origin.point_load = kBuiltInPoint;
  }
  module_dialog::OnInitDialog();
  refresh_enable_states();
  switch (source) {
    case settings_source::drawing: set_group_caption("Floor Settings Retrieved From Current Drawing..."); break;
    case settings_source::registry: set_group_caption("Floor Settings Retrieved From Registers..."); break;
    case settings_source::built_in: set_group_caption("Floor Settings Retrieved From Defaults..."); break;
    case settings_source::none: break;
  }
  if (!metric()) {
    control(kDeadLoad + 100).SetCaption("Dead Load (psf)");
    control(kLiveLoad + 100).SetCaption("Live Load (psf)");
    control(kCeilingLoad + 100).SetCaption("Ceiling Load (psf)");
    control(kSnowLoad + 100).SetCaption("Snow Load (psf)");
    control(kPointLoad + 100).SetCaption("Point Load (kip)");
  }
  for (int id : kColouredIds) last_shown_[id] = control(id).Text();
  shown_once_ = true;
  control(kOk).SetFocus();
  show_layout_picture(framing_kind::none);
  return true;
}

// A length or load typed is kept only when it is a number: one that is not is refused with the
// form left open and what was typed kept. A text left as shown keeps its record value.
std::string zj_jset::typed_refusal() const {
  int lunits = 2, luprec = 0;
  double factor = 1;
  get_drawing_units(factor, lunits, luprec);
  const struct {
    const char* label;
    const std::string& text;
    double origin;
  } lengths[] = {{"Joist Spacing", values.joist_spacing, values.origin.joist_spacing},
                 {"Internal Bearer", values.bearer_spacing, values.origin.bearer_spacing},
                 {"Floor Datum", values.datum, values.origin.datum}};
  for (const auto& l : lengths) {
    double value = 0;
    if (l.text != length_to_display(l.origin) && sds_distof(l.text.c_str(), lunits, &value) != RTNORM)
      return std::string("\"") + l.label + "\" is not a length";
  }
  const struct {
    const char* label;
    const std::string& text;
  } loads[] = {{"Design Point Load (kN)", values.point_load},
               {"Dead Load (kpa)", values.dead_load},
               {"Live Load (kpa)", values.live_load},
               {"Ceiling Load (kpa)", values.ceiling_load},
               {"Snow Load (kpa)", values.snow_load}};
  for (const auto& l : loads)
    if (const std::string why = number_entry_refusal(l.text); !why.empty())
      return std::string("\"") + l.label + "\" " + why;
  return {};
}

void zj_jset::OnOK() {
  if (!UpdateData(true)) return;
  if (const std::string refusal = typed_refusal(); !refusal.empty()) {
    sds_alert(("\nSorry...The " + refusal + " to amend...").c_str());
    return;
  }
  EndDialog(kOk);
  save_floor_settings(record_values(values));
}

std::vector<std::string> zj_jset::fill_member_list(char usage) const {
  std::vector<std::string> names = {"NONE"};
  for (const std::string& line : read_floor_system_file("x \"" + values.system + "\"").lines) {
    if (!starts_with(line, "MEMBER")) continue;
    const kept_record r = floor_record(line, "the floor system \"" + values.system + "\"");
    if (r.field(member_field::usages, "usages").find(usage) != std::string::npos)
      names.push_back(r.field(member_field::name, "name"));
  }
  std::sort(names.begin(), names.end());  // as the sorted list shows them, "NONE" among them
  return names;
}

void zj_jset::show_layout_picture(framing_kind highlight) {
  UpdateData(true);
  const int p = layout_picture(values.end_bearer != "NONE", values.internal_bearer != "NONE", values.inline_end,
                               values.inline_internal, values.double_internal, values.side_bearer != "NONE", highlight);
  if (p != 0) picture = p;
  control(kPicture).Invalidate();
}

void zj_jset::refresh_enable_states() {
  const bool internal = values.internal_bearers == 1;
  control(kBearerSpacing).SetReadOnly(!internal);
  control(kInlineInternal).SetEnabled(internal);
  control(kDoubleInternal).SetEnabled(internal);
  control(kInlineEnd).SetEnabled(values.end_bearers == 1);
}

void zj_jset::choose_member(int id) {
  static const std::pair<int, framing_kind> kKinds[] = {{kEndBearer, framing_kind::end_bearer},
                                                        {kSideBearer, framing_kind::side_bearer},
                                                        {kInternalBearer, framing_kind::internal_bearer},
                                                        {kJoist, framing_kind::joist}};
  // The chosen entry is the field's text by now, so the values taken hold it.
  UpdateData(true);
  if (id == kEndBearer) values.end_bearers = values.end_bearer != "NONE" ? 1 : 0;
  if (id == kInternalBearer) values.internal_bearers = values.internal_bearer != "NONE" ? 1 : 0;
  for (const auto& [list, kind] : kKinds)
    if (list == id) show_layout_picture(kind);
  refresh_enable_states();
  show_values();
}

void zj_jset::choose_system() {
  UpdateData(true);
  floor_settings_values v = record_values(values);
  if (load_system_defaults(values.system, v)) {
    values = shown_values(v, values.design_code);
    set_group_caption("Floor Settings Retrieved From System Defaults...");
  }
  coloured[kJoistSpacing].show_white_red();
  coloured[kDatum].show_white_red();
  if (values.internal_bearers == 1)
    coloured[kBearerSpacing].show_white_red();
  else
    coloured[kBearerSpacing].show_grey_red();
  refresh_enable_states();
  show_values();
}

void zj_jset::load_defaults() {
  UpdateData(true);
  floor_settings_values v = record_values(values);
  if (load_system_defaults(values.system, v)) {
    values = shown_values(v, values.design_code);
    set_group_caption("Floor Settings Retrieved From System Defaults...");
  }
  refresh_enable_states();
  show_values();
}

void zj_jset::transfer_calculated_load(std::string& load, int id) {
  UpdateData(true);
  double kpa = 0;
  if (ask_dead_load(kpa)) {  // unset, cancelled or not above 0 leaves the load
    load = load_to_display(kpa);
    coloured[id].show_white_blue();
    sds_prompt("\nValue Transfered OK...\n");
  }
  show_values();
}

void zj_jset::restore_model() {
  UpdateData(true);
  const std::vector<saved_model> models = read_saved_models(values.system);
  std::vector<std::string> descriptions;
  for (const saved_model& m : models) descriptions.push_back(m.description);
  std::string chosen;
  if (choose_from_list(descriptions, chosen, "") == 1 && chosen.size() > 1) {
    for (const saved_model& m : models) {
      if (!same_text(m.description, chosen)) continue;
      floor_settings_values v = record_values(values);
      restore_model_values(m.line, v);
      values = shown_values(v, values.design_code);
      set_group_caption("Floor Settings Retrieved From a Saved Model...");
      break;
    }
  }
  refresh_enable_states();
  show_values();
  show_layout_picture(framing_kind::none);
}

void zj_jset::delete_model() {
  UpdateData(true);
  std::vector<std::string> descriptions;
  for (const saved_model& m : read_saved_models(values.system)) descriptions.push_back(m.description);
  std::string chosen;
  if (choose_from_list(descriptions, chosen, "") == 1 && chosen.size() > 1) ::delete_model(values.system, chosen);
  show_values();
}

void zj_jset::set_group_caption(const std::string& caption) { control(kGroup).SetCaption(caption); }
