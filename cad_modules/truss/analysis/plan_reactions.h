// An analysed truss's support reactions kept on the roof plan's lines of its label, where the wall
// module's load update reads them ("zt_reactions", common/records/truss_reactions.h).
#pragma once

#include <string>
#include <vector>

#include "common/records/truss_reactions.h"

// The reactions placed on a plan line of this length that crosses the lines carrying a truss (support
// lines, girders) at these places (from its start): the truss's supports at their distances
// apart, in its order or turned, inside the line, as many of them within 50 of a crossing as can
// be; `off_lines` holds those that are not. None when fewer than two (or than all, for a truss on
// one support) stand on a crossing: the truss's place along the line is then not known.
struct plan_placement {
  std::vector<truss_support_reaction> reactions;
  std::vector<std::size_t> off_lines;
};
plan_placement place_reactions_on_crossings(const std::vector<truss_support_reaction>& reactions,
                                            const std::vector<double>& crossings, double length);

// Each LINE labelled `label` (its "zt_labeled", with a "zt_ty") gets the reactions placed along
// it on the support lines and the other trusses' lines (girders, truncated trusses) it crosses
// (`place_reactions_on_crossings`), whatever else it crosses. A support on no such line is named;
// so is a truss whose supports cannot be placed, whose line's record is emptied, as is a line
// given no reactions, so no earlier run's stays. A record that changed clears the wall
// engineering's status flags of the steps worked from the loads (imposed loads, stud spacings and
// positions, heads). Answers the number of lines that took them.
int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions);
