// The crossings and holes of the wall module's machine-output writers, read from the detailed
// frame of one view (the writer's members and frame records). The thinning, orientation and
// segment crossings they are built on are the shared ones of cad_modules/common/output.
#pragma once

#include <vector>

#include "common/output/position_helpers.h"
#include "host/sds.h"

class output_writer;

namespace machine_output {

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
}  // namespace machine_output
