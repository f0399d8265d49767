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

// The factor a combination's text gives the dead load G ("1.2G + 1.5Q" 1.2, "G + S" 1, "Ws" 0):
// the members' own weight is dead load and takes it as the roof's dead load does. A text that
// does not read as a sum of factored loads gives 1, the weight whole.
double combination_dead_factor(const std::string& combination);

// Each support's unfactored reactions G, Q, Wu, Wd and S (Wu the uplift as a positive number).
// The analysis is linear: what a support carries in a combination is the sum of each case's
// reaction times the factor the combination's text gives it ("1.2G + 0.4Q + 1.5S", "0.9G + Wu",
// "G + S"), the members' own weight being part of G and factored with it. The cases are solved out of every combination
// that names only these five (the service wind "Ws" and a concentrated load "P" are loads of their own and say nothing
// of them), in their order: a combination the ones before it already give adds nothing. A case no such combination
// names is 0, as the truss carried none of it. None at all when G or a case they name is not fixed by them (a snow load
// only ever beside G in one proportion) or when a load carried is not a number: the record has no word for one case
// unknown, and the walls then take the truss's share of the roof's loads.
std::vector<truss_support_reaction> unfactored_support_reactions(const std::vector<std::string>& combinations,
                                                                 const std::vector<combination_support>& supports);
