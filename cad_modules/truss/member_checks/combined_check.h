// Bending with compression of a truss member as its design code's standard combines them, asked of
// the section calculator (VdComply) with what only the truss knows: the member's elastic buckling
// load about the axis it bends about in the truss plane, and the moment coefficient of a member
// held at its panel points.
//
// A chord panel carries its spread load (and a point load at a node inside it) between the panel
// points the webs hold against moving, so it is a member braced against joint translation with
// transverse load between its supports: Cm = 0.85 where both of its ends run on into the next
// panel, which restrains their rotation, and 1.0 where either end is pinned (the end of a member
// line: a heel, the apex, a web's ends), which leaves that end free to turn.
#pragma once

#include <string>
#include <vector>

namespace combined_check {

inline constexpr double kRestrainedEnds = 0.85, kPinnedEnd = 1.0;

// A number as the section calculator reads it, whatever the locale or the host's settings: the
// shortest text that reads back as the same double ("inf" for an unbounded one).
std::string number_text(double value);

// The elastic flexural buckling load pi^2 E I / le^2 (N), for E in MPa, I in mm^4, le in mm.
double elastic_buckling_load(double modulus, double inertia, double effective_length);

double moment_coefficient(bool start_pinned, bool end_pinned);

// The most the bending and compression ratio reads (%): a member whose compression reaches its
// elastic buckling load, which no ratio measures, and one whose amplified ratio comes to it below
// that load. Far beyond any capacity, it keeps the check continuous and never falling as the
// compression grows through Ne, where the amplification 1/αn grows without bound.
inline constexpr double kBuckled = 1000;

struct member_actions {
  double axial = 0;                           // N, tension positive
  double moments[5] = {0, 0, 0, 0, 0};        // N mm, in the order the governing one is looked for
  bool reversed = false;                      // the moment's sense read the other way round ("U")
  double buckling_load = 0, coefficient = 1;  // Ne (N) and Cm
};

// The bending and compression ratio (%) of a member against its capacities (the words 1 on of a
// capacity_result: Vv, Nt, Ns, Nc, Ms and Mb positive, Ms and Mb negative, ...) to the design code:
// the section calculator's combined check, unrounded (VdComplyExact), held at kBuckled; kBuckled
// where the compression reaches the buckling load; infinity where the capacities have no usable
// value or the code is none the calculator holds (common/records/design_code_names).
double bending_and_compression(const std::string& design_code, std::vector<double> capacities,
                               const member_actions& actions);
// Bending with tension of a member in tension (%): the section calculator's check, unrounded, the
// larger of its section and member forms (N/Nt + M/Ms, M/Mb - N/Nt); 0 for a member not in
// tension, infinity where the capacities have no usable value or the code is none the calculator
// holds.
double bending_and_tension(const std::string& design_code, const std::vector<double>& capacities,
                           const member_actions& actions);

}  // namespace combined_check
