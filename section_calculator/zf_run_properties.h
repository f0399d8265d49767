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
