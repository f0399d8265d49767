// What the plan commands share: the selections round a point that find what belongs to a truss end,
// a selection that must match several applications, a line's end points and the line style of the
// entities they make.
#pragma once

#include <initializer_list>
#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

// The entities of the types and applications that a crossing window of no size at the point
// selects: those that touch it. Answers the host status.
int select_touching(owned_selection& set, const sds_point at, const std::string& types, const std::string& apps);
// The entities a crossing polygon of four corners, each `radius` from the centre at the first angle
// and every quarter turn on, selects.
int select_in_diamond(owned_selection& set, const sds_point centre, double radius, double first_angle,
                      const std::string& types, const std::string& apps);
// The entities of the types that match each of the application lists (one extended-data group each).
int select_by_app_groups(owned_selection& set, const char* mode, const std::string& types,
                         std::initializer_list<const char*> app_groups);

// A point prompt with the end point and intersection snaps on (OSMODE 33), off again after.
int get_snapped_point(const sds_point base, const char* prompt, sds_point out);

// Start (10) and end (11) of a line, flattened; false for an entity without them.
bool line_ends(const sds_name ent, sds_point start, sds_point end);
// The last entity of the drawing; false in an empty drawing.
bool last_entity(sds_name ent);

// Layer, linetype and colour of an entity the plan commands made. The linetype is given also to an
// entity that takes its own from the layer, once the linetype is loaded (from the host's icad.lin
// when the drawing lacks it); a linetype the host cannot load leaves the layer's.
void set_line_style(const sds_name ent, const std::string& layer, const std::string& linetype, int colour);
// True when the drawing's linetype table holds the name, after loading it from icad.lin when not.
bool ensure_linetype(const std::string& name);

// The point moved a distance from `from` in the direction from a to b.
void move_along(const sds_point from, const sds_point a, const sds_point b, double distance, sds_point out);
