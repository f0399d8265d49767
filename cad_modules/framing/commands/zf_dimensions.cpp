#include "zf_dimensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "host/sds.h"
#include "selection.h"

void zf_dimensions::run_dhh() { zf_dimensions(0).run(); }

void zf_dimensions::run_dvv() { zf_dimensions(1).run(); }

void zf_dimensions::run() {
  sds_point location = {0, 0, 0};
  set_osmode(33);
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Location for Dimensions...", location));
  if (rc != RTNORM && rc != RTCAN) {
    sds_command(RTSTR, "setdim", 0);
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Dimensions...", location));
  }
  set_osmode(0);
  if (rc != RTNORM) return;
  sds_prompt("\nSelect Panels to Dimension...\n");
  owned_selection panels;
  if (cancel_fails(panels.select(nullptr, "trace", "panel trace,panel beam")) != RTNORM) return;
  std::vector<double> positions;
  sds_point c1, c2, c3 = {0, 0, 0}, c4;
  for (long i = 0; i < panels.count(); ++i) {
    sds_name ent;
    if (!panels.at(i, ent) || get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) continue;
    positions.push_back(c1[mode_]);
    positions.push_back(c2[mode_]);
  }
  std::sort(positions.begin(), positions.end());
  double text = 0, gap = 0;
  get_sysvar_real("DIMTXT", text);
  get_sysvar_real("DIMEXO", gap);
  const double offset = 2 * text + gap;
  const double up = c3[1] < location[1] ? -1 : 1, right = c3[0] < location[0] ? -1 : 1;
  // Faces that meet (two walls side by side, a wall's end on another's face) stand at one place,
  // their coordinates a rounding apart: a dimension between them would read 0 at the drawing's
  // precision, and none is drawn.
  int precision = 4;
  get_sysvar_integer("LUPREC", precision);
  const double none = 0.5 * std::pow(10.0, -std::clamp(precision, 0, 8));
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    if (positions[i + 1] - positions[i] < none) continue;
    sds_point a = {positions[i], location[1] + up * offset, 0}, b = {positions[i + 1], a[1], 0};
    if (mode_ == 1) {
      a[0] = b[0] = location[0] + right * offset;
      a[1] = positions[i];
      b[1] = positions[i + 1];
    }
    if (sds_command(RTSTR, "dim1", RTSTR, mode_ == 0 ? "horizontal" : "vertical", RTPOINT, a, RTPOINT, b, RTPOINT,
                    location, RTSTR, "", 0) == RTNORM)
      set_last_entity_properties("dim", "continuous", 256);
  }
}
