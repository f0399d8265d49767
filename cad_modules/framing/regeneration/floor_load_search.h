// The floor loads handed down the building: floor members are cut at the ends of the walls under
// them and between their supports, then, floor level by floor level from the top down, each piece
// gathers the loads of the walls standing on it and hands them, with its own line loads, to the
// load-bearing walls and openings under it.
#pragma once

#include "load_update_data.h"

void distribute_floor_loads(load_update_data& data);

void split_floor_members_at_wall_ends(load_update_data& data);
void split_floor_members_at_supports(load_update_data& data);
