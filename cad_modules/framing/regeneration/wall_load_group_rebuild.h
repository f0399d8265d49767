// The start of the imposed load update: every wall's load group ("panel load" field 4) is set
// back to zero loads, given the wall's own mass, and loaded at once from the truss span and the
// joist span the user entered on the panel. The roof and floor steps then add what the drawing's
// trusses and floor members carry, so a second run gives the same groups as the first.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The wall mass in kN/m as a 6-decimal text: the external wall mass (kPa) when the "panel code"
// location is "E", otherwise the internal one, plus 0.04 kPa for the frame, over the wall height.
std::string wall_mass(const std::string& panel_load, const std::string& panel_code, double base, double top);

// Wind pressures up and down on the roof in kPa from the wall's wind class, the loading set
// record (field 0 the code name, field 15 "1" turns the cyclonic factors off) and the pitch.
void roof_wind_pressures(const std::string& panel_load, const std::string& loading_set, double pitch_degrees,
                         double& up, double& down);

// Puts the roof loads of the entered truss span (G0) into the group, from the wall's loading set,
// which also becomes loading_set. The trusses overhang the wall by the eave (mm): the roof, the
// trusses, the live load, the wind and the snow bear on the wall over half the span and the eave
// (a truss overhanging both its walls alike puts w (L/2 + e) on each), the ceiling over half the
// span. Nothing changes without a span or on a non-load-bearing wall.
void roof_loads_from_span(const std::string& panel_load, std::string& group, std::string& loading_set, double eave = 0);

// The eave of the job, mm: the roof module's eave width setting, 600 when it has none.
double job_eave_width();

// Adds the floor loads over half the entered joist span (G9) from the floor settings record to a
// load-bearing or structural wall's group.
void floor_loads_from_span(const std::string& panel_load, std::string& group, const std::string& floor_settings);

// Rebuilds each wall's group; codes and levels (base, top) pair with the loads by index.
// loading_set receives the loading set of the last wall with a truss span; a truss span carries
// the eave given.
void rebuild_wall_load_groups(std::vector<std::string>& panel_loads, const std::vector<std::string>& panel_codes,
                              const std::vector<std::pair<double, double>>& levels, std::string& loading_set,
                              double eave = 0);
