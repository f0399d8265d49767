// An analysed truss's support reactions kept on the roof plan's lines of its label, where the wall
// module's load update reads them ("zt_reactions", common/records/truss_reactions.h).
#pragma once

#include <string>
#include <vector>

#include "common/records/truss_reactions.h"

// Each LINE labelled `label` (its "zt_labeled", with a "zt_ty") gets the reactions placed along
// it at the support lines it crosses: the truss's supports, in its order or turned end for end,
// each within 50 of a crossing, as many supports as crossings. A line they cannot be placed on,
// or given no reactions, has its record emptied, so no earlier run's stays. A record that changed
// clears the wall engineering's status flags of the steps worked from the loads (imposed loads,
// stud spacings and positions, heads). Answers the number of lines that took them.
int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions);
