// Result buffers: allocation (counted, so that tests and the host program can report buffers a
// module never released), the value type each restype carries, and the conversions between
// result-buffer lists and the host's group lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Database.h"
#include "Group.h"
#include "sds.h"

namespace host {

class Host;

enum class RbValue { None, Real, Point, Short, Long, Str, Name };
RbValue rb_value_kind(int restype);

sds_resbuf* rb_alloc(int restype);  // value zeroed
sds_resbuf* rb_string(int restype, std::string_view s);
void rb_free(sds_resbuf* list);               // the whole chain
sds_resbuf* rb_copy(const sds_resbuf* list);  // deep copy of a chain

// One group of an object as a result buffer; handles become entity names of the drawing.
sds_resbuf* rb_from_group(const Group& g, const Drawing& d, Host& h);
// A result buffer as a group; entity names become handles. Empty when the buffer cannot be
// one (an entity name of another drawing, an unknown restype).
std::optional<Group> group_from_rb(const sds_resbuf* rb, Host& h, const Drawing& d);

// Angles: entity lists hold them in radians, the drawing (like the DXF file) in degrees. True for
// the groups of a type that are such angles (a TEXT's rotation and obliquing, an ARC's ends, ...).
bool list_angle_group(std::string_view type, int code);
double degrees_from_list(double radians);
double radians_for_list(double degrees);

// The list sds_entget answers: -1, 0, the owner and handle, the groups, and (when apps is not
// null) -3 with the extended data of the applications matching the patterns.
sds_resbuf* object_to_list(const Drawing& d, std::uint32_t id, Host& h, const std::vector<std::string>* apps);

// A list for sds_entmake or sds_entmod split into its parts.
struct ParsedList {
  long name[2] = {0, 0};  // group -1
  bool has_name = false;
  std::string type;  // group 0, upper case
  GroupList groups;  // everything else before -3
  bool has_xdata = false;
  std::vector<XApp> xdata;  // the applications given after -3 (possibly without data)
};
// False with a message when the list is malformed.
bool parse_list(const sds_resbuf* list, Host& h, const Drawing& d, ParsedList& out, std::string& error);

// A list of values (not groups) as groups with their RT codes, and back: for LISP symbols and
// function results.
GroupList values_from_list(const sds_resbuf* list);
sds_resbuf* list_from_values(const GroupList& values);

}  // namespace host
