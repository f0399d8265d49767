// Truss spacing dimensions.
#include "zt_dimensions.h"
#include "common/module_frame.h"

#include <algorithm>

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "truss/plan/plan_helpers.h"

void zt_dimensions::run(int kind) {
  direction = kind;
  set_osmode(33);
  int status =
      cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Location for Truss Dimensions...", location));
  if (status == RTNONE) {
    // The designer answers the setup's questions (scale, text height, arrow size, offset).
    sds_command(RTSTR, "setdim", RTSTR, "\\", RTSTR, "\\", RTSTR, "\\", RTSTR, "\\", 0);
    status = sds_getpoint(nullptr, "\nSelect Location for Truss Dimensions...", location);
  }
  set_osmode(0);
  if (status != RTNORM) return;
  sds_prompt("\nSelect Trusses to Dimension...\n");
  owned_selection trusses;
  if (trusses.select(nullptr, "LINE", "zt_truss") != RTNORM) return;
  std::vector<double> coordinates;
  sds_point start = {0, 0, 0}, end = {0, 0, 0};
  for (long i = 0; i < trusses.count(); ++i) {
    sds_name truss;
    if (!trusses.at(i, truss) || !line_ends(truss, start, end)) continue;
    coordinates.push_back(direction == kHorizontal ? start[0] : start[1]);
  }
  std::sort(coordinates.begin(), coordinates.end());
  dimension(coordinates, end);
}

void zt_dimensions::dimension(const std::vector<double>& coordinates, const sds_point last_end) {
  double text_height = 0, extension_offset = 0;
  get_sysvar_real("dimtxt", text_height);
  get_sysvar_real("dimexo", extension_offset);
  const double gap = 2 * text_height + extension_offset;
  const double sx = last_end[1] < location[1] ? -1 : 1, sy = last_end[0] < location[0] ? -1 : 1;
  for (std::size_t i = 0; i + 1 < coordinates.size(); ++i) {
    if (coordinates[i] == coordinates[i + 1]) continue;
    sds_point first, second;
    if (direction == kHorizontal) {
      first[0] = coordinates[i], first[1] = location[1] + sx * gap;
      second[0] = coordinates[i + 1], second[1] = first[1];
    } else {
      first[0] = location[0] + sy * gap, first[1] = coordinates[i];
      second[0] = first[0], second[1] = coordinates[i + 1];
    }
    first[2] = second[2] = 0;
    if (sds_command(RTSTR, "dim1", RTSTR, direction == kHorizontal ? "horizontal" : "vertical", RTPOINT, first, RTPOINT,
                    second, RTPOINT, location, RTSTR, "", 0) == RTNORM)
      set_last_entity_properties("dim", "continuous", 256);
  }
}
