/*
 * Holds fixed tables of load combinations, finds the one for a design code by the start of the
 * code's text, and works out the concentrated load that BS sets need. In each table the first name
 * is the leading case, cases follows it in order, and the snow case is kept apart. The order
 * counts: the service cases stand first, and service equals their number with the leading case
 * included. The names are labels; the load factors are the separate numbers beside them.
 */
#include "truss/analysis/load_cases.h"

#include <algorithm>
#include <cmath>

#include "common/text/text_helpers.h"

namespace {

constexpr bool kInternal = true, kExternal = false;

// A row gives the dead, live, uplift, downward wind and snow factors after its name. Under 1.2G +
// 1.5Q a dead load of 10 and a live load of 4 make 1.2 * 10 + 1.5 * 4 = 18. Ws takes 0.6 of the
// uplift load, and both full wind cases include the internal pressure.
const combination_set kAsNzs = {"1.0G",
                                "1.0G + 1.0S",
                                {{"Ws", 0, 0, 0.6, 0, 0, kExternal},
                                 {"1.2G + 1.5Q", 1.2, 1.5, 0, 0, 0, kExternal},
                                 {"0.9G + Wu", 0.9, 0, 1.0, 0, 0, kInternal},
                                 {"1.2G + Wd", 1.2, 0, 0, 1.0, 0, kInternal}},
                                {"1.2G + 0.4Q + 1.5S", 1.2, 0.4, 0, 0, 1.5, kExternal},
                                "1.2G + 1.5P",
                                1.5,
                                0.75,
                                1.2,
                                2};
// The same cases as kAsNzs, with live and snow at 1.6 and full wind at 1.3, but no case takes the
// internal pressure.
const combination_set kSasfa = {"1.0G",
                                "1.0G + 1.0S",
                                {{"Ws", 0, 0, 0.6, 0, 0, kExternal},
                                 {"1.2G + 1.6Q", 1.2, 1.6, 0, 0, 0, kExternal},
                                 {"0.9G + 1.3Wu", 0.9, 0, 1.3, 0, 0, kExternal},
                                 {"1.2G + 1.3Wd", 1.2, 0, 0, 1.3, 0, kExternal}},
                                {"1.2G + 0.4Q + 1.6S", 1.2, 0.4, 0, 0, 1.6, kExternal},
                                "1.2G + 1.6P",
                                1.6,
                                0.75,
                                1.2,
                                2};
// There is no downward wind case, so later combinations number one lower than in the sets that
// have it.
const combination_set kNorthAmerica = {"1.0G",
                                       "1.0G + 1.0S",
                                       {{"Ws", 0, 0, 0.6, 0, 0, kExternal},
                                        {"1.4G + 1.6Q", 1.4, 1.6, 0, 0, 0, kExternal},
                                        {"0.9G + Wu", 0.9, 0, 1.0, 0, 0, kExternal}},
                                       {"1.4G + 0.8Q + 1.6S", 1.4, 0.8, 0, 0, 1.6, kExternal},
                                       "1.4G + 1.6P",
                                       1.6,
                                       0.75,
                                       1.4,
                                       2};
// Uplift is paired with only 0.8 of the dead load: dead load resists uplift, so a smaller share is
// the harder case.
const combination_set kEnv = {"1.0G",
                              "1.0G + 1.0S",
                              {{"Ws", 0, 0, 0.6, 0, 0, kExternal},
                               {"1.35G + 1.5Q", 1.35, 1.5, 0, 0, 0, kExternal},
                               {"0.8G + Wu", 0.8, 0, 1.0, 0, 0, kExternal},
                               {"1.35G + Wd", 1.35, 0, 0, 1.0, 0, kExternal}},
                              {"1.35G + 0.75Q + 1.5S", 1.35, 0.75, 0, 0, 1.5, kExternal},
                              "1.35G + 1.5P",
                              1.5,
                              0.75,
                              1.35,
                              2};
// Dead load keeps its 1.05 under uplift, where the other sets drop to between 0.8 and 1.0.
const combination_set kRussia = {"1.0G",
                                 "1.0G + 1.0S",
                                 {{"Ws", 0, 0, 0.6, 0, 0, kExternal},
                                  {"1.05G + 1.3Q", 1.05, 1.3, 0, 0, 0, kExternal},
                                  {"1.05G + 1.6Wu", 1.05, 0, 1.6, 0, 0, kExternal}},
                                 {"1.05G + 1.05Q + 1.6S", 1.05, 1.05, 0, 0, 1.6, kExternal},
                                 "1.05G + 1.3P",
                                 1.43,
                                 0.75,
                                 1.05,
                                 2};
// Carries the kAsNzs factors without the downward wind case and without internal pressure.
const combination_set kAsNzsDi = {"G",
                                  "G + S",
                                  {{"Ws", 0, 0, 0.6, 0, 0, kExternal},
                                   {"1.2G + 1.5Q", 1.2, 1.5, 0, 0, 0, kExternal},
                                   {"0.9G + Wu", 0.9, 0, 1.0, 0, 0, kExternal}},
                                  {"1.2G + 0.4Q + 1.5S", 1.2, 0.4, 0, 0, 1.5, kExternal},
                                  "1.2G + 1.5P",
                                  1.5,
                                  0.75,
                                  1.2,
                                  2};
// Live load has a service case of its own, so three service cases lead the set: 1.0G, 1.0Q and
// 1.0Ws.
const combination_set kBs = {"1.0G",
                             "1.0G + 1.0S",
                             {{"1.0Q", 0, 1.0, 0, 0, 0, kExternal},
                              {"1.0Ws", 0, 0, 0.6, 0, 0, kExternal},
                              {"1.4G + 1.6Q", 1.4, 1.6, 0, 0, 0, kExternal},
                              {"G + 1.4Wu", 1.0, 0, 1.4, 0, 0, kExternal},
                              {"1.2G + 1.4Wd", 1.2, 0, 0, 1.4, 0, kExternal}},
                             {"1.2G + 0.8Q + 1.4S", 1.2, 0.8, 0, 0, 1.4, kExternal},
                             "1.4G + 1.6P",
                             1.6,
                             0,
                             1.2,
                             3};
// Differs from kBs in two ways: the downward wind case is absent, and the internal pressure joins
// the uplift case.
const combination_set kBsD = {"1.0G",
                              "1.0G + 1.0S",
                              {{"1.0Q", 0, 1.0, 0, 0, 0, kExternal},
                               {"1.0Ws", 0, 0, 0.6, 0, 0, kExternal},
                               {"1.4G + 1.6Q", 1.4, 1.6, 0, 0, 0, kExternal},
                               {"G + 1.4Wu", 1.0, 0, 1.4, 0, 0, kInternal}},
                              {"1.2G + 0.8Q + 1.4S", 1.2, 0.8, 0, 0, 1.4, kExternal},
                              "1.4G + 1.6P",
                              1.6,
                              0,
                              1.2,
                              3};

}  // namespace

const combination_set* combination_set_for(const std::string& code) {
  static const struct {
    const char* code;
    const combination_set* set;
  } kCodes[] = {{"ANSI S100-07 LSD", &kNorthAmerica},
                {"CSA S136-2007", &kNorthAmerica},
                {"ENV 1993-1-3:1996", &kEnv},
                {"SASFA:2007", &kSasfa},
                {"RUSSIA:2007", &kRussia},
                {"AS/NZS 4600:2005-S", &kAsNzs},
                {"AS/NZS 4600:2005-N", &kAsNzs},
                {"AS/NZS 4600:2005-D", &kAsNzsDi},
                {"AS/NZS 4600:2005-I", &kAsNzsDi},
                {"BS5950-5:1998-S", &kBs},
                {"BS5950-5:1998-N", &kBs},
                {"BS5950-5:1998-D", &kBsD}};
  // No entry is the beginning of another, so their order does not matter. Text after the suffix
  // still matches, while "AS/NZS 4600:2005" without a suffix gives nullptr. The result points to
  // static data that the caller does not own.
  for (const auto& c : kCodes)
    if (starts_with(code, c.code)) return c.set;
  return nullptr;
}

double bs_concentrated_load(double s) {
  // At a spacing of 2400 the logarithm is 1, so y is 0.95 and the result 0.855 kN; at 1200 y is
  // about 0.769 and the result about 0.692 kN.
  double y = 0.75 + 0.2 * std::log10(10 * std::pow(s / 2400, 3));
  if (!(y >= 0.2)) y = 0.2;  // a spacing of 0 gives minus infinity
  // The two limits hold the result between 0.18 and 0.9 kN; this upper one takes over from a
  // spacing of about 2910 mm.
  if (y >= 1.0) y = 1.0;
  return 0.9 * y;
}
