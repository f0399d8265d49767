// The roof loads onto the walls and openings, from the truss pieces that the truss line
// preparation cut one per support: a piece lying along a wall gives it its line loads (the wall
// keeps the largest of all such pieces), a piece crossing a wall spreads its load over the wall's
// length; openings are loaded the same way. Walls with an entered truss span keep the loads that
// span gave them.
#pragma once

#include "host/sds.h"
#include "load_update_data.h"

// Every piece's along-the-wall loads first, so each wall's maxima are in place before the
// crossing shares are added to them.
void transfer_roof_loads(load_update_data& data);

void load_walls_along_trusses(load_update_data& data);
// A truss piece at the level lies along a wall that takes it as lying along it (structural, or
// one the trusses bear on, passed over at its middle, parallel): that wall carries it alone, so it
// is neither cut at nor spanned onto the walls its ends reach across.
bool carried_along_wall(const load_update_data& data, const sds_point s, const sds_point e, double level);
void load_crossed_walls(load_update_data& data);
