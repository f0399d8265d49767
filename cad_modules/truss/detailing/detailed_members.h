// What the commands that edit a truss drawn member by member share. A member is a TRACE whose
// corners c1..c4 are its groups 10..13: c1-c3 and c2-c4 are its long edges, |c1c2| its width. Its
// kind is an application holding "1" (TOP_CHORD, BOTTOM_CHORD, HOR_CHORD, RAIL; a web carries
// "Web", "web" or "truss wchord"); zt_sy names its system (and the system data file), zt_load its
// detail code, zt_mt its whole material record. Boxing pieces carry zt_boxed, their hatches
// zt_hatch (the host's hatch makes a HATCH: they are found by the application whatever their
// type), screw markers zt_box_screw.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "common/records/kept_records.h"
#include "host/sds.h"

namespace detailing {

// The lines of "<library folder><system>.da6", each at most `longest` characters: a line longer
// than that (or than a record may be) ends the reading, and a file that is not there reads no
// lines. A file cut short or
// damaged throws record_error naming the file and the line (the module frame tells the user and
// fails the command): a record cut short would be detailed as whole. So does a file that gives a
// record twice for the same thing, naming both lines (one command would take its first copy,
// another its last). A system name that cannot name a file of the library folder (it comes from
// drawing data) reads no lines.
std::vector<std::string> system_lines(const std::string& system, std::size_t longest = 1510);
bool begins(const std::string& line, const std::string& key);

// A line of the system data file by the strict record reader, named in a refusal by its keyword;
// and that keyword (field 0), empty for a blank line.
kept_record system_record(const std::string& line);
std::string keyword(const std::string& line);
// A record the detailing reads that is no whole line (a profile's fields, the truss's data record,
// the design record): refusals name it as `what` of the truss detail.
kept_record detail_part(const std::string& text, const std::string& what);

// The first line whose field 0 is "SYS_DETAIL_" + code; empty when there is none.
std::string detail_record(const std::string& system, const std::string& code);

// The job record (the LAYER table entry "0").
bool job_record(sds_name layer);
std::string job_record_text(const std::string& app);
// The job's material selection ("Material Selection"); empty when absent or 5 characters or fewer.
std::string material_selection();

// The minimum screw value of the sheet: the first TEXT carrying zt_min_screw in the drawing border
// around the current view, its record read as a number; `otherwise` without one.
double minimum_screws(double otherwise);

// Corners as groups 10..13; false when the entity has none.
bool corners(const sds_name ent, sds_point c1, sds_point c2, sds_point c3, sds_point c4);
void set_corners(const sds_name ent, const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4);
std::string entity_type(const sds_name ent);
// The last entity when it was made after `before` (which may be {0, 0}).
bool made_after(const sds_name before, sds_name made);

// Entities of the types and applications inside (mode "WP") or crossing ("CP") the polygon.
int select_polygon(owned_selection& set, const char* mode, std::initializer_list<const double*> points,
                   const std::string& types, const std::string& apps);

// A circle of the radius text at the point on the current layer, then its records in order.
bool draw_circle(const sds_point at, const std::string& radius,
                 const std::vector<std::pair<std::string, std::string>>& records);

}  // namespace detailing
