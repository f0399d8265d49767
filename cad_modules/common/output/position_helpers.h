// Small position and orientation routines that the modules' machine-output writers share:
// thinning a sorted list of positions, turning a member so that it runs the way a writer
// measures it, and the crossings of segments and lines the scans are built on.
#pragma once

#include <vector>

#include "host/sds.h"

namespace machine_output {

// Sorts ascending, then keeps a value only when it exceeds the value before it in the sorted
// list (kept or not; the first is compared with -1000) by more than the tolerance.
void sort_drop_close(std::vector<double>& values, double tolerance);
// The same, the first value compared with 0 and the tolerance 3.
void sort_drop_within_3(std::vector<double>& values);

// Writes the member's points 10, 11, 12 and 13 in the drawing.
void write_corners(const sds_name member, const sds_point a, const sds_point b, const sds_point c, const sds_point d);
// Each rewrites the member's points 10..13 as the old corners 3, 4, 1, 2 (or 2, 1, 4, 3 for the
// top side) when its condition holds, and leaves it as drawn otherwise (equal coordinates too).
enum class member_axis { x = 0, y = 1 };
void orient_member(const sds_name member, member_axis axis);  // c3 below c1 on the axis
void orient_member_right(const sds_name member);              // c3.x < c1.x
void orient_member_up(const sds_name member);                 // c3.y < c1.y
void orient_member_top_side(const sds_name member);           // c2.y > c1.y: swaps the long sides
// Corner 1 on the left of the member's run: swaps when c1.x < c2.x and c3.y < c1.y, or when
// c1.x > c2.x and c3.y > c1.y.
void orient_member_handed(const sds_name member);

// The host's crossing of two segments (both bounded), or of two unbounded lines.
bool segments_cross(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point at);
bool lines_cross(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point at);
// The signed distance of x from a along the line a->b (x lying on that line), measured from a
// point 1000 behind a.
double edge_coordinate(const sds_point a, const sds_point b, const sds_point x);
// Moves each corner of a member along its long side towards the far end by `distance` (c1
// towards c3, c2 towards c4, then c3 towards the moved c1 and c4 towards the moved c2): a positive
// distance shortens the outline at both ends, a negative one lengthens it. 5100.
int offset_member_corners(double distance, sds_point c1, sds_point c2, sds_point c3, sds_point c4);
// A point moved by a distance toward another point.
void polar_toward(const sds_point from, const sds_point toward, double distance, sds_point out);

// The line d inside a member's first long side: c1 moved d toward c2, to c3 moved d toward c4.
bool inset_side(const sds_name member, double d, sds_point a, sds_point b);
// The fixings of a top plate made of stud profile, `length` long: 25 from each end and evenly
// between, at most 600 apart.
void top_plate_fixings(double length, std::vector<double>& out);

}  // namespace machine_output
