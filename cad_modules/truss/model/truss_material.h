// The MATERIAL_ records of a truss system in their three layouts, told apart by field 16: "2007"
// the current one, "2006" an older one that is completed with section properties before it is
// used, any other tag the oldest. One accessor gives each field by layout; where the callers of a
// field differ in how they tell the layouts apart, the rule is named at the call.
//
//   field   2007                  2006 and oldest
//   1       section depth         section depth
//   2       display name, mark    (2006: display name)
//   3       material code         material code
//   4       -                     drafting colour
//   5       drafting colour       display name, mark
//   6, 11   mass per metre of the member and of its boxing partner (2007)
//   8, 9    boxing partner's mark ("XX..." none) and code (2007)
//   12, 25  mass per metre of the member and of its boxing partner (oldest)
//   24      boxing partner's mark (oldest)
//   27      greater than 1: boxed whatever the partner fields hold
#pragma once

#include <string>

#include "host/sds.h"

namespace truss_material {

bool is_2007(const std::string& record);  // field 16 is exactly "2007"
bool is_2006(const std::string& record);  // field 16 is exactly "2006"

// How a caller tells a record that names its material in field 2 from one that names it in
// field 5.
enum class name_rule {
  layout_2007,        // field 16 "2007"
  layouts_2006_2007,  // field 16 "2006" or "2007"
  tag_20,             // field 16 beginning "20"
};
std::string display_name(const std::string& record, name_rule rule);
std::string colour_code(const std::string& record);  // field 5 ("2007"), else 4
std::string depth_text(const std::string& record);   // field 1
std::string code(const std::string& record);         // field 3
// The mark and code a boxing piece carries: fields 8 and 9 ("2007"), field 24 and no code.
std::string partner_mark(const std::string& record);
std::string partner_code(const std::string& record);  // empty for the other layouts
// A record's material may be boxed: field 27 greater than 1, or the partner field (8 when
// `partner_field` is 8 its first two characters, else the whole field) not "XX".
bool boxing_allowed(const std::string& record, int partner_field);

// A record of the "2006" layout rebuilt with the section properties of its two section
// descriptions (field 4 + " " + field 13 and field 10 + " " + field 13); the others are left.
void complete_2006_material_record(std::string& record);

// The member's zt_mt record read for a cutting list or usage report, each twin for its layouts:
// records other than "2007" give fields 5 and 12 (a boxing piece, zt_boxed, fields 24 and 25);
// "2007" records give fields 2 and 6 (boxed 8 and 11). A record of the other twin's layouts
// leaves both outputs as they were, so that calling both fills them for every layout.
void read_member_material_fields(const sds_name member, std::string& material, std::string& mass_per_metre);
void read_member_material_fields_2007(const sds_name member, std::string& material, std::string& mass_per_metre);

}  // namespace truss_material
