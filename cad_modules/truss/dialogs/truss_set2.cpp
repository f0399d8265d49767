// The Loadings page of the job settings sheet: the loading record of the roof load and the
// verandah settings, shown only.
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"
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

bool is_number(const std::string& text) {
  double value = 0;
  return truss_dialogs::whole_number(text, value);
}

}  // namespace

void truss_set2::build() {
  add_control(TControlKind::GroupBox, -1, "Load Options").SetBounds(8, 4, 300, 300);
  const auto row = [this](int r, int id, const char* caption, std::string& value, bool button = false) {
    const int y = 26 + 28 * r;
    if (button)
      add_control(TControlKind::Button, id == kRoofDead ? kRoofDeadButton : kCeilingDeadButton, caption)
          .SetBounds(18, y, 160, 21);
    else
      add_label(caption, 18, y, 160);
    add_value(TControlKind::Edit, id).SetBounds(190, y, 100, 21).SetAlignment(gui::TAlignment::taRightJustify);
    bind_text(id, value);
  };
  row(0, kRoofLive, "Roof Live Load", roof_live);
  row(1, kCeilingLive, "Ceiling Live Load", ceiling_live);
  row(2, kRoofDead, "Roof Dead Load #", roof_dead, true);
  row(3, kCeilingDead, "Ceiling Dead Load #", ceiling_dead, true);
  row(4, kServices, "Ceiling Services Load", services);
  row(5, kRestraints, "Bottom Chord Restraints", restraints);
  add_value(TControlKind::CheckBox, kSuspended, "Assume Suspended Ceilings").SetBounds(18, 196, 260, 20);
  bind_check(kSuspended, suspended);
  add_value(TControlKind::CheckBox, kShuttered, "Assume Shuttered Conitions").SetBounds(18, 222, 260, 20);
  bind_check(kShuttered, shuttered);
  add_value(TControlKind::Label, kUnits, "All loads are measured in kPa")
      .SetBounds(18, 262, 272, 16)
      .SetAlignment(gui::TAlignment::taCenter);

  add_control(TControlKind::GroupBox, -1, "Verandah Options").SetBounds(318, 4, 224, 300);
  const auto verandah = [this](int r, TControlKind kind, int id, const char* caption, std::string& value) {
    const int y = 26 + 28 * r;
    add_label(caption, 328, y, 86);
    TControl& c = add_control(kind, id).SetBounds(416, y, 120, 21);
    if (kind == TControlKind::ComboBox) c.SetComboStyle(gui::TComboStyle::csDropDown);
    bind_text(id, value);
  };
  verandah(0, TControlKind::ComboBox, kVerandahType, "Type", verandah_type);
  verandah(1, TControlKind::ComboBox, kVerandahMethod, "Method", verandah_method);
  verandah(2, TControlKind::Edit, kVerandahPitch, "Verandah Pitch#", verandah_pitch);
  verandah(3, TControlKind::Edit, kVerandahSpacing, "Spacing (E)", verandah_spacing);
  verandah(4, TControlKind::Edit, kVerandahRl, "Roof RL", verandah_rl);

  for (int id : {kRoofLive, kCeilingLive, kRoofDead, kCeilingDead, kServices, kRestraints, kSuspended, kShuttered})
    on_change(id);
  on_user(kRoofDeadButton, notification::clicked, [this] { transfer_dead_load(kRoofDead); });
  on_user(kCeilingDeadButton, notification::clicked, [this] { transfer_dead_load(kCeilingDead); });
}

void truss_set2::load_page() {
  UpdateData(true);
  // A record of the older sheet (its "EOL" at field 17) reads as the one record of c:tlset.
  complete_loads_record(loads_record);
  const double k = load_factor();
  const std::string& r = loads_record;
  // A stored load that is no number is shown as it stands, and so not saved.
  const auto load = [k](const std::string& kpa) {
    return truss_dialogs::shown_or_stored(kpa, [k](double v) { return three_places(v * k); });
  };
  roof_live = load(record_field(r, "loading set", "the truss settings dialog", 2, "roof live"));
  ceiling_live = load(record_field(r, "loading set", "the truss settings dialog", 3, "ceiling live"));
  roof_dead = load(record_field(r, "loading set", "the truss settings dialog", 4, "roof dead"));
  ceiling_dead = load(record_field(r, "loading set", "the truss settings dialog", 6, "ceiling dead"));
  services = load(record_field(r, "loading set", "the truss settings dialog", 12, "services"));
  restraints = distance_text(record_field(r, "loading set", "the truss settings dialog", 7, "restraints"));
  shuttered = record_integer(r, "loading set", "the truss settings dialog", 15, "shuttered") != 0;
  suspended = record_integer(r, "loading set", "the truss settings dialog", 16, "suspended") != 0;
  control(kUnits).SetCaption(lunits_ == 2 ? "All loads are measured in kPa" : "All loads are measured in psf");
  const std::string& v = verandah_record;
  verandah_method = record_field(v, "verandah settings", "the truss settings dialog", 6, "verandah method") == "0"
                        ? "To Wall Frame"
                        : "Over Wall Frame";
  verandah_type = record_field(v, "verandah settings", "the truss settings dialog", 2, "verandah type");
  verandah_pitch = truss_dialogs::shown_or_stored(
      record_field(v, "verandah settings", "the truss settings dialog", 5, "verandah pitch"),
      [](double p) { return three_places(p * 0.001); });
  verandah_spacing =
      distance_text(record_field(v, "verandah settings", "the truss settings dialog", 4, "verandah spacing"));
  verandah_rl = distance_text(record_field(v, "verandah settings", "the truss settings dialog", 8, "verandah rl"));
  show_values();
}

bool truss_set2::built_record(std::string& out) const {
  std::string r = loads_record;
  complete_loads_record(r);
  bool whole = !design_code.empty() && !roof_load.empty();
  const double k = load_factor();
  const auto load = [&](int n, const std::string& shown) {
    if (!is_number(shown)) whole = false;
    // A load left as shown keeps its stored value; the shown one is rounded to three places.
    const std::string stored = record_field(r, "loading set", "the truss settings dialog", n, "stored");
    double kept = 0, typed = 0;
    truss_dialogs::whole_number(shown, typed);
    const bool same = truss_dialogs::whole_number(stored, kept) && shown == three_places(kept * k);
    put_field(r, n, three_places(same ? kept : typed / k));
  };
  put_field(r, 0, design_code);
  put_field(r, 1, roof_load);
  load(2, roof_live);
  load(3, ceiling_live);
  load(4, roof_dead);
  load(6, ceiling_dead);
  load(12, services);
  const std::string mm = millimetres(restraints, record_field(r, "loading set", "the truss settings dialog", 7, "mm"));
  if (mm.empty()) whole = false;
  put_field(r, 7, mm);
  put_field(r, 15, shuttered ? "1" : "0");
  put_field(r, 16, suspended ? "1" : "0");
  out = r;
  return whole && later_field(r, 20) != "" && later_field(r, 21).empty();
}

void truss_set2::save_page() {
  std::string record;
  if (built_record(record)) write_loads_record(roof_load, record);
}

void truss_set2::show_loads_default() {
  set_red({kRoofLive, kCeilingLive, kRoofDead, kCeilingDead, kServices, kRestraints, kSuspended, kShuttered});
}

void truss_set2::refresh_from_system() {
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (!starts_with(line, "AVAILABLE_LOAD") ||
        upper(record_field(line, line_keyword(line), "the truss settings dialog", 1, "value")) != roof_load ||
        record_field(line, line_keyword(line), "the truss settings dialog", 2, "value") != design_code)
      continue;
    loads_record = loads_record_of_line(line);
    load_page();
    show_loads_default();
    mark_changed();
    return;
  }
}

void truss_set2::transfer_dead_load(int id) {
  UpdateData(true);
  double kpa = 0;
  if (ask_dead_load(kpa) && kpa > 0) {
    (id == kRoofDead ? roof_dead : ceiling_dead) = three_places(kpa * load_factor());
    set_colour(id, kBlue);
    mark_changed();
  }
  show_values();
}
