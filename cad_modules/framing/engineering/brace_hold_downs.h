// One device at one hole: a tie-down that stands at a brace's end is that brace's hold-down too,
// and the tie-down check and the brace's rating take one capacity for it, the lesser of the HDOWN
// line's (field 2) and the brace's value for the floor the wall stands on (its BRACE_MATERIAL
// line's field 9, 10 or 11). The stud position update, the stud report and the racking update
// share this rule.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// A brace's hold-down value for the floor the wall stands on ("panel code" field 8: "S" a steel
// floor, "T" timber, any other concrete): field 10, 11 or 9 of its BRACE_MATERIAL line, N.
// Read by the one rule: a value that is no number is refused naming `brace`, the record and the field.
double brace_hold_down_value(const std::string& brace_record, const std::string& code,
                             const std::string& brace = "the brace");

// The one capacity of a brace's hold-down: the lesser of the two ratings where the wall system
// has an HDOWN line, the brace's value alone where it has none (hold-downs set by hand).
double brace_hold_down_capacity(double brace_value, bool has_hold_down_line, double tie_down_capacity);

// How far `p` stands along the line from `from` towards `to`, signed: a point before `from` is
// negative, so that a brace running out past a frame's start is not taken for one inside it.
double position_along(const sds_point from, const sds_point to, const sds_point p);

// Where a brace ends along a wall (mm from the wall's start, as "panel hdown" keeps its
// positions) and what its hold-down is rated at there.
struct brace_end {
  double at = 0;
  double value = 0;
};

// The ends of the braces among `entities` that lie in the panel (a brace belongs to the panel its
// long sides lie in), measured along it from its first corner in mm (drawing units per mm given);
// each brace's value for the panel's floor.
std::vector<brace_end> panel_brace_ends(const sds_name panel, const std::string& code,
                                        const std::vector<std::string>& brace_handles, double units_per_mm);

// The capacity of the tie-down at `at`: the HDOWN line's, or, within `reach` of a brace's end,
// the lesser of it and that brace's value.
double tie_down_capacity_at(double at, double tie_down_capacity, const std::vector<brace_end>& ends, double reach);
