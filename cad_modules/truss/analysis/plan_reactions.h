// An analysed truss's support reactions kept on the roof plan's lines of its label, where the wall
// module's load update reads them ("zt_reactions", common/records/truss_reactions.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/records/truss_reactions.h"

// The reactions placed on a plan line of this length that crosses the lines carrying a truss (support
// lines, girders) at these places (from its start): the truss's supports at their distances
// apart, in its order or turned, inside the line, as many of them within 50 of a crossing as can
// be; `off_lines` holds those that are not. None when fewer than two (or than all, for a truss on
// one support) stand on a crossing: the truss's place along the line is then not known.
// `origin` and `sense` give where a place x of the truss (from its leftmost node) lies along the
// line: origin + sense x.
struct plan_placement {
  std::vector<truss_support_reaction> reactions;
  std::vector<std::size_t> off_lines;
  double origin = 0, sense = 1;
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
// With `tell_carriers`, a record that changed names the trusses the truss stands on (before and
// after), whose analyses took its reactions as they were: they are to be engineered again.
int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions,
                                 bool tell_carriers = false);
// The labels of the trusses the reactions kept on the label's plan lines stand on: for each
// support over no wall's support line, the nearest other truss's line within 50 mm, or on none,
// those its line crosses either side of it (the lever rule).
std::vector<std::string> trusses_carrying(const std::string& label);

// What the other trusses put on a truss: the reactions they keep where they stand on one of its
// plan lines (nearer it than any support line or other truss), each at its place x from the
// truss's leftmost node, by where the truss's own supports (`supports`, the same places) stand
// on the lines its plan line crosses. Of several plan lines of the label, the one carrying the
// most dead and live load. `unknown` names the trusses whose lines cross it inside both and
// keep no reactions (never analysed, or their frame not solved), so their loads on it are not
// known; `unreadable` those whose kept record cannot be read.
struct standing_load {
  double at = 0;
  std::array<double, 5> loads{};  // G, Q, Wu, Wd, S
  std::string from;               // the label of the truss standing there
};
struct loads_on_truss {
  std::vector<standing_load> loads;
  std::vector<std::string> unknown, unreadable;
};
loads_on_truss loads_standing_on(const std::string& label, const std::vector<double>& supports);
// The loads as one text, for telling whether a truss was analysed with what stands on it now.
std::string standing_loads_text(const std::vector<standing_load>& loads);
