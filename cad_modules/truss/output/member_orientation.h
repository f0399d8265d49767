// The orientation and position services of the truss output writers. The orient routines rewrite
// a member's outline in the drawing so that every writer finds start, far end and first side
// where it measures from; they turn TRACE outlines (groups 10..13) and LINE members (their two
// ends; a line has no sides), and leave other outlines as drawn.
#pragma once

#include <vector>

#include "common/output/position_helpers.h"
#include "host/sds.h"

namespace truss_output {

// Ends: groups 10..13 := corners 3, 4, 1, 2. Sides: groups 10..13 := corners 2, 1, 4, 3.
void swap_member_ends(const sds_name member);
void swap_member_sides(const sds_name member);

// Left to right (c3.x < c1.x swaps the ends); then, read again, the sides swapped when c2 lies
// below c1 and `second_above` asks for it above, or above c1 when it asks for it below.
void orient_left_to_right(const sds_name member, bool second_above);
// The mirror: right to left (c3.x > c1.x swaps the ends), then the sides as above.
void orient_right_to_left(const sds_name member, bool second_above);
// Left to right (c3.x < c1.x swaps the ends); then, read again, an unboxed member with c2 below
// c1 or (with those corners) a boxed one with c2 above c1 swaps the sides: group 10 on the lower
// side unboxed, on the upper side boxed.
void orient_member_outline(const sds_name member);
// The mirror: right to left (c3.x > c1.x swaps the ends); unboxed c2 above c1, boxed c2 below c1
// swaps the sides.
void orient_member_outline_2(const sds_name member);
// Unboxed members towards increasing x, boxed towards decreasing x (both tests on the corners as
// first read); then, read again, c2 above c1 swaps the sides.
void orient_member_trace(const sds_name member);
// The reverse: unboxed towards decreasing x, boxed towards increasing x; then c2 below c1 swaps
// the sides.
void orient_member_trace_reversed(const sds_name member);
// Unboxed chords left to right, boxed right to left; then, read again, c4 above c3 swaps the
// sides, so c3 is the upper corner of the far end.
void orient_chord_outline(const sds_name member);

// Corners moved along the long sides: common's.
using machine_output::offset_member_corners;

// Evenly spaced positions over the stretch from `start` of `length` (at least 75) along the
// member, at most 75 apart, each kept 37 inside the member and the stretch.
void spread_positions_along_member(const sds_name member, double start, double length, std::vector<double>& out);

}  // namespace truss_output
