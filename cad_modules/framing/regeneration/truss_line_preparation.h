// Truss lines made to match the structure they sit on before the roof loads reach the walls:
// lengthened over the eaves, jacks and hips trimmed back to the truncated truss that carries
// them, girders and carrying trusses added to the beams, and every truss cut where it runs along
// a wall that carries it and at the midpoints between its supports, so each piece is what one
// support carries. A wall that does not carry the trusses (no support of theirs) cuts none of
// them, so breaking it into frames never changes the spans its supports take; a piece standing
// along a wall that carries it is that wall's alone and is not cut between supports.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"
#include "load_update_data.h"

// The five preparations in their order.
void prepare_truss_lines(load_update_data& data);

void extend_trusses_to_eaves(load_update_data& data);
void trim_jacks(load_update_data& data);
void add_girders_as_beams(load_update_data& data);
void split_trusses_along_walls(load_update_data& data);
void split_trusses_at_supports(load_update_data& data);

// Adds 0, the length of S-E and where S-E passes the ends of every wall (not "N") whose base lies
// more than 200 below the level and whose top less than 200 below it; a hip (type in field 0
// of the record) runs along no wall.
void wall_end_positions(const load_update_data& data, const sds_point s, const sds_point e,
                        std::vector<double>& positions, const std::string& record, double level);
// Where S-E crosses the load-bearing walls whose top lies within 200 of the level.
void floor_member_wall_crossings(const load_update_data& data, const sds_point s, const sds_point e,
                                 std::vector<double>& positions, double level);
