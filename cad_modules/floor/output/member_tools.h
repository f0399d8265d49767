// The floor member orientation and tool lists the joist writers share: a member trace put into a
// fixed corner order in the drawing, a member's outline inset at its ends, and a list of tool
// positions appended to a machine line.
//
// Corners are the trace's groups 10, 11, 12, 13 (A, B, C, D): A and B across the start end, C and
// D across the far end, A-C the reference edge.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace floor_output {

// Rewrites the corners so that the trace runs left to right (C not left of A) when `left_to_right`,
// else right to left, then so that A is the lower corner of its end (B not below A) when
// `a_low`, else the upper one. A member already so is not rewritten; equal coordinates stay.
void orient_trace(const sds_name member, bool left_to_right, bool a_low);
// Left to right, A below: the bottom chords' and webs' order (the Tesk writer's orient_trace_left).
void orient_member_corners(const sds_name member);
// Right to left, A above: the top chords' order (the Tesk writer's orient_trace_right).
void orient_top_chord_corners(const sds_name member);
// Moves A d toward C, B d toward D, then C d toward the moved A and D d toward the moved B: the
// long edges lose d at each end (the Tesk writer's shrink_long_edges). Answers 5100.
int inset_member_ends(double d, sds_point a, sds_point b, sds_point c, sds_point dd);
// The joist build marks a notch at a chord's left end (the lower x) with zf_lhnotch and one at its
// right end with zf_rhnotch, each holding the notch length. The writers measure from the member's
// start, which the orientation above puts at the left or the right end: these are the notch
// lengths at the start and at the far end of the chord as it now lies. A notch length that is no
// number (or no length, under 0) refuses the run naming the chord and the record.
struct end_notch {
  bool present = false;
  double length = 0;  // mm
  bool empty() const { return !present; }
};
struct end_notch_lengths {
  end_notch start, end;
};
end_notch_lengths end_notches(const sds_name chord);
// Appends "," + tool + "," + each position with one decimal, in list order.
void append_tool_positions(const std::vector<double>& positions, const std::string& tool, std::string& line);

}  // namespace floor_output
