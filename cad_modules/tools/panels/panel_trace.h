// What the wall-panel editing commands share. A wall panel is a TRACE whose corners 10 and 11 are
// its start end and 12 and 13 its finish end; edge 1 runs through corners 10 and 12, edge 2
// through 11 and 13. Its "panel code" record keeps the heights at both ends (fields 1 and 2,
// millimetres) and the rake of the top plate (field 4, degrees), which follow the panel's length
// whenever an end moves. Intersections are of the unbounded lines unless a name says segment.
#pragma once

#include <string>

#include "host/sds.h"

namespace panels {

struct corners {
  sds_point c10, c11, c12, c13;
};

bool read_corners(const sds_name trace, corners& c);  // false: not a trace, polyline or line
void write_corner(const sds_name trace, const sds_point p, int code);
void copy_point(const sds_point from, sds_point to);
double distance(const sds_point a, const sds_point b);
// The point at the distance from `from` towards `to` (from itself when both are one point).
void toward(const sds_point from, const sds_point to, double d, sds_point out);
bool line_intersection(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point out);
bool segment_intersection(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2);
void foot(const sds_point p, const sds_point a, const sds_point b, sds_point out);

double unit_factor();  // a length in drawing units / factor = millimetres

// The heights at the moved end follow the panel's new length. Nothing happens to a trace without
// a "panel code" record; a record without its end marker is left as it is, with an alert. Each
// answers true when a record was written.
bool adjust_raked_start(const sds_name trace, double factor);
bool adjust_raked_finish(const sds_name trace, double factor);
// A panel cut in two: the first piece keeps the start, the second runs to the old finish.
bool adjust_raked_split(const sds_name first, const sds_name second, double factor);

// The heights of a raked record for a panel of the length (mm): the moved end's height from the
// other end's. A height or rake (fields 1, 2, 4) that is no number throws record_error naming the
// panel (`entity`) and the field.
std::string raked_start(std::string record, double length, const std::string& entity = "the panel");
std::string raked_finish(std::string record, double length, const std::string& entity = "the panel");
// The first and second pieces' records of a cut, the first piece first.
void raked_split(const std::string& record, double first_length, double second_length, std::string& first,
                 std::string& second, const std::string& entity = "the panel");
bool record_complete(const std::string& record);  // field 17 is "EOL"

// The stud positions of the drawing's panels are no longer up to date.
void reset_panel_status();

// The first trace at the point (a pick of the host's pick box), false when none.
bool trace_at(const sds_point p, sds_name out);
// The first trace crossed by the square polygon of the half-size about the point.
bool trace_near(const sds_point p, double half, sds_name out, const char* types = "trace");

}  // namespace panels
