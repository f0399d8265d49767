// The walls the trusses were designed on. The truss module codes the lines its trusses bear on as
// support lines; where a drawing holds any, a load-bearing wall is a truss support only where a
// support line runs along it (on its centre line or within its width), so the walls carry the
// reactions the trusses were designed for, and a wall the trusses cross that is not their support
// carries none of them. A wall the trusses cross without a support line, and a support line along
// no load-bearing wall, are named: the two modules then disagree on what holds the roof up.
#pragma once

#include "load_update_data.h"

// Fills data.truss_support from the support lines (every wall when there are none).
void mark_truss_supports(load_update_data& data);
// Names, on the command line, each load-bearing wall that trusses cross but that no support line
// runs along, and each support line that runs along no load-bearing wall.
void name_support_mismatches(const load_update_data& data);
// Names each level wall whose trusses bear at a level other than its top (more than 5 mm off):
// the roof was laid at a height the walls do not have.
void name_bearing_levels(const load_update_data& data);
// Names each support of an analysed truss that no load-bearing wall it may bear on, girder or
// carrying truss stands under (within `analysed_support_reach`), nor another truss it is laid over
// (within 60 of its line, as a saddle on the trusses under it): its reaction reaches no wall. And
// each such wall a truss piece crosses where its analysis has no support: the wall takes the
// truss's share of the roof there, not a reaction of its model. Called on the prepared lines.
void name_unborne_reactions(const load_update_data& data);
