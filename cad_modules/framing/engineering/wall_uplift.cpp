#include "wall_uplift.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"

double wall_hold_down_load(const std::string& code, double dead, double wind_up) {
  const std::string two = code.substr(0, 2);
  if (two == "BS" || two == "AN" || two == "CA") return dead - 1.4 * wind_up;
  return 0.9 * dead - wind_up;
}

double net_hold_down_load(const std::string& code, const std::string& load, double height,
                          const std::string& design_code, const std::string& wall) {
  const kept_record load_record = kept_record_of(load, "panel load", wall);
  const bool internal = kept_record_of(code, "panel code", wall).field(7, "location") == "I";
  const kept_record group = load_record.group(4, "load group");
  const double mass = load_record.number(internal ? 12 : 11,
                                         internal ? "internal cladding mass" : "external cladding mass", kNotNegative);
  const double dead = group.number(3, "dead load") + (mass + 0.06) * height * 0.001;
  return wall_hold_down_load(design_code, dead, group.number(5, "wind uplift"));
}

std::vector<double> tie_down_forces(const std::vector<double>& positions, double length, double uplift) {
  std::vector<double> forces(positions.size(), 0.0);
  if (!(uplift > 0)) return forces;
  // Ranked by index, not by value: two tie-downs at one place are two ranks, each carrying from
  // its neighbour below to its neighbour above, so between them they carry the whole stretch.
  std::vector<std::size_t> order(positions.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
  for (std::size_t k = 0; k < order.size(); ++k) {
    const double at = positions[order[k]];
    const double from = k == 0 ? 0.0 : (positions[order[k - 1]] + at) / 2;
    const double to = k + 1 == order.size() ? std::max(length, at) : (at + positions[order[k + 1]]) / 2;
    forces[order[k]] = uplift * (to - from);
  }
  return forces;
}

std::vector<double> frame_tie_down_forces(const std::vector<double>& positions, double start, double length,
                                          double uplift) {
  std::vector<double> along = positions;
  for (double& p : along) p -= start;
  return tie_down_forces(along, length, uplift);
}

std::vector<truss_uplift> truss_uplifts(const std::vector<panel_truss_point>& points, const std::string& design_code) {
  std::vector<truss_uplift> out;
  for (const panel_truss_point& p : points) {
    const double at = p.values[0], g = p.values[1], wu = p.values[3];
    const double net = -wall_hold_down_load(design_code, g, wu) * 1000;
    if (net > 0) out.push_back({at, net});
  }
  return out;
}

std::vector<double> frame_tie_down_forces(const std::vector<double>& positions, double start, double length,
                                          double uplift, const std::vector<truss_uplift>& trusses) {
  std::vector<double> forces = frame_tie_down_forces(positions, start, length, uplift);
  if (positions.empty()) return forces;
  std::vector<double> carried(positions.size(), 0.0);
  std::vector<std::size_t> order(positions.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
  // A truss of the wall standing just beyond the frame's end (at the corner, where the frame stops
  // at the face of a wall running through, or on the stud of the end it shares) pulls on the
  // frame's end: its end tie-down takes it whole. One further off is another frame's.
  constexpr double kCornerReach = 300;
  for (const truss_uplift& t : trusses) {
    if (t.at < start - kCornerReach || t.at > start + length + kCornerReach) continue;
    std::size_t right = 0;
    while (right < order.size() && positions[order[right]] < t.at) ++right;
    if (right == 0 || right == order.size()) {
      carried[order[right == 0 ? 0 : order.size() - 1]] += t.force;
      continue;
    }
    const double a = positions[order[right - 1]], b = positions[order[right]];
    const double f = b > a ? (t.at - a) / (b - a) : 0.5;
    carried[order[right - 1]] += t.force * (1 - f);
    carried[order[right]] += t.force * f;
  }
  for (std::size_t k = 0; k < forces.size(); ++k) forces[k] = std::max(forces[k], carried[k]);
  return forces;
}

std::optional<double> nearest_tie_down(const std::vector<double>& positions, double at) {
  std::optional<double> nearest;
  for (double p : positions)
    if (!nearest || std::fabs(p - at) < std::fabs(*nearest - at)) nearest = p;
  return nearest;
}

double tie_down_spacing(const std::string& hdown, const std::string& code, const std::string& load, double uplift,
                        const std::string& wall) {
  if (hdown.find_first_not_of(' ') == std::string::npos) return 0;  // no HDOWN line: no spacing
  const kept_record load_record = kept_record_of(load, "panel load", wall);
  const kept_record line = kept_record_of(hdown, "HDOWN", "the wall system's HDOWN line of " + wall);
  const std::string floor = kept_record_of(code, "panel code", wall).field(8, "floor type");
  const bool non_load_bearing = load_record.field(1, "support type") == "N";
  const int column = floor == "T"   ? (non_load_bearing ? 7 : 6)
                     : floor == "S" ? (non_load_bearing ? 6 : 5)
                                    : (non_load_bearing ? 4 : 3);
  const double g = line.number(column, "spacing", kNotNegative);
  double stud = load_record.number(6, "stud spacing", kNotNegative);
  if (!(stud > 0)) stud = 300;
  double spacing = g < 10 ? g * stud : g;
  const double capacity = line.number(2, "capacity", kNotNegative);
  if (capacity > 0 && uplift > 0) spacing = std::min(spacing, capacity / uplift);
  return spacing;
}
