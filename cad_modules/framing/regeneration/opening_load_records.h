// The first load record of each opening: the line loads the wall load group rebuild put on the
// holding wall from its entered spans when it has a truss span, then the wall's kind. The roof and floor
// steps add to it and the combinations append the factored head loads.
#pragma once

#include <string>
#include <utility>
#include <vector>

// "O0 .. O5  kind" from the wall's "panel load" text: dead, roof live, wind up, wind down, snow and
// floor live load (G3 to G7 and G10) when the wall has a truss span (G0 above 0) and is not "N", otherwise zeros.
std::string opening_loads_from_wall(const std::string& panel_load);

// For each opening in handle order: the wall whose outline holds the opening's centre (the first
// in panel order), its (base, top) levels and its first load record; an opening in no wall, or
// whose handle finds nothing, gets (0, 0) and "0 0 0 0 0 0 N". Walls pair with their levels and
// "panel load" texts by index.
void build_opening_load_records(const std::vector<std::string>& opening_handles,
                                const std::vector<std::string>& panel_handles,
                                const std::vector<std::pair<double, double>>& wall_levels,
                                const std::vector<std::string>& panel_loads, std::vector<std::string>& records,
                                std::vector<std::pair<double, double>>& opening_levels,
                                std::vector<int>* opening_walls = nullptr);  // the holding wall's index, -1 for none
