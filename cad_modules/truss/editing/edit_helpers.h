// What the edits of drawn trusses share: points moved and copied, the closed outlines and
// justified texts they draw, a member outline's record under its kind application, handles, the
// circles of an outline and the drawing model mark of the job record.
#pragma once

#include <string>

#include "host/sds.h"

class truss_details;

namespace truss_edit {

constexpr double kPi = 3.14159265358979323846;
constexpr double kQuarter = kPi / 2;

void copy_point(const sds_point from, sds_point to);
// sds_polar, flattened; `out` may be `p`.
void moved(const sds_point p, double angle, double distance, sds_point out);
void middle(const sds_point a, const sds_point b, sds_point out);
double radians(double degrees);

// A closed LWPOLYLINE through the points on the layer in the colour; false when refused.
bool make_outline(const sds_point* points, int count, const std::string& layer, int colour, sds_name made);
// A TEXT placed by its alignment point with the justifications (groups 72 and 73), rotated
// (radians) on the layer in the colour.
bool make_text(const sds_point at, const std::string& text, double height, double rotation, int horizontal,
               int vertical, const std::string& layer, int colour, sds_name made);

// Field n of a record the editing commands read or keep (a member's record, the sheet's data, the
// list options, a list's own rows) by the strict reader: refused naming `where` and the record
// `app` when the record is empty or cut before the field.
std::string record_field(const std::string& record, const std::string& app, const std::string& where, int n,
                         const char* name);

// A member's state (its record's field 17: "S" single, "B" boxed, "D" doubled, "P" packed): none for
// a member without a record; a record cut before it is refused naming the member.
std::string member_state(const sds_name ent, const std::string& record);
// Whether the drawn truss's fasteners run in a centre row (Geometry data field 1 is "1").
bool centre_row_fixings(const truss_details& details);

// The record of a member outline under its kind application (empty when it has none), and the
// record stored back there.
std::string member_record(const sds_name ent);
// The text the application keeps on the entity by the kept records' rule (one given twice is
// refused naming the entity, `what`); none, or one empty text, reads as empty.
std::string kept_text(const sds_name ent, const std::string& app, const std::string& what);
void store_member_record(const sds_name ent, const std::string& record);
std::string handle_of(const sds_name ent);
int colour_of(const sds_name ent);  // group 62, 256 (by layer) when absent

// The four corners of a member in outline order (c1, c2, c4, c3); false when it has none.
bool outline_of(const sds_name ent, sds_point (&outline)[4]);
// Erases every CIRCLE crossing the outline (a crossing polygon through it) whose centre lies
// inside it or on its edge, or on its centre line (the member's own holes, which may lie beyond
// its ends): a fixing of a neighbouring member that only touches it stays.
void erase_circles_inside(const sds_point (&outline)[4]);
// Erases every CIRCLE crossing the polygon whose "truss fixing" record begins with the prefix.
void erase_fixings_crossing(const sds_point (&polygon)[4], const std::string& prefix);
// The point lies inside the convex outline or within a thousandth of a unit of its edge.
bool inside_outline(const sds_point (&outline)[4], const sds_point p);
// The point lies within a thousandth of a unit of the line through the middles of the outline's
// two ends.
bool on_centre_line(const sds_point (&outline)[4], const sds_point p);

// A number of the drawn truss's geometry or shape data, read whole: one that is no number (or
// missing, the record cut short) is refused naming the sheet, the record and the field, never
// drawn by its leading digits or as none.
double geometry_number(const truss_details& details, int n, const char* name);
double shape_number(const truss_details& details, int n, const char* name);
// The web box gap: the first word of Geometry data field 19 ("50 20", or "10").
double box_gap(const truss_details& details);

// The job record (layer "0") carries the drawing model mark "zt_2010".
bool is_current_model_drawing();

}  // namespace truss_edit
