#include "wall_uplift.h"

#include <algorithm>

double wall_hold_down_load(const std::string& code, double dead, double wind_up) {
  const std::string two = code.substr(0, 2);
  if (two == "BS" || two == "AN" || two == "CA") return dead - 1.4 * wind_up;
  return 0.9 * dead - wind_up;
}

std::vector<double> tie_down_forces(const std::vector<double>& positions, double length, double uplift) {
  std::vector<double> sorted = positions, forces(positions.size(), 0.0);
  std::sort(sorted.begin(), sorted.end());
  if (!(uplift > 0)) return forces;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto at = std::find(sorted.begin(), sorted.end(), positions[i]);
    const std::size_t k = static_cast<std::size_t>(at - sorted.begin());
    const double from = k == 0 ? 0.0 : (sorted[k - 1] + sorted[k]) / 2;
    const double to = k + 1 == sorted.size() ? std::max(length, sorted[k]) : (sorted[k] + sorted[k + 1]) / 2;
    forces[i] = uplift * (to - from);
  }
  return forces;
}
