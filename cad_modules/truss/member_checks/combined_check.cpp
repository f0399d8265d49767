#include "truss/member_checks/combined_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/records/design_code_names.h"
#include "common/text/number_text.h"

namespace combined_check {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct owned_text {
  VdText text = VD_TEXT_INIT;
  ~owned_text() { VdTextFree(&text); }
  std::string str() const { return text.text ? text.text : ""; }
};

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::string number_text(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

double elastic_buckling_load(double modulus, double inertia, double effective_length) {
  return kPi * kPi * modulus * inertia / (effective_length * effective_length);
}

double moment_coefficient(bool start_pinned, bool end_pinned) {
  return start_pinned || end_pinned ? kPinnedEnd : kRestrainedEnds;
}

namespace {

// The nine unrounded ratios of the section calculator's checks of the member (VdComplyExact);
// fewer where it could not work them, and none under a code the calculator does not hold.
std::vector<std::string> calculator_ratios(const std::string& design_code, const std::vector<double>& capacities,
                                           const member_actions& actions) {
  std::string code;
  if (!calculator_design_code(design_code, code)) return {};
  std::string record = "TR-LC ";
  for (double c : capacities) record += number_text(c) + " ";
  std::string text = "0 0 " + number_text(actions.axial);
  for (double m : actions.moments) text += " " + number_text(m);
  text += " " + number_text(actions.buckling_load) + " " + number_text(actions.coefficient);
  owned_text ratios, governing;
  VdComplyExact(code.c_str(), record.c_str(), actions.reversed ? "U" : "D", text.c_str(), &ratios.text,
                &governing.text);
  return words_of(ratios.str());
}

// A ratio the calculator answered, read whole; one that is no number fails the member, as an
// "invalid" one does, never passes it as 0.
double answered_ratio(const std::string& word) {
  double ratio = 0;
  return number_refusal(word, ratio).empty() ? ratio : std::numeric_limits<double>::infinity();
}

}  // namespace

double bending_and_tension(const std::string& design_code, const std::vector<double>& capacities,
                           const member_actions& actions) {
  if (!(actions.axial > 0)) return 0;
  if (capacities.size() < 8) return std::numeric_limits<double>::infinity();
  const std::vector<std::string> words = calculator_ratios(design_code, capacities, actions);
  if (words.size() != 9 || words[7] == "invalid") return std::numeric_limits<double>::infinity();
  return answered_ratio(words[7]);
}

double bending_and_compression(const std::string& design_code, std::vector<double> capacities,
                               const member_actions& actions) {
  if (capacities.size() < 8) return std::numeric_limits<double>::infinity();
  capacities[1] = std::numeric_limits<double>::max();  // this check reads no tension capacity
  const std::vector<std::string> words = calculator_ratios(design_code, capacities, actions);
  if (words.size() != 9) return std::numeric_limits<double>::infinity();
  if (words[8] == "invalid") {
    // Only this check without a value: the capacities are sound, the compression is past Ne.
    for (std::size_t k = 0; k < 8; ++k)
      if (words[k] == "invalid") return std::numeric_limits<double>::infinity();
    return kBuckled;
  }
  // The amplified check grows without bound as the compression nears Ne: held at kBuckled, it
  // meets the value past Ne, so that it never falls as the compression grows.
  return std::min(answered_ratio(words[8]), kBuckled);
}

}  // namespace combined_check
