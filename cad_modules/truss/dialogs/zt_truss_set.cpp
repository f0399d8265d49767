// The job truss settings dialog (c:tset).
#include "zt_truss_set.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/plan/zt_truss_colour.h"
#include "zt_battens.h"
#include "zt_loads.h"
#include "zt_panel_settings.h"
#include "zt_prefix.h"
#include "zt_restore.h"
#include "zt_update_parts.h"

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;
using truss_dialogs::three_places;
using truss_dialogs::whole;

namespace {

// The edits that take the red look when a system default or a new wind or roof load arrives.
const int kResetEdits[] = {zt_truss_set::kTrussSpacing,  zt_truss_set::kFirstTrunc,      zt_truss_set::kTruncSpacing,
                           zt_truss_set::kFirstJack,     zt_truss_set::kNextJack,        zt_truss_set::kJackSpacing,
                           zt_truss_set::kEaveSearch,    zt_truss_set::kMinEave,         zt_truss_set::kOffset,
                           zt_truss_set::kVerandahPitch, zt_truss_set::kVerandahSpacing, zt_truss_set::kRoofRl};
const int kVerandahControls[] = {
    zt_truss_set::kVerandahType,       zt_truss_set::kVerandahMethod,      zt_truss_set::kVerandahPitch,
    zt_truss_set::kVerandahSpacing,    zt_truss_set::kVerandahPitchCalc,   zt_truss_set::kVerandahTypeLabel,
    zt_truss_set::kVerandahPitchLabel, zt_truss_set::kVerandahMethodLabel, zt_truss_set::kVerandahSpacingLabel};

// A choice's position as the record keeps it, read whole; -1 (no position: the choice shown stays)
// for one that is no number.
int field_int(const std::string& record, int n) {
  double value = 0;
  // A settings record of an older form ends before its later choices: none, the choice stays.
  return truss_dialogs::whole_number(later_field(record, n), value) ? static_cast<int>(value) : -1;
}

// A pitch in thousandths of a degree (the first of a pair) as the dialog shows it in degrees; one
// that is no number is shown as it stands, and OK refuses it.
std::string pitch_text(const std::string& milli) {
  const std::string first = milli.substr(0, milli.find(' '));
  return truss_dialogs::shown_or_stored(first, [](double v) { return three_places(v / 1000.0); });
}

std::string entry_at(const std::vector<std::string>& list, int index, const std::string& kept) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : kept;
}

// The position of the text in its list; a text the list does not hold keeps the stored index, so
// that a typed text never drops the field.
std::string index_text(const std::vector<std::string>& list, const std::string& text, const std::string& stored) {
  auto at = std::find(list.begin(), list.end(), text);
  return at == list.end() ? (stored.empty() ? std::string("0") : stored) : std::to_string(at - list.begin());
}

// Positions of the form's rows: two columns of a label, a field and a small button.
constexpr int kFormTop = 30, kFormRowPitch = 24, kFormLeftLabel = 20, kFormLeftField = 116, kFormRightLabel = 222,
              kFormRightField = 334;

}  // namespace

zt_truss_set::zt_truss_set() : module_dialog("zt_truss_set") {
  SetCaption("Zelt Series Software");
  build();
}

void zt_truss_set::build() {
  add_control(TControlKind::GroupBox, kGroup, "Truss and Rafter Layout Options").SetBounds(11, 10, 429, 316);
  const auto label = [this](int id, const char* text, int x, int row) -> TControl& {
    return add_control(TControlKind::Label, id, text)
        .SetBounds(x, kFormTop + kFormRowPitch * row + 3, x == kFormLeftLabel ? 94 : 112, 16);
  };
  const auto edit = [this](int id, int x, int row, int width = 76) -> TControl& {
    TControl& c = add_control(TControlKind::Edit, id).SetBounds(x, kFormTop + kFormRowPitch * row, width, 21);
    looks_[id].attach(c);
    return c;
  };
  const auto combo = [this](int id, int x, int row) -> TControl& {
    TControl& c = add_control(TControlKind::ComboBox, id)
                      .SetBounds(x, kFormTop + kFormRowPitch * row, x == kFormLeftField ? 96 : 98, 21);
    c.SetComboStyle(gui::TComboStyle::csDropDown);
    return c;
  };
  const auto small = [this](int id, const char* caption, int row) -> TControl& {
    return add_control(TControlKind::Button, id, caption)
        .SetBounds(kFormLeftField + 80, kFormTop + kFormRowPitch * row, 20, 21);
  };
  // The left column: the system and the spacings.
  label(-1, "System", kFormLeftLabel, 0);
  combo(kSystem, kFormLeftField, 0);
  label(-1, "Truss Spacing", kFormLeftLabel, 1);
  edit(kTrussSpacing, kFormLeftField, 1);
  small(kTrussFlag, "N", 1);
  label(-1, "First Trunc", kFormLeftLabel, 2);
  edit(kFirstTrunc, kFormLeftField, 2);
  small(kFirstTruncFlag, "S", 2).SetEnabled(false);
  label(-1, "Trunc Truss", kFormLeftLabel, 3);
  edit(kTruncSpacing, kFormLeftField, 3);
  small(kTruncFlag, "N", 3);
  label(-1, "Roof Pitch", kFormLeftLabel, 4);
  edit(kRoofPitch, kFormLeftField, 4);
  small(kRoofPitchCalc, "C", 4);
  label(-1, "First Jack Position", kFormLeftLabel, 5);
  edit(kFirstJack, kFormLeftField, 5);
  label(-1, "Next Jack Position", kFormLeftLabel, 6);
  edit(kNextJack, kFormLeftField, 6);
  label(-1, "Jack Spacings", kFormLeftLabel, 7);
  edit(kJackSpacing, kFormLeftField, 7);
  small(kJackFlag, "N", 7);
  label(-1, "Eave Search", kFormLeftLabel, 8);
  edit(kEaveSearch, kFormLeftField, 8);
  // The right column: loads, eaves and the choices.
  label(kWindLabel, "Wind Load (AS4055)", kFormRightLabel, 0);
  combo(kWind, kFormRightField, 0);
  label(-1, "Roof Load", kFormRightLabel, 1);
  combo(kRoofLoad, kFormRightField, 1);
  label(kSnowLabel, "Snow Load (kpa)", kFormRightLabel, 2);
  edit(kSnow, kFormRightField, 2, 98);
  label(-1, "Minimum Eave Length", kFormRightLabel, 3);
  edit(kMinEave, kFormRightField, 3, 98);
  label(-1, "Truss Offset", kFormRightLabel, 4);
  edit(kOffset, kFormRightField, 4, 74);
  add_control(TControlKind::Button, kOffsetCalc, "C")
      .SetBounds(kFormRightField + 78, kFormTop + kFormRowPitch * 4, 20, 21);
  label(-1, "Roof RL", kFormRightLabel, 5);
  edit(kRoofRl, kFormRightField, 5, 98);
  label(-1, "O/H Method", kFormRightLabel, 6);
  combo(kOverhang, kFormRightField, 6);
  label(-1, "Construction", kFormRightLabel, 7);
  combo(kConstruction, kFormRightField, 7);
  label(-1, "Hip Type", kFormRightLabel, 8);
  combo(kHipType, kFormRightField, 8);
  // The verandah rows of the long form.
  label(kVerandahTypeLabel, "Verandah Type", kFormLeftLabel, 10);
  combo(kVerandahType, kFormLeftField, 10);
  label(kVerandahPitchLabel, "Verandah Pitch", kFormLeftLabel, 11);
  edit(kVerandahPitch, kFormLeftField, 11);
  small(kVerandahPitchCalc, "C", 11);
  label(kVerandahMethodLabel, "Verandah Method", kFormRightLabel, 10)
      .SetBounds(kFormRightLabel, kFormTop + kFormRowPitch * 10 + 3, 92, 16);
  // "Over Wall Frame" is the longest entry of the right column: its box starts closer to its
  // label and runs to the group's edge so that the whole entry shows.
  combo(kVerandahMethod, kFormRightField, 10).SetBounds(kFormRightLabel + 94, kFormTop + kFormRowPitch * 10, 120, 21);
  label(kVerandahSpacingLabel, "Verandah Spacing", kFormRightLabel, 11);
  edit(kVerandahSpacing, kFormRightField, 11, 98);

  add_control(TControlKind::CheckBox, kDualPitch, "Enable Dual Pitch");
  add_control(TControlKind::CheckBox, kMultiplePitch, "Enable Multiple Pitch").SetEnabled(false);
  add_control(TControlKind::Button, kOk, "Save");
  add_control(TControlKind::Button, kShowLess, "Show Less");
  add_control(TControlKind::Button, kMore, "More >>");
  add_control(TControlKind::Button, kCancel, "Cancel");

  menu_ = &Add(TControlKind::PopupMenu, "menu154");
  const struct {
    int id;
    const char* caption;
  } items[] = {{kLayoutColour, "Layout Colour"},
               {kLabelPrefix, "Label Prefix"},
               {0, "-"},
               {kCuttingList, "Cutting List Options"},
               {kTrussLoadings, "Truss Loadings"},
               {kSheetOptions, "Truss Sheet Options"},
               {0, "-"},
               {kBattenSettings, "Batten Settings"},
               {0, "-"},
               {kRestoreDefault, "Restore System Default"},
               {kMakeDefault, "Make System Default"},
               {0, "-"},
               {kExit, "Exit"}};
  for (const auto& item : items) {
    TControl& m = menu_->Add(TControlKind::MenuItem, item.id ? std::to_string(item.id) : std::string(), item.id);
    m.SetCaption(item.caption);
    if (item.id) m.OnClick = [this, id = item.id](TControl&) { on_menu(id); };
  }

  bind_text(kSystem, system);
  bind_text(kTrussSpacing, truss_spacing);
  bind_text(kWind, wind);
  bind_text(kConstruction, construction);
  bind_text(kOverhang, overhang);
  bind_text(kRoofRl, roof_rl);
  bind_text(kFirstTrunc, first_trunc);
  bind_text(kRoofPitch, roof_pitch);
  bind_text(kEaveSearch, eave_search);
  bind_text(kFirstJack, first_jack);
  bind_text(kHipType, hip_type);
  bind_text(kJackSpacing, jack_spacing);
  bind_text(kMinEave, min_eave);
  bind_text(kOffset, truss_offset);
  bind_text(kNextJack, next_jack);
  bind_text(kTruncSpacing, trunc_spacing);
  bind_text(kVerandahMethod, verandah_method);
  bind_text(kVerandahType, verandah_type);
  bind_text(kVerandahSpacing, verandah_spacing);
  bind_text(kVerandahPitch, verandah_pitch);
  bind_text(kRoofLoad, roof_load);
  bind_text(kSnow, snow);
  bind_check(kDualPitch, dual_pitch);
  bind_check(kMultiplePitch, multiple_pitch);

  for (int id : {kFirstTrunc, kTruncSpacing, kRoofPitch, kNextJack, kJackSpacing, kEaveSearch, kMinEave, kOffset,
                 kRoofRl, kVerandahPitch, kVerandahSpacing, kSnow})
    on_user(id, notification::text_changed, [this, id] { blue(id); });
  on_user(kTrussSpacing, notification::text_changed, [this] { on_truss_spacing(); });
  on_user(kFirstJack, notification::text_changed, [this] { on_first_jack(); });
  on_user(kTrussFlag, notification::clicked, [this] { toggle_flag(0, kTrussFlag, kTrussSpacing); });
  on_user(kTruncFlag, notification::clicked, [this] { toggle_flag(1, kTruncFlag, kTruncSpacing); });
  on_user(kJackFlag, notification::clicked, [this] { toggle_flag(2, kJackFlag, kJackSpacing); });
  on_user(kFirstTruncFlag, notification::clicked, [this] { toggle_flag(3, kFirstTruncFlag, kFirstTrunc); });
  for (int id : {kRoofPitchCalc, kVerandahPitchCalc}) {
    on_user(id, notification::clicked, [this, id] {
      UpdateData(true);
      std::string& pitch = id == kRoofPitchCalc ? roof_pitch : verandah_pitch;
      pitch = run_rise_run(pitch);
      show_values();
      blue(id == kRoofPitchCalc ? kRoofPitch : kVerandahPitch);
    });
  }
  on_user(kOffsetCalc, notification::clicked, [this] {
    UpdateData(true);
    double pitch = 0, offset_mm = 0;
    if (!truss_dialogs::whole_number(trimmed(roof_pitch), pitch)) return;
    const std::string toe = toe_height_text(pitch, 1, later_field(read_job_layout_line(), 34));
    const std::string offset = run_offset_calculator(roof_pitch, toe);
    if (offset == "xxx" || !truss_dialogs::whole_number(offset, offset_mm)) return;
    truss_offset = format_real(offset_mm * unit_factor_, lunits_, luprec_);
    show_values();
    blue(kOffset);
  });
  for (int id : {kSystem, kWind, kRoofLoad, kOverhang, kConstruction, kHipType, kVerandahType, kVerandahMethod})
    on(id, notification::drop_down, [this, id] { fill_list(id); });
  for (int id : {kSystem, kWind, kRoofLoad}) on_user(id, notification::selection_changed, [this, id] { choose(id); });
  on_user(kMore, notification::clicked, [this] {
    const TControl& button = control(kMore);
    menu_->Popup(button.ClientToScreen({0, button.Height()}));
  });
  on_user(kShowLess, notification::clicked, [this] { set_form(!long_form_); });
}

bool zt_truss_set::run_tset() {
  // The dialog makes the system's defaults: it opens on a file that gives a record twice.
  const system_file_mending mending;
  auto loader = gui::CreateForm<zt_truss_set>();
  loader->settings.load_job_settings();
  loader->settings.load_verandah_settings();
  auto dialog = gui::CreateForm<zt_truss_set>();
  dialog->loadings_confirmed = 1;
  dialog->settings = loader->settings;
  return dialog->DoModal() == kOk;
}

void zt_truss_set::run_tset_command() {
  // Cancel ends c:tset without its settings: the user ended the command.
  if (!run_tset()) fail_command();
}

bool zt_truss_set::OnInitDialog() {
  SetCaption(get_dialog_title());
  get_drawing_units(unit_factor_, lunits_, luprec_);
  show_controls(2);
  label_captions();
  set_form(false);
  all_red(true);
  show_values();
  return true;
}

void zt_truss_set::DoDataExchange(bool save) { module_dialog::DoDataExchange(save); }

std::string zt_truss_set::distance_text(const std::string& mm) const {
  return truss_dialogs::shown_or_stored(mm,
                                        [this](double v) { return format_real(v * unit_factor_, lunits_, luprec_); });
}

// Every value OK (or Save as Default) stores is a number as a whole, a length one the drawing's
// units read: the first that is none is named and nothing is stored, where the stored value was
// kept without a word or the leading digits were taken.
bool zt_truss_set::values_read() const {
  const struct {
    const std::string* text;
    const char* caption;
  } lengths[] = {{&truss_spacing, "Truss Spacing"},      {&first_trunc, "First Trunc"},
                 {&trunc_spacing, "Trunc Truss"},        {&first_jack, "First Jack Position"},
                 {&next_jack, "Next Jack Position"},     {&jack_spacing, "Jack Spacings"},
                 {&eave_search, "Eave Search"},          {&min_eave, "Minimum Eave Length"},
                 {&truss_offset, "Truss Offset"},        {&roof_rl, "Roof RL"},
                 {&verandah_spacing, "Verandah Spacing"}},
    numbers[] = {{&roof_pitch, "Roof Pitch"}, {&verandah_pitch, "Verandah Pitch"}, {&snow, "Snow Load"}};
  for (const auto& l : lengths) {
    sds_real value = 0;
    if (sds_distof(trimmed(*l.text).c_str(), lunits_, &value) != RTNORM) {
      sds_alert(("Sorry..." + std::string(l.caption) + " is Incorrect...").c_str());
      return false;
    }
  }
  for (const auto& n : numbers) {
    double value = 0;
    if (!truss_dialogs::whole_number(trimmed(*n.text), value) && !(n.text == &snow && trimmed(snow).empty())) {
      sds_alert(("Sorry..." + std::string(n.caption) + " is Incorrect...").c_str());
      return false;
    }
  }
  return true;
}

// A text left as it was shown, or one that does not read as a distance, keeps the stored value:
// the shown text is rounded to the drawing's places, and reading it back would move the length.
std::string zt_truss_set::millimetres(const std::string& shown, const std::string& stored) const {
  if (!stored.empty() && shown == distance_text(stored)) return stored;
  sds_real value = 0;
  if (sds_distof(shown.c_str(), lunits_, &value) != RTNORM) return stored.empty() ? "0" : stored;
  return whole(value / unit_factor_);
}

void zt_truss_set::show_controls(int mode) {
  const std::string& r = settings.record;
  const std::string& v = settings.verandah_record;
  system = record_field(r, "zt_main", "the truss settings dialog", 1, "system");
  truss_spacing = distance_text(record_field(r, "zt_main", "the truss settings dialog", 2, "truss spacing"));
  first_trunc = distance_text(record_field(r, "zt_main", "the truss settings dialog", 3, "first trunc"));
  trunc_spacing = distance_text(record_field(r, "zt_main", "the truss settings dialog", 4, "trunc spacing"));
  first_jack = distance_text(record_field(r, "zt_main", "the truss settings dialog", 11, "first jack"));
  next_jack = distance_text(record_field(r, "zt_main", "the truss settings dialog", 12, "next jack"));
  jack_spacing = distance_text(record_field(r, "zt_main", "the truss settings dialog", 14, "value") == "0"
                                   ? record_field(r, "zt_main", "the truss settings dialog", 2, "value")
                                   : record_field(r, "zt_main", "the truss settings dialog", 14, "value"));
  eave_search = distance_text(record_field(r, "zt_main", "the truss settings dialog", 5, "eave search"));
  min_eave = distance_text(record_field(r, "zt_main", "the truss settings dialog", 9, "min eave"));
  hip_type = entry_at(kHipTypes, field_int(r, 13), hip_type);
  overhang = entry_at(kOverhangMethods, field_int(r, 10), overhang);
  construction = entry_at(kConstructions, field_int(r, 17), construction);
  const std::string f = record_field(r, "zt_main", "the truss settings dialog", 8, "f");
  for (int i = 0; i < 4; ++i) flags[i] = i < static_cast<int>(f.size()) ? f.substr(static_cast<std::size_t>(i), 1) : "";
  for (int i = 0; i < 3; ++i)
    if (flags[i] != "1") flags[i] = "0";
  if (flags[3] != "0") flags[3] = "1";
  verandah_spacing = distance_text(record_field(v, "zt_ver", "the truss settings dialog", 4, "verandah spacing"));
  verandah_type = record_field(v, "zt_ver", "the truss settings dialog", 2, "verandah type");
  if (mode >= 1) {
    const load_spec spec = split_load_spec(record_field(r, "zt_main", "the truss settings dialog", 6, "value"));
    wind = wind_text_to_imperial(spec.wind, lunits_);
    roof_load = spec.roof_load;
    const double snow_factor = lunits_ == 2 ? 1 : kPsfPerKpa;
    snow = spec.snow.empty() ? three_places(0) : truss_dialogs::shown_or_stored(spec.snow, [snow_factor](double v) {
      return three_places(v * snow_factor);
    });
  }
  if (mode == 2) {
    roof_pitch = pitch_text(record_field(r, "zt_main", "the truss settings dialog", 7, "roof pitch"));
    verandah_pitch = pitch_text(record_field(v, "zt_ver", "the truss settings dialog", 5, "verandah pitch"));
    roof_rl = distance_text(record_field(r, "zt_main", "the truss settings dialog", 15, "roof rl"));
    // Fields 16 on came after the oldest settings records (the built-in default ends at 15).
    truss_offset = distance_text(later_field(r, 16));
    dual_pitch = field_int(r, 18) > 0;
    verandah_method = entry_at(kVerandahMethods, field_int(v, 6), verandah_method);
  }
  show_flag_captions();
}

void zt_truss_set::show_flag_captions() {
  control(kTrussFlag).SetCaption(flags[0] == "1" ? "A" : "E");
  control(kTruncFlag).SetCaption(flags[1] == "1" ? "A" : "E");
  control(kJackFlag).SetCaption(flags[2] == "1" ? "A" : "E");
  control(kFirstTruncFlag).SetCaption(flags[3] == "1" ? "S" : "N");
}

void zt_truss_set::label_captions() {
  control(kSnowLabel).SetCaption(lunits_ == 2 ? "Snow Load (kpa)" : "Snow Load (psf)");
  std::string wind_label = "Wind Load (AS4055)";
  if (starts_with(wind, "W")) wind_label = lunits_ == 2 ? "Wind Load (m/s)" : "Wind Load (mph)";
  control(kWindLabel).SetCaption(wind_label);
}

// The short form hides the verandah rows; the long one shows them.
void zt_truss_set::set_form(bool long_form) {
  long_form_ = long_form;
  const int extra = long_form ? 66 : 0;
  SetClientSize(456, 365 + extra);
  control(kGroup).SetBounds(11, 10, 429, 316 + extra);
  control(kGroup).SetCaption(long_form ? "Truss and Rafter Layout Options" : "Available Truss Options");
  control(kShowLess).SetCaption(long_form ? "Show Less" : "Show More");
  const int buttons = 290 + extra, checks = 269 + extra;
  control(kShowLess).SetBounds(132, buttons, 75, 23);
  control(kMore).SetBounds(239, buttons, 75, 23);
  control(kCancel).SetBounds(345, buttons, 75, 23);
  control(kOk).SetBounds(26, buttons, 75, 23);
  control(kDualPitch).SetBounds(27, checks, 116, 16);
  control(kMultiplePitch).SetBounds(224, checks, 140, 16);
  for (int id : kVerandahControls) control(id).SetVisible(long_form);
}

void zt_truss_set::red(std::initializer_list<int> ids) {
  for (int id : ids) looks_.at(id).show_white_red();
}

void zt_truss_set::blue(int id) { looks_.at(id).show_white_blue(); }

void zt_truss_set::all_red(bool with_snow) {
  for (int id : kResetEdits) looks_.at(id).show_white_red();
  if (with_snow) looks_.at(kSnow).show_white_red();
}

// A new truss spacing carries over to the truncated trusses and the jacks.
void zt_truss_set::on_truss_spacing() {
  UpdateData(true);
  blue(kTrussSpacing);
  sds_real spacing = 0, jack = 0;
  trunc_spacing = truss_spacing;
  jack_spacing = truss_spacing;
  if (sds_distof(truss_spacing.c_str(), lunits_, &spacing) == RTNORM &&
      sds_distof(first_jack.c_str(), lunits_, &jack) == RTNORM)
    next_jack = whole(spacing + jack);
  red({kTruncSpacing, kJackSpacing, kNextJack});
  show_values();
}

void zt_truss_set::on_first_jack() {
  UpdateData(true);
  blue(kFirstJack);
  sds_real spacing = 0, jack = 0;
  if (sds_distof(truss_spacing.c_str(), lunits_, &spacing) == RTNORM &&
      sds_distof(first_jack.c_str(), lunits_, &jack) == RTNORM)
    next_jack = whole(spacing + jack);
  red({kNextJack});
  show_values();
}

void zt_truss_set::toggle_flag(int flag, int button, int edit) {
  UpdateData(true);
  flags[flag] = flags[flag] == "1" ? "0" : "1";
  show_flag_captions();
  (void)button;
  blue(edit);
  show_values();
}

void zt_truss_set::fill_list(int id) {
  UpdateData(true);
  std::vector<std::string> items;
  const auto file_values = [this](const char* key, bool once) {
    std::vector<std::string> values, lines;
    read_system_lines(system, lines);
    for (const std::string& line : lines) {
      if (line_keyword(line) != key) continue;
      const std::string value = record_field(line, line_keyword(line), "the truss settings dialog", 1, "value");
      if (value.empty()) continue;
      const bool held =
          std::any_of(values.begin(), values.end(), [&](const std::string& v) { return same_text(v, value); });
      if (!once || !held) values.push_back(value);
    }
    return values;
  };
  switch (id) {
    case kOverhang: items = kOverhangMethods; break;
    case kConstruction: items = kConstructions; break;
    case kHipType: items = kHipTypes; break;
    case kVerandahMethod: items = kVerandahMethods; break;
    case kSystem:
      for (const std::string& name : list_module_files(get_library_path(), "*.da6"))
        items.push_back(name.substr(0, name.size() - 4));
      break;
    case kWind:
      for (const std::string& w : file_values("AVAILABLE_WIND", true))
        items.push_back(wind_text_to_imperial(w, lunits_));
      break;
    case kRoofLoad: items = file_values("AVAILABLE_LOAD", true); break;
    case kVerandahType: items = file_values("VER_SYSTEM", false); break;
  }
  if (id != kVerandahType) std::sort(items.begin(), items.end());
  control(id).SetItems(items);
  show_values();  // the field keeps the text it had
}

// A system, wind or roof load chosen from its list brings the system's default lines.
void zt_truss_set::choose(int id) {
  const TControl& list = control(id);
  if (list.ItemIndex() < 0) return;
  const std::string chosen = list.Item(list.ItemIndex()).Caption;
  UpdateData(true);
  (id == kSystem ? system : id == kWind ? wind : roof_load) = chosen;
  loadings_confirmed = 0;
  settings.system = system;
  settings.wind = wind_text_to_metric(wind, lunits_);
  settings.roof_load = roof_load;
  settings.restore_truss_default();
  settings.restore_verandah_default();
  if (id == kSystem) {
    show_controls(1);
    label_captions();
    all_red(true);
  } else {
    show_controls(0);
    label_captions();
    all_red(false);
  }
  show_values();
}

void zt_truss_set::on_menu(int command) {
  switch (command) {
    case kLayoutColour: return run_layout_colour();
    case kLabelPrefix: return run_prefix_labels();
    case kCuttingList: return run_update_parts();
    case kTrussLoadings:
      UpdateData(true);
      save_job_settings();
      run_load_settings();
      loadings_confirmed = 1;
      return;
    case kSheetOptions: return run_sheet_settings();
    case kBattenSettings:
      UpdateData(true);
      save_job_settings();
      return run_batten_settings();
    case kRestoreDefault:
      UpdateData(true);
      settings.system = system;
      settings.wind = wind_text_to_metric(wind, lunits_);
      settings.roof_load = roof_load;
      settings.restore_truss_default();
      settings.restore_verandah_default();
      show_controls(1);
      label_captions();
      all_red(true);
      return show_values();
    case kMakeDefault: return make_system_default();
    case kExit:
      EndDialog(kOk);
      sds_alert("Exiting from the menu does not save settings...");
      return;
  }
}

std::string zt_truss_set::built_truss_record() {
  std::string r = settings.record;
  if (r.empty()) r = kDefaultTrussSet;
  const std::string spacing =
      millimetres(truss_spacing, record_field(r, "zt_main", "the truss settings dialog", 2, "spacing"));
  put_field(r, 0, "TRUSS_SET");
  put_field(r, 1, system);
  put_field(r, 2, spacing);
  put_field(r, 3, millimetres(first_trunc, record_field(r, "zt_main", "the truss settings dialog", 3, "value")));
  put_field(r, 4, millimetres(trunc_spacing, record_field(r, "zt_main", "the truss settings dialog", 4, "value")));
  put_field(r, 5, millimetres(eave_search, record_field(r, "zt_main", "the truss settings dialog", 5, "value")));
  std::string spec = wind_text_to_metric(wind, lunits_) + "-" + roof_load;
  double snow_shown = 0;
  truss_dialogs::whole_number(trimmed(snow), snow_shown);
  const double snow_kpa = snow_shown / (lunits_ == 2 ? 1 : kPsfPerKpa);
  if (snow_kpa > 0) spec += "@" + three_places(snow_kpa);
  put_field(r, 6, spec);
  // A second pitch (kept by the tabbed sheet) stays behind the first.
  double degrees = 0;
  truss_dialogs::whole_number(trimmed(roof_pitch), degrees);
  std::string pitch = whole(degrees * 1000);
  const std::string old_pitch = record_field(r, "zt_main", "the truss settings dialog", 7, "old pitch");
  const std::size_t blank = old_pitch.find(' ');
  if (blank != std::string::npos) pitch += old_pitch.substr(blank);
  put_field(r, 7, pitch);
  put_field(r, 8, flags[0] + flags[1] + flags[2] + flags[3]);
  put_field(r, 9, millimetres(min_eave, record_field(r, "zt_main", "the truss settings dialog", 9, "value")));
  put_field(
      r, 10,
      index_text(kOverhangMethods, overhang, record_field(r, "zt_main", "the truss settings dialog", 10, "value")));
  put_field(r, 11, millimetres(first_jack, record_field(r, "zt_main", "the truss settings dialog", 11, "value")));
  put_field(r, 12, millimetres(next_jack, record_field(r, "zt_main", "the truss settings dialog", 12, "value")));
  put_field(r, 13,
            index_text(kHipTypes, hip_type, record_field(r, "zt_main", "the truss settings dialog", 13, "value")));
  put_field(r, 14, millimetres(jack_spacing, record_field(r, "zt_main", "the truss settings dialog", 14, "value")));
  put_field(r, 15, millimetres(roof_rl, record_field(r, "zt_main", "the truss settings dialog", 15, "value")));
  put_field(r, 16, millimetres(truss_offset, later_field(r, 16)));
  put_field(r, 17, index_text(kConstructions, construction, later_field(r, 17)));
  // The check box is dual pitch; the multiple and split modes of the sheet stay while it is ticked.
  const int mode = field_int(r, 18);
  put_field(r, 18, !dual_pitch ? "0" : mode >= 1 && mode <= 3 ? std::to_string(mode) : "1");
  put_field(r, 19, "EOL");
  return r;
}

std::string zt_truss_set::built_verandah_record() {
  std::string v = settings.verandah_record;
  if (v.empty()) v = kDefaultVerandahSet;
  std::string spec = record_field(built_truss_record(), "built truss record", "the truss settings dialog", 6, "spec");
  put_field(v, 0, "VERANDAH_SET");
  put_field(v, 1, system);
  put_field(v, 2, verandah_type);
  put_field(v, 3, spec);
  put_field(v, 4, millimetres(verandah_spacing, record_field(v, "zt_ver", "the truss settings dialog", 4, "value")));
  double degrees = 0;
  truss_dialogs::whole_number(trimmed(verandah_pitch), degrees);
  put_field(v, 5, whole(degrees * 1000));
  put_field(v, 6,
            index_text(kVerandahMethods, verandah_method,
                       record_field(v, "zt_ver", "the truss settings dialog", 6, "value")));
  put_field(v, 7, "0");
  put_field(v, 8, millimetres(roof_rl, record_field(v, "zt_ver", "the truss settings dialog", 8, "value")));
  return v;
}

void zt_truss_set::save_job_settings() {
  settings.record = built_truss_record();
  store_truss_settings(settings.record);
  settings.verandah_record = built_verandah_record();
  store_verandah_settings(settings.verandah_record);
  if (!loadings_confirmed) run_restore();
}

void zt_truss_set::make_system_default() {
  UpdateData(true);
  if (!values_read()) return;
  save_job_settings();
  settings.system = system;
  settings.roof_load = roof_load;
  settings.make_system_default();
  show_values();
}

// Both pitches must be above one degree: a flat roof or verandah cannot be laid out.
void zt_truss_set::OnOK() {
  if (!UpdateData(true)) return;
  double roof = 0, verandah = 0;
  truss_dialogs::whole_number(trimmed(roof_pitch), roof);
  truss_dialogs::whole_number(trimmed(verandah_pitch), verandah);
  if (!values_read()) {
  } else if (roof <= 1) {
    sds_alert("Sorry...Roof Pitch is Incorrect...");
  } else if (verandah <= 1) {
    sds_alert("Sorry...Verandah Pitch is Incorrect...");
  } else {
    EndDialog(kOk);
    save_job_settings();
  }
  const std::string version = read_release_version();
  sds_name layer;
  if (!version.empty() && sds_tblobjname("LAYER", "0", layer) == RTNORM)
    set_xdata_text(layer, "zelttruss version", version);
}

namespace zelttruss {

void run_layout_colour() { zt_truss_colour().choose_colour(); }
void run_update_parts() { zt_update_parts().edit_options(); }
void run_restore() { zt_restore::run_restore(); }
void run_load_settings() { zt_loads::run_load_settings(); }
void run_batten_settings() { zt_battens::run_batten_settings(); }
void run_sheet_settings() { zt_panel_settings::run_sheet_settings(); }
void run_prefix_labels() { zt_prefix::run_prefix_labels(); }

}  // namespace zelttruss
