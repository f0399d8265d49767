// The detailed truss sheets the sheet reports walk: the title-block borders (inserts of "bor7") the
// user picks, all of them on Return, and for each border its window (from the insertion point to
// the point 16315 times its Y scale away at 35.39 degrees) with the truss label and number of
// trusses of the label text inside it ("??" and 1 without one).
#pragma once

#include <functional>
#include <string>

#include "common/drawing/owned_selection.h"

int select_sheet_borders(owned_selection& borders);
// The same choice taking the sheets the truss builder drew as well: their borders are
// LWPOLYLINEs carrying the sheet's take-off record ("takeoff data").
int select_usage_sheets(owned_selection& borders);

using sheet_visit =
    std::function<void(const sds_point low, const sds_point high, const std::string& label, int trusses)>;
// The "bor7" inserts of the set, in set order (any other entity is passed over).
void for_each_sheet(owned_selection& borders, const sheet_visit& visit);

// The kinds of the builder's member outlines: each LWPOLYLINE holds its material record under
// one of these applications (field 2 the section, field 6 its mass per metre, field 18
// "<number>-<mark>").
extern const char* const kBuilderMemberApps;  // "truss bchord,truss tchord,..."
// The material record of a builder's member outline, under the first of those applications it
// holds; false for an outline of none.
bool builder_member_record(const sds_name outline, std::string& record);
// The builder's borders of the set, in set order: the border's extents, the label (field 2 of the
// take-off record) and the number of trusses (field 24, at least 1).
void for_each_builder_sheet(owned_selection& borders, const sheet_visit& visit);
