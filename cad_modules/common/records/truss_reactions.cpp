#include "common/records/truss_reactions.h"

#include <cstdio>
#include <sstream>

#include "common/record_error.h"

std::string format_truss_reactions(const std::vector<truss_support_reaction>& reactions) {
  if (reactions.empty()) return {};
  std::string out = std::to_string(reactions.size());
  char buffer[64];
  for (const truss_support_reaction& r : reactions) {
    std::snprintf(buffer, sizeof buffer, "%.3f", r.at);
    out += " " + std::string(buffer);
    for (double v : r.loads) {
      std::snprintf(buffer, sizeof buffer, " %.4f", v);
      out += buffer;
    }
  }
  return out;
}

namespace {

constexpr const char* kReactionFields[] = {"its place", "G", "Q", "Wu", "Wd", "S"};

}  // namespace

bool parse_truss_reactions(const std::string& text, std::vector<truss_support_reaction>& out) {
  out.clear();
  try {
    out = read_truss_reactions(kept_record_of(text, kTrussReactionsApp, "the line"));
  } catch (const record_error&) {
    out.clear();
    return false;
  }
  return true;
}

std::vector<truss_support_reaction> read_truss_reactions(const kept_record& record) {
  std::istringstream in(record.text);
  std::string count_text;
  in >> count_text;
  double count = 0;
  if (!number_refusal(count_text, count, {1, 1000}).empty() || count != static_cast<int>(count))
    record.refuse("holds no count of its supports (\"" + count_text +
                  "\" where the count stands): run the truss's analysis again");
  std::vector<double> values;
  for (std::string word; in >> word;) {
    const std::size_t k = values.size() % 6;
    double v = 0;
    // Signed, each: a truss continuous over its supports (a hip over the truncated trusses) may
    // pull up on one between heavier spans under its dead or live load.
    const std::string why = number_refusal(word, v, number_range{});
    if (!why.empty())
      record.refuse("at support " + std::to_string(values.size() / 6 + 1) + ": " + kReactionFields[k] + " (\"" + word +
                    "\")" + why);
    values.push_back(v);
  }
  const std::size_t supports = static_cast<std::size_t>(count);
  if (values.size() != 6 * supports)
    record.refuse("is cut or holds a number too many: " + std::to_string(values.size()) + " numbers for its " +
                  std::to_string(supports) + (supports == 1 ? " support" : " supports") +
                  " of six (its place, G, Q, Wu, Wd and S)");
  std::vector<truss_support_reaction> out;
  for (std::size_t i = 0; i < values.size(); i += 6) {
    truss_support_reaction r;
    r.at = values[i];
    for (std::size_t k = 0; k < 5; ++k) r.loads[k] = values[i + 1 + k];
    out.push_back(r);
  }
  return out;
}
