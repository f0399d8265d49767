// Code a line as a truss (c:ct, c:tct).
#include "code_as_truss.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "truss/plan/zt_eaves.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"
#include "zt_truss_set.h"

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;
using truss_dialogs::kPi;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::places;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

namespace {

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

code_as_truss::code_as_truss() : module_dialog("code_as_truss") {
  SetCaption("Zelt Series Software");
  SetClientSize(400, 360);
  add_control(TControlKind::GroupBox, -1, "Code as Truss").SetBounds(11, 10, 378, 306);
  const auto label = [this](const char* text, int row) {
    add_control(TControlKind::Label, -1, text).SetBounds(24, 32 + 26 * row, 120, 16);
  };
  const auto edit = [this](int id, int row) -> TControl& {
    TControl& c = add_control(TControlKind::Edit, id).SetBounds(150, 29 + 26 * row, 100, 21);
    looks_[id].attach(c);
    return c;
  };
  label("Truss Type", 0);
  add_control(TControlKind::ComboBox, kType).SetBounds(150, 29, 200, 21).SetComboStyle(gui::TComboStyle::csDropDown);
  label("Roof Pitch", 1);
  edit(kRoofPitch, 1);
  label("Ceiling Pitch", 2);
  edit(kCeilingPitch, 2);
  label("Truss Spacing", 3);
  edit(kSpacing, 3);
  label("Relative Level", 4);
  edit(kLevel, 4);
  label("Truss Height", 5);
  edit(kTrussHeight, 5);
  add_control(TControlKind::Button, kTrussHeightPick, "C").SetBounds(256, 29 + 26 * 5, 22, 21);
  label("Rail Height", 6);
  edit(kRailHeight, 6);
  add_control(TControlKind::Button, kRailHeightPick, "C").SetBounds(256, 29 + 26 * 6, 22, 21);
  label("Toe Height", 7);
  edit(kToeHeight, 7);
  add_control(TControlKind::Button, kToeDefault, "D").SetBounds(256, 29 + 26 * 7, 22, 21);
  label("Material", 8);
  add_control(TControlKind::ComboBox, kMaterial)
      .SetBounds(150, 29 + 26 * 8, 200, 21)
      .SetComboStyle(gui::TComboStyle::csDropDown);
  add_control(TControlKind::CheckBox, kAttachedSaddle, "Attached Saddle").SetBounds(24, 266, 150, 18);
  add_control(TControlKind::CheckBox, kByPoints, "Create By Points").SetBounds(200, 266, 150, 18);
  add_control(TControlKind::CheckBox, kIgnoreToe, "Ignore Toe Heights in Calculation").SetBounds(24, 290, 300, 18);
  add_control(TControlKind::Button, kOk, "Code As").SetBounds(26, 326, 90, 25);
  add_control(TControlKind::Button, kInherit, "Inherit").SetBounds(155, 326, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(284, 326, 90, 25);

  bind_text(kType, type);
  bind_text(kRoofPitch, roof_pitch);
  bind_text(kCeilingPitch, ceiling_pitch);
  bind_text(kSpacing, spacing);
  bind_text(kLevel, level);
  bind_text(kTrussHeight, truss_height);
  bind_text(kRailHeight, rail_height);
  bind_text(kToeHeight, toe_height);
  bind_text(kMaterial, material);
  bind_check(kAttachedSaddle, attached_saddle);
  bind_check(kByPoints, by_points);
  bind_check(kIgnoreToe, ignore_toe);

  on_user(kType, notification::selection_changed, [this] {
    const TControl& list = control(kType);
    if (list.ItemIndex() < 0) return;
    UpdateData(true);
    type = list.Item(list.ItemIndex()).Caption;
    default_toe_height();
    update_controls();
    show_values();
  });
  on_user(kRoofPitch, notification::text_changed, [this] {
    UpdateData(true);
    default_toe_height();
    looks_.at(kRoofPitch).show_white_blue();
    show_values();
  });
  for (int id : {kCeilingPitch, kSpacing, kLevel, kTrussHeight, kRailHeight, kToeHeight})
    on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
  on(kType, notification::drop_down, [this] {
    UpdateData(true);
    control(kType).SetItems(type_descriptions_);
    show_values();
  });
  on(kMaterial, notification::drop_down, [this] {
    UpdateData(true);
    control(kMaterial).SetItems(material_texts_);
    show_values();
  });
  on_user(kToeDefault, notification::clicked, [this] {
    UpdateData(true);
    default_toe_height();
    show_values();
  });
  on_user(kTrussHeightPick, notification::clicked, [this] { leave(next_step::pick_truss_height); });
  on_user(kRailHeightPick, notification::clicked, [this] { leave(next_step::pick_rail_height); });
  on_user(kInherit, notification::clicked, [this] { leave(next_step::inherit); });
}

// The dialog is shown again after a pick or an inherit, carrying the pitch, heights and material.
void code_as_truss::run_ct() {
  sds_point a, b;
  if (find_border_corners(a, b) == 1) {
    show_code_dialog();
    return;
  }
  auto command = gui::CreateForm<code_as_truss>();
  command->load_records();
  for (;;) {
    auto dialog = gui::CreateForm<code_as_truss>();
    dialog->settings = command->settings;
    dialog->layout_line = command->layout_line;
    dialog->defaults = command->defaults;
    dialog->roof_pitch = command->roof_pitch;
    dialog->toe_height = command->toe_height;
    dialog->truss_height = command->truss_height;
    dialog->rail_height = command->rail_height;
    dialog->material = command->material;
    dialog->shown_mm_ = command->shown_mm_;
    dialog->DoModal();
    const next_step step = dialog->next_;
    if (step == next_step::none) {
      fail_command();  // closed without coding a line: the user ended the command
      break;
    }
    dialog->save_defaults();
    if (step == next_step::code) {
      dialog->code_lines();
      break;
    }
    if (step == next_step::pick_truss_height) dialog->pick_truss_height();
    if (step == next_step::pick_rail_height) dialog->pick_rail_height();
    if (step == next_step::inherit) dialog->inherit_settings();
    command->roof_pitch = dialog->roof_pitch;
    command->toe_height = dialog->toe_height;
    command->truss_height = dialog->truss_height;
    command->rail_height = dialog->rail_height;
    command->material = dialog->material;
    command->shown_mm_ = dialog->shown_mm_;
    command->load_records();
  }
  sds_redraw(nullptr, 1);
}

void code_as_truss::leave(next_step step) {
  UpdateData(true);
  if (step == next_step::code && !values_read()) return;
  next_ = step;
  EndDialog(kOk);
}

// The lines are coded only with values that are numbers as a whole (a length one the drawing's
// units read): the first that is none is named and the dialog stays open, where it was written
// onto the lines as typed or as 0.
bool code_as_truss::values_read() const {
  const struct {
    const std::string* text;
    const char* caption;
    bool length;
  } values[] = {{&roof_pitch, "Roof Pitch", false},    {&ceiling_pitch, "Ceiling Pitch", false},
                {&spacing, "Truss Spacing", true},     {&level, "Relative Level", true},
                {&truss_height, "Truss Height", true}, {&rail_height, "Rail Height", true},
                {&toe_height, "Toe Height", true}};
  for (const auto& v : values) {
    const std::string t = trimmed(*v.text);
    double number = 0;
    sds_real distance = 0;
    const bool whole = v.length && lunits_ != 2 ? sds_distof(t.c_str(), lunits_, &distance) == RTNORM
                                                : truss_dialogs::whole_number(t, number);
    if (!whole) {
      sds_alert(("Sorry..." + std::string(v.caption) + " is not a Number...").c_str());
      return false;
    }
  }
  return true;
}

// A number the dialog works from (the pitch, a height in millimetres): refused naming the field
// when it is none, never worked from its leading digits.
double code_as_truss::working_number(const std::string& text, const char* what) const {
  return number_or_refuse(trimmed(text), "Code as Truss", what);
}

void code_as_truss::OnOK() { leave(next_step::code); }

void code_as_truss::load_records() {
  defaults.clear();
  read_setting(kSettingsSection, "Code as Truss", defaults);
  if (later_field(defaults, 8) != "EOL") defaults = kDefaultRecord;
  settings = read_job_truss_settings();
  layout_line = read_job_layout_line();
  system = record_field(settings, "zt_main", "the code as truss dialog", 1, "system");
}

bool code_as_truss::OnInitDialog() {
  get_drawing_units(unit_factor_, lunits_, luprec_);
  SetCaption(get_dialog_title());
  init_fields();
  std::vector<std::string> pairs;
  fill_member_type_names(pairs);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    type_keywords_.push_back(pairs[i]);
    type_descriptions_.push_back(pairs[i + 1]);
  }
  control(kType).SetItems(type_descriptions_);
  material_texts_ = {"Auto"};
  material_lines_ = {"MATERIAL_Auto"};
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (!holds(line, "MATERIAL_")) continue;
    // The layout tag (field 16) came after the oldest material records, which end before it.
    const std::string year = later_field(line, 16);
    material_lines_.push_back(line);
    material_texts_.push_back(record_field(line, line_keyword(line), "the code as truss dialog",
                                           year == "2006" || year == "2007" ? 2 : 5, "name") +
                              "  " + record_field(line, line_keyword(line), "the code as truss dialog", 1, "value") +
                              "h");
  }
  control(kMaterial).SetItems(material_texts_);
  update_controls();
  show_values();
  return true;
}

std::string code_as_truss::length_text(const std::string& mm) const {
  return truss_dialogs::shown_or_stored(mm,
                                        [this](double v) { return format_real(v * unit_factor_, lunits_, luprec_); });
}

std::string code_as_truss::show_length(int id, const std::string& mm) {
  const std::string text = length_text(mm);
  shown_mm_[id] = {text, mm};
  return text;
}

// In decimal drawings the text as typed; in others its millimetres with the decimals.
std::string code_as_truss::to_mm(int id, const std::string& shown, int decimals) const {
  if (lunits_ == 2) return shown;
  const auto kept = shown_mm_.find(id);
  double stored = 0;
  if (kept != shown_mm_.end() && kept->second.first == shown &&
      truss_dialogs::whole_number(kept->second.second, stored))
    return places(stored, decimals);
  sds_real value = 0;
  if (sds_distof(shown.c_str(), lunits_, &value) != RTNORM) return "0";
  return places(value / unit_factor_, decimals);
}

void code_as_truss::init_fields() {
  system = record_field(settings, "zt_main", "the code as truss dialog", 1, "system");
  level = show_length(kLevel, record_field(settings, "zt_main", "the code as truss dialog", 15, "level"));
  if (roof_pitch.empty()) {
    const std::string milli =
        record_field(settings, "zt_main", "the code as truss dialog", 7, "value")
            .substr(0, record_field(settings, "zt_main", "the code as truss dialog", 7, "value").find(' '));
    roof_pitch = truss_dialogs::shown_or_stored(milli, [](double v) { return places(v / 1000.0, 3); });
  }
  if (spacing.empty())
    spacing = show_length(kSpacing, record_field(settings, "zt_main", "the code as truss dialog", 2, "value"));
  if (ceiling_pitch.empty()) ceiling_pitch = "0";
  type = record_field(defaults, "defaults", "the code as truss dialog", 0, "type");
  if (truss_height.empty())
    truss_height =
        show_length(kTrussHeight, record_field(defaults, "defaults", "the code as truss dialog", 1, "value"));
  if (rail_height.empty())
    rail_height = show_length(kRailHeight, record_field(defaults, "defaults", "the code as truss dialog", 2, "value"));
  if (material.empty()) material = record_field(defaults, "defaults", "the code as truss dialog", 3, "value");
  if (toe_height.empty())
    toe_height = show_length(kToeHeight, record_field(defaults, "defaults", "the code as truss dialog", 6, "value"));
  attached_saddle = record_field(defaults, "defaults", "the code as truss dialog", 4, "attached saddle") == "1";
  by_points = record_field(defaults, "defaults", "the code as truss dialog", 5, "by points") == "1";
  ignore_toe = record_field(defaults, "defaults", "the code as truss dialog", 7, "ignore toe") == "1";
}

void code_as_truss::update_controls() {
  const auto any = [this](std::initializer_list<const char*> parts) {
    for (const char* p : parts)
      if (holds(type, p)) return true;
    return false;
  };
  control(kCeilingPitch).SetReadOnly(any({"Trunc", "Jack", "Outrigg", "Ver", "Valley ", "Hip"}));
  const bool height = any({"Trunc", "Par"}), rail = any({"Dut"});
  control(kTrussHeight).SetReadOnly(!height);
  control(kTrussHeightPick).SetEnabled(height);
  control(kRailHeight).SetReadOnly(!rail);
  control(kRailHeightPick).SetEnabled(rail);
  control(kMaterial).SetEnabled(any({"Ver", "Jack", "Hip"}));
}

// Without a toe height from the calculation the shown one stays.
void code_as_truss::default_toe_height() {
  double pitch = 0;
  if (!truss_dialogs::whole_number(trimmed(roof_pitch), pitch)) return;
  const std::string toe = toe_height_text(pitch, holds(type, "Saddle") ? 2 : 1, later_field(layout_line, 34));
  if (!toe.empty()) toe_height = show_length(kToeHeight, toe);
  looks_.at(kToeHeight).show_white_red();
}

std::string code_as_truss::defaults_record() const {
  return "\"" + type + "\" " + to_mm(kTrussHeight, truss_height, 0) + " " + to_mm(kRailHeight, rail_height, 0) + " \"" +
         material + "\" " + flag_to_text(attached_saddle ? 1 : 0) + " " + flag_to_text(by_points ? 1 : 0) + " " +
         to_mm(kToeHeight, toe_height, 3) + " " + flag_to_text(ignore_toe ? 1 : 0) + " EOL";
}

bool code_as_truss::save_defaults() const {
  const std::string record = defaults_record();
  if (later_field(record, 8) != "EOL") {
    sds_alert("Error in Code Truss Data...");
    return false;
  }
  write_setting(kSettingsSection, "Code as Truss", record);
  return true;
}

std::string code_as_truss::type_keyword(const std::string& description) {
  std::vector<std::string> pairs;
  fill_member_type_names(pairs);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i + 1] == description) return pairs[i];
  return "Auto";
}

std::string code_as_truss::truss_height_at(double x) const {
  const double p = working_number(roof_pitch, "roof pitch") * kPi / 180,
               t = working_number(to_mm(kToeHeight, toe_height, 3), "toe height");
  // The system's layout read whole: a depth or offset that is no number is refused naming it. A
  // system without a layout, or a layout that stops short of a field or item, has none there.
  const bool laid_out = !trimmed(layout_line).empty();
  const kept_record layout = kept_record_of(laid_out ? layout_line : "none", "zt_prop", "the system's truss layout");
  const auto number = [&](int n, const char* name) {
    return laid_out && layout.field_count() > n ? layout.number(n, name) : 0.0;
  };
  const int depth = record_field(settings, "zt_main", "the code as truss dialog", 13, "value") == "1" ? 0 : 1;
  double chord = 0;
  if (laid_out && layout.field_count() > 0) {
    const kept_record depths = layout.group(0, "chord depths");
    if (depths.field_count() > depth) chord = depths.number(depth, "chord depth");
  }
  double h = t + x * std::tan(p) - chord / std::cos(p);
  if (holds(type, "Saddle")) h -= chord * std::tan(p) + number(1, "saddle offset") * std::tan(p);
  if (holds(type, "Girder"))
    h -= number(2, "girder offset") * std::tan(p) + number(8, "girder clearance") * std::tan(p);
  return places(h, 0);
}

void code_as_truss::pick_truss_height() {
  sds_point a, b;
  set_sysvar_integer("osmode", 512);
  const bool first = sds_getpoint(nullptr, "\nSelect First Point for Height Calculation...", a) == RTNORM;
  set_sysvar_integer("osmode", 128);
  const bool second = first && sds_getpoint(a, "\nSelect Second Point for Height Calculation...", b) == RTNORM;
  set_sysvar_integer("osmode", 0);
  if (!second) return;
  truss_height = show_length(kTrussHeight, truss_height_at(sds_distance(a, b) / unit_factor_));
  save_defaults();
}

void code_as_truss::pick_rail_height() {
  sds_point a, b;
  set_sysvar_integer("osmode", 512);
  const bool first = sds_getpoint(nullptr, "\nSelect First Point for Reference", a) == RTNORM;
  set_sysvar_integer("osmode", 128);
  const bool second = first && sds_getpoint(a, "\nSelect Next Point for Reference", b) == RTNORM;
  set_sysvar_integer("osmode", 0);
  if (!second) return;
  const double p = working_number(roof_pitch, "roof pitch") * kPi / 180;
  rail_height = show_length(kRailHeight, places(sds_distance(a, b) / unit_factor_ * std::tan(p), 0));
  save_defaults();
}

void code_as_truss::inherit_settings() {
  sds_name ent;
  sds_point pick;
  if (sds_entsel("\nSelect Pitch to Aquire Settings...", ent, pick) != RTNORM) return;
  // A record given twice is refused naming the line; one that is no number is shown as it stands
  // and OK refuses it.
  const auto kept = [&ent](const char* app) {
    const std::vector<std::string> texts = get_xdata_texts(ent, app);
    if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return std::string();
    return read_kept_record(ent, app, describe_entity(ent, "the truss line")).text;
  };
  const auto take = [&](const char* app, std::string& into) {
    if (const std::string text = kept(app); !text.empty()) into = text;
  };
  // The line keeps its heights in millimetres: shown in the drawing's units.
  const auto take_length = [&](const char* app, int id, std::string& into) {
    if (const std::string text = kept(app); !text.empty()) into = show_length(id, text);
  };
  take("zt_pi", roof_pitch);
  take_length("zt_height", kTrussHeight, truss_height);
  take_length("zt_toe", kToeHeight, toe_height);
  take_length("zt_hi", kTrussHeight, truss_height);
  take_length("zt_rheight1", kRailHeight, rail_height);
  take("zt_spec1", material);
}

std::string code_as_truss::choose_layer(const std::string& k) const {
  std::string layer = "Truss";
  if (holds(k, "VSUPPORT") || holds(k, "SADDLE")) layer = "Truss_Saddle";
  if (holds(k, "HIP")) layer = "Truss_HIP";
  if (holds(k, "JACK")) layer = "Truss_Jack";
  if (holds(k, "VER")) layer = "Truss_Verandah";
  if (holds(k, "OUT")) layer = "Outrigger";
  if (holds(k, "TRIMMER") || holds(k, "CEILING")) layer = "Truss_Trimmer";
  return layer;
}

// The material's key: the first field of its line from the tenth character on.
std::string code_as_truss::resolve_material() const {
  for (std::size_t i = 0; i < material_texts_.size(); ++i)
    if (same_text(material_texts_[i], material)) {
      const std::string key = record_field(material_lines_[i], "material", "the code as truss dialog", 0, "key");
      return key.size() > 9 ? key.substr(9) : key;
    }
  if (!starts_with(material, "X"))
    sds_alert("\nMaterial Definition Not Found in Truss Data  File...\nDefault Materials Will Be Used...");
  return material;
}

void code_as_truss::code_lines() {
  sds_name coded;
  coded[0] = coded[1] = 0;
  sds_ssadd(nullptr, nullptr, coded);
  for (;;) {
    sds_point start, end;
    if (by_points) {
      set_sysvar_integer("osmode", 33);
      const bool ok = sds_getpoint(nullptr, "\nSelect Starting Point for Truss...", start) == RTNORM &&
                      sds_getpoint(start, "\nSelect Ending Point for Truss...", end) == RTNORM;
      set_sysvar_integer("osmode", 0);
      if (!ok) break;
      code_one(start, end, coded);
      continue;
    }
    sds_name ent;
    sds_point pick;
    if (sds_entsel("\nSelect Starting End of the Line to Code..", ent, pick) != RTNORM) break;
    std::string kind;
    get_entity_string(ent, kind, 0);
    if (kind != "LINE" && kind != "TRACE") {
      sds_alert("Sorry That Entity Was NOT a Line...");
      break;
    }
    sds_point a, b;
    get_member_end_points(ent, a, b);
    const bool swap = sds_distance(pick, b) < sds_distance(pick, a);
    for (int i = 0; i < 3; ++i) {
      start[i] = swap ? b[i] : a[i];
      end[i] = swap ? a[i] : b[i];
    }
    // The old end markers and eave lines at the ends go with the line.
    resbuf_owner filter(sds_buildlist(RTDXF0, "LINE,LWPOLYLINE", -3, 1001, "zt_eave,zt_marker", 0), sds_relrb);
    sds_name ss;
    if (sds_ssget("X", nullptr, nullptr, filter.get(), ss) == RTNORM) {
      long n = 0;
      sds_sslength(ss, &n);
      for (long i = 0; i < n; ++i) {
        sds_name e;
        sds_ssname(ss, i, e);
        sds_point p, q;
        if (get_member_end_points(e, p, q) != RTNORM) continue;
        for (const sds_real* at : {static_cast<const sds_real*>(start), static_cast<const sds_real*>(end)})
          if (sds_distance(p, at) < 1e-6 || sds_distance(q, at) < 1e-6) {
            sds_entdel(e);
            break;
          }
      }
      sds_ssfree(ss);
    }
    sds_entdel(ent);
    code_one(start, end, coded);
    mark_point(start, 2);
  }
  zt_eaves().rebuild_eaves_of_set(coded);
  sds_ssfree(coded);
}

void code_as_truss::code_one(sds_point start, sds_point end, sds_name coded) {
  const std::string keyword = type_keyword(type);
  const std::string layer = choose_layer(keyword);
  const double direction = sds_angle(start, end);
  if (holds(type, "Sad") && attached_saddle) {
    for (sds_real* p : {static_cast<sds_real*>(start), static_cast<sds_real*>(end)})
      sds_polar(p, direction + kPi / 2, 25 * unit_factor_, p);
  }
  const int colour = zelttruss::read_layout_colour();
  resbuf_owner line(sds_buildlist(RTDXF0, "LINE", 8, layer.c_str(), 10, start, 11, end, 62, colour, 0), sds_relrb);
  if (sds_entmake(line.get()) != RTNORM) return;
  sds_name last;
  sds_entlast(last);
  sds_ssadd(last, coded, coded);
  const double orientation = direction + (starts_with(keyword, "RH") ? kPi / 2 : 3 * kPi / 2);
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity("zt_ceiling", ceiling_pitch);
  set_xdata_on_last_entity("zt_sy", system);
  set_xdata_on_last_entity(keyword, keyword);
  set_xdata_on_last_entity("zt_ty", keyword);
  set_xdata_on_last_entity("zt_rl", to_mm(kLevel, level, 0));
  set_xdata_on_last_entity("zt_sp", to_mm(kSpacing, spacing, 0));
  set_xdata_on_last_entity("zt_wl", record_field(settings, "zt_main", "the code as truss dialog", 6, "value"));
  set_xdata_on_last_entity("zt_toe", to_mm(kToeHeight, toe_height, 3));
  set_xdata_on_last_entity("zt_pi", roof_pitch);
  set_xdata_on_last_entity("zt_or", places(orientation, 3));
  set_xdata_point_on_last_entity("tstart", start);
  set_xdata_point_on_last_entity("tend", end);
  // The type flags.
  const struct {
    const char* app;
    std::vector<const char*> parts;
  } flags[] = {{"zt_std", {"STD", "PARRALEL"}}, {"zt_half", {"HALF"}},
               {"zt_saddle", {"SADDLE"}},       {"zt_gable", {"GABLE"}},
               {"zt_jack", {"JACK"}},           {"zt_hip", {"HIP"}},
               {"zt_dutch", {"DUTCH"}},         {"zt_girder", {"GIRDER", "RADIAL"}},
               {"zt_trunc", {"TRUNC"}},         {"zt_ver", {"VER"}}};
  for (const auto& f : flags)
    for (const char* part : f.parts)
      if (holds(keyword, part)) {
        set_xdata_on_last_entity(f.app, "1");
        break;
      }
  // The heights.
  // In millimetres, as the take-offs read it (in decimal drawings the text as entered).
  if (holds(keyword, "DUTCH")) set_xdata_on_last_entity("ZT_RHEIGHT1", to_mm(kRailHeight, rail_height, 0));
  if (holds(keyword, "SADDLE") && attached_saddle) set_xdata_on_last_entity("zt_attached_saddle", "1");
  if (keyword == "PARRALEL") {
    set_xdata_on_last_entity("zt_hi", to_mm(kTrussHeight, truss_height, 0));
    set_xdata_on_last_entity("zt_toe", "0");
  }
  if (material != "Auto" && (holds(keyword, "VER") || holds(keyword, "JACK") || holds(keyword, "HIP")))
    set_xdata_on_last_entity("zt_spec1", resolve_material());
  if (holds(keyword, "TRUNC")) {
    const double h = working_number(to_mm(kTrussHeight, truss_height, 0), "truss height");
    const double pitch = working_number(roof_pitch, "roof pitch") * kPi / 180;
    set_xdata_on_last_entity("zt_st", places(std::tan(pitch) != 0 ? h / std::tan(pitch) : 0, 1));
    set_xdata_on_last_entity("zt_hi", places(h, 0));
  }
  // The end markers of the trusses that stand on their own.
  for (const char* part : {"VSUPPORT", "GABLE", "VER", "JACK", "HIP", "CEILING", "SADDLE", "OUTRIGGER"})
    if (holds(keyword, part)) return;
  draw_end_marker(start, start, end, keyword, layer);
  if (!holds(keyword, "HALF")) draw_end_marker(end, start, end, keyword, layer);
}

void code_as_truss::draw_end_marker(const sds_point p, const sds_point start, const sds_point end,
                                    const std::string& keyword, const std::string& layer) const {
  const double direction = sds_angle(start, end);
  const double side = direction + (starts_with(keyword, "RH") ? kPi / 2 : 3 * kPi / 2);
  sds_point a, b, c;
  sds_polar(p, side, 135 * unit_factor_, a);
  sds_polar(a, direction, 67.5 * unit_factor_, b);
  sds_polar(a, direction + kPi, 67.5 * unit_factor_, c);
  resbuf_owner marker(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer.c_str(), 90, 3, 70, 1, 10, p, 40, 0.0, 41, 0.0, 10,
                                    b, 40, 0.0, 41, 0.0, 10, c, 40, 0.0, 41, 0.0, 0),
                      sds_relrb);
  if (sds_entmake(marker.get()) == RTNORM) set_xdata_on_last_entity("zt_marker", "1");
}
