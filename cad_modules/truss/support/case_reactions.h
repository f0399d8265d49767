// The unfactored support reactions of a truss analysed once per load combination: the engine of
// the plain members and the member checks of the design-code members both work them out of their
// factored runs this one way, for the wall module to read (common/records/truss_reactions.h).
#pragma once

#include <string>
#include <vector>

#include "common/records/truss_reactions.h"

// One support of an analysed truss: its place from the truss's leftmost node (mm) and the load it
// carries in each combination (kN, down positive), in the order of the combination texts.
struct combination_support {
  double at = 0;
  std::vector<double> carried;
};

// Each support's unfactored reactions G, Q, Wu, Wd and S (Wu the uplift as a positive number). A
// case is worked from the first combination of it alone or with G ("1.0G", "1.2G + 1.5Q",
// "0.9G + Wu", "1.0Q"; G from one of G alone): its reaction less G's part over its factor; a case
// no combination isolates is 0, and so is every case beside G when G itself is not isolated. The
// members' own weight rides unfactored in every combination, so G holds it whole and the others
// are short by (G factor - 1) / factor of its reaction. None at all when a load carried is not a
// number: such a run solved nothing.
std::vector<truss_support_reaction> unfactored_support_reactions(const std::vector<std::string>& combinations,
                                                                 const std::vector<combination_support>& supports);
