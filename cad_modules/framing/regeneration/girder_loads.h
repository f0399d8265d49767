// What a girder carries to the walls: every truss piece that the girder supports (cut there by
// the truss line preparation) stands on it as a point load, and the girder hands those loads to
// the load-bearing walls it bears on, each its share by the lever rule between the walls either
// side of the load. A girder end on a wall is a point load on the wall's studs (the heaviest
// reaction the wall keeps for its studs) and, where it lands on an opening, on the opening's head.
// A girder that bears on no load-bearing wall is named, and the command fails: its load would
// reach no wall.
#pragma once

#include "load_update_data.h"

// Adds the girders' reactions to the walls (their line loads and heaviest reactions) and the
// openings under them (point loads). Runs before the crossing shares of the trusses.
void carry_girder_loads(load_update_data& data);
