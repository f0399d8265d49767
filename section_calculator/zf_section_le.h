// Section properties of the lipped channel with exchanged axes LE: the
// lipped channel's values seen with x along the web.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"

class zf_section_le {
public:
    // section_dimensions D B L ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
};
