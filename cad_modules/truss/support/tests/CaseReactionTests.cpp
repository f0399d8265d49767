// The unfactored cases out of factored combinations, on loads made up from known cases (kN): each
// combination carries the cases by the factors the test writes beside its name, never read from
// it; and the dead load's factor a combination's name gives the members' own weight.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "truss/support/case_reactions.h"

namespace {

struct combination {
  std::string name;
  std::array<double, 5> factors;  // G, Q, Wu (down positive here), Wd, S
};

constexpr std::array<double, 5> kCases = {2.0, 1.0, -0.5, 0.4, 0.8};  // the uplift lifts: -0.5 down

std::vector<truss_support_reaction> solve(const std::vector<combination>& set) {
  std::vector<std::string> names;
  combination_support support;
  support.at = 600;
  for (const combination& c : set) {
    names.push_back(c.name);
    double carried = 0;
    for (int k = 0; k < 5; ++k) carried += c.factors[static_cast<std::size_t>(k)] * kCases[static_cast<std::size_t>(k)];
    support.carried.push_back(carried);
  }
  return unfactored_support_reactions(names, {support});
}

}  // namespace

// Every code's set with snow gives each case whole (Wu as an uplift); a
// case no combination names (the wind down of a set without it) is 0; the service wind and a
// concentrated load say nothing of the cases; a combination the ones before it give adds nothing.
TEST(CaseReactions, EachCaseOutOfTheCombinationsThatFixIt) {
  const struct {
    const char* code;
    std::vector<combination> set;
    bool wind_down;
  } sets[] = {
      {"AS/NZS",
       {{"1.0G + 1.0S", {1, 0, 0, 0, 1}},
        {"Ws", {0, 0, 0.6, 0, 0}},
        {"1.2G + 1.5Q", {1.2, 1.5, 0, 0, 0}},
        {"0.9G + Wu", {0.9, 0, 1, 0, 0}},
        {"1.2G + Wd", {1.2, 0, 0, 1, 0}},
        {"1.2G + 0.4Q + 1.5S", {1.2, 0.4, 0, 0, 1.5}},
        {"1.2G + 1.5P", {1.2, 0, 0, 0, 0}}},
       true},
      {"North America",
       {{"1.0G + 1.0S", {1, 0, 0, 0, 1}},
        {"1.4G + 1.6Q", {1.4, 1.6, 0, 0, 0}},
        {"0.9G + Wu", {0.9, 0, 1, 0, 0}},
        {"1.4G + 0.8Q + 1.6S", {1.4, 0.8, 0, 0, 1.6}}},
       false},
      {"BS",
       {{"G + S", {1, 0, 0, 0, 1}},
        {"1.4G + 1.6Q", {1.4, 1.6, 0, 0, 0}},
        {"G + 1.4Wu", {1, 0, 1.4, 0, 0}},
        {"1.2G + 1.4Wd", {1.2, 0, 0, 1.4, 0}},
        {"1.4G + 0.8Q + 1.6S", {1.4, 0.8, 0, 0, 1.6}},
        {"2.8G + 1.6Q + 1.6Wu + 1.6S", {2.8, 1.6, 1.6, 0, 1.6}}},
       true},
  };
  for (const auto& s : sets) {
    const std::vector<truss_support_reaction> r = solve(s.set);
    ASSERT_EQ(r.size(), 1u) << s.code;
    EXPECT_DOUBLE_EQ(r[0].at, 600);
    const std::array<double, 5> expected = {kCases[0], kCases[1], -kCases[2], s.wind_down ? kCases[3] : 0, kCases[4]};
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(r[0].loads[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)], 1e-9)
          << s.code << " case " << k;
  }
}

// None when G or a case the combinations name is not fixed by them: G and S in one proportion, G
// beside Q only, no combination of the cases at all; and none when a load carried is not a number.
TEST(CaseReactions, NoneWhereTheCombinationsLeaveACaseOpen) {
  const std::vector<combination> open[] = {
      {{"1.0G + 1.0S", {1, 0, 0, 0, 1}}, {"1.2G + 1.5Q", {1.2, 1.5, 0, 0, 0}}, {"2.4G + 2.4S", {2.4, 0, 0, 0, 2.4}}},
      {{"1.2G + 1.5Q", {1.2, 1.5, 0, 0, 0}}},
      {{"Ws", {0, 0, 0.6, 0, 0}}, {"1.2G + 1.5P", {1.2, 0, 0, 0, 0}}},
      {},
  };
  for (const auto& set : open) EXPECT_TRUE(solve(set).empty()) << set.size() << " combinations";

  combination_support support;
  support.carried = {2.0, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_TRUE(unfactored_support_reactions({"1.0G", "1.2G + 1.5Q"}, {support}).empty());
  support.carried = {2.0};
  EXPECT_TRUE(unfactored_support_reactions({"1.0G", "1.2G + 1.5Q"}, {support}).empty()) << "a combination short";
}

// The own weight takes the dead load's factor of every combination the analyses name: none where
// the combination holds no dead load (the service wind, BS's live load alone).
TEST(CaseReactions, TheDeadLoadFactorOfACombination) {
  const struct {
    const char* name;
    double g;
  } names[] = {{"1.0G", 1},
               {"G", 1},
               {"G + S", 1},
               {"1.0G + 1.0S", 1},
               {"Ws", 0},
               {"1.0Ws", 0},
               {"1.0Q", 0},
               {"1.2G + 1.5Q", 1.2},
               {"0.9G + Wu", 0.9},
               {"G + 1.4Wu", 1},
               {"0.8G + Wu", 0.8},
               {"1.35G + 0.75Q + 1.5S", 1.35},
               {"1.2G + 1.5P", 1.2},
               {"1.05G + 1.6Wu", 1.05}};
  for (const auto& n : names) EXPECT_DOUBLE_EQ(combination_dead_factor(n.name), n.g) << n.name;
  EXPECT_DOUBLE_EQ(combination_dead_factor(""), 1) << "no name: the weight whole";
}
