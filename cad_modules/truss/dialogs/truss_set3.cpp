// The Roof Battens page of the job settings sheet: the roof batten, ceiling batten and valley
// records.
#include <algorithm>

#include "common/data_records.h"
#include "common/registry_key.h"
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

const int truss_set3::kTexts[24] = {
    kFirstType,      kNextType,         kSafetyType,    kEndCeilingType,   kIntCeilingType, kFirstValleyType,
    kNextValleyType, kFirstLength,      kFirstLap,      kNextLength,       kNextLap,        kSafetyLength,
    kSafetyLap,      kEndCeilingLength, kEndCeilingLap, kIntCeilingLength, kIntCeilingLap,  kFirstValleyLength,
    kFirstValleyLap, kNextValleyLength, kNextValleyLap, kEndSpacing,       kIntSpacing,     kCeilingSpacing};

namespace {

void store(const std::string& app, const std::string& text) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, app, text);
  write_setting(kSettingsSection, app, text);
}

constexpr bool is_type(int i) { return i < 7; }

}  // namespace

std::string& truss_set3::text(int id) {
  return texts[std::find(std::begin(kTexts), std::end(kTexts), id) - std::begin(kTexts)];
}
const std::string& truss_set3::text(int id) const {
  return texts[std::find(std::begin(kTexts), std::end(kTexts), id) - std::begin(kTexts)];
}

void truss_set3::build() {
  add_label("Description", 150, 4, 160);
  add_label("Length", 330, 4, 80);
  add_label("Lap", 430, 4, 80);
  struct row {
    const char* caption;
    int type, length, lap;
  };
  const row rows[] = {{"First Batten Type", kFirstType, kFirstLength, kFirstLap},
                      {"Next Batten Type", kNextType, kNextLength, kNextLap},
                      {"Safety Batten", kSafetyType, kSafetyLength, kSafetyLap},
                      {"End Ceiling Batten", kEndCeilingType, kEndCeilingLength, kEndCeilingLap},
                      {"Int Ceiling Batten", kIntCeilingType, kIntCeilingLength, kIntCeilingLap},
                      {"First Valley Batten", kFirstValleyType, kFirstValleyLength, kFirstValleyLap},
                      {"Next Valley Batten", kNextValleyType, kNextValleyLength, kNextValleyLap}};
  int y = 26;
  for (const row& r : rows) {
    add_label(r.caption, 8, y, 136);
    add_value(TControlKind::ComboBox, r.type).SetBounds(150, y, 170, 21).SetComboStyle(gui::TComboStyle::csDropDown);
    add_value(TControlKind::Edit, r.length).SetBounds(330, y, 90, 21).SetAlignment(gui::TAlignment::taRightJustify);
    add_value(TControlKind::Edit, r.lap).SetBounds(430, y, 90, 21).SetAlignment(gui::TAlignment::taRightJustify);
    y += 28;
  }
  y += 10;
  for (const auto& [id, caption] : {std::pair<int, const char*>{kEndSpacing, "End Roof Batten Spacing"},
                                    {kIntSpacing, "Int Roof Batten Spacing"},
                                    {kCeilingSpacing, "Ceiling Batten Spacing"}}) {
    add_label(caption, 8, y, 180);
    add_value(TControlKind::Edit, id).SetBounds(330, y, 90, 21).SetAlignment(gui::TAlignment::taRightJustify);
    y += 28;
  }
  for (int i = 0; i < 24; ++i) bind_text(kTexts[i], texts[i]);
  for (int i = 0; i < 24; ++i) {
    const int id = kTexts[i];
    on_change(id);
    if (is_type(i))
      on_user(id, notification::drop_down, [this, id] {
        UpdateData(true);
        TControl& box = control(id);
        box.ClearItems();
        const bool valleys = id == kFirstValleyType || id == kNextValleyType;
        for (const std::string& name : type_list(valleys)) box.AddItem(name);
        show_values();
      });
  }
}

std::vector<std::string> truss_set3::type_list(bool valleys) const {
  // Whole names: a shorter name that a longer one begins with is a name of its own.
  std::vector<std::string> list = names_of(system, valleys ? "AVAILABLE_VALLEY" : "AVAILABLE_BATTEN");
  if (std::none_of(list.begin(), list.end(), [](const std::string& n) { return same_text(n, "None"); }))
    list.push_back("None");
  std::sort(list.begin(), list.end());
  return list;
}

void truss_set3::load_records() {
  UpdateData(true);
  const std::string& b = batten_record;
  text(kFirstType) = record_field(b, "battens", "the truss settings dialog", 0, "value");
  text(kNextType) = record_field(b, "battens", "the truss settings dialog", 1, "value");
  text(kSafetyType) = later_field(b, 8).empty() ? "None" : later_field(b, 8);
  const std::pair<int, int> batten_lengths[] = {{kEndSpacing, 6},   {kIntSpacing, 7}, {kFirstLength, 2},
                                                {kFirstLap, 3},     {kNextLength, 4}, {kNextLap, 5},
                                                {kSafetyLength, 9}, {kSafetyLap, 10}};
  for (const auto& [id, n] : batten_lengths)
    // The safety batten (fields 8 to 10) came after the older records, which end before it.
    text(id) = distance_text(n >= 8 ? later_field(b, n)
                                    : record_field(b, "battens", "the truss settings dialog", n, "length"));
  const std::string& c = ceiling_record;
  text(kEndCeilingType) = record_field(c, "ceiling battens", "the truss settings dialog", 0, "value");
  text(kIntCeilingType) = record_field(c, "ceiling battens", "the truss settings dialog", 1, "value");
  const std::pair<int, int> ceiling_lengths[] = {
      {kCeilingSpacing, 6}, {kEndCeilingLength, 4}, {kEndCeilingLap, 5}, {kIntCeilingLength, 2}, {kIntCeilingLap, 3}};
  for (const auto& [id, n] : ceiling_lengths)
    text(id) = distance_text(record_field(c, "ceiling battens", "the truss settings dialog", n, "value"));
  const std::string& v = valley_record;
  text(kFirstValleyType) = record_field(v, "valley settings", "the truss settings dialog", 0, "value");
  text(kNextValleyType) = record_field(v, "valley settings", "the truss settings dialog", 1, "value");
  const std::pair<int, int> valley_lengths[] = {
      {kFirstValleyLength, 2}, {kFirstValleyLap, 3}, {kNextValleyLength, 4}, {kNextValleyLap, 5}};
  for (const auto& [id, n] : valley_lengths)
    text(id) = distance_text(record_field(v, "valley settings", "the truss settings dialog", n, "value"));
  show_values();
}

// The lengths go back to millimetres (shown in the drawing's units); the names quoted. A record
// with an empty or unreadable number is not well formed.
namespace {
struct composer {
  const truss_set3& page;
  const std::string& stored;
  std::string out;
  bool whole = true;
  void name(const std::string& text) {
    if (text.empty()) whole = false;
    out += "\"" + text + "\" ";
  }
  void length(const std::string& shown, int n) {
    const std::string mm =
        page.millimetres(shown, later_field(stored, n));  // the stored value, where the record holds one
    if (mm.empty()) whole = false;
    out += mm + " ";
  }
};
}  // namespace

bool truss_set3::roof_batten_text(std::string& record) const {
  composer c{*this, batten_record, {}};
  c.name(text(kFirstType));
  c.name(text(kNextType));
  c.length(text(kFirstLength), 2);
  c.length(text(kFirstLap), 3);
  c.length(text(kNextLength), 4);
  c.length(text(kNextLap), 5);
  c.length(text(kEndSpacing), 6);
  c.length(text(kIntSpacing), 7);
  c.name(text(kSafetyType));
  c.length(text(kSafetyLength), 9);
  c.length(text(kSafetyLap), 10);
  record = c.out + "EOL";
  return c.whole && later_field(record, 11) == "EOL";
}

bool truss_set3::ceiling_batten_text(std::string& record) const {
  composer c{*this, ceiling_record, {}};
  c.name(text(kEndCeilingType));
  c.name(text(kIntCeilingType));
  c.length(text(kIntCeilingLength), 2);
  c.length(text(kIntCeilingLap), 3);
  c.length(text(kEndCeilingLength), 4);
  c.length(text(kEndCeilingLap), 5);
  c.length(text(kCeilingSpacing), 6);
  c.length(text(kCeilingSpacing), 6);
  record = c.out + "None 7500 200 EOL";
  return c.whole && later_field(record, 11) == "EOL";
}

bool truss_set3::valley_text(std::string& record) const {
  composer c{*this, valley_record, {}};
  c.name(text(kFirstValleyType));
  c.name(text(kNextValleyType));
  c.length(text(kFirstValleyLength), 2);
  c.length(text(kFirstValleyLap), 3);
  c.length(text(kNextValleyLength), 4);
  c.length(text(kNextValleyLap), 5);
  record = c.out + "EOL";
  return c.whole && later_field(record, 6) == "EOL";
}

void truss_set3::save_roof_battens() {
  std::string r;
  if (roof_batten_text(r)) store("zt_batten_" + roof_load, r);
}
void truss_set3::save_ceiling_battens() {
  std::string r;
  if (ceiling_batten_text(r)) store("zt_batten_ceiling batten", r);
}
void truss_set3::save_valleys() {
  std::string r;
  if (valley_text(r)) store("zt_valley_" + roof_load, r);
}

namespace {

// The record of the first default line of the keyword whose roof load, in capitals, is the page's
// roof load as it stands; false without one.
bool default_line(const std::string& system, const char* keyword, const std::string& roof_load, std::string& record) {
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (line.compare(0, 14, keyword) != 0 ||
        upper(record_field(line, line_keyword(line), "the truss settings dialog", 1, "value")) != roof_load)
      continue;
    const std::string rest = line.size() > 15 ? trimmed(line.substr(15)) : std::string();
    record = rest.size() > roof_load.size() + 1 ? trimmed(rest.substr(roof_load.size() + 1)) : std::string();
    return true;
  }
  return false;
}

}  // namespace

void truss_set3::apply_system_roof_battens() {
  if (!default_line(system, "BATTEN_DEFAULT", roof_load, batten_record)) return;
  load_records();
  show_roof_battens_default();
  mark_changed();
}

void truss_set3::apply_system_valleys() {
  if (!default_line(system, "VALLEY_DEFAULT", roof_load, valley_record)) return;
  load_records();
  show_valleys_default();
  mark_changed();
}

void truss_set3::apply_system_ceiling_battens() {
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (!starts_with(line, "BATTEN_DEFAULT CEILING BATTEN")) continue;
    ceiling_record = line.size() > 30 ? trimmed(line.substr(30)) : std::string();
    load_records();
    show_ceiling_battens_default();
    mark_changed();
    return;
  }
}

void truss_set3::show_roof_battens_default() {
  set_red({kFirstType, kNextType, kSafetyType, kEndSpacing, kIntSpacing, kFirstLength, kNextLength, kSafetyLength,
           kFirstLap, kNextLap, kSafetyLap});
}
void truss_set3::show_ceiling_battens_default() {
  set_red({kEndCeilingType, kIntCeilingType, kCeilingSpacing, kEndCeilingLength, kIntCeilingLength, kEndCeilingLap,
           kIntCeilingLap});
}
void truss_set3::show_valleys_default() {
  set_red({kFirstValleyType, kNextValleyType, kFirstValleyLength, kNextValleyLength, kFirstValleyLap, kNextValleyLap});
}
