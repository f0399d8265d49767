// Gravity, combined, point-load, wind and uplift actions, then the three stiffness demands.
#include "head_actions.h"

#include <algorithm>
#include <cmath>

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

class evaluator {
 public:
  evaluator(const opening_loads& l, double w, head_actions& out) : l_(l), w_(w), out_(out) {}

  void gravity_actions(double a, double b) {
    double w = a * l_.dead + b * std::max(l_.live, l_.floor_live);
    out_.moment = std::fabs(w * w_ * w_ / 8);
    out_.shear = std::fabs(w * w_ / 2);
  }
  void combined_actions(double a, double b, double c) { raise_by_line_load(a * l_.dead + b * l_.live + c * l_.snow); }
  // A 1.5 kN load at mid-span with the factored dead load: the moment there, the shear at a
  // support (half of each) and the shear beside the load (half the point load).
  void point_load_moment(double a, double b) {
    const double point = b * kPointLoad;
    out_.point_moment = a * l_.dead * w_ * w_ / 8 + point * w_ / 4;
    out_.point_shear = point / 2;
    out_.moment = std::max(out_.moment, out_.point_moment);
    out_.shear = std::max(out_.shear, std::fabs(a * l_.dead * w_ / 2) + point / 2);
  }
  // The downward wind case alone: the uplift is a case of its own (uplift_actions), never
  // subtracted from the wind pressing the head down.
  void wind_actions(double a, double b, double c) { raise_by_line_load(a * l_.dead + b * l_.live + c * l_.wind_down); }
  void uplift_actions(double a, double b) { raise_by_line_load(a * l_.dead - b * l_.wind_up); }
  void stiffness_for_gravity(double a, double b) {
    double w = std::fabs(a * l_.dead + b * l_.snow);
    out_.second_moment = w * std::pow(w_, 4) / limit(300) / out_.modulus / 76.8;
  }
  void stiffness_for_wind(double a) {
    double w = std::fabs(a * l_.wind_up);
    out_.second_moment = std::max(out_.second_moment, w * std::pow(w_, 4) / limit(200) / out_.modulus / 76.8);
  }
  void stiffness_for_point_load(double a) {
    out_.second_moment = std::max(out_.second_moment, a * 1.5 * w_ * w_ * w_ * 20.83 / out_.modulus / limit(300));
  }

 private:
  // Deflection limit W / ratio, never more than 10 mm.
  double limit(double ratio) const { return std::min(w_ / ratio, 10.0); }
  void raise_by_line_load(double w) {
    double& moment = w >= 0 ? out_.moment : out_.moment_up;
    moment = std::max(moment, std::fabs(w * w_ * w_) / 8);
    out_.shear = std::max(out_.shear, std::fabs(w * w_) / 2);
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
