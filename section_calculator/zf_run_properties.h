// The section-property dispatcher: a shape code and a section_dimensions
// record give a section_properties record.
#pragma once

#include <string_view>

#include "zf_section_record.h"

class zf_run_properties {
public:
    // The properties record of the shape, or an empty record (sound, as an
    // empty text reads) for a shape code that no calculator handles (codes
    // compared exactly, upper case). Throws zf_short_record when the
    // dimensions are too few.
    zf_properties_record dispatch_shape(std::string_view shape, std::string_view dimensions);
};

// A section's properties record, and its dimension words as
// zf_number_list::read reads them.
struct zf_known_section {
    zf_properties_record properties;
    zf_number_list dimension_numbers;
};

// The record dispatch_shape gives, kept for the calling thread: the last few
// sections asked for (shape and dimension text alike to the byte) are
// answered from their record instead of being worked out again, as callers
// check many members of one section. The reference holds until the
// thread's next call; a short record throws as dispatch_shape does and
// keeps nothing.
const zf_known_section &zf_section_properties(std::string_view shape, std::string_view dimensions);
