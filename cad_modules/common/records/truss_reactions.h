// The support reactions of an analysed truss, kept on its plan line ("zt_reactions", one text)
// by the truss module's analysis and read by the wall module's load update: per support, its
// place along the plan line from the line's start (drawing units) and its unfactored reactions
// G, Q, Wu, Wd and S (kN; down positive, Wu the uplift as a positive number).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/records/kept_records.h"

inline constexpr const char* kTrussReactionsApp = "zt_reactions";

struct truss_support_reaction {
  double at = 0;
  std::array<double, 5> loads{};  // G, Q, Wu, Wd, S
};

// The count of the supports, then six numbers a support, then each load case's total of the
// supports (G, Q, Wu, Wd and S), blank-separated; empty for none.
std::string format_truss_reactions(const std::vector<truss_support_reaction>& reactions);
// False, with `out` empty, when the text is not a whole number of supports of six numbers, each
// read whole by the suite's number rule.
bool parse_truss_reactions(const std::string& text, std::vector<truss_support_reaction>& out);
// The reactions of the record as read from its line: refused (record_error) naming the line, the
// record, the support and its field when a number is no number, when the supports of a load case
// do not sum to its total (a sign flipped, a number damaged), or when the record does not hold the
// count of supports it names with their totals (cut on a support, or one too many). Each load is
// signed. A record kept before the totals were (the supports alone) is read with its G and Q at
// least 0, as it was written.
std::vector<truss_support_reaction> read_truss_reactions(const kept_record& record);
