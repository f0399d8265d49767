// How the wind's uplift is set against the dead load that holds a wall down: the rule that the
// brace hold-downs, the tie-downs and the uplift plan share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framing/settings/panel_records.h"

// The net line load holding a wall down, kN/m (negative: a net uplift), from its dead load and
// the wind's uplift (both kN/m): 0.9 G - Wu, or G - 1.4 Wu under a code beginning "BS", "AN" or
// "CA", whose wind loads are unfactored.
double wall_hold_down_load(const std::string& code, double dead, double wind_up);

// The same for a wall of "panel code" and "panel load" records `code` and `load`, `height` mm
// high: the dead load of the load's group (field 4; its field 3) and the wall's own weight (kPa;
// field 12 of an internal-mass wall, field 11 otherwise, with 0.06 for its frame) over its height,
// against the group's wind uplift (its field 5).
// Each number is read by the one rule, a damaged one refused naming `wall`, the record and the field.
double net_hold_down_load(const std::string& code, const std::string& load, double height,
                          const std::string& design_code, const std::string& wall = "the wall");

// The tie-down force at each position of a row of tie-downs (mm from the wall's start, in any
// order) along a wall of the given length under a net uplift (kN/m = N/mm): each carries the wall
// from halfway to its neighbour on either side (to the wall's end beyond the last), so that a
// tie-down beside an opening carries half the opening too. Forces in N, in the order given; none
// under no net uplift.
std::vector<double> tie_down_forces(const std::vector<double>& positions, double length, double uplift);

// The same along a frame that begins `start` mm from the wall's start (negative: before it, where
// the frame runs past an outer corner) and is `length` long, the positions measured from the
// wall's start as the "panel hdown" record keeps them: the end tie-downs carry to the frame's ends.
std::vector<double> frame_tie_down_forces(const std::vector<double>& positions, double start, double length,
                                          double uplift);

// A truss's net uplift where it stands on a wall: its place from the wall's start (mm) and the
// force (N) of its reaction's wind uplift less what its dead load holds down, by the rule of
// `wall_hold_down_load`.
struct truss_uplift {
  double at = 0;
  double force = 0;
};
// From the wall's "panel truss points" as `read_panel_truss_points` reads them (place, then G, Q,
// Wu, Wd and S in kN): the trusses that pull the wall up, none for those held down.
std::vector<truss_uplift> truss_uplifts(const std::vector<panel_truss_point>& points, const std::string& design_code);

// The tie-down forces of `frame_tie_down_forces` where trusses stand on the frame: each truss's
// uplift goes to the tie-downs either side of it by the lever rule (whole to the end one beyond
// the last on a side), and a tie-down carries the larger of that and its share of the wall's net
// uplift line load, so none carries less than the trusses over the length it holds. A truss
// within 300 mm beyond the frame's ends (at a corner, where the frame stops at the face of the
// wall running through) goes whole to the end tie-down; one further off is another frame's.
std::vector<double> frame_tie_down_forces(const std::vector<double>& positions, double start, double length,
                                          double uplift, const std::vector<truss_uplift>& trusses);

// The tie-down of `positions` nearest to `at` (mm), none when there are none.
std::optional<double> nearest_tie_down(const std::vector<double>& positions, double at);

// The spacing a row of tie-downs is set at and checked at, mm, for a wall of "panel code" and
// "panel load" records `code` and `load` under the HDOWN line `hdown`: the line's spacing for the
// wall's floor and support (fields 3 to 7; under 10 a number of stud spaces, the load's field 6),
// or closer where the line's capacity (field 2, N) carries the net `uplift` (N/mm) only so far.
// Each number is read by the one rule, a damaged one refused naming `wall` (or the HDOWN line) and the field.
double tie_down_spacing(const std::string& hdown, const std::string& code, const std::string& load, double uplift,
                        const std::string& wall = "the wall");
