// The Layouts page of the job settings sheet: the TRUSS_SET record and the design code.
#include <algorithm>
#include <cstdlib>

#include "calc_pitch.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "dialog_helpers.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"
#include "truss_set_pages.h"

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;
using truss_dialogs::three_places;

namespace {

const std::vector<std::string> kHipMethods = {"Truss Style", "Rafter Style"};
const std::vector<std::string> kOverhangs = {"Outriggers", "Battens", "Frames", "None"};
// The pitch modes; the last two have no entry of their own in the list but are kept as read.
const std::vector<std::string> kPitchTypes = {"Single", "Dual", "Multiple", "Split"};

std::string entry_of_code(const std::vector<std::string>& list, const std::string& code, const std::string& kept) {
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return kept;
  // Only digits reach here: a whole number by the number rule.
  double n = 0;
  if (read_number_text(code, n) != number_reading::number) return kept;
  const std::size_t i = static_cast<std::size_t>(n);
  return i < list.size() ? list[i] : kept;
}

// The code of a text; a text the list does not hold keeps the stored code.
std::string code_of(const std::vector<std::string>& list, const std::string& text, const std::string& stored) {
  auto at = std::find(list.begin(), list.end(), text);
  if (at != list.end()) return std::to_string(at - list.begin());
  return stored.empty() ? std::string("0") : stored;
}

// The stored layout colour read whole: none stored is by layer (256); one that is no number is
// refused naming the setting, never shown as by layer or as its leading digits.
std::string layout_colour_text(const std::string& stored) {
  if (stored.empty()) return "256";
  const int n = static_cast<int>(
      number_or_refuse(trimmed(stored), "the truss setting \"truss layout colour\"", "colour", {-1e9, 1e9}));
  return format_integer(n == 0 || n >= 256 ? 256 : std::max(n, 1), 2, 0);
}

// Row positions of the page's two columns.
constexpr int kLayoutsRow = 26, kLayoutsTopRow = 8, kLayoutsLeftLabel = 8, kLayoutsLeftField = 140,
              kLayoutsRightLabel = 282, kLayoutsRightField = 428;

}  // namespace

void truss_set1::build() {
  const auto row = [this](int column, int r, TControlKind kind, int id, const std::string& caption, int caption_id,
                          std::string& value) {
    const int x = column == 0 ? kLayoutsLeftLabel : kLayoutsRightLabel,
              fx = column == 0 ? kLayoutsLeftField : kLayoutsRightField;
    const int y = kLayoutsTopRow + kLayoutsRow * r;
    if (caption_id > 0)
      add_value(TControlKind::Label, caption_id, caption).SetBounds(x, y + 3, fx - x - 4, 16);
    else
      add_label(caption, x, y, fx - x - 4);
    TControl& c = add_value(kind, id).SetBounds(fx, y, column == 0 ? 134 : 100, 21);
    if (kind == TControlKind::ComboBox) c.SetComboStyle(gui::TComboStyle::csDropDown);
    if (kind == TControlKind::Edit) c.SetAlignment(gui::TAlignment::taRightJustify);
    bind_text(id, value);
    return &c;
  };
  row(0, 0, TControlKind::ComboBox, kSystem, "System Name", -1, system);
  row(0, 1, TControlKind::ComboBox, kDesignCode, "Design Code", -1, design_code);
  row(0, 2, TControlKind::ComboBox, kRoofLoad, "Roof Load", -1, roof_load);
  row(0, 3, TControlKind::ComboBox, kWind, "Wind Load (AS 4055)", kWindCaption, wind);
  add_label("Model", kLayoutsLeftLabel, kLayoutsTopRow + kLayoutsRow * 4, kLayoutsLeftField - kLayoutsLeftLabel - 4);
  add_control(TControlKind::ComboBox, kModel)
      .SetBounds(kLayoutsLeftField, kLayoutsTopRow + kLayoutsRow * 4, 134, 21)
      .SetEnabled(false);
  row(0, 5, TControlKind::Edit, kRoofPitch, "Roof Pitch #", -1, roof_pitch);
  row(0, 6, TControlKind::Edit, kSubPitch, "Sub Pitch #", -1, sub_pitch);
  row(0, 7, TControlKind::Edit, kSnow, "Snow Load (kpa)", kSnowCaption, snow);
  row(0, 8, TControlKind::Edit, kRoofRl, "Roof RL", -1, roof_rl);
  row(0, 9, TControlKind::ComboBox, kHipMethod, "Hip Method", -1, hip_method);
  row(0, 10, TControlKind::ComboBox, kOverhang, "O/H Method", -1, overhang);
  row(0, 11, TControlKind::ComboBox, kPitchType, "Pitch Type", -1, pitch_type);
  row(1, 0, TControlKind::Edit, kTrussSpacing, "Truss Spacing (E)", kTrussFlag, truss_spacing);
  row(1, 1, TControlKind::Edit, kFirstTrunc, "First Trunc Truss (S)", kFirstTruncFlag, first_trunc);
  row(1, 2, TControlKind::Edit, kTruncSpacing, "Trunc Truss Spacing (E)", kTruncFlag, trunc_spacing);
  row(1, 3, TControlKind::Edit, kFirstJack, "First Jack Rafter", -1, first_jack);
  row(1, 4, TControlKind::Edit, kNextJack, "Next Jack Rafter", -1, next_jack);
  row(1, 5, TControlKind::Edit, kJackSpacing, "Jack Rafter Spacing (E)", kJackFlag, jack_spacing);
  row(1, 6, TControlKind::Edit, kEaveSearch, "Eave Search Distance", -1, eave_search);
  row(1, 7, TControlKind::Edit, kMinEave, "Minimum Eave Length", -1, min_eave);
  row(1, 8, TControlKind::Edit, kOffset, "Truss Offset", -1, truss_offset);
  row(1, 9, TControlKind::Edit, kLayoutColour, "Layout Colour #", -1, layout_colour);
  // The "#" captions are buttons drawn as captions: the pitch calculator and the colour dialog.
  const auto caption_button = [this](int id, const char* caption, int x, int r) {
    add_control(TControlKind::Button, id, caption).SetBounds(x, kLayoutsTopRow + kLayoutsRow * r, 96, 21);
  };
  caption_button(kRoofPitchButton, "Roof Pitch #", kLayoutsLeftLabel, 5);
  caption_button(kSubPitchButton, "Sub Pitch #", kLayoutsLeftLabel, 6);
  caption_button(kColourButton, "Layout Colour #", kLayoutsRightLabel, 9);
  for (int id : {kHipMethod, kOverhang, kPitchType}) {
    const std::vector<std::string>& list = id == kHipMethod ? kHipMethods : id == kOverhang ? kOverhangs : kPitchTypes;
    for (std::size_t i = 0; i < (id == kPitchType ? 2 : list.size()); ++i) control(id).AddItem(list[i]);
  }

  for (int id : {kSystem, kDesignCode, kRoofLoad, kWind})
    on_user(id, notification::drop_down, [this, id] { fill_list(id); });
  on_change(kRoofPitch, [this] {
    sub_pitch = roof_pitch;
    set_colour(kSubPitch, kRed);
  });
  for (int id : {kSubPitch, kSnow, kRoofRl, kTrussSpacing, kFirstTrunc, kTruncSpacing, kFirstJack, kNextJack,
                 kJackSpacing, kEaveSearch, kMinEave, kOffset, kHipMethod, kOverhang, kPitchType})
    on_change(id);
  on_change(kWind, [this] { control(kWindCaption).SetCaption(wind_speed_caption(wind, lunits_)); });
  on_change(kDesignCode, [this] { then_send_ = kNewDesignCode; });
  on_change(kRoofLoad, [this] { on_roof_load_changed(); });
  on_change(kSystem, [this] { on_system_changed(); });
  on_user(kRoofPitchButton, notification::clicked, [this] { on_pitch_button(kRoofPitch); });
  on_user(kSubPitchButton, notification::clicked, [this] { on_pitch_button(kSubPitch); });
  on_user(kColourButton, notification::clicked, [this] {
    UpdateData(true);
    if (choose_colour_text(layout_colour) == 5100) {
      set_colour(kLayoutColour, kBlue);
      mark_changed();
    }
    show_values();
  });
  for (int id : {kTrussFlag, kFirstTruncFlag, kTruncFlag, kJackFlag})
    on_user(id, notification::clicked, [this, id] { toggle_caption(id); });
}

void truss_set1::read_lengths_and_codes() {
  const std::string& r = truss_record;
  truss_spacing = distance_text(record_field(r, "truss settings", "the truss settings dialog", 2, "truss spacing"));
  first_trunc = distance_text(record_field(r, "truss settings", "the truss settings dialog", 3, "first trunc"));
  trunc_spacing = distance_text(record_field(r, "truss settings", "the truss settings dialog", 4, "trunc spacing"));
  eave_search = distance_text(record_field(r, "truss settings", "the truss settings dialog", 5, "eave search"));
  min_eave = distance_text(record_field(r, "truss settings", "the truss settings dialog", 9, "min eave"));
  // Fields 16 on came after the oldest settings records (the built-in default ends at 15): absent there.
  truss_offset = distance_text(later_field(r, 16));
  first_jack = distance_text(record_field(r, "truss settings", "the truss settings dialog", 11, "first jack"));
  next_jack = distance_text(record_field(r, "truss settings", "the truss settings dialog", 12, "next jack"));
  jack_spacing = distance_text(record_field(r, "truss settings", "the truss settings dialog", 14, "jack spacing"));
  // A jack spacing of 0 is the truss spacing.
  double jack = 0;
  if (truss_dialogs::whole_number(record_field(r, "truss settings", "the truss settings dialog", 14, "value"), jack) &&
      jack == 0)
    jack_spacing = distance_text(record_field(r, "truss settings", "the truss settings dialog", 2, "value"));
  hip_method = entry_of_code(
      kHipMethods, record_field(r, "truss settings", "the truss settings dialog", 13, "hip method"), hip_method);
  overhang = entry_of_code(kOverhangs, record_field(r, "truss settings", "the truss settings dialog", 10, "overhang"),
                           overhang);
  pitch_type = entry_of_code(kPitchTypes, later_field(r, 18), pitch_type);
  // Spacing flags: "1" is "A"; the first truncated truss is "N" only for "0" (see truss_settings.h).
  const std::string f = record_field(r, "truss settings", "the truss settings dialog", 8, "f");
  const auto flag = [&f](std::size_t i) { return i < f.size() ? f[i] : ' '; };
  control(kTrussFlag).SetCaption(flag(0) == '1' ? "Truss Spacing (A)" : "Truss Spacing (E)");
  control(kTruncFlag).SetCaption(flag(1) == '1' ? "Trunc Truss Spacing (A)" : "Trunc Truss Spacing (E)");
  control(kJackFlag).SetCaption(flag(2) == '1' ? "Jack Rafter Spacing (A)" : "Jack Rafter Spacing (E)");
  control(kFirstTruncFlag).SetCaption(flag(3) == '0' ? "First Trunc Truss (N)" : "First Trunc Truss (S)");
}

void truss_set1::load_page() {
  UpdateData(true);
  const std::string& r = truss_record;
  system = record_field(r, "truss settings", "the truss settings dialog", 1, "system");
  const load_spec spec = split_load_spec(record_field(r, "truss settings", "the truss settings dialog", 6, "value"));
  wind = wind_text_to_imperial(spec.wind, lunits_);
  control(kWindCaption).SetCaption(wind_speed_caption(spec.wind, lunits_));
  roof_load = spec.roof_load;
  // No snow is 0; a stored snow load or pitch that is no number is shown as it stands, and so not
  // saved.
  const double snow_factor = lunits_ == 2 ? 1 : kPsfPerKpa;
  snow = spec.snow.empty() ? three_places(0) : truss_dialogs::shown_or_stored(spec.snow, [snow_factor](double v) {
    return three_places(v * snow_factor);
  });
  control(kSnowCaption).SetCaption(lunits_ == 2 ? "Snow Load (kpa)" : "Snow Load (psf)");
  roof_rl = distance_text(record_field(r, "truss settings", "the truss settings dialog", 15, "roof rl"));
  const std::string pitches = record_field(r, "truss settings", "the truss settings dialog", 7, "pitches");
  const auto degrees = [](const std::string& milli) {
    return milli.empty() ? three_places(0)
                         : truss_dialogs::shown_or_stored(milli, [](double v) { return three_places(v * 0.001); });
  };
  roof_pitch = degrees(record_field(pitches, "pitches", "the truss settings dialog", 0, "roof pitch"));
  // A single pitch stands alone: the sub pitch may be left off.
  sub_pitch = degrees(later_field(pitches, 1));
  std::string colour;
  read_setting("zelttruss", "truss layout colour", colour);
  layout_colour = layout_colour_text(colour);
  read_lengths_and_codes();
  design_code = record_field(loads_record, "loads record", "the truss settings dialog", 0, "design code");
  show_values();
}

bool truss_set1::built_record(std::string& out) const {
  std::string r = truss_record;
  bool whole = true;
  const auto put = [&](int n, const std::string& value) {
    if (value.empty()) whole = false;
    put_field(r, n, value);
  };
  const auto length = [&](int n, const std::string& shown) {
    put(n, millimetres(shown, record_field(r, "truss settings", "the truss settings dialog", n, "length")));
  };
  put(0, "TRUSS_SET");
  put(1, system);
  length(2, truss_spacing);
  length(3, first_trunc);
  length(4, trunc_spacing);
  length(5, eave_search);
  std::string spec = wind_text_to_metric(wind, lunits_) + "-" + roof_load;
  // The snow load and the pitches are numbers as a whole, or the page is not saved.
  double snow_shown = 0, first_pitch = 0, second_pitch = 0;
  if (!truss_dialogs::whole_number(trimmed(snow), snow_shown) && !trimmed(snow).empty()) whole = false;
  if (!truss_dialogs::whole_number(trimmed(roof_pitch), first_pitch) ||
      !truss_dialogs::whole_number(trimmed(sub_pitch), second_pitch))
    whole = false;
  const double snow_kpa = snow_shown * (lunits_ == 2 ? 1 : 0.04788033746061842);
  if (snow_kpa > 0) spec += "@" + three_places(snow_kpa);
  if (wind.empty() || roof_load.empty()) whole = false;
  put(6, spec);
  // One number when there is no second pitch and none was stored: both forms read alike.
  const std::string first = format_real(first_pitch * 1000, 2, 0), second = format_real(second_pitch * 1000, 2, 0);
  if (roof_pitch.empty() || sub_pitch.empty()) whole = false;
  const bool pair = second != "0" || !later_field(later_field(r, 7), 1).empty();
  put(7, pair ? first + " " + second : first);
  const auto ends = [this](int id, const char* two) {
    const std::string& t = control(id).Caption();
    return t.size() >= 2 && t.compare(t.size() - 2, 2, two) == 0;
  };
  std::string flags;
  flags += ends(kTrussFlag, "A)") ? '1' : '0';
  flags += ends(kTruncFlag, "A)") ? '1' : '0';
  flags += ends(kJackFlag, "A)") ? '1' : '0';
  flags += ends(kFirstTruncFlag, "N)") ? '0' : '1';
  put(8, flags);
  length(9, min_eave);
  put(10, code_of(kOverhangs, overhang, record_field(r, "truss settings", "the truss settings dialog", 10, "value")));
  length(11, first_jack);
  length(12, next_jack);
  put(13,
      code_of(kHipMethods, hip_method, record_field(r, "truss settings", "the truss settings dialog", 13, "value")));
  length(14, jack_spacing);
  length(15, roof_rl);
  length(16, truss_offset);
  if (later_field(r, 17).empty()) put(17, "0");  // the construction of c:tset, kept as read
  put(18, code_of(kPitchTypes, pitch_type, later_field(r, 18)));
  put(19, "EOL");
  // The filler fields every reader of the record finds.
  if (later_field(r, 20).empty()) put_field(r, 22, "0");
  if (later_field(r, 19) != "EOL") whole = false;
  out = r;
  return whole;
}

void truss_set1::save_page() {
  std::string record;
  if (built_record(record)) {
    sds_name layer;
    if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, kTrussSetApp, record);
    write_setting(kSettingsSection, "Zt_main", record);
  }
  write_setting("zelttruss", "truss layout colour", reformat_number(layout_colour, 2, 0));
}

void truss_set1::toggle_caption(int id) {
  UpdateData(true);
  const std::string t = control(id).Caption();
  const std::string tail = t.size() >= 2 ? t.substr(t.size() - 2) : t;
  std::string caption;
  if (id == kFirstTruncFlag) {
    caption = tail == "N)" ? "First Trunc Truss (S)" : "First Trunc Truss (N)";
  } else {
    const std::string base = id == kTrussFlag   ? "Truss Spacing"
                             : id == kTruncFlag ? "Trunc Truss Spacing"
                                                : "Jack Rafter Spacing";
    caption = base + (tail == "A)" ? " (E)" : " (A)");
  }
  control(id).SetCaption(caption);
  set_colour(id, kBlue);
  control(id).Invalidate();
  show_values();
}

void truss_set1::fill_list(int id) {
  UpdateData(true);
  TControl& box = control(id);
  box.ClearItems();
  std::vector<std::string> names;
  const auto add = [&names](const std::string& value) {
    if (value.empty()) return;
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return same_text(n, value); }))
      names.push_back(value);
  };
  if (id == kSystem) {
    list_files_with_extension(get_library_path(), "da6", names);
    std::sort(names.begin(), names.end());
  } else {
    std::vector<std::string> lines;
    read_system_lines(system, lines);
    for (const std::string& line : lines) {
      if (id == kWind ? starts_with(line, "AVAILABLE_WIND") : starts_with(line, "AVAILABLE_LOAD"))
        add(id == kWind ? wind_text_to_imperial(
                              record_field(line, line_keyword(line), "the truss settings dialog", 1, "value"), lunits_)
                        : record_field(line, line_keyword(line), "the truss settings dialog", id == kDesignCode ? 2 : 1,
                                       "value"));
    }
    std::sort(names.begin(), names.end());
  }
  for (const std::string& n : names) box.AddItem(n);
  show_values();
}

void truss_set1::on_pitch_button(int id) {
  UpdateData(true);
  std::string& text = id == kRoofPitch ? roof_pitch : sub_pitch;
  const std::string before = text;
  text = run_pitch_calculator(text);
  if (text != before) {
    set_colour(id, kBlue);
    mark_changed();
  }
  show_values();
}

std::string truss_set1::find_system_truss_record(const std::string& key) const {
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines)
    if (starts_with(line, key)) return line;
  return {};
}

void truss_set1::on_roof_load_changed() {
  const std::string line = find_system_truss_record(upper(roof_load) + "_TRUSS");
  if (line.size() > 10) truss_record = line;
  read_lengths_and_codes();
  set_red({kTrussSpacing, kFirstTrunc, kTruncSpacing, kFirstJack, kNextJack, kJackSpacing, kEaveSearch, kMinEave,
           kOffset, kHipMethod, kOverhang, kPitchType, kTrussFlag, kFirstTruncFlag, kTruncFlag, kJackFlag});
  set_colour(kRoofLoad, kBlue);
  then_send_ = kNewRoofLoad;
}

void truss_set1::on_system_changed() {
  std::string line = find_system_truss_record(upper(roof_load) + "_TRUSS");
  if (line.size() <= 10) line = find_system_truss_record("SHEET_TRUSS");
  if (line.size() > 10) truss_record = line;
  read_lengths_and_codes();
  set_red({kTrussSpacing, kFirstTrunc, kTruncSpacing, kFirstJack, kNextJack, kJackSpacing, kEaveSearch, kMinEave,
           kOffset, kHipMethod, kOverhang, kPitchType, kTrussFlag, kFirstTruncFlag, kTruncFlag, kJackFlag});
  set_colour(kSystem, kBlue);
  // The design code of the new system's first loading line of the roof load.
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& l : lines) {
    if (starts_with(l, "AVAILABLE_LOAD") &&
        upper(record_field(l, line_keyword(l), "the truss settings dialog", 1, "value")) == roof_load) {
      design_code = record_field(l, line_keyword(l), "the truss settings dialog", 2, "design code");
      set_colour(kDesignCode, kRed);
      break;
    }
  }
  then_send_ = kNewSystem;
}
