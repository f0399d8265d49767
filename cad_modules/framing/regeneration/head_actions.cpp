// Gravity, combined, point-load, wind and uplift actions, then the three stiffness demands.
#include "head_actions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPointLoad = 1500;  // N, at mid-span

struct family_factors {
  double modulus;
  double gravity[2];
  double combined_roof[3];
  double combined_floor[3];
  double point[2];
  double wind[3];
  double uplift[2];
  double wind_stiffness;
};

constexpr family_factors kSaHeadFactors = {200000,     {1.2, 1.6},      {1.2, 0.4, 1.6}, {1.2, 1.6, 1.6},
                                           {1.2, 1.6}, {1.2, 0.4, 1.3}, {0.9, 1.3},      0.6};
constexpr family_factors kBsHeadFactors = {205000,     {1.4, 1.6},      {1.4, 1.6, 1.6}, {1.4, 1.6, 1.6},
                                           {1.4, 1.6}, {1.2, 1.6, 1.4}, {1.0, 1.4},      0.64};
constexpr family_factors kOtherHeadFactors = {200000,     {1.2, 1.5},      {1.2, 0.4, 1.5}, {1.2, 1.5, 1.5},
                                              {1.2, 1.5}, {1.2, 0.4, 1.0}, {0.9, 1.0},      0.64};

// One load case on the simply supported span L: a line load w (N/mm) and point loads (N) at their
// places. Its greatest sagging and hogging moments and its greatest shear, read where they can
// be greatest: at the supports, under each point load and where the shear changes sign.
struct case_loads {
  double w = 0;
  std::vector<std::pair<double, double>> points;  // place, load
};

struct case_extremes {
  double sagging = 0, hogging = 0, shear = 0, mid_moment = 0, mid_shear = 0;
};

case_extremes extremes_of(const case_loads& c, double span) {
  case_extremes out;
  if (!(span > 0)) return out;
  double left = c.w * span / 2;
  for (const auto& [x, p] : c.points) left += p * (span - std::clamp(x, 0.0, span)) / span;
  auto moment = [&](double x) {
    double m = left * x - c.w * x * x / 2;
    for (const auto& [at, p] : c.points)
      if (std::clamp(at, 0.0, span) < x) m -= p * (x - std::clamp(at, 0.0, span));
    return m;
  };
  // The shear just past x (the loads at x already taken).
  auto shear_after = [&](double x) {
    double v = left - c.w * x;
    for (const auto& [at, p] : c.points)
      if (std::clamp(at, 0.0, span) <= x) v -= p;
    return v;
  };
  std::vector<double> places = {0, span, span / 2};
  for (const auto& point : c.points) places.push_back(std::clamp(point.first, 0.0, span));
  std::sort(places.begin(), places.end());
  const std::size_t stations = places.size();
  for (std::size_t i = 0; i + 1 < stations; ++i) {
    const double v = shear_after(places[i]);
    if (c.w != 0) {
      const double x0 = places[i] + v / c.w;
      if (x0 > places[i] && x0 < places[i + 1]) places.push_back(x0);
    }
  }
  // The shear just before x: the loads at x not yet taken.
  auto shear_before = [&](double x) {
    double v = shear_after(x);
    for (const auto& [at, p] : c.points)
      if (std::clamp(at, 0.0, span) == x) v += p;
    return v;
  };
  for (double x : places) {
    const double m = moment(x);
    out.sagging = std::max(out.sagging, m);
    out.hogging = std::max(out.hogging, -m);
    out.shear = std::max({out.shear, std::fabs(shear_after(x)), std::fabs(shear_before(x))});
  }
  out.mid_moment = moment(span / 2);
  out.mid_shear = std::fabs(shear_after(span / 2));
  return out;
}

class evaluator {
 public:
  evaluator(const opening_loads& l, double w, head_actions& out) : l_(l), w_(w), out_(out) {}

  void gravity_actions(double a, double b) {
    const case_extremes e = extremes_of(loads(a, b, 0, 0, 0, std::max(l_.live, l_.floor_live)), w_);
    out_.moment = std::max(e.sagging, e.hogging);
    out_.shear = e.shear;
  }
  void combined_actions(double a, double b, double c) { raise(loads(a, b, c, 0, 0, l_.live)); }
  // A 1.5 kN load at mid-span with the factored dead load: the moment there, the shear at a
  // support and the shear beside the load (at least half the point load).
  void point_load_moment(double a, double b) {
    const double point = b * kPointLoad;
    case_loads c = loads(a, 0, 0, 0, 0, 0);
    c.points.push_back({w_ / 2, point});
    const case_extremes e = extremes_of(c, w_);
    out_.point_moment = e.mid_moment;
    out_.point_shear = std::max(e.mid_shear, point / 2);
    out_.moment = std::max({out_.moment, out_.point_moment, e.sagging});
    out_.shear = std::max(out_.shear, e.shear);
  }
  // The downward wind case alone: the uplift is a case of its own (uplift_actions), never
  // subtracted from the wind pressing the head down.
  void wind_actions(double a, double b, double c) { raise(loads(a, b, 0, c, 0, l_.live)); }
  void uplift_actions(double a, double b) { raise(loads(a, 0, 0, 0, b, 0)); }
  void stiffness_for_gravity(double a, double b) {
    out_.second_moment = deflection_demand(loads(a, 0, b, 0, 0, 0), limit(300));
  }
  void stiffness_for_wind(double a) {
    out_.second_moment = std::max(out_.second_moment, deflection_demand(loads(0, 0, 0, 0, -a, 0), limit(200)));
  }
  void stiffness_for_point_load(double a) {
    out_.second_moment = std::max(out_.second_moment, a * 1.5 * w_ * w_ * w_ * 20.83 / out_.modulus / limit(300));
  }

 private:
  // The case a G + b Q + c S + d Wd - e Wu, the trusses' reactions with the same factors; `live`
  // is the live line load the case takes (the larger of roof and floor, or the roof's).
  case_loads loads(double a, double b, double c, double d, double e, double live) const {
    case_loads out;
    out.w = a * l_.dead + b * live + c * l_.snow + d * l_.wind_down - e * l_.wind_up;
    for (const head_point_load& p : l_.points)
      out.points.push_back({p.at, a * p.dead + b * p.live + c * p.snow + d * p.wind_down - e * p.wind_up});
    return out;
  }
  // The second moment that keeps the mid-span deflection within the limit: 5 w L^4 / 384 for the
  // line load, P b (3 L^2 - 4 b^2) / 48 for each point load b from its nearer support.
  double deflection_demand(const case_loads& c, double limit) const {
    double d = std::fabs(c.w) * std::pow(w_, 4) / 76.8;
    for (const auto& [x, p] : c.points) {
      const double b = std::min(std::clamp(x, 0.0, w_), w_ - std::clamp(x, 0.0, w_));
      d += std::fabs(p) * b * (3 * w_ * w_ - 4 * b * b) / 48;
    }
    return d / limit / out_.modulus;
  }
  // Deflection limit W / ratio, never more than 10 mm.
  double limit(double ratio) const { return std::min(w_ / ratio, 10.0); }
  void raise(const case_loads& c) {
    const case_extremes e = extremes_of(c, w_);
    out_.moment = std::max(out_.moment, e.sagging);
    out_.moment_up = std::max(out_.moment_up, e.hogging);
    out_.shear = std::max(out_.shear, e.shear);
  }
  const opening_loads& l_;
  double w_;
  head_actions& out_;
};

}  // namespace

head_actions compute_design_actions(const std::string& code, const opening_loads& loads, double width) {
  const std::string two = code.substr(0, 2);
  const family_factors& f = two == "SA" ? kSaHeadFactors : two == "BS" ? kBsHeadFactors : kOtherHeadFactors;
  head_actions out;
  out.modulus = f.modulus;
  evaluator e(loads, width, out);
  e.gravity_actions(f.gravity[0], f.gravity[1]);
  e.combined_actions(f.combined_roof[0], f.combined_roof[1], f.combined_roof[2]);
  e.combined_actions(f.combined_floor[0], f.combined_floor[1], f.combined_floor[2]);
  e.point_load_moment(f.point[0], f.point[1]);
  e.wind_actions(f.wind[0], f.wind[1], f.wind[2]);
  e.uplift_actions(f.uplift[0], f.uplift[1]);
  e.stiffness_for_gravity(1.0, 1.0);
  e.stiffness_for_wind(f.wind_stiffness);
  e.stiffness_for_point_load(1.0);
  return out;
}
