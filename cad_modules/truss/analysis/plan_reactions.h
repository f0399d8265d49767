// An analysed truss's support reactions kept on the roof plan's lines of its label, where the wall
// module's load update reads them ("zt_reactions", common/records/truss_reactions.h).
#pragma once

#include <array>
#include <functional>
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
// so is a truss whose supports cannot be placed, whose line's record is taken off, as is that of
// a line given no reactions, so no earlier run's stays and the walls take its share of the roof. A record that changed
// clears the wall engineering's status flags of the steps worked from the loads (imposed loads, stud spacings and
// positions, heads). Answers the number of lines that took them.
// With `tell_carriers`, a record that changed names the trusses the truss stands on (before and
// after), whose analyses took its reactions as they were: they are to be engineered again.
// A truss on two supports analysed with the loads standing on one of its plan lines (`designed`,
// on its measure) keeps on each line what that line carries: the lever rule's shares of the
// designed loads not standing on it taken off, of those standing on it alone put on, so that a
// label shared by trusses with different loads on them counts each load once.
// With `own_roof`, each further plan line of the label keeps the reactions for the roof over its
// own chords too: `reactions_with` answers the truss's reactions with the widths of that line
// (`roof_widths_of` asked with `supports`) in place of those it was designed with, so that a
// label designed for its worst line (a common beside the saddles) keeps under the saddles only
// the roof that line carries.
struct standing_load {
  double at = 0;
  std::array<double, 5> loads{};  // G, Q, Wu, Wd, S
  std::string from;               // the label of the truss standing there
};
struct roof_widths;
struct own_roof_of_lines {
  std::vector<double> supports;
  std::function<std::vector<truss_support_reaction>(const roof_widths&)> reactions_with;
};
int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions,
                                 bool tell_carriers = false, const std::vector<standing_load>* designed = nullptr,
                                 const own_roof_of_lines* own_roof = nullptr);
// The labels of the trusses the reactions kept on the label's plan lines stand on: for each
// support over no wall's support line, the nearest other truss's line within 50 mm, or on none,
// those its line crosses either side of it (the lever rule).
std::vector<std::string> trusses_carrying(const std::string& label);

// What the other trusses put on a truss: the reactions they keep where they stand on one of its
// plan lines (nearer it than any support line or other truss), each at its place x from the
// truss's leftmost node, by where the truss's own supports (`supports`, the same places) stand
// on the lines its plan line crosses. Of several plan lines of the label, line `line` of those
// that take the supports, in the plan's order (`design_lines_of`), or with none given the one
// carrying the most dead and live load. `unknown` names the trusses whose lines cross one of
// them inside both and keep no reactions (never analysed, or their frame not solved), so their
// loads on it are not known; `unreadable` those whose kept record cannot be read.
struct loads_on_truss {
  std::vector<standing_load> loads;
  std::vector<std::string> unknown, unreadable;
};
loads_on_truss loads_standing_on(const std::string& label, const std::vector<double>& supports, int line = -1);
// The loads as one text, for telling whether a truss was analysed with what stands on it now.
std::string standing_loads_text(const std::vector<standing_load>& loads);

// The roof and the ceiling a truss's own chords carry, worked from the plan so that the trusses'
// shares tile the roof once, nothing counted twice and nothing lost: at each place of its plan
// line, the width across it (mm), on each side, from midway to the nearest truss line beside it
// that carries the same roof (parallel, keeping reactions), or all the way to a hip's line or to
// another truss line crossing its way, or as far as the roof is nearer it than a truss ending on
// it (a girder's carried trusses) or that it ends on, else to a wall's support line, else none
// (the roof block's edge, a gable truss on its end wall); where the plan shows nothing on either
// side, a negative width: the truss's own spacing. A hip carries none of the
// roof its jacks reach, a truss keeping no reactions (its frame not solved) none: their
// neighbours' shares reach over them. The ceiling goes to the nearest bottom chord, whichever way
// it runs, of the trusses that stand on nothing but walls inside their lines (jacks over truncated
// trusses carry none), as far as a wall. Sampled about every 20 mm along the line, on the truss's
// measure from its leftmost node (the places its supports are measured from); empty when none of
// the label's plan lines takes the truss's supports. The roof ends where the plan line does (the
// roof block's edge): a heel reaching past it carries none. Of several plan lines of the label,
// line `line` of those that take the supports, as `loads_standing_on` counts them, or with none
// given the first.
struct roof_widths {
  double from = 0, step = 0;  // the samples run from `from` (the line's end nearer the left)
  // The width at from + (k + 0.5) step: of roof on a sloping chord, on a flat one (none where a line
  // crossing it reaches over it with its share: jacks over a truncated truss's flat top), and of
  // ceiling on the bottom chord.
  std::vector<double> roof, flat, ceiling;
};
roof_widths roof_widths_of(const std::string& label, const std::vector<double>& supports, int line = -1);
// The label's plan lines that take a truss on these supports, as `line` of the two above counts
// them, leaving out each that carries what an earlier one does (the same loads standing on it at
// the same places, the same roof and ceiling along it): a label is one design for all its lines,
// and passes only as designed for the line it fares worst on.
std::vector<int> design_lines_of(const std::string& label, const std::vector<double>& supports);
// The widths as a short text, for telling whether a truss was analysed with the widths it has now.
std::string roof_widths_text(const roof_widths& widths);

// What the reactions kept on each of the label's plan lines are worked from, as one text: on every
// line, the loads standing on it and the roof and ceiling its chords carry, where along them too. A
// truss whose text changed since it was kept keeps reactions no design carries now.
std::string kept_inputs_text(const std::string& label, const std::vector<double>& supports);

// The three above as one text, worked from one reading of the plan: what a truss's loads standing
// on it, its roof and the reactions kept on its lines depend on, the first two of the plan line
// `line` its design was made for (as `loads_standing_on` counts them). A truss whose text changed
// since it was built is analysed again.
std::string settle_inputs_text(const std::string& label, const std::vector<double>& supports, int line = -1);

// While one lives (a builder session, in which no plan line is drawn, moved or labelled), the plan's
// support lines, truss lines, girders and labels are read once; the reactions kept on the lines
// are read as they stand each time.
class truss_plan_session {
 public:
  truss_plan_session();
  ~truss_plan_session();
  truss_plan_session(const truss_plan_session&) = delete;
  truss_plan_session& operator=(const truss_plan_session&) = delete;
};

// The order to build the trusses of these labels in (indices into them) so that each is analysed
// after the trusses standing on it: a jack, hip or saddle stands on the trusses its plan line
// crosses inside theirs, and a line ending inside another's (a truss on a girder, a hip at the
// ridge) on that one, where no wall's support line is. Trusses standing on each other in a cycle
// come last, in the list's order.
std::vector<std::size_t> standing_order(const std::vector<std::string>& labels);
