#include "common/records/truss_reactions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string format_truss_reactions(const std::vector<truss_support_reaction>& reactions) {
  std::string out;
  char buffer[64];
  for (const truss_support_reaction& r : reactions) {
    std::snprintf(buffer, sizeof buffer, "%.3f", r.at);
    out += (out.empty() ? "" : " ") + std::string(buffer);
    for (double v : r.loads) {
      std::snprintf(buffer, sizeof buffer, " %.4f", v);
      out += buffer;
    }
  }
  return out;
}

bool parse_truss_reactions(const std::string& text, std::vector<truss_support_reaction>& out) {
  out.clear();
  std::istringstream in(text);
  std::vector<double> values;
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    values.push_back(v);
  }
  if (values.empty() || values.size() % 6 != 0) return false;
  for (std::size_t i = 0; i < values.size(); i += 6) {
    truss_support_reaction r;
    r.at = values[i];
    for (std::size_t k = 0; k < 5; ++k) r.loads[k] = values[i + 1 + k];
    out.push_back(r);
  }
  return true;
}
