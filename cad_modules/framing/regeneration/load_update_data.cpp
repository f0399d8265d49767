#include "load_update_data.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "framing/settings/panel_records.h"

namespace load = panel_records::load;

std::string wall_kind(const load_update_data& data, std::size_t wall) {
  return held_text(data.panel_loads.at(wall), load::kSupportType);
}

std::string wall_group(const load_update_data& data, std::size_t wall) {
  return held_text(data.panel_loads.at(wall), load::kLoadGroup);
}

void set_wall_group(load_update_data& data, std::size_t wall, const std::string& group) {
  set_record_field(data.panel_loads.at(wall), group, load::kLoadGroup);
}

bool bears_trusses(const load_update_data& data, std::size_t wall) {
  return wall_kind(data, wall) == "L" && (wall >= data.truss_support.size() || data.truss_support[wall]);
}

namespace {

[[noreturn]] void refuse_held(const std::string& record, const std::string& why) {
  throw record_error("the load update's record \"" + record + "\" " + why);
}

// Field n of the record, checked to be there first.
std::string held_field_text(const std::string& record, int n) {
  kept_record r;
  r.text = record;
  r.present = true;
  return r.trailing_field(n);
}

// Whether the record holds field n; refused as cut short where it must.
bool holds_field(const std::string& record, int n, held_field need) {
  if (n >= 0 && n < record_field_count(record)) return true;
  if (need == held_field::trailing && n >= 0) return false;
  refuse_held(record, "is cut short: its field " + std::to_string(n) + " is missing");
}

}  // namespace

double held_value(const std::string& record, int n, held_field need) {
  if (!holds_field(record, n, need)) return 0;
  const std::string text = held_field_text(record, n);
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty()) refuse_held(record, "has a field " + std::to_string(n) + " (\"" + text + "\") that" + why);
  return value;
}

std::string loading_set_code(const std::string& loading_set) {
  return loading_set.empty() ? std::string() : held_text(loading_set, 0);
}

std::string held_text(const std::string& record, int n, held_field need) {
  return holds_field(record, n, need) ? held_field_text(record, n) : std::string();
}

double analysed_support_reach(const load_update_data& data) { return std::max(300.0, data.max_wall_width); }

std::array<bool, 5> kinds_kept(const std::vector<load_update_data::analysed_reaction>& reactions) {
  std::array<bool, 5> kept{};
  for (const load_update_data::analysed_reaction& r : reactions)
    for (std::size_t k = 0; k < kept.size(); ++k) kept[k] = kept[k] || r.loads[k] != 0;
  return kept;
}
