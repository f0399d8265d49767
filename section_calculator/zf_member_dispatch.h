// Table-driven shape dispatch shared by the design-code families: each
// family lists its shape codes in its own order with the member check that
// answers each one.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "zf_text.h"

// What the caller has already read of the records of a member check, when
// it has: each list what zf_number_list::read reads of the record (the
// properties and dimensions with brackets as quotes, the member data
// without); a null list is read from its text.
struct zf_known_numbers {
    const zf_number_list *properties = nullptr;
    const zf_number_list *dimensions = nullptr;
    const zf_number_list *member = nullptr;
};

// The inputs of one member check.
struct zf_member_call {
    std::string_view code;          // design code name (read by families that choose factors by it)
    std::string_view shape;         // two-letter shape code
    std::string_view dimensions;    // section_dimensions
    std::string_view member;        // member_data
    const std::string &properties;  // section_properties
    // What is known of the records' numbers without reading them (the
    // section calculator has just written or read them); may be null.
    const zf_known_numbers *known = nullptr;
};

// A member check: replaces `result` with its capacity_result.
using zf_member_run = void (*)(const zf_member_call &call, std::string &result);

// One row of a family's shape table; a null `run` marks a shape the family
// does not check yet, which answers like an unknown shape.
struct zf_member_entry {
    std::string_view shape;
    zf_member_run run;
};

// Adapter for a member class whose run(dimensions, member, properties,
// result) replaces the result text with its capacity_result.
template <class Member>
void run_member(const zf_member_call &call, std::string &result)
{
    Member check;
    check.run(call.dimensions, call.member, call.properties, result);
}

// Sets `result` to the sixteen zeros, then runs the first entry whose shape
// equals the call's shape exactly.
void zf_dispatch_member(std::span<const zf_member_entry> table, const zf_member_call &call, std::string &result);
