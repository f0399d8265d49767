// Section properties of two lipped channels boxed toe to toe, with
// exchanged axes (LF): the boxed pair's values seen with x along the webs.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"

class zf_section_lf {
public:
    // section_dimensions D B L ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
};
