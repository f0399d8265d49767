#include "load_update_data.h"

#include <algorithm>

#include "common/data_records.h"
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

double record_value(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }

double analysed_support_reach(const load_update_data& data) { return std::max(300.0, data.max_wall_width); }
