// The first look at the drawing of the imposed load update: every selected entity is taken as a
// truss line, a wall panel, a panel beam, a floor joist or bearer, an opening or an eave line, and
// becomes the update's segments (millimetres, moved into its reference view), levels and load
// records. Trusses get their line loads from their loading set and wind class, floor members
// theirs from the floor settings copied onto them.
#pragma once

#include <string>

#include "host/sds.h"
#include "load_update_data.h"

// Offers each entity of the selection, in selection order, to the kinds in the order above; the
// floor levels are then sorted and thinned to 2 mm.
void collect_loads(load_update_data& data, const sds_name selection);

// The rise of a truss from its stored end points: half the span times tan(pitch), the whole span
// for mono trusses (type holding JACK, HIP, VER or HALF, any case).
double truss_rise(const sds_name ent, const std::string& type, double pitch_degrees, double unit_factor);

// The truss load record "type level dead live up down snow pitch rise " (kN/m over the spacing)
// from the "zt_wl" text "<wind class>-<loading set>[@<snow kPa>]"; keeps the loading set in data.
std::string make_truss_record(load_update_data& data, const std::string& type, const std::string& wind_text,
                              double spacing, double level, double pitch_degrees, double rise);

// The floor member record "dead live snow level depth width" from the floor settings and member
// library records copied onto the member; share 0.5 for a side bearer.
std::string make_floor_record(const std::string& floor, const std::string& member, double share);
