#include "truss/support/case_reactions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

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
    factors[name] += digits == 0 ? 1.0 : std::atof(term.substr(0, digits).c_str());
    at = plus + 1;
  }
  return factors;
}

}  // namespace

std::vector<truss_support_reaction> unfactored_support_reactions(const std::vector<std::string>& combinations,
                                                                 const std::vector<combination_support>& supports) {
  // The combination that gives each case (from 1; 0 none), with its factor and the G factor beside it.
  struct source {
    std::size_t combination = 0;
    double factor = 0, g = 0;
  };
  const char* const kCases[] = {"G", "Q", "Wu", "Wd", "S"};
  source sources[5];
  for (std::size_t c = 1; c <= combinations.size(); ++c) {
    const std::map<std::string, double> f = combination_factors(combinations[c - 1]);
    const auto g = f.find("G");
    const double fg = g == f.end() ? 0 : g->second;
    for (int k = 0; k < 5; ++k) {
      const auto x = f.find(kCases[k]);
      if (x == f.end() || x->second <= 0 || sources[k].combination != 0) continue;
      const std::size_t others = f.size() - 1 - (k > 0 && g != f.end() ? 1 : 0);
      if (others == 0) sources[k] = {c, x->second, k == 0 ? 0 : fg};
    }
  }
  std::vector<truss_support_reaction> out;
  for (const combination_support& support : supports) {
    truss_support_reaction r;
    r.at = support.at;
    double dead = 0;
    for (int k = 0; k < 5; ++k) {
      const source& s = sources[k];
      if (s.combination == 0 || (k > 0 && s.g != 0 && sources[0].combination == 0)) continue;
      if (s.combination > support.carried.size() || !std::isfinite(support.carried[s.combination - 1])) return {};
      const double value = (support.carried[s.combination - 1] - s.g * dead) / s.factor;
      if (k == 0) dead = value;
      r.loads[k] = k == 2 ? -value : value;
    }
    out.push_back(r);
  }
  return out;
}
