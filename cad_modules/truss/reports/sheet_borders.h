// The detailed truss sheets the sheet reports walk: the title-block borders (inserts of "bor7") the
// user picks, all of them on Return, and for each border its window (from the insertion point to
// the point 16315 times its Y scale away at 35.39 degrees) with the truss label and number of
// trusses of the label text inside it ("??" and 1 without one).
#pragma once

#include <functional>
#include <string>

#include "common/drawing/owned_selection.h"

int select_sheet_borders(owned_selection& borders);

using sheet_visit =
    std::function<void(const sds_point low, const sds_point high, const std::string& label, int trusses)>;
void for_each_sheet(owned_selection& borders, const sheet_visit& visit);
