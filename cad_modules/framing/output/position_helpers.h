// Small position and orientation routines that the machine-output writers share: thinning a
// sorted list of positions, turning a member so that it runs the way a writer measures it, and
// the crossings of segments and lines the scans are built on.
#pragma once

#include <vector>

#include "host/sds.h"

class output_writer;

namespace machine_output {

// Sorts ascending, then keeps a value only when it exceeds the value before it in the sorted
// list (kept or not; the first is compared with -1000) by more than the tolerance.
void sort_drop_close(std::vector<double>& values, double tolerance);
// The same, the first value compared with 0 and the tolerance 3.
void sort_drop_within_3(std::vector<double>& values);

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
// A point moved by a distance toward another point.
void polar_toward(const sds_point from, const sds_point toward, double distance, sds_point out);

// For every other "JSTUD" of the writer's members whose centre line crosses the member's edge
// c2-c4 at d from c2 with 225 < d < edge length - 225: the crossing moved 200 along the jamb
// stud's c3 -> c4 gives the plate line "   " + four-digit distance from c2 + " 3".
void collect_jamb_holes(output_writer& writer, const sds_name member);

// The crossings that place a member's tool operations, on a member oriented already. Each scans
// the writer's other members (never the member itself) in selection order and appends to `out`.
//
// Dimples: every other member whose "detail material" field 5 begins with `tool` ("CNC", or
// "CNCP" for the plates only), its first long side moved the writer's plate_offset toward its
// second, where the member's centre line crosses it; distance from the member's start mid-point.
void centre_line_dimples(const output_writer& w, const sds_name member, std::vector<double>& out,
                         const char* tool = "CNC");
// The stretch of a member's long side (0: c1-c3, 1: c2-c4) that another member covers: the
// other member's centre line must cross that side, and the lines of both its long sides must
// meet the side's line; the two meeting points as signed positions from the side's start.
// Studs are the members whose field 5 begins with "CNCS"; braces the "KBRACE"s whose field 5
// begins with "CNC".
struct covered_span {
  double a, b;
};
void side_spans(const output_writer& w, const sds_name member, int side, bool braces, std::vector<covered_span>& out);
// The stretch a plate (field 5 beginning with "CNCP") covers on a member whose centre line it
// crosses: the lowest and highest of the four meetings of the plate's long side lines with the
// member's, each measured along the member's own side.
void plate_spans(const output_writer& w, const sds_name member, std::vector<covered_span>& out);
// The frame's service heights (cdata field 11, read word by word up to the first that is not
// above 0): the line through the bottom plate's start and end moved h up, where it crosses the
// member's first long side; distance from c1.
void service_height_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);
// Jambs (a "detail material" beginning with "J", field 5 beginning with "CNC"): their first long
// side moved 150 toward the second, where the member's centre line crosses it, when the distance
// d from the start mid-point has 50 < d < member_length - 50.
void jamb_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);
// Hole marks ("detail hhole", a text whose alignment point is the hole), only when the frame's
// bdata field 22 holds "1" at the frame type's place: the vertical 10 across the point crosses
// the member's first long side at d from c1 with 15 < d < side length - 15.
void hole_marker_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);

// The line d inside a member's first long side: c1 moved d toward c2, to c3 moved d toward c4.
bool inset_side(const sds_name member, double d, sds_point a, sds_point b);
// Whether the frame wants hold-down holes: bdata field 22 holds "1" at the frame type's place
// (a frame type past its end wants none).
bool hold_downs_wanted(const output_writer& w);
// Marks carrying `app` (the member itself included; a text whose alignment point is the mark):
// the vertical 10 across the point crosses the member's first long side at d from c1, kept when
// margin < d < side length - margin.
void marker_crossings(const output_writer& w, const sds_name member, const char* app, double margin,
                      std::vector<double>& out);
// Other members whose "detail material" field 5 begins with "S": where their centre line
// crosses the member's first long side, the distance from c1 held `margin` from either end.
void edge_stud_crossings(const output_writer& w, const sds_name member, double margin, std::vector<double>& out);
// Other entities carrying "detail service": where their centre line crosses the member's first
// long side, the distance from c1.
void service_line_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);
// The fixings of a top plate made of stud profile, `length` long: 25 from each end and evenly
// between, at most 600 apart.
void top_plate_fixings(double length, std::vector<double>& out);

}  // namespace machine_output
