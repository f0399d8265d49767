#include "common/records/truss_reactions.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/record_error.h"
#include "common/text/number_text.h"

std::string format_truss_reactions(const std::vector<truss_support_reaction>& reactions) {
  if (reactions.empty()) return {};
  std::string out = std::to_string(reactions.size());
  char buffer[64];
  std::array<double, 5> totals{};
  for (const truss_support_reaction& r : reactions) {
    std::snprintf(buffer, sizeof buffer, "%.3f", r.at);
    out += " " + std::string(buffer);
    for (std::size_t k = 0; k < r.loads.size(); ++k) {
      std::snprintf(buffer, sizeof buffer, " %.4f", r.loads[k]);
      out += buffer;
      // The number as written, which a reader sums (the held value itself when it is written as none).
      double written = r.loads[k];
      read_number_text(buffer + 1, written);
      totals[k] += written;
    }
  }
  for (double total : totals) {
    std::snprintf(buffer, sizeof buffer, " %.4f", total + 0.0);
    out += buffer;
  }
  return out;
}

namespace {

constexpr const char* kReactionFields[] = {"its place", "G", "Q", "Wu", "Wd", "S"};

std::string kilonewtons(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f kN", v);
  return buffer;
}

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
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  const std::size_t supports = static_cast<std::size_t>(count);
  // Each load case's total of the supports follows them; a record kept before the totals were
  // has none, and its dead and live loads were kept pressing down.
  const bool totalled = words.size() == 6 * supports + 5;
  for (const std::string& word : words) {
    const std::size_t k = values.size() % 6;
    const bool total = values.size() >= 6 * supports;
    double v = 0;
    // Signed, each, where the totals check them: a truss continuous over its supports (a hip over
    // the truncated trusses) may pull up on one between heavier spans under its dead or live load.
    const std::string why =
        number_refusal(word, v, !totalled && !total && (k == 1 || k == 2) ? kNotNegative : number_range{});
    if (!why.empty()) {
      if (total)
        record.refuse("in its totals: " + std::string(kReactionFields[values.size() - 6 * supports + 1]) + " (\"" +
                      word + "\")" + why);
      record.refuse("at support " + std::to_string(values.size() / 6 + 1) + ": " + kReactionFields[k] + " (\"" + word +
                    "\")" + why);
    }
    values.push_back(v);
  }
  if (values.size() != 6 * supports && !totalled)
    record.refuse("is cut or holds a number too many: " + std::to_string(values.size()) + " numbers for its " +
                  std::to_string(supports) + (supports == 1 ? " support" : " supports") +
                  " of six (its place, G, Q, Wu, Wd and S) and the five totals");
  std::vector<truss_support_reaction> out;
  for (std::size_t i = 0; i < 6 * supports; i += 6) {
    truss_support_reaction r;
    r.at = values[i];
    for (std::size_t k = 0; k < 5; ++k) r.loads[k] = values[i + 1 + k];
    out.push_back(r);
  }
  if (!totalled) return out;
  // Each number is written to 0.0001 kN, its total of the rounded ones: they agree to the total's
  // own rounding. A sign flipped or a digit damaged anywhere is then refused.
  for (std::size_t k = 0; k < 5; ++k) {
    double sum = 0;
    for (const truss_support_reaction& r : out) sum += r.loads[k];
    const double total = values[6 * supports + k];
    if (std::fabs(sum - total) > 0.00006 + 1e-9 * static_cast<double>(supports))
      record.refuse("does not add up: its supports' " + std::string(kReactionFields[k + 1]) + " sum to " +
                    kilonewtons(sum) + ", its total is " + kilonewtons(total) + ": run the truss's analysis again");
  }
  return out;
}
