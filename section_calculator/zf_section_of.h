// Section properties of two plain channels boxed toe to toe, with exchanged
// axes (OF): the boxed pair turned through 90°, x along the webs.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"

class zf_section_of {
public:
    // section_dimensions D B (unused word) ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
};
