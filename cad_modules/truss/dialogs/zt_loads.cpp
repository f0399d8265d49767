// The loading settings dialog.
#include "zt_loads.h"

#include <cstdio>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;
using truss_dialogs::three_places;

namespace {

// The fields shown in the stored-value look after a default or a choice (not the services load).
const int kStoredLook[] = {zt_loads::kRestraints,  zt_loads::kDeflection, zt_loads::kSlenderness, zt_loads::kRoofLive,
                           zt_loads::kCeilingLive, zt_loads::kRoofDead,   zt_loads::kCeilingDead};

constexpr int kLoadsTop = 30, kLoadsRowPitch = 26;

}  // namespace

zt_loads::zt_loads() : module_dialog("zt_loads") {
  SetCaption("Zelt Series Software");
  SetClientSize(560, 330);
  add_control(TControlKind::GroupBox, kGroup, "Structural Loading Options").SetBounds(11, 10, 538, 272);
  const auto label = [this](const char* text, int x, int row, int width, int id = -1) -> TControl& {
    return add_control(TControlKind::Label, id, text).SetBounds(x, kLoadsTop + kLoadsRowPitch * row + 3, width, 16);
  };
  const auto edit = [this](int id, int x, int row, int width) -> TControl& {
    TControl& c = add_control(TControlKind::Edit, id).SetBounds(x, kLoadsTop + kLoadsRowPitch * row, width, 21);
    looks_[id].attach(c);
    return c;
  };
  label("Design Code", 22, 0, 126);
  add_control(TControlKind::ComboBox, kDesignCode).SetBounds(150, kLoadsTop, 134, 21);
  label("Roof Load", 22, 1, 126);
  add_control(TControlKind::ComboBox, kRoofLoad).SetBounds(150, kLoadsTop + kLoadsRowPitch, 134, 21);
  label("Bottom Chord Restraints", 22, 2, 126);
  edit(kRestraints, 150, 2, 90);
  label("*Chord Delfection Limit", 22, 3, 126);
  edit(kDeflection, 150, 3, 90);
  label("*Slenderness Factor", 22, 4, 126);
  edit(kSlenderness, 150, 4, 90);
  label("Earthquake Acceleration", 22, 5, 126);
  add_control(TControlKind::Edit, kAcceleration)
      .SetBounds(150, kLoadsTop + kLoadsRowPitch * 5, 90, 21)
      .SetEnabled(false);
  label("Earthquake Amplification", 22, 6, 126);
  add_control(TControlKind::Edit, kAmplification)
      .SetBounds(150, kLoadsTop + kLoadsRowPitch * 6, 90, 21)
      .SetEnabled(false);
  const struct {
    int id;
    const char* label;
  } loads[] = {{kRoofLive, "Roof Live Load"},
               {kCeilingLive, "Ceiling Live Load"},
               {kRoofDead, "Roof Dead Load"},
               {kCeilingDead, "Ceiling Dead Load"},
               {kServices, "Ceiling Services Load"}};
  for (int i = 0; i < 5; ++i) {
    label(loads[i].label, 300, i, 120);
    edit(loads[i].id, 422, i, 70);
    label("kpa", 520, i, 26, kUnitLabels[i]);
  }
  add_control(TControlKind::Button, kRoofDeadCalc, "S").SetBounds(496, kLoadsTop + kLoadsRowPitch * 2, 20, 21);
  add_control(TControlKind::Button, kCeilingDeadCalc, "S").SetBounds(496, kLoadsTop + kLoadsRowPitch * 3, 20, 21);
  add_control(TControlKind::CheckBox, kSuspended, "Assume Suspended Ceilings")
      .SetBounds(300, kLoadsTop + kLoadsRowPitch * 5, 220, 18);
  add_control(TControlKind::CheckBox, kShuttered, "Assume Shuttered Conitions")
      .SetBounds(300, kLoadsTop + kLoadsRowPitch * 6, 220, 18);
  add_control(TControlKind::Button, kSave, "Save").SetBounds(26, 292, 80, 25).SetDefault();
  add_control(TControlKind::Button, kDefaults, "Defaults").SetBounds(164, 292, 80, 25);
  add_control(TControlKind::Button, kMore, "More").SetBounds(302, 292, 80, 25).SetEnabled(false);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(450, 292, 80, 25);
  for (int id : {kDesignCode, kRoofLoad}) control(id).SetComboStyle(gui::TComboStyle::csDropDown);

  bind_text(kCeilingDead, ceiling_dead);
  bind_text(kCeilingLive, ceiling_live);
  bind_text(kRestraints, restraints);
  bind_text(kDesignCode, design_code);
  bind_text(kRoofDead, roof_dead);
  bind_text(kRoofLive, roof_live);
  bind_text(kDeflection, deflection);
  bind_text(kRoofLoad, roof_load);
  bind_text(kSlenderness, slenderness);
  bind_text(kServices, services);
  bind_text(kAmplification, amplification);
  bind_text(kAcceleration, acceleration);
  bind_check(kSuspended, suspended);
  bind_check(kShuttered, shuttered);

  for (int id : {kRestraints, kDeflection, kRoofLive, kCeilingLive, kRoofDead, kCeilingDead, kSlenderness, kServices})
    on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
  on(kDesignCode, notification::drop_down, [this] {
    UpdateData(true);
    control(kDesignCode).SetItems(design_codes_of(system, roof_load));
    show_values();
  });
  on(kRoofLoad, notification::drop_down, [this] {
    UpdateData(true);
    control(kRoofLoad).SetItems(roof_loads_of(system, design_code));
    show_values();
  });
  for (int id : {kDesignCode, kRoofLoad}) {
    on_user(id, notification::selection_changed, [this, id] {
      const TControl& list = control(id);
      if (list.ItemIndex() < 0) return;
      UpdateData(true);
      (id == kDesignCode ? design_code : roof_load) = list.Item(list.ItemIndex()).Caption;
      stored_look();
      take_default(id == kRoofLoad);
    });
  }
  on_user(kDefaults, notification::clicked, [this] {
    UpdateData(true);
    stored_look();
    take_default(true);
  });
  on_user(kRoofDeadCalc, notification::clicked, [this] { dead_load(kRoofDead); });
  on_user(kCeilingDeadCalc, notification::clicked, [this] { dead_load(kCeilingDead); });
  on_user(kSuspended, notification::clicked, [this] { check_restraints(); });
  on_user(kSave, notification::clicked, [this] { save(); });
}

void zt_loads::run_load_settings() {
  const std::string settings = read_job_truss_settings();
  auto dialog = gui::CreateForm<zt_loads>();
  dialog->system = record_field(settings, "zt_main", "the loading settings dialog", 1, "value");
  const loads_lookup found = read_loads_record(
      dialog->system,
      split_load_spec(record_field(settings, "zt_main", "the loading settings dialog", 6, "value")).roof_load);
  dialog->record = found.record;
  dialog->source = found.source;
  // Closed without saving: the user ended the command.
  if (dialog->DoModal() != kOk) fail_command();
}

bool zt_loads::OnInitDialog() {
  SetCaption(get_dialog_title());
  get_drawing_units(unit_factor_, lunits_, luprec_);
  load_factor_ = lunits_ == 2 ? 1 : kPsfPerKpa;
  complete_loads_record(record);
  show_record();
  if (load_factor_ != 1)
    for (int id : kUnitLabels) control(id).SetCaption("psf");
  control(kGroup).SetCaption(source);
  show_values();
  return true;
}

// A stored number as the dialog shows it; one that is no number is shown as the record holds it,
// which Save then refuses, never as its leading digits.
std::string zt_loads::load_text(const std::string& kpa) const {
  double v = 0;
  return read_number_text(kpa, v) == number_reading::number ? three_places(v * load_factor_) : kpa;
}

// A load left as shown keeps its stored value; the shown one is rounded to three places. Save has
// checked that the shown text is a number.
std::string zt_loads::kpa_of(const std::string& shown, const std::string& stored) const {
  double v = 0;
  if (shown == load_text(stored) && read_number_text(stored, v) == number_reading::number) return three_places(v);
  read_number_text(trimmed(shown), v);
  return three_places(v / load_factor_);
}

std::string zt_loads::length_text(const std::string& mm) const {
  double v = 0;
  return read_number_text(mm, v) == number_reading::number ? format_real(v * unit_factor_, lunits_, luprec_) : mm;
}

std::string zt_loads::mm_of(const std::string& shown, const std::string& stored) const {
  double kept = 0;
  if (shown == length_text(stored) && read_number_text(stored, kept) == number_reading::number)
    return format_real(kept, 2, 0);
  sds_real value = 0;
  sds_distof(shown.c_str(), lunits_, &value);
  return format_real(value / unit_factor_, 2, 0);
}

// Every value Save writes is a number as a whole (a length one the drawing's units read): the
// first that is none is named and nothing is saved, where its leading digits, or the stored
// value without a word, were written.
bool zt_loads::values_are_numbers() const {
  const struct {
    const std::string* text;
    const char* caption;
    bool length, optional;
  } values[] = {{&roof_live, "Roof Live Load", false, false},
                {&ceiling_live, "Ceiling Live Load", false, false},
                {&roof_dead, "Roof Dead Load", false, false},
                {&ceiling_dead, "Ceiling Dead Load", false, false},
                {&services, "Ceiling Services Load", false, false},
                {&restraints, "Bottom Chord Restraints", true, false},
                {&deflection, "Chord Delfection Limit", true, false},
                {&slenderness, "Slenderness Factor", false, true},
                {&acceleration, "Earthquake Acceleration", false, true},
                {&amplification, "Earthquake Amplification", false, true}};
  for (const auto& v : values) {
    const std::string t = trimmed(*v.text);
    if (v.optional && t.empty()) continue;
    double number = 0;
    sds_real distance = 0;
    const bool whole = v.length ? sds_distof(t.c_str(), lunits_, &distance) == RTNORM
                                : read_number_text(t, number) == number_reading::number;
    if (!whole) {
      sds_alert(("Sorry..." + std::string(v.caption) + " is not a Number...").c_str());
      return false;
    }
  }
  return true;
}

void zt_loads::show_record() {
  design_code = record_field(record, "loading set", "the loading settings dialog", 0, "design code");
  roof_load = record_field(record, "loading set", "the loading settings dialog", 1, "roof load");
  roof_live = load_text(record_field(record, "loading set", "the loading settings dialog", 2, "roof live"));
  ceiling_live = load_text(record_field(record, "loading set", "the loading settings dialog", 3, "ceiling live"));
  roof_dead = load_text(record_field(record, "loading set", "the loading settings dialog", 4, "roof dead"));
  ceiling_dead = load_text(record_field(record, "loading set", "the loading settings dialog", 6, "ceiling dead"));
  services = load_text(record_field(record, "loading set", "the loading settings dialog", 12, "services"));
  restraints = length_text(record_field(record, "loading set", "the loading settings dialog", 7, "restraints"));
  deflection = length_text(record_field(record, "loading set", "the loading settings dialog", 8, "deflection"));
  slenderness = record_field(record, "loading set", "the loading settings dialog", 11, "slenderness");
  // The seismic values (fields 19 and 20) came after the older loading records, which end before them.
  acceleration = later_field(record, 19);
  amplification = later_field(record, 20);
  shuttered = record_field(record, "loading set", "the loading settings dialog", 15, "shuttered") == "1";
  suspended = record_field(record, "loading set", "the loading settings dialog", 16, "suspended") == "1";
}

void zt_loads::stored_look() {
  for (int id : kStoredLook) looks_.at(id).show_white_red();
}

void zt_loads::take_default(bool caption) {
  loads_lookup found{record, source};
  if (find_load_default(system, roof_load, design_code, found)) {
    record = found.record;
    source = found.source;
  }
  if (caption) control(kGroup).SetCaption(source);
  complete_loads_record(record);
  show_record();
  show_values();
}

void zt_loads::dead_load(int id) {
  UpdateData(true);
  double kpa = 0;
  if (ask_dead_load(kpa) && kpa > 0) {
    (id == kRoofDead ? roof_dead : ceiling_dead) = three_places(kpa * load_factor_);
    looks_.at(id).show_white_blue();
    sds_prompt("\nValue Transfered OK...\n");
  }
  show_values();
}

void zt_loads::check_restraints() {
  UpdateData(true);
  sds_real value = 0;
  if (suspended && sds_distof(restraints.c_str(), lunits_, &value) == RTNORM && value / unit_factor_ < 750)
    sds_alert("Bottom Chord Restraint Setting Appear To Be\nVery Low...Please Check and Rectify...");
  show_values();
}

std::string zt_loads::built_record() {
  const std::string& r = record;
  return "\"" + design_code + "\" \"" + roof_load + "\" " +
         kpa_of(roof_live, record_field(r, "loading set", "the loading settings dialog", 2, "value")) + " " +
         kpa_of(ceiling_live, record_field(r, "loading set", "the loading settings dialog", 3, "value")) + " " +
         kpa_of(roof_dead, record_field(r, "loading set", "the loading settings dialog", 4, "value")) + " 0.00 " +
         kpa_of(ceiling_dead, record_field(r, "loading set", "the loading settings dialog", 6, "value")) + " " +
         mm_of(restraints, record_field(r, "loading set", "the loading settings dialog", 7, "value")) + " " +
         mm_of(deflection, record_field(r, "loading set", "the loading settings dialog", 8, "value")) + " 20 0.9 " +
         (slenderness.empty() ? std::string("1") : slenderness) + " " +
         kpa_of(services, record_field(r, "loading set", "the loading settings dialog", 12, "value")) + " 0.2 1 " +
         flag_to_text(shuttered ? 1 : 0) + " " + flag_to_text(suspended ? 1 : 0) + " 1 1 " +
         (acceleration.empty() ? std::string("0.3") : acceleration) + " " +
         (amplification.empty() ? std::string("1") : amplification);
}

// The record is kept under its roof load's name: without one there is nothing to save it under.
void zt_loads::save() {
  if (!UpdateData(true)) return;
  if (later_field(roof_load, 0).empty()) {
    sds_alert("Sorry...Please Choose a Roof Load...");
    return;
  }
  if (!values_are_numbers()) return;
  EndDialog(kOk);
  write_loads_record(roof_load, built_record());
  sds_prompt(("\nValues For " + roof_load + " Loadings Saved...\n").c_str());
}
