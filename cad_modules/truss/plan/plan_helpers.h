// What the plan commands share: selections by entity type and extended-data application, the
// selections round a point that find what belongs to a truss end, a line's end points and the
// line style of the entities they make.
#pragma once

#include <initializer_list>
#include <string>

#include "host/sds.h"

// A host selection set freed when it goes out of scope; an empty name is no set.
struct owned_selection {
  sds_name ss = {0, 0};
  owned_selection() = default;
  owned_selection(const owned_selection&) = delete;
  owned_selection& operator=(const owned_selection&) = delete;
  ~owned_selection() { release(); }
  void release();
  bool empty() const;
  long length() const;
  // False (ent unchanged) beyond the end.
  bool at(long i, sds_name ent) const;
  void add(const sds_name ent);
};

// sds_ssget with a filter of the entity types ("line,lwpolyline") and the applications (a comma
// list, wildcards allowed); either may be empty. Answers the host status; the name is cleared when
// nothing was selected.
int select_by_apps(const char* mode, const void* p1, const void* p2, const std::string& types, const std::string& apps,
                   sds_name ss);
// The same where each of the application lists must be matched (one extended-data group each).
int select_by_app_groups(const char* mode, const void* p1, const void* p2, const std::string& types,
                         std::initializer_list<const char*> app_groups, sds_name ss);
// The entities of the types and applications that a crossing window of no size at the point
// selects: those that touch it.
int select_touching(const sds_point at, const std::string& types, const std::string& apps, sds_name ss);
// The entities a crossing polygon of four corners, each `radius` from the centre at the first
// angle and every quarter turn on, selects.
int select_in_diamond(const sds_point centre, double radius, double first_angle, const std::string& types,
                      const std::string& apps, sds_name ss);

// Start (10) and end (11) of a line, flattened; false for an entity without them.
bool line_ends(const sds_name ent, sds_point start, sds_point end);
// The last entity of the drawing; false in an empty drawing.
bool last_entity(sds_name ent);
bool same_entity(const sds_name a, const sds_name b);

// Layer, linetype and colour of an entity the plan commands made. The linetype is given also to an
// entity that takes its own from the layer, once the linetype is loaded (from the host's icad.lin
// when the drawing lacks it); a linetype the host cannot load leaves the layer's.
void set_line_style(const sds_name ent, const std::string& layer, const std::string& linetype, int colour);
// True when the drawing's linetype table holds the name, after loading it from icad.lin when not.
bool ensure_linetype(const std::string& name);

// The point moved a distance from `from` in the direction from a to b.
void move_along(const sds_point from, const sds_point a, const sds_point b, double distance, sds_point out);
