// Section properties of two identical lipped Z-sections nested one inside
// the other, as at a lap (ZB).
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"

class zf_section_zb {
public:
    // section_dimensions D B L ri t (t of one sheet) -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
};
