// The truss list and amend of plan trusses (c:tli on a plan).
#include "zt_truss_list.h"
#include "common/module_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "dialog_units.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/settings/truss_settings.h"
#include "zt_calculators.h"
#include "zt_truss_eave.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;

namespace {

constexpr const char* kNoDropOff = "0 0 0 0";

bool type_holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A record of the shown truss already read whole (empty: none, 0).
double list_record_number(const std::string& text) {
  return text.empty() ? 0 : number_or_refuse(text, "the truss list", "record");
}

std::string truss_text(const sds_name e, const char* app) {
  return truss_dialogs::kept_text(e, app, "the truss member");
}

// The entry a material line is offered as: its name, three blanks, its depth and "h".
std::string material_entry(const std::string& line) {
  return record_field(line, line_keyword(line), "the truss list", 2, "value") + "   " +
         record_field(line, line_keyword(line), "the truss list", 1, "value") + "h";
}

bool is_material_line(const std::string& line) { return line.compare(0, 9, "MATERIAL_") == 0; }

bool contains_no_case(const std::vector<std::string>& items, const std::string& text) {
  return std::any_of(items.begin(), items.end(), [&](const std::string& s) { return same_text(s, text); });
}

// The eave line that touches the truss end: a crossing diamond of radius 2 (drawing millimetres).
bool find_eave_line(const sds_point at, double factor, sds_name found) {
  owned_selection eaves;
  if (select_in_diamond(eaves, at, 2 * factor, 0, "LINE", "zt_eave") != RTNORM) return false;
  return eaves.at(0, found);
}

}  // namespace

zt_truss_list::zt_truss_list() : module_dialog("zt_truss_list") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = truss_dialog_units();
  du.Apply(*this, 293, 191);
  du.Place(add_control(TControlKind::GroupBox, -1, "Truss Properties"), 7, 4, 279, 160);
  const auto row_y = [](int row) { return 14 + 13 * row; };
  const auto label = [&](const char* text, int x, int row, int id = -1) {
    du.Place(add_control(TControlKind::Label, id, text), x, row_y(row) + 2, 62, 8);
  };
  const auto edit = [&](int id, int x, int row, bool read_only, int width = 60) {
    TControl& c = du.Place(add_control(TControlKind::Edit, id), x, row_y(row), width, 12);
    c.SetReadOnly(read_only);
    looks_[id].attach(c);
  };
  const auto combo = [&](int id, int x, int row) {
    du.Place(add_control(TControlKind::ComboBox, id), x, row_y(row), 70, 12)
        .SetComboStyle(gui::TComboStyle::csDropDown);
  };
  const auto button = [&](int id, const char* caption, int x, int row) {
    du.Place(add_control(TControlKind::Button, id, caption), x, row_y(row), 10, 12);
  };
  constexpr int kLeftLabel = 14, kLeftBox = 76, kRightLabel = 150, kRightBox = 212;
  label("System", kLeftLabel, 0);
  combo(kSystem, kLeftBox, 0);
  label("Type", kRightLabel, 0);
  combo(kType, kRightBox, 0);
  label("Mark No.", kLeftLabel, 1);
  edit(kMark, kLeftBox, 1, true);
  label("Roof Load", kRightLabel, 1);
  combo(kRoofLoad, kRightBox, 1);
  label("Roof Pitch", kLeftLabel, 2);
  edit(kRoofPitch, kLeftBox, 2, false, 48);
  button(kPitchCalc, "C", 126, 2);
  label("Wind Load (m/s)", kRightLabel, 2, kWindLabel);
  combo(kWind, kRightBox, 2);
  label("Original Span", kLeftLabel, 3);
  edit(kOriginalSpan, kLeftBox, 3, true);
  label("Snow Load (kpa)", kRightLabel, 3, kSnowLabel);
  edit(kSnow, kRightBox, 3, false);
  label("Reduced Span", kLeftLabel, 4);
  edit(kReducedSpan, kLeftBox, 4, true);
  label("Truss Spacing", kRightLabel, 4);
  edit(kSpacing, kRightBox, 4, false);
  label("Left Eave", kLeftLabel, 5);
  edit(kLeftEave, kLeftBox, 5, false);
  label("Right Eave", kRightLabel, 5);
  edit(kRightEave, kRightBox, 5, false);
  label("LH Cut Off", kLeftLabel, 6);
  edit(kLeftCut, kLeftBox, 6, true);
  label("RH Cut Off", kRightLabel, 6);
  edit(kRightCut, kRightBox, 6, true);
  label("Ceiling Pitch", kLeftLabel, 7);
  edit(kCeiling, kLeftBox, 7, false);
  label("Relative Level", kRightLabel, 7);
  edit(kLevel, kRightBox, 7, false);
  label("Toe Height", kLeftLabel, 8);
  edit(kToe, kLeftBox, 8, false, 36);
  button(kToeCalc, "C", 114, 8);
  button(kToeDefault, "D", 126, 8);
  label("Height", kRightLabel, 8);
  edit(kHeight, kRightBox, 8, false, 48);
  button(kHeightCalc, "C", 262, 8);
  label("LH Eave Truss", kLeftLabel, 9);
  edit(kLeftEaveTruss, kLeftBox, 9, true, 48);
  button(kLeftEaveTrussEdit, "C", 126, 9);
  label("RH Eave Truss", kRightLabel, 9);
  edit(kRightEaveTruss, kRightBox, 9, true, 48);
  button(kRightEaveTrussEdit, "C", 262, 9);
  label("Material", kLeftLabel, 10);
  du.Place(add_control(TControlKind::ComboBox, kMaterial), kLeftBox, row_y(10), 130, 12)
      .SetComboStyle(gui::TComboStyle::csDropDown);
  du.Place(add_control(TControlKind::Button, kOk, "Change"), 80, 170, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 163, 170, 50, 14);

  bind_text(kSystem, system);
  bind_text(kType, type);
  bind_text(kMark, mark);
  bind_text(kRoofLoad, roof_load);
  bind_text(kRoofPitch, roof_pitch);
  bind_text(kWind, wind);
  bind_text(kOriginalSpan, original_span);
  bind_text(kSnow, snow);
  bind_text(kReducedSpan, reduced_span);
  bind_text(kSpacing, spacing);
  bind_text(kLeftEave, left_eave);
  bind_text(kRightEave, right_eave);
  bind_text(kLeftCut, left_cut);
  bind_text(kRightCut, right_cut);
  bind_text(kCeiling, ceiling);
  bind_text(kLevel, level);
  bind_text(kToe, toe);
  bind_text(kHeight, height);
  bind_text(kLeftEaveTruss, left_eave_truss);
  bind_text(kRightEaveTruss, right_eave_truss);
  bind_text(kMaterial, material);

  for (int id : {kSnow, kSpacing, kCeiling, kToe, kLevel, kHeight, kRoofPitch, kLeftEave, kRightEave})
    on_user(id, notification::text_changed, [this, id] {
      UpdateData(true);
      edited(id);
    });
  on(kSystem, notification::drop_down, [this] { fill_systems(); });
  on(kType, notification::drop_down, [this] { fill_types(); });
  on(kWind, notification::drop_down, [this] { fill_from_system(kWind, "AVAILABLE_WIND"); });
  on(kRoofLoad, notification::drop_down, [this] { fill_from_system(kRoofLoad, "AVAILABLE_LOAD"); });
  on(kMaterial, notification::drop_down, [this] { fill_materials(); });
  on_user(kPitchCalc, notification::clicked, [this] {
    UpdateData(true);
    roof_pitch = zt_riserun::run(roof_pitch);
    edited(kRoofPitch);
  });
  on_user(kToeCalc, notification::clicked, [this] {
    UpdateData(true);
    const std::string answer = zt_toe_calc::run(roof_pitch);
    if (answer == "xxx") return;
    double answered = 0;
    if (!truss_dialogs::whole_number(answer, answered)) return;
    toe = format_real(answered * unit_factor_, lunits_, luprec_);
    edited(kToe);
  });
  on_user(kToeDefault, notification::clicked, [this] {
    UpdateData(true);
    toe = "Defaults";
    edited(kToe);
  });
  for (int id : {kLeftEaveTrussEdit, kRightEaveTrussEdit})
    on_user(id, notification::clicked, [this, id] {
      UpdateData(true);
      const int box = id == kLeftEaveTrussEdit ? kLeftEaveTruss : kRightEaveTruss;
      looks_.at(box).show_grey_blue();
      std::string& record = box == kLeftEaveTruss ? left_eave_truss : right_eave_truss;
      edit_truss_eave(record, unit_factor_, lunits_, luprec_);
      control(kOk).SetEnabled(true);
      show_values();
    });
  on_user(kHeightCalc, notification::clicked, [this] {
    UpdateData(true);
    next_ = next_step::pick_height;
    EndDialog(kOk);
  });
}

void zt_truss_list::edited(int id) {
  looks_.at(id).show_white_blue();
  control(kOk).SetEnabled(true);
  show_values();
}

void zt_truss_list::run_tli() {
  sds_redraw(nullptr, 1);
  sds_prompt("\nSelect a Truss to List...\n");
  owned_selection picked;
  if (cancel_fails(picked.select(nullptr, "", "zt_pi,zt_3d")) != RTNORM) return;
  std::vector<truss_entity> set;
  sds_name e;
  for (long i = 0; picked.at(i, e); ++i) {
    truss_entity t;
    const std::string handle = truss_text(e, "zt_3d");
    if (!handle.empty()) {
      if (sds_handent(handle.c_str(), t.name) != RTNORM) continue;
    } else {
      std::memcpy(t.name, e, sizeof t.name);
    }
    set.push_back(t);
  }
  if (set.empty()) return;
  std::string preset_height;
  bool again = false;
  for (;;) {
    auto dialog = gui::CreateForm<zt_truss_list>();
    dialog->trusses = set;
    dialog->reopened = again;
    dialog->height = preset_height;
    dialog->DoModal();
    if (dialog->next_ == next_step::change) {
      dialog->confirm_trusses();
      sds_redraw(nullptr, 1);
      dialog->amend();
      return;
    }
    if (dialog->next_ != next_step::pick_height) return;
    dialog->pick_height();
    preset_height = dialog->height;
    again = true;
  }
}

bool zt_truss_list::OnInitDialog() {
  SetCaption(get_dialog_title());
  get_drawing_units(unit_factor_, lunits_, luprec_);
  load_truss();
  control(kWindLabel).SetCaption(lunits_ == 2 ? "Wind Load (m/s)" : "Wind Load (mph)");
  control(kSnowLabel).SetCaption(lunits_ == 2 ? "Snow Load (kpa)" : "Snow Load (psf)");
  control(kOk).SetEnabled(reopened);
  show_values();
  return true;
}

std::string zt_truss_list::shown_length(const std::string& mm, int decimals) const {
  return truss_dialogs::shown_or_stored(mm, [&](double v) { return format_real(v * unit_factor_, lunits_, decimals); });
}

// The trusses are changed only with values that read whole, a length one the drawing's units
// read: the first that is none is named and the dialog stays open, where it was written onto
// every truss as 0 or as its leading digits.
bool zt_truss_list::values_read() const {
  const struct {
    const std::string* text;
    const char* caption;
    bool length;
  } values[] = {{&spacing, "Truss Spacing", true},  {&level, "Truss RL", true},         {&height, "Truss Height", true},
                {&left_eave, "LH Eave", true},      {&right_eave, "RH Eave", true},     {&toe, "Toe Height", true},
                {&roof_pitch, "Roof Pitch", false}, {&ceiling, "Ceiling Pitch", false}, {&snow, "Snow Load", false}};
  for (const auto& v : values) {
    const std::string t = trimmed(*v.text);
    // An empty value is none, as the truss keeps none of it; the toe may be its defaults.
    if (t.empty() || (v.text == &toe && t == "Defaults")) continue;
    double number = 0;
    sds_real distance = 0;
    const bool whole =
        v.length ? sds_distof(t.c_str(), lunits_, &distance) == RTNORM : truss_dialogs::whole_number(t, number);
    if (!whole) {
      sds_alert(("Sorry..." + std::string(v.caption) + " is not a Number...").c_str());
      return false;
    }
  }
  return true;
}

std::string zt_truss_list::to_mm(const std::string& shown, int decimals) const {
  sds_real value = 0;
  if (sds_distof(shown.c_str(), lunits_, &value) != RTNORM) value = 0;
  return format_real(value / unit_factor_, 2, decimals);
}

void zt_truss_list::load_truss() {
  if (trusses.empty()) return;
  const sds_name& e = trusses.front().name;
  const std::string code = truss_text(e, "zt_ty");
  const auto take = [&](const char* app, std::string& box) {
    const std::string text = truss_text(e, app);
    if (!text.empty()) box = text;
  };
  std::string loads;
  take("zt_sy", system);
  take("zt_ty", type);
  take("zt_labeled", mark);
  take("zt_wl", loads);
  take("zt_pi", roof_pitch);
  const bool height_handed_in = reopened;
  if (!height_handed_in) {
    take("zt_hi", height);
    if (!height.empty()) height = shown_length(height, luprec_);
  }
  take("zt_sp", spacing);
  take("zt_ceiling", ceiling);
  take("zt_rl", level);
  take("zt_toe", toe);
  if (!spacing.empty()) spacing = shown_length(spacing, luprec_);
  if (!level.empty()) level = shown_length(level, luprec_);
  if (!toe.empty()) toe = shown_length(toe, 4);
  material = "Auto Selected";
  take("zt_spec1", material);

  roof_load = text_after_dash(loads);
  snow = text_after_at(loads);
  if (lunits_ != 2)
    snow = truss_dialogs::shown_or_stored(
        snow, [this](double v) { return format_real(v * pressure_unit_factor(lunits_), 2, 3); });
  wind = wind_text_to_imperial(text_before_dash(loads), lunits_);

  std::vector<std::string> types;
  fill_member_type_names(types);
  for (std::size_t i = 0; i + 1 < types.size(); i += 2)
    if (same_text(types[i], type)) {
      type = types[i + 1];
      break;
    }
  loaded_type_ = type;

  // A half, jack, verandah or hip truss is never longer than drawn: its uncut end is its end.
  sds_point s, end, p1, p2;
  get_member_end_points(e, s, end);
  if (!get_xdata_point(e, p1, 1011, "zt_p1")) std::memcpy(p1, s, sizeof p1);
  if (type_holds(code, "HALF") || type_holds(code, "JACK") || type_holds(code, "VER") || type_holds(code, "HIP") ||
      !get_xdata_point(e, p2, 1011, "zt_p2"))
    std::memcpy(p2, end, sizeof p2);
  reduced_span = format_real(sds_distance(s, end), lunits_, luprec_);
  original_span = format_real(sds_distance(p1, p2), lunits_, luprec_);
  left_cut = format_real(sds_distance(s, p1), lunits_, luprec_);
  right_cut = format_real(sds_distance(end, p2), lunits_, luprec_);

  left_eave = right_eave = "0";
  left_eave_truss = right_eave_truss = kNoDropOff;
  sds_point start_point, end_point;
  get_entity_point(e, start_point, 10);
  get_entity_point(e, end_point, 11);
  if (!type_holds(code, "VER")) load_eave(start_point, left_eave, left_eave_truss);
  if (!type_holds(code, "JACK") && !type_holds(code, "VER") && !type_holds(code, "HIP"))
    load_eave(end_point, right_eave, right_eave_truss);
  loaded_left_eave_ = left_eave;
  loaded_right_eave_ = right_eave;
  loaded_left_truss_ = left_eave_truss;
  loaded_right_truss_ = right_eave_truss;
}

void zt_truss_list::load_eave(const sds_point at, std::string& length, std::string& drop_off) {
  sds_name eave;
  if (!find_eave_line(at, unit_factor_, eave)) return;
  const std::string text = truss_text(eave, "zt_dropoff");
  if (!text.empty()) drop_off = text;
  length = format_real(get_member_length(eave), lunits_, luprec_);
}

// ---- the choice lists, filled as each is opened.

void zt_truss_list::fill_systems() {
  UpdateData(true);
  control(kOk).SetEnabled(true);
  std::vector<std::string> names;
  for (std::string file : list_module_files(get_library_path(), "*.da6"))
    if (file.size() > 4) names.push_back(file.substr(0, file.size() - 4));
  sort_string_array(names);
  control(kSystem).SetItems(names);
  show_values();
}

void zt_truss_list::fill_types() {
  UpdateData(true);
  control(kOk).SetEnabled(true);
  std::vector<std::string> types, names;
  fill_member_type_names(types);
  for (std::size_t i = 1; i < types.size(); i += 2)
    if (!contains_no_case(names, types[i])) names.push_back(types[i]);
  sort_string_array(names);
  control(kType).SetItems(names);
  show_values();
}

void zt_truss_list::fill_from_system(int id, const char* key) {
  UpdateData(true);
  control(kOk).SetEnabled(true);
  std::vector<std::string> lines, seen, entries;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (line.compare(0, 14, key) != 0) continue;
    const std::string value = record_field(line, line_keyword(line), "the truss list", 1, "value");
    if (contains_no_case(seen, value)) continue;
    seen.push_back(value);
    entries.push_back(id == kWind ? wind_text_to_imperial(value, lunits_) : value);
  }
  sort_string_array(entries);
  control(id).SetItems(entries);
  show_values();
}

void zt_truss_list::fill_materials() {
  UpdateData(true);
  control(kOk).SetEnabled(true);
  material_lines_.clear();
  std::vector<std::string> lines, names, entries{"Auto Selected"};
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (!is_material_line(line)) continue;
    const std::string name = record_field(line, line_keyword(line), "the truss list", 2, "name");
    if (name == "SPARE" || contains_no_case(names, name)) continue;
    names.push_back(name);
    material_lines_.push_back(line);
    entries.push_back(material_entry(line));
  }
  sort_string_array(entries);
  control(kMaterial).SetItems(entries);
  show_values();
}

std::string zt_truss_list::material_name() const {
  for (const std::string& line : material_lines_)
    if (material_entry(line) == material) return line_keyword(line).substr(9);
  return material;
}

// ---- the height from two picked points.

double zt_truss_list::height_at(double x) const {
  const std::string settings = read_job_truss_settings(), layout = read_job_layout_line();
  const double p = number_or_refuse(trimmed(roof_pitch), "the truss list", "roof pitch") * std::numbers::pi / 180;
  const int k = record_field(settings, "zt_main", "the truss list", 13, "value") == "1" ? 0 : 1;
  // The system's layout read whole; a system without one, or a layout that stops short, has none.
  const bool laid_out = !trimmed(layout).empty();
  const kept_record kept = kept_record_of(laid_out ? layout : "none", "zt_prop", "the system's truss layout");
  const auto number = [&](int n, const char* name) {
    return laid_out && kept.field_count() > n ? kept.number(n, name) : 0.0;
  };
  double t = 0;
  if (laid_out && kept.field_count() > 0) {
    const kept_record depths = kept.group(0, "chord depths");
    if (depths.field_count() > k) t = depths.number(k, "chord depth");
  }
  const double toe_mm = number_or_refuse(to_mm(toe, 6), "the truss list", "toe height");
  double h = toe_mm - t / std::cos(p) + x * std::tan(p);
  const auto after_first = [this](const char* word) {
    const std::size_t at = type.find(word);
    return at != std::string::npos && at > 0;
  };
  if (after_first("Saddle")) h -= t * std::tan(p) + std::tan(p) * number(1, "saddle offset");
  if (after_first("Girder"))
    h -= std::tan(p) * number(2, "girder offset") + std::tan(p) * number(8, "girder clearance");
  return h;
}

void zt_truss_list::pick_height() {
  sds_point a, b;
  set_osmode(512);
  if (sds_getpoint(nullptr, "\nSelect First Point for Height Calculation...", a) == RTNORM) {
    set_osmode(128);
    if (sds_getpoint(a, "\nSelect Second Point for Height Calculation...", b) == RTNORM)
      height = metric_to_unit_text(height_at(sds_distance(a, b) / unit_factor_), lunits_, luprec_);
  }
  set_osmode(0);
}

// ---- Change.

void zt_truss_list::OnOK() {
  if (!UpdateData(true)) return;
  if (!values_read()) return;
  next_ = next_step::change;
  EndDialog(kOk);
}

void zt_truss_list::confirm_trusses() {
  bool all = trusses.size() == 1;
  std::vector<truss_entity> taken;
  for (const truss_entity& t : trusses) {
    if (!all) {
      sds_redraw(nullptr, 1);
      sds_point s, e;
      get_member_end_points(t.name, s, e);
      mark_point(s, 2);
      mark_point(e, 1);
      sds_initget(0, "Y A N");
      char answer[64] = "";
      if (sds_getkword("\nAmend This Member...Y for Yes, N for No or A for All...< N >...", answer) != RTNORM)
        answer[0] = '\0';
      if (std::strcmp(answer, "A") == 0) all = true;
      if (!all && std::strcmp(answer, "Y") != 0) continue;
    }
    taken.push_back(t);
  }
  trusses = std::move(taken);
}

std::string zt_truss_list::loads_text() const {
  std::string text = wind_text_to_metric(wind, lunits_) + "-" + roof_load;
  if (snow != "0") text += "@" + format_real(list_record_number(trimmed(snow)) / pressure_unit_factor(lunits_), 2, 3);
  return text;
}

// The code of the Type text: the stored code while the box shows what it was loaded with (several
// codes share a description), else the code of the first description that matches; empty for a
// text that is no description.
std::string zt_truss_list::type_code(const std::string& stored_code) const {
  if (type == loaded_type_) return stored_code;
  std::vector<std::string> types;
  fill_member_type_names(types);
  for (std::size_t i = 1; i < types.size(); i += 2)
    if (same_text(types[i], type)) return types[i - 1];
  return {};
}

void zt_truss_list::amend() {
  if (trusses.empty()) return;
  const std::string name = material_name();
  const sds_name& shown = trusses.front().name;
  std::map<std::string, std::string> ref;
  for (const char* app : {"zt_sy", "zt_ty", "zt_wl", "zt_sp", "zt_rl", "zt_pi", "zt_toe"})
    ref[app] = truss_text(shown, app);
  ref["zt_ceiling"] = truss_text(shown, "zt_ceiling");
  if (ref["zt_ceiling"].empty()) ref["zt_ceiling"] = "0";
  ref["zt_hi"] = truss_text(shown, "zt_hi");
  if (ref["zt_hi"].empty()) ref["zt_hi"] = "0";
  ref["zt_spec1"] = truss_text(shown, "zt_spec1");
  if (ref["zt_spec1"].empty()) ref["zt_spec1"] = "Auto Selected";
  const std::string code = type_code(ref["zt_ty"]);
  if (code.empty()) sds_printf("\nTruss Type \"%s\" Not Known...Type Not Changed...\n", type.c_str());
  const std::string loads = loads_text();
  // The shown truss's uncut end of a type that is never cut at its end.
  const std::string shown_code = ref["zt_ty"];
  if (type_holds(shown_code, "HALF") || type_holds(shown_code, "JACK") || type_holds(shown_code, "VER") ||
      type_holds(shown_code, "HIP")) {
    sds_point end;
    if (get_entity_point(shown, end, 11) == RTNORM) set_xdata_point(shown, "zt_p2", end);
  }
  // Every truss's level and pitch is read before the first is changed: one that is no number or is
  // given twice stops the change naming the line, with every truss as it was.
  for (const truss_entity& t : trusses) {
    truss_dialogs::xreal(t.name, "zt_rl");
    truss_dialogs::xreal(t.name, "zt_pi");
  }
  for (const char* app : {"zt_rl", "zt_pi"})
    if (!ref[app].empty()) number_or_refuse(ref[app], describe_entity(shown, "the truss line"), app);
  for (const truss_entity& t : trusses) amend_one(t.name, ref, name, loads, code);
}

void zt_truss_list::amend_one(const sds_name truss, const std::map<std::string, std::string>& ref,
                              const std::string& material_name, const std::string& new_loads,
                              const std::string& new_code) {
  const auto reference = [&](const char* app) { return ref.at(app); };
  const std::string own_type = truss_text(truss, "zt_ty");
  mark_entity(truss, 3);
  if (system != reference("zt_sy")) {
    set_xdata_text(truss, "zt_sy", system);
    sds_prompt("\nTruss System Changed...\n");
  }
  if (!new_code.empty() && new_code != reference("zt_ty")) set_xdata_text(truss, "zt_ty", new_code);
  if (new_loads != reference("zt_wl")) {
    set_xdata_text(truss, "zt_wl", new_loads);
    sds_prompt("\nTruss Loadings Changed...\n");
  }
  const std::string spacing_mm = to_mm(spacing, 0);
  if (spacing_mm != reference("zt_sp")) set_xdata_text(truss, "zt_sp", spacing_mm);
  if (ceiling != reference("zt_ceiling")) {
    set_xdata_text(truss, "zt_ceiling", ceiling);
    sds_prompt("\nCeiling Pitch Changed...\n");
  }
  const std::string level_mm = to_mm(level, 0);
  if (level_mm != reference("zt_rl")) {
    std::string value = level_mm;
    if (type_holds(own_type, "SAD"))
      value = format_real(number_or_refuse(level_mm, "the truss list", "level") -
                              list_record_number(reference("zt_rl")) + truss_dialogs::xreal(truss, "zt_rl"),
                          2, 0);
    set_xdata_text(truss, "zt_rl", value);
    sds_prompt("\nTruss RL Changed...\n");
  }
  const std::string height_mm = to_mm(height, 0);
  if (height_mm != reference("zt_hi") && (type_holds(own_type, "TRUNC") || type_holds(own_type, "PAR"))) {
    set_xdata_text(truss, "zt_hi", height_mm);
    sds_prompt("\nTruss Height Changed...\n");
  }
  if (roof_pitch != reference("zt_pi")) {
    // Each truss keeps the ratio of its pitch tangent to the shown truss's.
    const double own = truss_dialogs::xreal(truss, "zt_pi"), ref_pitch = list_record_number(reference("zt_pi"));
    const double wanted = list_record_number(trimmed(roof_pitch));
    const double ref_tan = std::tan(ref_pitch * std::numbers::pi / 180),
                 ratio = std::tan(own * std::numbers::pi / 180) / ref_tan;
    if (own == ref_pitch) {
      set_xdata_text(truss, "zt_pi", format_real(wanted, 2, 3));
      sds_prompt("\nRoof Pitch Changed...\n");
    } else if (ref_tan == 0 || !std::isfinite(ratio) || std::fabs(ratio) > 1) {
      sds_printf("\nRoof Pitch of %s Not Scaled...Its Pitch Exceeds That of the Listed Truss...\n",
                 truss_text(truss, "zt_labeled").c_str());
    } else {
      const double alpha = std::acos(ratio);
      set_xdata_text(
          truss, "zt_pi",
          format_real(std::atan(std::cos(alpha) * std::tan(wanted * std::numbers::pi / 180)) * 180 / std::numbers::pi,
                      2, 3));
      sds_prompt("\nRoof Pitch Changed...\n");
    }
  }
  if (toe == "Defaults") {
    const int method = type_holds(own_type, "SADD") ? 2 : 1;
    set_xdata_text(
        truss, "zt_toe",
        toe_height_text(truss_dialogs::xreal(truss, "zt_pi"), method, later_field(truss_text(truss, "zt_prop"), 34)));
    sds_prompt("\nToe Height Changed...\n");
  } else if (const std::string toe_mm = to_mm(toe, 4); toe_mm != reference("zt_toe")) {
    set_xdata_text(truss, "zt_toe", toe_mm);
    sds_prompt("\nToe Height Changed...\n");
  }
  sds_point start, end;
  get_member_end_points(truss, start, end);
  if (left_eave_truss != loaded_left_truss_) set_drop_off(truss, start, left_eave_truss);
  if (right_eave_truss != loaded_right_truss_) set_drop_off(truss, end, right_eave_truss);
  if (left_eave != loaded_left_eave_ && !type_holds(own_type, "VER")) new_eave_line(truss, start, end, left_eave);
  if (right_eave != loaded_right_eave_ && !type_holds(own_type, "JACK") && !type_holds(own_type, "HIP") &&
      !type_holds(own_type, "VER"))
    new_eave_line(truss, end, start, right_eave);
  if (material_name != reference("zt_spec1") &&
      (type_holds(own_type, "JACK") || type_holds(own_type, "HIP") || type_holds(own_type, "VER"))) {
    set_xdata_text(truss, "zt_spec1", material_name);
    sds_prompt("\nTruss Material Changed...\n");
  }
}

void zt_truss_list::set_drop_off(const sds_name truss, const sds_point at, const std::string& drop_off) const {
  (void)truss;
  sds_name eave;
  if (!find_eave_line(at, unit_factor_, eave)) return;
  set_xdata_text(eave, "zt_dropoff", drop_off);
  set_entity_integer(eave, drop_off != kNoDropOff && drop_off.size() > 2 ? 161 : 50, 62);
}

void zt_truss_list::new_eave_line(const sds_name truss, const sds_point at, const sds_point other,
                                  const std::string& length) const {
  std::string drop_off;
  sds_name old;
  if (find_eave_line(at, unit_factor_, old)) {
    drop_off = truss_text(old, "zt_dropoff");
    sds_entdel(old);
  }
  sds_point r;
  sds_real typed = 0;
  sds_distof(trimmed(length).c_str(), lunits_, &typed);  // read whole before any change
  move_along(at, other, at, typed, r);
  std::string layer = "0";
  get_entity_string(truss, layer, 8);
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, layer.c_str(), 10, r, 11, at, 62, 50, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  if (made != RTNORM) return;
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity("zt_eave", "1");
  set_xdata_on_last_entity("zt_ty", "eave");
  if (drop_off.size() > 3) {
    sds_name made_line;
    if (sds_entlast(made_line) != RTNORM) return;
    set_xdata_text(made_line, "zt_dropoff", drop_off);
    set_entity_integer(made_line, 161, 62);
  }
}
