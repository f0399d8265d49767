#include "truss_comply.h"

#include <algorithm>
#include <cmath>

#include "truss/engineering/truss_columns.h"
#include "truss/member_checks/combined_check.h"

using namespace truss_columns;

namespace {

constexpr double kModulus = 200000;  // MPa, as the frame is solved with

}  // namespace

std::vector<double> truss_comply::capacities_of(const std::vector<double>& cap) {
  return std::vector<double>(cap.begin() + kVv, cap.begin() + 14);
}

combined_check::member_actions truss_comply::actions_of(const std::vector<double>& member,
                                                        const std::vector<double>& base) {
  combined_check::member_actions actions;
  actions.axial = member.at(kAxial);
  const int order[5] = {kMomentStart, kMomentEnd, kQuarterStart, kMomentMiddle, kQuarterEnd};
  for (int k = 0; k < 5; ++k) actions.moments[k] = member.at(order[k]);
  // A top chord bends the other way round, as in the bending check.
  actions.reversed = static_cast<int>(base.at(kGroup)) == 1;
  actions.buckling_load = combined_check::elastic_buckling_load(kModulus, base.at(kInertia), base.at(kEffectiveLength));
  // That of the element's panel; a member of none known is taken as pinned at an end.
  const double coefficient = base.at(kMomentCoefficient);
  actions.coefficient = coefficient > 0 && coefficient <= 1 ? coefficient : combined_check::kPinnedEnd;
  return actions;
}

void truss_comply::raise(double ratio) { max_ratio = std::max(max_ratio, ratio); }

void truss_comply::check_member(const real_matrix& members, real_matrix& capacities, int i, int r) {
  const std::vector<double>& member = row(members, r);
  const std::vector<double>& base = row(members, i);
  // The base row of a member is also its row of load case 0: the capacities (columns 1 to 13)
  // and the ratios (14 to 26) share it.
  const std::vector<double>& cap = row(capacities, i);
  std::vector<double>& ratios = row(capacities, r);
  const int group = static_cast<int>(base.at(kGroup));
  max_ratio = 0;
  check_shear(member, ratios, cap);
  check_tension(member, ratios, cap);
  check_compression(member, ratios, cap);
  check_bending(member, group, ratios, cap);
  check_bending_shear(ratios);
  check_bending_tension(member, base, ratios, cap);
  check_bending_compression(member, base, ratios, cap);
  ratios.at(kGoverning) = max_ratio;
}

void truss_comply::check_shear(const std::vector<double>& member, std::vector<double>& ratios,
                               const std::vector<double>& cap) {
  const double v = std::max(std::fabs(member.at(kShearStart)), std::fabs(member.at(kShearEnd)));
  ratios.at(kShear) = v * 100 / cap.at(kVv);
  max_ratio = ratios.at(kShear);
}

void truss_comply::check_tension(const std::vector<double>& member, std::vector<double>& ratios,
                                 const std::vector<double>& cap) {
  const double n = member.at(kAxial);
  ratios.at(kTension) = n > 0 ? n * 100 / cap.at(kNt) : 0;
  raise(ratios.at(kTension));
}

void truss_comply::check_compression(const std::vector<double>& member, std::vector<double>& ratios,
                                     const std::vector<double>& cap) {
  const double n = member.at(kAxial);
  ratios.at(kCompressionNs) = n < 0 ? -n * 100 / cap.at(kNs) : 0;
  ratios.at(kCompressionNc) = n < 0 ? -n * 100 / cap.at(kNc) : 0;
  raise(ratios.at(kCompressionNs));
  raise(ratios.at(kCompressionNc));
}

double truss_comply::governing_moment(const std::vector<double>& member) {
  double m = member.at(kMomentStart);
  for (int c : {kMomentEnd, kQuarterStart, kMomentMiddle, kQuarterEnd})
    if (std::fabs(member.at(c)) > std::fabs(m)) m = member.at(c);
  return m;
}

// A top chord bends the other way round: its sagging face is the one its battens hold.
void truss_comply::check_bending(const std::vector<double>& member, int group, std::vector<double>& ratios,
                                 const std::vector<double>& cap) {
  double m = governing_moment(member);
  if (group == 1) m = -m;
  const double ms = m >= 0 ? cap.at(kMsd) : cap.at(kMsu), mb = m >= 0 ? cap.at(kMbd) : cap.at(kMbu);
  ratios.at(kBendingMs) = std::fabs(100 * m / ms);
  ratios.at(kBendingMb) = std::fabs(100 * m / mb);
  raise(ratios.at(kBendingMs));
  raise(ratios.at(kBendingMb));
}

// The interaction of bending and shear. The alternative formula is meant for shear above 70 %
// with bending above 50 %; it is compared on the fractions, so it only takes over for ratios
// beyond 7000 % and 5000 %.
void truss_comply::check_bending_shear(std::vector<double>& ratios) {
  const double v = ratios.at(kShear) / 100, m = ratios.at(kBendingMs) / 100;
  ratios.at(kBendingShear) = v > 70 && m > 50 ? 130 * (v + 0.6 * m) : 100 * (v * v + m * m);
  raise(ratios.at(kBendingShear));
}

// Against the section, the tension and the moment add; against the member, the tension relieves
// the moment's buckling side. The member's column is the section calculator's check, the larger
// of the two forms.
void truss_comply::check_bending_tension(const std::vector<double>& member, const std::vector<double>& base,
                                         std::vector<double>& ratios, const std::vector<double>& cap) {
  ratios.at(kBendingTension) = ratios.at(kTension) + ratios.at(kBendingMs);
  raise(ratios.at(kBendingTension));
  ratios.at(kBendingTensionMb) =
      combined_check::bending_and_tension(design_code, capacities_of(cap), actions_of(member, base));
  raise(ratios.at(kBendingTensionMb));
}

// Bending with compression as the design code's standard combines them: the moment amplified for
// the compression the member carries through its deflection, against the member's capacities, and
// the section's own check; the section calculator works it.
void truss_comply::check_bending_compression(const std::vector<double>& member, const std::vector<double>& base,
                                             std::vector<double>& ratios, const std::vector<double>& cap) {
  const double ratio =
      combined_check::bending_and_compression(design_code, capacities_of(cap), actions_of(member, base));
  ratios.at(kBendingCompression) = ratio;
  ratios.at(kBendingCompression2) = ratio;
  raise(ratio);
}

void truss_comply::check_deflection(const real_matrix& nodes, const real_matrix& members, real_matrix& capacities,
                                    int i, int r, int c) {
  const std::vector<double>& base = row(members, i);
  const int group = static_cast<int>(base.at(kGroup));
  if (c > 2 || group >= 2 || !(base.at(kLx) > 300)) return;
  double cap = group == 0 ? 15 : 20, divisor = c == 2 ? 150 : 300;
  if (deflection_mode == 1) cap = 40, divisor = c == 1 ? 100 : 200;
  const std::vector<double>& member = row(members, r);
  double allowance[2];
  for (int end = 0; end < 2; ++end) {
    const int node = static_cast<int>(std::fabs(base.at(1 + end)));
    double a = base.at(kSpan) / divisor;
    // A cantilever's tip may move twice as far as a span's end.
    if (row(nodes, node).at(kMembers) == 1) a *= 2;
    if (c == 0) a = std::min(a, cap);
    allowance[end] = a;
  }
  row(capacities, r).at(kDeflection) =
      std::max(member.at(kMoveStart) * 100 / allowance[0], member.at(kMoveEnd) * 100 / allowance[1]);
}
