// Selection: filter lists and the selection modes of sds_ssget.
//
// A selection keeps the drawing's order: entities come in the order of the ENTITIES section
// (the order they were read or made in), whatever the order of the picks. Window, crossing, polygon, fence and point
// selections work on the whole drawing (there is no screen) and skip entities on layers that are
// frozen or off; "X" selects every entity. Points are compared in the XY plane. A point pick
// finds the entity drawn last among those within the pick distance (PICKBOX x VIEWSIZE /
// screen height, the screen being 750 units high) or whose area (trace, solid, face, text box)
// holds the point.
//
// Filters: a list of groups that must all hold (or -4 "<AND" ... "AND>", "<OR", "<XOR", "<NOT"
// groupings). Texts are wildcard patterns (Names.h) compared without letter case: entity type
// (0), layer (8), block name (2), linetype (6) ... Numbers compare by a preceding -4 operator
// ("=", "!=", "/=", "<", "<=", ">", ">=", "*", "&", "&="; points take one per coordinate, as
// "<,<,*"), equality without one. A missing colour (62) counts as 256 (by layer), a missing
// linetype as "BYLAYER". -3 with 1001 names (patterns, comma lists) holds when the entity has
// extended data of a matching application.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Database.h"
#include "Group.h"
#include "sds.h"

namespace host {

class Host;

class Filter {
 public:
  // Empty filter (everything passes) for a null list. Throws std::invalid_argument for a
  // malformed list.
  Filter(const sds_resbuf* list, Host& h, const Drawing& d);
  ~Filter();
  Filter(Filter&&) noexcept;
  bool passes(const Drawing& d, const DbObject& o) const;
  struct Node;

 private:
  std::unique_ptr<Node> root_;
};

// The entities a mode selects ("X", "W", "C", "WP", "CP", "F", "P", "L", "I", or a point pick
// when mode is null and pt1 is given). Interactive selection (both null) is in the SDS layer.
// RTNORM with the ids, RTERROR when nothing passes or the mode is unknown.
int select_entities(Host& h, const char* mode, const void* pt1, const void* pt2, const Filter& f,
                    std::vector<std::uint32_t>& out, std::string* error);

// Single-entity picks and the shapes the prompts use.
std::uint32_t pick_at(Host& h, const Drawing& d, const Point3& p, const Filter* f);
double pick_tolerance(Host& h);
bool selectable(const Drawing& d, const DbObject& o);  // on a layer that is on and thawed

std::vector<std::uint32_t> select_window(Host& h, const Drawing& d, const Point3& a, const Point3& b, bool crossing,
                                         const Filter* f);
std::vector<std::uint32_t> select_polygon(Host& h, const Drawing& d, const std::vector<Point3>& poly, bool crossing,
                                          const Filter* f);
std::vector<std::uint32_t> select_fence(Host& h, const Drawing& d, const std::vector<Point3>& fence, const Filter* f);
std::vector<std::uint32_t> select_all(const Drawing& d, const Filter* f);
std::uint32_t last_entity(const Drawing& d);  // kNoObject when the drawing is empty

}  // namespace host
