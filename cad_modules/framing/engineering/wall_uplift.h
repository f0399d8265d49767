// How the wind's uplift is set against the dead load that holds a wall down: the rule that the
// brace hold-downs, the tie-downs and the uplift plan share.
#pragma once

#include <string>
#include <vector>

// The net line load holding a wall down, kN/m (negative: a net uplift), from its dead load and
// the wind's uplift (both kN/m): 0.9 G - Wu, or G - 1.4 Wu under a code beginning "BS", "AN" or
// "CA", whose wind loads are unfactored.
double wall_hold_down_load(const std::string& code, double dead, double wind_up);

// The tie-down force at each position of a row of tie-downs (mm from the wall's start, in any
// order) along a wall of the given length under a net uplift (kN/m = N/mm): each carries the wall
// from halfway to its neighbour on either side (to the wall's end beyond the last), so that a
// tie-down beside an opening carries half the opening too. Forces in N, in the order given; none
// under no net uplift.
std::vector<double> tie_down_forces(const std::vector<double>& positions, double length, double uplift);
