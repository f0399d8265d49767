// Factored line loads of a wall or an opening head: the design code's load combination rule set
// gives the governing downward load and the upward load, and the wall's horizontal wind pressure.
// The general set always runs first; a code name beginning "BS", "EU" or "SA" (case as written)
// then replaces its result with that code's own set.
#pragma once

#include <string>
#include <vector>

// A number written with 6 decimals, then one blank.
std::string six_decimals(double value);
// Value n of a record as its text, then one blank; an empty or missing value is written as 0 so
// the values after it keep their places when the record is read back (the reader skips empty
// fields).
std::string kept_value(const std::string& record, int n);
// Values from..to of the record, each written as kept_value writes it.
std::string kept_values(const std::string& record, int from, int to);
// A number written with no decimals.
std::string whole_number(double value);

// Where a load record keeps each load (value positions from 0); a missing value reads as 0.
struct load_positions {
  int dead, roof_live, wind_up, wind_down, snow, floor_live, mass;
};

// The general rule set on G = dead + k * mass: sets up and down.
void combine_loads(const std::string& record, const load_positions& at, double k, double& up, double& down);
// The code rule sets: each sets up and down only when the code name begins with its own letters.
void combine_loads_bs(const std::string& code, const std::string& record, const load_positions& at, double k,
                      double& up, double& down);
void combine_loads_eu(const std::string& code, const std::string& record, const load_positions& at, double k,
                      double& up, double& down);
void combine_loads_sa(const std::string& code, const std::string& record, const load_positions& at, double k,
                      double& up, double& down);
// The general set, then the three code sets with the same outputs: at most one replaces it.
void evaluate_combination(const std::string& code, const std::string& record, const load_positions& at, double k,
                          double& up, double& down);

// The roof live line load (kN/m) a member takes that carries `length` mm of a wall whose roof live
// line load is `line` (kN/m), made from the loading set's roof and ceiling live area loads (fields
// 2 and 3, kPa) over the roof the wall carries: the roof's plan width per metre of wall is the line
// load over those area loads, and the member's tributary area A that width times its length (a
// head its span, a stud its spacing). Under an AS/NZS set (code name beginning "AS") the roof live
// load of a member is AS/NZS 1170.1's 0.12 + 1.8/A kPa for non-trafficable roofs, at least 0.25,
// wherever that exceeds the set's roof live load; the member takes the excess over its width on
// top of the wall's line load. Other codes, a set without live loads and a wall without a live
// load give the line load unchanged. The concentrated roof load is the point-load case's own.
double member_roof_live(const std::string& loading_set, double line, double length);
// The same clause for a truss's reaction (kN of roof live load on one support): its tributary area
// is the reaction over the set's live area loads, so a small truss's reaction grows as a short
// member's line load does.
double reaction_roof_live(const std::string& loading_set, double reaction);
// The same clause for a head carrying the line load `line` (kN/m) over `span` (mm) and the truss
// reactions `points` (kN of roof live load each) where they stand: its tributary area is all of
// that roof together, and the line load and every reaction take the head's own rate.
struct head_roof_live_loads {
  double line = 0;
  std::vector<double> points;
};
head_roof_live_loads head_roof_live(const std::string& loading_set, double line, double span,
                                    const std::vector<double>& points);

// Horizontal wind pressure on a wall in kPa from its "panel load" wind class, its "panel code"
// location ("I": internal) and the loading set record (field 0 the code name, field 15 "1" turns
// the cyclonic factors off).
double horizontal_wind_pressure(const std::string& panel_load, const std::string& panel_code,
                                const std::string& loading_set);

// Rebuilds each wall's load group ("panel load" field 4) as G0 to G10, then the wind pressure and
// the downward and upward loads without and with the wall mass. Codes pair with loads by index.
void combine_wall_loads(std::vector<std::string>& panel_loads, const std::vector<std::string>& panel_codes,
                        const std::string& loading_set);

// Rewrites each opening load record ("O0 .. O5 kind") as O0 to O5, the upward and the downward
// load on the head; the wall kind is dropped.
void combine_opening_loads(std::vector<std::string>& records, const std::string& loading_set);
