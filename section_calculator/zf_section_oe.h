// Section properties of the plain channel with exchanged axes OE: the plain
// channel's values seen with x along the web.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"

class zf_section_oe {
public:
    // section_dimensions D B (unused word) ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
};
