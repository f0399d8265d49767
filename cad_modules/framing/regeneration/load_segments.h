// Line tests of the imposed load update on the segments it collected: where two segments meet,
// whether they run parallel, short lines across a member, and cutting a member into the pieces
// each of its supports carries. Lengths are millimetres; segments lie in the plane (z = 0).
#pragma once

#include <cstddef>
#include <vector>

#include "host/sds.h"
#include "load_update_data.h"

void segment_ends(const load_segment& s, sds_point start, sds_point end);
load_segment make_segment(const sds_point start, const sds_point end);
double segment_length(const load_segment& s);

// S-E meets A-B at x when the intersection of the two lines lies on both segments.
bool segments_meet(const sds_point s, const sds_point e, const sds_point a, const sds_point b, sds_point x);
bool segments_meet(const sds_point s, const sds_point e, const sds_point a, const sds_point b);
// The directions, to the whole degree, are equal or opposite.
bool runs_parallel(const sds_point s, const sds_point e, const sds_point a, const sds_point b);
// p moved d toward q (away from q when d is negative).
void point_toward(const sds_point p, const sds_point q, double d, sds_point out);
// The line across a direction at p: from p + h at angle + 90 degrees to p + h at angle - 90 degrees.
void cross_line_at(const sds_point p, double angle, double h, sds_point c1, sds_point c2);

// Appends the pieces of S-E cut at the positions (distances from S; sorted and thinned to 2 mm
// here, the first taken as the start); answers how many pieces were added. A piece of no length
// is left out: every load step divides by piece lengths.
std::size_t cut_segment(std::vector<load_segment>& pieces, const sds_point s, const sds_point e,
                        std::vector<double> positions);
// Support positions become piece boundaries: the midpoints of neighbouring supports, then 0 and
// the length of S-E, so each piece is what one support carries.
std::vector<double> tributary_boundaries(std::vector<double> positions, const sds_point s, const sds_point e);
