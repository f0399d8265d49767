#include "opening_load_records.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "framing/settings/panel_records.h"
#include "load_combinations.h"
#include "load_update_data.h"

namespace {

const char* const kNoWallRecord = "0 0 0 0 0 0 N";

bool corners_of(const std::string& handle, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  sds_name ent;
  return sds_handent(handle.c_str(), ent) == RTNORM && get_entity_corners(ent, c1, c2, c3, c4) == RTNORM;
}

// The centre of an entity's outline: the middle of its diagonal from the first to the fourth corner.
bool outline_centre(const std::string& handle, sds_point centre) {
  sds_point c1, c2, c3, c4;
  if (!corners_of(handle, c1, c2, c3, c4)) return false;
  mid_point(c1, c4, centre);
  return true;
}

// The first wall whose outline holds the point, or -1.
int holding_wall(const std::vector<std::string>& panel_handles, sds_point p) {
  for (std::size_t j = 0; j < panel_handles.size(); ++j) {
    sds_point c1, c2, c3, c4;
    if (corners_of(panel_handles[j], c1, c2, c3, c4) && is_point_inside_quad(c1, c2, c4, c3, p) == 1)
      return static_cast<int>(j);
  }
  return -1;
}

}  // namespace

std::string opening_loads_from_wall(const std::string& panel_load) {
  namespace load = panel_records::load;
  const std::string group = held_text(panel_load, load::kLoadGroup);
  const std::string kind = held_text(panel_load, load::kSupportType);
  // The span is read as a number, as the group rebuild reads it: "0.0" is no span.
  if (held_value(group, 0, held_field::trailing) <= 0 || kind == "N") return "0 0 0 0 0 0 " + kind;
  std::string record;
  for (int n : {3, 4, 5, 6, 7, 10}) record += kept_value(group, n);
  return record + " " + kind;
}

void build_opening_load_records(const std::vector<std::string>& opening_handles,
                                const std::vector<std::string>& panel_handles,
                                const std::vector<std::pair<double, double>>& wall_levels,
                                const std::vector<std::string>& panel_loads, std::vector<std::string>& records,
                                std::vector<std::pair<double, double>>& opening_levels,
                                std::vector<int>* opening_walls) {
  for (const std::string& handle : opening_handles) {
    sds_point centre;
    const int j = outline_centre(handle, centre) ? holding_wall(panel_handles, centre) : -1;
    const auto at = static_cast<std::size_t>(j);
    const bool known = j >= 0 && at < wall_levels.size() && at < panel_loads.size();
    if (opening_walls) opening_walls->push_back(known ? j : -1);
    opening_levels.push_back(known ? wall_levels[at] : std::pair<double, double>{0, 0});
    records.push_back(known ? opening_loads_from_wall(panel_loads[at]) : kNoWallRecord);
  }
}
