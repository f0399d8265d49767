#include "truss/support/case_reactions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "common/text/number_text.h"

namespace {

constexpr int kCaseCount = 5;
const char* const kCases[kCaseCount] = {"G", "Q", "Wu", "Wd", "S"};

// The factors of a combination text ("1.2G + Wd", "0.9G + 1.3Wu") by case name; empty when a
// term does not read.
std::map<std::string, double> combination_factors(const std::string& text) {
  std::map<std::string, double> factors;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t plus = text.find('+', at);
    if (plus == std::string::npos) plus = text.size();
    std::string term = text.substr(at, plus - at);
    term.erase(std::remove(term.begin(), term.end(), ' '), term.end());
    std::size_t digits = 0;
    while (digits < term.size() && (std::isdigit(static_cast<unsigned char>(term[digits])) || term[digits] == '.'))
      ++digits;
    const std::string name = term.substr(digits);
    if (name.empty()) return {};
    double factor = 1;
    if (digits > 0 && !number_refusal(term.substr(0, digits), factor).empty()) return {};
    factors[name] += factor;
    at = plus + 1;
  }
  return factors;
}

// The five factors of a combination that names only the five cases; false for one that names
// another load or does not read.
bool case_factors(const std::string& text, std::array<double, kCaseCount>& out) {
  const std::map<std::string, double> f = combination_factors(text);
  if (f.empty()) return false;
  out.fill(0);
  for (const auto& [name, factor] : f) {
    const auto k = std::find(std::begin(kCases), std::end(kCases), name);
    if (k == std::end(kCases) || !std::isfinite(factor)) return false;
    out[static_cast<std::size_t>(k - std::begin(kCases))] = factor;
  }
  return true;
}

// A combination's factors and, per support, what it carries: one row of the equations, reduced as the rows before it
// are taken in.
struct equation {
  std::array<double, kCaseCount> factors{};
  std::vector<double> loads;
  int pivot = -1;
};

constexpr double kTolerance = 1e-9;  // of a factor, all of which are near 1

}  // namespace

double combination_dead_factor(const std::string& combination) {
  const std::map<std::string, double> f = combination_factors(combination);
  if (f.empty()) return 1;
  const auto g = f.find("G");
  return g == f.end() ? 0 : g->second;
}

std::vector<truss_support_reaction> unfactored_support_reactions(const std::vector<std::string>& combinations,
                                                                 const std::vector<combination_support>& supports) {
  // The rows in the combinations' order, each reduced by those kept before it (Gauss-Jordan):
  // a row the kept ones already give adds nothing; the kept rows stay reduced, so that a case is
  // fixed exactly when a kept row holds it alone.
  std::vector<equation> kept;
  std::array<bool, kCaseCount> named{};
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    equation e;
    if (!case_factors(combinations[c], e.factors)) continue;
    for (const combination_support& s : supports) {
      if (c >= s.carried.size() || !std::isfinite(s.carried[c])) return {};
      e.loads.push_back(s.carried[c]);
    }
    for (int k = 0; k < kCaseCount; ++k)
      named[static_cast<std::size_t>(k)] |= e.factors[static_cast<std::size_t>(k)] != 0;
    for (const equation& r : kept) {
      const double f = e.factors[static_cast<std::size_t>(r.pivot)];
      if (f == 0) continue;
      for (int k = 0; k < kCaseCount; ++k)
        e.factors[static_cast<std::size_t>(k)] -= f * r.factors[static_cast<std::size_t>(k)];
      for (std::size_t s = 0; s < e.loads.size(); ++s) e.loads[s] -= f * r.loads[s];
    }
    for (int k = 0; k < kCaseCount; ++k)
      if (std::fabs(e.factors[static_cast<std::size_t>(k)]) > kTolerance &&
          (e.pivot < 0 ||
           std::fabs(e.factors[static_cast<std::size_t>(k)]) > std::fabs(e.factors[static_cast<std::size_t>(e.pivot)])))
        e.pivot = k;
    if (e.pivot < 0) continue;
    const double p = e.factors[static_cast<std::size_t>(e.pivot)];
    for (double& f : e.factors) f /= p;
    for (double& l : e.loads) l /= p;
    e.factors[static_cast<std::size_t>(e.pivot)] = 1;
    for (equation& r : kept) {
      const double f = r.factors[static_cast<std::size_t>(e.pivot)];
      if (f == 0) continue;
      for (int k = 0; k < kCaseCount; ++k)
        r.factors[static_cast<std::size_t>(k)] -= f * e.factors[static_cast<std::size_t>(k)];
      r.factors[static_cast<std::size_t>(e.pivot)] = 0;
      for (std::size_t s = 0; s < r.loads.size(); ++s) r.loads[s] -= f * e.loads[s];
    }
    kept.push_back(std::move(e));
  }
  // Each case named: the kept row that holds it alone, else it is not fixed. G always is needed.
  std::array<const equation*, kCaseCount> source{};
  named[0] = true;
  for (int k = 0; k < kCaseCount; ++k) {
    if (!named[static_cast<std::size_t>(k)]) continue;
    for (const equation& r : kept) {
      if (r.pivot != k) continue;
      bool alone = true;
      for (int j = 0; j < kCaseCount; ++j)
        alone = alone && (j == k || std::fabs(r.factors[static_cast<std::size_t>(j)]) <= kTolerance);
      if (alone) source[static_cast<std::size_t>(k)] = &r;
    }
    if (!source[static_cast<std::size_t>(k)]) return {};
  }
  std::vector<truss_support_reaction> out;
  for (std::size_t s = 0; s < supports.size(); ++s) {
    truss_support_reaction r;
    r.at = supports[s].at;
    for (int k = 0; k < kCaseCount; ++k)
      if (const equation* e = source[static_cast<std::size_t>(k)])
        r.loads[static_cast<std::size_t>(k)] = k == 2 ? -e->loads[s] : e->loads[s];
    out.push_back(r);
  }
  return out;
}
