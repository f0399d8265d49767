#include "load_update_data.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "framing/settings/panel_records.h"

namespace load = panel_records::load;

std::string wall_kind(const load_update_data& data, std::size_t wall) {
  return get_record_field(data.panel_loads.at(wall), load::kSupportType);
}

std::string wall_group(const load_update_data& data, std::size_t wall) {
  return get_record_field(data.panel_loads.at(wall), load::kLoadGroup);
}

void set_wall_group(load_update_data& data, std::size_t wall, const std::string& group) {
  set_record_field(data.panel_loads.at(wall), group, load::kLoadGroup);
}

bool bears_trusses(const load_update_data& data, std::size_t wall) {
  return wall_kind(data, wall) == "L" && (wall >= data.truss_support.size() || data.truss_support[wall]);
}

double held_value(const std::string& record, int n, held_field need) {
  const auto refuse = [&](const std::string& why) {
    throw record_error("the load update's record \"" + record + "\" " + why);
  };
  if (n < 0 || n >= record_field_count(record)) {
    if (need == held_field::trailing && n >= 0) return 0;
    refuse("is cut short: its field " + std::to_string(n) + " is missing");
  }
  const std::string text = get_record_field(record, n);
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty()) refuse("has a field " + std::to_string(n) + " (\"" + text + "\") that" + why);
  return value;
}

double analysed_support_reach(const load_update_data& data) { return std::max(300.0, data.max_wall_width); }
