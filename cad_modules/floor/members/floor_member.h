// A floor member is one TRACE whose outline is the member in plan: corners 10 and 11 across its
// starting end, 12 and 13 across its finishing end, 10-12 one long edge. Its data travel as
// extended data: "zeltfloor" (the floor settings record when it was made), the usage marker
// ("1"), "zf_member" (the library MEMBER record, a blank and the usage's layer) and "zf_rl" (the
// reduced level of its top in millimetres), in that order.
#pragma once

#include "floor/library/record_fields.h"

#include <array>
#include <string>

#include "host/sds.h"

enum class member_usage { end_bearer, side_bearer, internal_bearer, joist };

struct usage_row {
  member_usage usage;
  const char* name;     // "Joist"; its first letter is the usage letter
  const char* layer;    // also the marker application
  int colour_field;     // of "Zf_colours"
  int clearance_field;  // of the MEMBER record
};
// In the order of "Zf_colours": end bearer, side bearer, internal bearer, joist.
extern const std::array<usage_row, 4> kUsages;
const usage_row& usage_of(member_usage usage);

// The built-in MEMBER record of the member library.
extern const char* const kDefaultMember;

// The colour a member of the usage is drawn in: the "Zf_colours" field of its usage unless that
// is "256", when the section's own colour (MEMBER field 10) applies. A setting or record cut short
// or whose colour is no number from 0 to 256 is refused.
int member_colour(const std::string& member_record, member_usage usage);

// The usage of a member by its marker: end bearer, side bearer, internal bearer tested in turn
// over a default of joist; the last marker found wins.
member_usage member_usage_of(const sds_name member);

// The member filter: TRACE with "zf_member". The caller frees it.
sds_resbuf* member_filter();

// The members to work on: the user's selection with the member filter (TRACE with "zf_member"),
// or with Return every member of the drawing. False when the user cancels or there is none.
bool select_members(const char* prompt, sds_name out);
// Every member of the drawing; false when there is none.
bool all_members(sds_name out);

// The member's "zf_member" text; empty when it has none.
std::string member_record_of(const sds_name member);

// Draws a member from its starting to its finishing centre point, `width` drawing units wide,
// the 10-12 edge on the left of the run, on its usage's layer in its colour, with its
// applications in their order.
bool make_member(const sds_point start, const sds_point end, double width, member_usage usage,
                 const std::string& member_record, const std::string& settings, double level, const char* linetype);
