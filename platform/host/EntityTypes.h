// The entity types the host knows, one row each: the groups a type carries, how it is written,
// moved, exploded, outlined and stretched. Every place that treats an entity by its type asks its
// row, so a new type is one row (in EntityTypes.cpp, or added with add_entity_type) and the
// functions the row names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Database.h"
#include "Geometry.h"

namespace host {

// A subclass marker (group 100) of the file and the codes that follow it; the one without codes
// takes every code no other one names.
struct Subclass {
  const char* name;
  std::vector<int> codes;
};
using Subclasses = std::vector<Subclass>;

// Entities that own the ones after them up to a SEQEND (a polyline's vertices, an insert's
// attributes).
enum class OwnsParts { Never, Always, WhenGroup66 };

// How rotate3d turns a type about the X or Y axis.
enum class Turn3d {
  Refused,
  Points,      // its points turn (groups 10 to 13)
  Vertices,    // a 3D polyline or mesh: its vertices turn; other polylines are refused
  InItsPlane,  // a planar entity: its points and its normal (group 210) turn
};

struct EntityType {
  std::string name{};  // upper case, as group 0
  // Groups sds_entmake refuses the type without.
  std::vector<int> required{};
  // Angles held in radians in entity lists (and in sds_ssget filters); the drawing keeps degrees.
  std::vector<int> list_angles{};
  // Its groups are known: read into the normal form, and checked by sds_entmake.
  bool known_layout = false;
  bool r12 = false;         // written to an R12 file (others are left out of one)
  bool sub_entity = false;  // belongs to the entity it follows (VERTEX, ATTRIB, SEQEND)
  OwnsParts owns_parts = OwnsParts::Never;
  // A one-line text: the group of its vertical alignment (0 for anything else).
  int valign_group = 0;
  // Groups naming a table record it uses, for purge and for copying blocks between drawings.
  int style_group = 0;
  int block_group = 0;
  int dimstyle_group = 0;
  // The points stretch moves one by one when inside its window (none: the entity moves whole
  // when its group 10 is inside; an entity with parts stretches its parts).
  std::vector<int> stretch_points{};
  Turn3d turn3d = Turn3d::Refused;
  // Subclass markers of the file; subclasses_by_flags, when given, chooses them by the flags.
  Subclasses subclasses{};
  const Subclasses& (*subclasses_by_flags)(const DbObject&) = nullptr;
  // Move, copy, mirror, scale and rotate (null: those commands refuse the type). mirror_text: a
  // mirrored text reads mirrored.
  void (*transform)(DbObject&, const Affine&, bool mirror_text) = nullptr;
  // The outline selections, extents and object snaps use (null: its points, groups 10 to 18).
  Shape (*shape)(const Drawing&, std::uint32_t id, int depth) = nullptr;
  // Explode: makes the parts in the drawing, erases the entity, answers the parts; answers none
  // and leaves the entity when it cannot be exploded (null: the type never explodes).
  std::vector<std::uint32_t> (*explode)(Drawing&, std::uint32_t id) = nullptr;
};

// The row of a type (upper case); null when the host does not know it.
const EntityType* entity_type(std::string_view name);
// Every row, in the order they were added.
std::vector<const EntityType*> entity_types();
// Adds a type, or replaces the row of that name (a module's or a test's own type).
void add_entity_type(EntityType row);

// True when the entity starts a complex entity whose parts follow it up to a SEQEND.
bool owns_parts(const DbObject& o);
// The same for an object of the type given.
bool owns_parts(const EntityType& t, const DbObject& o);
bool is_sub_entity_type(std::string_view type);
// A one-line text (TEXT, ATTRIB, ATTDEF): the group of its vertical alignment, else 0.
int text_valign_group(std::string_view type);

// The functions of the built-in rows.
void transform_line(DbObject& o, const Affine& m, bool mirror_text);
void transform_point(DbObject& o, const Affine& m, bool mirror_text);
void transform_circle(DbObject& o, const Affine& m, bool mirror_text);
void transform_arc(DbObject& o, const Affine& m, bool mirror_text);
void transform_corners(DbObject& o, const Affine& m, bool mirror_text);
void transform_text(DbObject& o, const Affine& m, bool mirror_text);
void transform_insert(DbObject& o, const Affine& m, bool mirror_text);
void transform_lwpolyline(DbObject& o, const Affine& m, bool mirror_text);
void transform_polyline(DbObject& o, const Affine& m, bool mirror_text);
void transform_vertex(DbObject& o, const Affine& m, bool mirror_text);
void transform_nothing(DbObject& o, const Affine& m, bool mirror_text);

Shape shape_line(const Drawing& d, std::uint32_t id, int depth);
Shape shape_point(const Drawing& d, std::uint32_t id, int depth);
Shape shape_circle(const Drawing& d, std::uint32_t id, int depth);
Shape shape_arc(const Drawing& d, std::uint32_t id, int depth);
Shape shape_trace(const Drawing& d, std::uint32_t id, int depth);
Shape shape_face(const Drawing& d, std::uint32_t id, int depth);
Shape shape_text(const Drawing& d, std::uint32_t id, int depth);
Shape shape_lwpolyline(const Drawing& d, std::uint32_t id, int depth);
Shape shape_polyline(const Drawing& d, std::uint32_t id, int depth);
Shape shape_ellipse(const Drawing& d, std::uint32_t id, int depth);
Shape shape_block_reference(const Drawing& d, std::uint32_t id, int depth);  // INSERT, DIMENSION
// A hatch is the area of its boundary loops: a window, fence or pick inside it finds it.
Shape shape_hatch(const Drawing& d, std::uint32_t id, int depth);

std::vector<std::uint32_t> explode_insert(Drawing& d, std::uint32_t id);
std::vector<std::uint32_t> explode_polyline(Drawing& d, std::uint32_t id);
std::vector<std::uint32_t> explode_trace(Drawing& d, std::uint32_t id);
std::vector<std::uint32_t> explode_hatch(Drawing& d, std::uint32_t id);

const Subclasses& polyline_subclasses(const DbObject& o);
const Subclasses& vertex_subclasses(const DbObject& o);

}  // namespace host
