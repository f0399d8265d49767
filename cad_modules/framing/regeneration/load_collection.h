// The first look at the drawing of the imposed load update: every selected entity is taken as a
// truss line, a wall panel, a panel beam, a floor joist or bearer, an opening or an eave line, and
// becomes the update's segments (millimetres, moved into its reference view), levels and load
// records. Trusses get their line loads from their loading set and wind class, floor members
// theirs from the floor settings copied onto them.
#pragma once

#include <string>

#include "host/sds.h"
#include "load_update_data.h"

// The applications of a roof truss's plan line the update reads, as a selection filter: a line that
// lost one of them is still selected, and refused naming what it lacks.
inline constexpr const char* kTrussLineApps =
    "zt_ty,zt_wl,zt_rl,zt_sp,zt_pi,zt_reactions,zt_std,zt_trunc,zt_gable,zt_ds,zt_jack,zt_half,zt_hip,zt_ver,"
    "zt_girder,zt_saddle";

// Offers each entity of the selection, in selection order, to the kinds in the order above; the
// floor levels are then sorted and thinned to 2 mm.
void collect_loads(load_update_data& data, const sds_name selection);

// The rise of a truss from its stored end points: half the span times tan(pitch), the whole span
// for mono trusses (type holding JACK, HIP, VER or HALF, any case).
double truss_rise(const sds_name ent, const std::string& type, double pitch_degrees, double unit_factor);

// The allowance for a truss's own weight (kN per metre of its line) where nothing better is known
// of it, and the least its dead load counts for it.
inline constexpr double kTrussWeightAllowance = 0.06;

// What is known of a truss's own weight: the dead load its analysis put on all its supports
// together (kN: the roof's loads and its members' weight), or else the weight of its members as
// the truss drawing holds them (kN), over the length of its line (mm); 0 where not known.
struct truss_weight {
  double analysed_dead = 0, members = 0, length = 0;
};

// The truss load record "type level dead live up down snow pitch rise " (kN/m over the spacing)
// from the "zt_wl" text "<wind class>-<loading set>[@<snow kPa>]"; keeps the loading set in data.
// The dead load is the loading set's over the spacing and the truss's own weight along its line:
// the analysis's dead load beyond the loading set's, or else its members' weight, never less than
// the allowance.
std::string make_truss_record(load_update_data& data, const std::string& type, const std::string& wind_text,
                              double spacing, double level, double pitch_degrees, double rise,
                              const truss_weight& weight = {});
// The truss's own weight (kN per metre of its line) that the record counts, given the loading set's
// dead line load (kN/m).
double truss_own_weight(const truss_weight& weight, double set_dead);

// The floor member record "dead live snow level depth width" from the floor settings and member
// library records copied onto the member; share 0.5 for a side bearer.
std::string make_floor_record(const std::string& floor, const std::string& member, double share);
