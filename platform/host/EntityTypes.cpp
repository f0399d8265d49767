#include "EntityTypes.h"

#include <cstdint>
#include <memory>

namespace host {
namespace {

std::vector<EntityType> built_in() {
  const std::vector<int> corners{10, 11, 12, 13};
  std::vector<EntityType> t;
  t.push_back({.name = "LINE",
               .required = {10, 11},
               .known_layout = true,
               .r12 = true,
               .stretch_points = {10, 11},
               .turn3d = Turn3d::Points,
               .subclasses = {{"AcDbLine", {}}},
               .transform = transform_line,
               .shape = shape_line});
  t.push_back({.name = "POINT",
               .required = {10},
               .known_layout = true,
               .r12 = true,
               .turn3d = Turn3d::Points,
               .subclasses = {{"AcDbPoint", {}}},
               .transform = transform_point,
               .shape = shape_point});
  t.push_back({.name = "CIRCLE",
               .required = {10, 40},
               .known_layout = true,
               .r12 = true,
               .turn3d = Turn3d::InItsPlane,
               .subclasses = {{"AcDbCircle", {}}},
               .transform = transform_circle,
               .shape = shape_circle});
  t.push_back({.name = "ARC",
               .required = {10, 40, 50, 51},
               .list_angles = {50, 51},
               .known_layout = true,
               .r12 = true,
               .turn3d = Turn3d::InItsPlane,
               .subclasses = {{"AcDbCircle", {}}, {"AcDbArc", {50, 51}}},
               .transform = transform_arc,
               .shape = shape_arc});
  t.push_back({.name = "TRACE",
               .required = corners,
               .known_layout = true,
               .r12 = true,
               .stretch_points = corners,
               .turn3d = Turn3d::InItsPlane,
               .subclasses = {{"AcDbTrace", {}}},
               .transform = transform_corners,
               .shape = shape_trace,
               .explode = explode_trace});
  t.push_back({.name = "SOLID",
               .required = corners,
               .known_layout = true,
               .r12 = true,
               .stretch_points = corners,
               .turn3d = Turn3d::InItsPlane,
               .subclasses = {{"AcDbTrace", {}}},
               .transform = transform_corners,
               .shape = shape_trace});
  t.push_back({.name = "3DFACE",
               .required = {10, 11, 12},
               .known_layout = true,
               .r12 = true,
               .stretch_points = corners,
               .turn3d = Turn3d::Points,
               .subclasses = {{"AcDbFace", {}}},
               .transform = transform_corners,
               .shape = shape_face});
  t.push_back({.name = "TEXT",
               .required = {40, 1},
               .list_angles = {50, 51},
               .known_layout = true,
               .r12 = true,
               .valign_group = 73,
               .style_group = 7,
               .subclasses = {{"AcDbText", {}}, {"AcDbText", {73}}},
               .transform = transform_text,
               .shape = shape_text});
  t.push_back({.name = "ATTRIB",
               .required = {40, 1, 2},
               .list_angles = {50, 51},
               .known_layout = true,
               .r12 = true,
               .sub_entity = true,
               .valign_group = 74,
               .style_group = 7,
               .subclasses = {{"AcDbText", {}}, {"AcDbAttribute", {2, 70, 73, 74, 280}}},
               .transform = transform_text,
               .shape = shape_text});
  t.push_back({.name = "ATTDEF",
               .required = {10, 40, 1, 2},
               .list_angles = {50, 51},
               .known_layout = true,
               .r12 = true,
               .valign_group = 74,
               .style_group = 7,
               .subclasses = {{"AcDbText", {}}, {"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}}},
               .transform = transform_text,
               .shape = shape_text});
  t.push_back({.name = "INSERT",
               .required = {2, 10},
               .list_angles = {50},
               .known_layout = true,
               .r12 = true,
               .owns_parts = OwnsParts::WhenGroup66,
               .block_group = 2,
               .subclasses = {{"AcDbBlockReference", {}}},
               .transform = transform_insert,
               .shape = shape_block_reference,
               .explode = explode_insert});
  t.push_back({.name = "POLYLINE",
               .known_layout = true,
               .r12 = true,
               .owns_parts = OwnsParts::Always,
               .turn3d = Turn3d::Vertices,
               .subclasses_by_flags = polyline_subclasses,
               .transform = transform_polyline,
               .shape = shape_polyline,
               .explode = explode_polyline});
  t.push_back({.name = "VERTEX",
               .required = {10},
               .list_angles = {50},
               .known_layout = true,
               .r12 = true,
               .sub_entity = true,
               .stretch_points = {10},
               .subclasses_by_flags = vertex_subclasses,
               .transform = transform_vertex});
  t.push_back(
      {.name = "SEQEND", .known_layout = true, .r12 = true, .sub_entity = true, .transform = transform_nothing});
  t.push_back({.name = "LWPOLYLINE",
               .required = {10},
               .known_layout = true,
               .r12 = true,
               .stretch_points = {10},
               .turn3d = Turn3d::InItsPlane,
               .subclasses = {{"AcDbPolyline", {}}},
               .transform = transform_lwpolyline,
               .shape = shape_lwpolyline,
               .explode = explode_polyline});
  // Types the host reads, writes and shows but does not make or edit itself.
  t.push_back({.name = "SHAPE", .list_angles = {50, 51}, .r12 = true});
  t.push_back({.name = "VIEWPORT", .r12 = true});
  t.push_back({.name = "DIMENSION",
               .list_angles = {50, 51, 52, 53},
               .r12 = true,
               .block_group = 2,
               .dimstyle_group = 3,
               .shape = shape_block_reference});
  t.push_back({.name = "MTEXT", .style_group = 7});
  t.push_back({.name = "ELLIPSE", .shape = shape_ellipse});
  t.push_back({.name = "HATCH", .shape = shape_hatch, .explode = explode_hatch});
  return t;
}

// Rows are added on the host's thread and never removed, so the pointers handed out stay valid.
// A type is looked up for every entity read, written or drawn: the rows are found through a small
// table of open addressing under a hash of the name's few bytes.
struct Table {
  std::vector<std::unique_ptr<EntityType>> rows;
  std::vector<const EntityType*> slots = std::vector<const EntityType*>(64);  // a power of two
  std::size_t used = 0;

  Table() {
    for (EntityType& r : built_in()) add(std::move(r));
  }
  void add(EntityType r) {
    rows.push_back(std::make_unique<EntityType>(std::move(r)));
    if (2 * (used + 1) > slots.size()) {
      std::vector<const EntityType*> old(2 * slots.size());
      old.swap(slots);
      used = 0;
      for (const EntityType* t : old)
        if (t) put(t);
    }
    put(rows.back().get());
  }
  // The row of the name replaces one of the same name.
  void put(const EntityType* t) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash(t->name) & mask;; i = (i + 1) & mask) {
      if (!slots[i]) {
        slots[i] = t;
        ++used;
        return;
      }
      if (slots[i]->name == t->name) {
        slots[i] = t;
        return;
      }
    }
  }
  const EntityType* find(std::string_view name) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash(name) & mask;; i = (i + 1) & mask) {
      const EntityType* t = slots[i];
      if (!t || t->name == name) return t;
    }
  }
  static std::size_t hash(std::string_view s) {
    std::uint64_t h = 0xCBF29CE484222325ull ^ s.size();
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

const EntityType* entity_type(std::string_view name) { return table().find(name); }

std::vector<const EntityType*> entity_types() {
  const Table& t = table();
  std::vector<const EntityType*> all;
  for (const auto& row : t.rows)
    if (t.find(row->name) == row.get()) all.push_back(row.get());  // a replaced row is left out
  return all;
}

void add_entity_type(EntityType row) { table().add(std::move(row)); }

bool owns_parts(const DbObject& o) {
  const EntityType* t = entity_type(o.type);
  return t && owns_parts(*t, o);
}

bool owns_parts(const EntityType& t, const DbObject& o) {
  return t.owns_parts == OwnsParts::Always || (t.owns_parts == OwnsParts::WhenGroup66 && o.integer(66) == 1);
}

bool is_sub_entity_type(std::string_view type) {
  const EntityType* t = entity_type(type);
  return t && t->sub_entity;
}

int text_valign_group(std::string_view type) {
  const EntityType* t = entity_type(type);
  return t ? t->valign_group : 0;
}

}  // namespace host
